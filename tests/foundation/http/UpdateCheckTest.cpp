// The update check against a service of the test's own on 127.0.0.1. Each
// test ends with the shutdown pass, so the next one starts without records.

#include "foundation/files/Folders.h"
#include "foundation/json/JsonText.h"
#include "foundation/singletons/ShutdownDeleter.h"
#include "foundation/update/UpdateCheck.h"

#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <mutex>

using namespace TQ;
using TQ::Test::LoopbackHttpServer;

namespace
{
class UpdateCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters. Old version files must go before a record can read them, and the
        // address must be set before Servers::get, which sends a request as soon as it makes a
        // record. The usual answer, 1.7.0, is newer than the running 1.6.2.
        Files::getAppDataFolder().deleteRecursively();
        Versions::setServiceAddress(service.getAddress());
        answer(200, R"({"version": "1.7.0"})");
    }

    void TearDown() override
    {
        // The records go while the service is still up, since `service` is a member and is
        // destroyed after TearDown. The empty address then leaves the next test nothing to
        // inherit.
        Singleton::ShutdownDeleter::deleteInstance();
        Versions::setServiceAddress({});
    }

    // Changes the answer for later requests. The lock covers all three fields, so the handler
    // cannot pair the status of one answer with the body of another.
    void answer(int status, const juce::String& body, LoopbackHttpServer::Reply::Kind kind = {})
    {
        const std::lock_guard<std::mutex> guard(lock);
        reply.status = status;
        reply.body = body;
        reply.kind = kind;
    }

    static void writeVersionFile(const juce::String& product, const juce::String& text)
    {
        // SetUp deleted the folder, so it has to be made again before the write. A failed ASSERT
        // leaves this helper but not the test that called it.
        Files::getAppDataFolder().createDirectory();
        ASSERT_TRUE(Versions::getVersionFile(product).replaceWithText(text));
    }

    // Counts the record's broadcasts.
    struct Watch
    {
        // The listener keeps a pointer to this object, so a Watch has to stay where it was made.
        // `count` is declared first and therefore exists before the listener and outlives it. In
        // the tests a Watch is a local, gone before TearDown deletes the record.
        explicit Watch(Versions::Server& s) : listener(s.broadcaster, [this] { ++count; }) {}
        int count = 0;
        Events::Listener listener;
    };

    // Waits, without running the message loop (so no reply is delivered
    // meanwhile), until the service has seen `n` requests and a while more.
    bool waitForRequestsWithoutReplies(int n)
    {
        // Waits at most 500 times 10 ms, about 5 s. The further 400 ms give the last reply time to
        // reach the message queue, where it stays until something pumps.
        for (int i = 0; i < 500 && service.getNumRequests() < n; ++i)
            juce::Thread::sleep(10);
        juce::Thread::sleep(400);
        return service.getNumRequests() >= n;
    }

    // Lets a reply that would arrive do so: the service has answered `n`
    // requests and the message loop has run a while longer.
    void settle(int n)
    {
        // `n` counts all requests since the test began, not those since the last call.
        ASSERT_TRUE(TQ::Test::pumpUntil([&] { return service.getNumRequests() >= n; }));
        TQ::Test::pumpFor(400);
    }

    // The handler of `service` uses `lock` and `reply`, so both are declared before it: they exist
    // when the server starts and are destroyed after it.
    std::mutex lock;
    LoopbackHttpServer::Reply reply;
    LoopbackHttpServer service{[this](const LoopbackHttpServer::Request&) {
        const std::lock_guard<std::mutex> guard(lock);
        return reply;
    }};
};

// The version that the answers are compared with; the first test pins it to 1.6.2, which makes
// 1.7.0 newer.
const Version running = Versions::getProgramVersion();
} // namespace

TEST_F(UpdateCheck, FirstGetLoadsDefaultsAndAsksOnce)
{
    EXPECT_EQ(running, Version(1, 6, 2));
    auto& server = Versions::Servers::get("Tambrix");
    // An empty Version stands for "nothing dismissed".
    EXPECT_EQ(server.dismissed, Version());
    EXPECT_TRUE(server.enable);
    // The request is already out at this point, but its reply is delivered by the message loop,
    // which first runs in the wait below, so the Watch cannot miss it.
    Watch watch(server);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return watch.count == 1; }));
    EXPECT_EQ(server.latest, Version(1, 7, 0));
    EXPECT_TRUE(server.hasNewerVersion(running));

    // A second get returns the same record. The pump after it leaves time for an unwanted second
    // request or broadcast to show.
    EXPECT_EQ(&Versions::Servers::get("Tambrix"), &server);
    TQ::Test::pumpFor(300);
    const auto requests = service.getRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/getVersion?product=Tambrix");
    EXPECT_EQ(watch.count, 1);
}

TEST_F(UpdateCheck, VersionFileValues)
{
    // A null `file` means that none is written. Keys that are absent, text that is not JSON and
    // JSON that is no object all leave the defaults: nothing dismissed, enabled.
    struct Case
    {
        const char* product;
        const char* file;
        Version dismissed;
        bool enable;
    };
    const Case cases[] = {
        {"Both", R"({"dismissed": "1.7.0", "enable": false})", {1, 7, 0}, false},
        {"OnlyEnable", R"({"enable": false})", {}, false},
        {"Garbage", "not json", {}, true},
        {"EmptyArray", "[]", {}, true},
        {"Missing", nullptr, {}, true},
    };
    for (const auto& c : cases)
    {
        // The file must be there before get, which reads it when it makes the record. Each row
        // uses a product of its own because an existing record would be returned as it is.
        if (c.file != nullptr)
            writeVersionFile(c.product, c.file);
        const auto& server = Versions::Servers::get(c.product);
        EXPECT_EQ(server.dismissed, c.dismissed) << c.product;
        EXPECT_EQ(server.enable, c.enable) << c.product;
    }
    EXPECT_EQ(Versions::getVersionFile("Tambrix"), Files::getAppDataFolder().getChildFile("Tambrix-Version.json"));
}

TEST_F(UpdateCheck, DismissedHidesAndCheckForUpdatesShowsAgain)
{
    writeVersionFile("Tambrix", R"({"dismissed": "1.7.0", "enable": true})");
    auto& server = Versions::Servers::get("Tambrix");
    Watch watch(server);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return watch.count == 1; }));
    EXPECT_EQ(server.latest, Version(1, 7, 0));
    // 1.7.0 is newer than 1.6.2 but equals the dismissed version, so there is nothing to show.
    EXPECT_FALSE(server.hasNewerVersion(running));

    Versions::checkForUpdates();
    // The file and the dismissed version are cleared during the call itself, before a reply can
    // arrive. The reply then causes the second broadcast.
    EXPECT_FALSE(Versions::getVersionFile("Tambrix").exists());
    EXPECT_EQ(server.dismissed, Version());
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return watch.count == 2; }));
    EXPECT_TRUE(server.hasNewerVersion(running));

    // Dismissing stores the version and hides the notice.
    server.dismiss();
    // No pumping comes before this check, so dismiss() must broadcast before it returns.
    EXPECT_EQ(watch.count, 3);
    EXPECT_FALSE(server.hasNewerVersion(running));
    nlohmann::json stored;
    Json::readFile(stored, Versions::getVersionFile("Tambrix"));
    EXPECT_EQ(stored, (nlohmann::json{{"dismissed", "1.7.0"}, {"enable", true}}));

    // Turned off: no notice even for a newer version.
    server.enable = false;
    // `latest` is still 1.7.0. With the dismissal cleared, `enable` is the one thing left that can
    // hide it.
    server.dismissed = {};
    EXPECT_FALSE(server.hasNewerVersion(running));
}

TEST_F(UpdateCheck, UnusableRepliesMeanNoNewerVersion)
{
    // A number in place of text, a missing key, an array in place of an object, text that is not
    // JSON, and an empty body.
    const char* bodies[] = {R"({"version": 2})", R"({"other": "1.7.0"})", R"(["1.7.0"])", "junk", ""};
    auto& server = Versions::Servers::get("Tambrix");
    Watch watch(server);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return watch.count == 1; }));
    for (const auto* body : bodies)
    {
        // Earlier rows emptied `latest`, so it is filled again; otherwise a reply that changed
        // nothing would pass unseen.
        server.latest = {1, 7, 0};
        answer(200, body);
        Versions::checkForUpdates();
        // The reply needs the message loop, so it cannot be part of this count yet, and the next
        // broadcast is the one to wait for.
        const int expected = watch.count + 1;
        ASSERT_TRUE(TQ::Test::pumpUntil([&] { return watch.count == expected; })) << body;
        EXPECT_EQ(server.latest, Version()) << body;
        EXPECT_FALSE(server.hasNewerVersion(running));
    }
}

TEST_F(UpdateCheck, FailingServiceChangesNothing)
{
    auto& server = Versions::Servers::get("Tambrix");
    Watch watch(server);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return watch.count == 1; }));

    using Kind = LoopbackHttpServer::Reply::Kind;
    // The body sent with these names 9.0.0, so a client that overlooked the failure would store it
    // and be noticed.
    const std::pair<int, Kind> failures[] = {{500, Kind::normal}, {404, Kind::normal}, {200, Kind::junk},
                                             {200, Kind::cutShort}};
    // Starts at 1 for the request that get sent when it made the record.
    int requests = 1;
    for (const auto& [status, kind] : failures)
    {
        answer(status, R"({"version": "9.0.0"})", kind);
        Versions::checkForUpdates();
        // A failure causes no broadcast to wait for, so the wait goes by the service's request
        // count: 2 to 5 over the four rows.
        settle(++requests);
        EXPECT_EQ(server.latest, Version(1, 7, 0)) << status << " " << (int) kind;
        EXPECT_EQ(watch.count, 1);
    }

    // Unreachable: nothing listens at the address.
    {
        LoopbackHttpServer gone([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply{}; });
        // The address is taken while `gone` lives and used after the block has closed its port.
        Versions::setServiceAddress(gone.getAddress());
    }
    Versions::checkForUpdates();
    // Neither a broadcast nor a counted request marks the end of this attempt, so the wait is a
    // fixed time.
    TQ::Test::pumpFor(500);
    EXPECT_EQ(server.latest, Version(1, 7, 0));
    EXPECT_EQ(watch.count, 1);
}

TEST_F(UpdateCheck, NoUsableAddressSendsNothing)
{
    // An empty address, a scheme other than HTTP, no scheme at all, and a file URL.
    for (const char* address : {"", "ftp://127.0.0.1/", "127.0.0.1", "file:///tmp"})
    {
        Versions::setServiceAddress(address);
        Versions::checkForUpdates();
    }
    TQ::Test::pumpFor(300);
    EXPECT_EQ(service.getNumRequests(), 0);
    // Making a record normally sends a request, but the address is still the unusable file URL, so
    // `latest` stays empty.
    EXPECT_EQ(Versions::Servers::get("Tambrix").latest, Version());
}

TEST_F(UpdateCheck, ReplyAfterItsRecordIsGoneIsDropped)
{
    Version latest;
    bool done = false;
    auto lifetime = std::make_shared<const int>(0);
    Versions::setLatestVersion("Other", latest, [&] { done = true; }, lifetime);
    ASSERT_TRUE(waitForRequestsWithoutReplies(1)); // the reply now waits for the message loop
    // Ends the lifetime while the reply is still waiting. When the loop then delivers it, neither
    // `latest` nor `done` may be touched.
    lifetime.reset();
    TQ::Test::pumpFor(300);
    EXPECT_FALSE(done);
    EXPECT_EQ(latest, Version());

    // The same for a record: the shutdown pass deletes it while its reply
    // waits (AddressSanitizer builds would see a touch of the freed record).
    Versions::Servers::get("Tambrix");
    // The total is 2: the request for "Other" above and the one that the new record sent.
    ASSERT_TRUE(waitForRequestsWithoutReplies(2));
    Singleton::ShutdownDeleter::deleteInstance();
    TQ::Test::pumpFor(300);
}
