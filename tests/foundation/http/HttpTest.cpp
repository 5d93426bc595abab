// The HTTP client against a server of the test's own on 127.0.0.1.

#include "foundation/http/HTTP.h"
#include "foundation/singletons/ShutdownDeleter.h"
#include "foundation/threads/Threads.h"

#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

using namespace TQ;
using Server = TQ::Test::LoopbackHttpServer;

namespace
{
// Builds the answer a test server gives; `kind` selects the replies that are not sent as a normal
// complete response.
Server::Reply reply(int status, const juce::String& body, Server::Reply::Kind kind = Server::Reply::Kind::normal)
{
    Server::Reply r;
    r.kind = kind;
    r.status = status;
    r.body = body;
    return r;
}

// An address where nothing listens: a port that was just given up.
juce::String deadAddress()
{
    // The address is copied into the return value before `gone` is destroyed, so the caller gets
    // it once the port is free again.
    Server gone([](const Server::Request&) { return Server::Reply{}; });
    return gone.getAddress();
}
} // namespace

TEST(Http, NothingListening)
{
    // With no response at all the status stays 0 and the body empty, and `message` and `error`
    // carry the same text.
    const auto response = HTTP::request(HTTP::RequestURL(deadAddress() + "/getVersion"));
    EXPECT_EQ(response.message, "Could not connect");
    EXPECT_EQ(response.error, "Could not connect");
    EXPECT_EQ(response.status, 0);
    EXPECT_EQ(response.body.getSize(), 0u);
}

TEST(Http, OnlyACompleteSuccessIsOK)
{
    // The message depends on more than the status. The reply cut short keeps its 200 but is still
    // a failure, while the junk reply has no status to read and reports 0.
    struct Case
    {
        Server::Reply reply;
        const char* message;
        int status;
    };
    const Case cases[] = {
        {reply(200, "{\"version\": \"1.7.0\"}"), "OK", 200},
        {reply(204, ""), "OK", 204},
        {reply(404, "not here"), "Could not connect", 404},
        {reply(500, "{\"version\": \"9.9.9\"}"), "Could not connect", 500},
        {reply(301, ""), "Could not connect", 301}, // a redirect without a target
        {reply(200, "{\"version\": \"1.7.0\"}", Server::Reply::Kind::cutShort), "Could not connect", 200},
        {reply(200, "", Server::Reply::Kind::junk), "Could not connect", 0},
    };
    for (const auto& c : cases)
    {
        // The handler refers to the row, and the server lives for one pass of the loop, so it is
        // gone before the next row starts.
        Server server([&](const Server::Request&) { return c.reply; });
        const auto response = HTTP::request(HTTP::RequestURL(server.getAddress() + "/getVersion"));
        EXPECT_EQ(response.message, c.message) << c.reply.status << " " << (int) c.reply.kind;
        // `error` is empty on success and repeats the message otherwise.
        EXPECT_EQ(response.error, juce::String(c.message) == "OK" ? "" : c.message);
        EXPECT_EQ(response.status, c.status) << (int) c.reply.kind;
        if (juce::String(c.message) == "OK")
        {
            // The body is compared for the successful rows alone. Content-Length counts UTF-8
            // bytes, not characters.
            EXPECT_EQ(response.body.toString(), c.reply.body);
            // (JUCE's curl back end loses the first header line, Content-Type
            // here; no caller reads response headers.)
            EXPECT_EQ(response.headers["content-length"], juce::String(c.reply.body.getNumBytesAsUTF8()));
        }
    }
}

TEST(Http, SendsTheRecordsHeadersMethodAndQuery)
{
    // The header text can be checked without a server: one "name: value" line per header, in the
    // order given, each closed by a newline.
    HTTP::RequestURL request("http://127.0.0.1/getVersion");
    request.headers = {{"X-First", "one"}, {"X-Second", "two words"}};
    EXPECT_EQ(HTTP::makeHeaderText(request), "X-First: one\nX-Second: two words\n");

    Server server([](const Server::Request&) { return reply(200, "{}"); });
    // Just the URL and method change here, so the two headers set above go out with this request.
    // The space in the parameter must arrive as %20, and the parameter must stay in the query
    // although the method is PUT.
    request.url = juce::URL(server.getAddress() + "/getVersion").withParameter("product", "Tambrix Pro");
    request.method = "PUT";
    const auto response = HTTP::request(request);
    EXPECT_EQ(response.message, "OK");
    const auto seen = server.getRequests();
    // This has to be an ASSERT, since the lines below index the first request.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "PUT");
    EXPECT_EQ(seen[0].target, "/getVersion?product=Tambrix%20Pro");
    EXPECT_EQ(seen[0].headers["X-First"], "one");
    EXPECT_EQ(seen[0].headers["X-Second"], "two words");
}

TEST(Http, JsonFormCallsBackOnTheMessageThreadForOKOnly)
{
    // `result` matters just for rows with `called` set. An empty body or one that is not JSON
    // still counts as a success and hands the callback a null value; a failed request does not
    // call it.
    struct Case
    {
        Server::Reply reply;
        bool called;
        nlohmann::json result;
    };
    const Case cases[] = {
        {reply(200, "{\"version\": \"1.7.0\"}"), true, nlohmann::json{{"version", "1.7.0"}}},
        {reply(200, ""), true, nullptr},
        {reply(200, "<html>"), true, nullptr},
        {reply(503, "{\"version\": \"1.7.0\"}"), false, nullptr},
        {reply(200, "", Server::Reply::Kind::junk), false, nullptr},
    };
    for (const auto& c : cases)
    {
        Server server([&](const Server::Request&) { return c.reply; });
        // The optional tells "not called" from "called with a null value", which two of the rows
        // expect.
        std::optional<nlohmann::json> got;
        bool onMessageThread = false;
        // Naming the std::function type selects the JSON form of asyncRequest; the request further
        // down selects the response form in the same way.
        HTTP::asyncRequest(HTTP::RequestURL(server.getAddress() + "/getVersion"),
                           std::function<void(const nlohmann::json&)>([&](const nlohmann::json& j) {
                               got = j;
                               onMessageThread = Threads::isMessageThread();
                           }));
        bool responded = false;
        // The response form calls back on failure as well, so it can serve as a signal in rows
        // where the JSON callback must stay silent. The two requests may finish in either order,
        // hence the short extra pump after it.
        HTTP::asyncRequest(HTTP::RequestURL(server.getAddress() + "/getVersion"),
                           std::function<void(const HTTP::URLResponse&)>([&](const HTTP::URLResponse&) { responded = true; }));
        ASSERT_TRUE(TQ::Test::pumpUntil([&] { return responded; }));
        TQ::Test::pumpFor(20);
        EXPECT_EQ(got.has_value(), c.called) << c.reply.body;
        if (got.has_value())
        {
            EXPECT_EQ(*got, c.result);
            // The callback took this reading itself, so it tells on which thread the result was
            // delivered.
            EXPECT_TRUE(onMessageThread);
        }
    }

    std::atomic<bool> called{false};
    bool responded = false;
    HTTP::asyncRequest(HTTP::RequestURL(deadAddress()),
                       std::function<void(const nlohmann::json&)>([&](const nlohmann::json&) { called = true; }));
    // `responded` becomes true just for the expected message, so a callback with another one would
    // let the wait below run out and fail.
    HTTP::asyncRequest(HTTP::RequestURL(deadAddress()), std::function<void(const HTTP::URLResponse&)>(
                                                             [&](const HTTP::URLResponse& r) { responded = r.message == "Could not connect"; }));
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return responded; }));
    TQ::Test::pumpFor(20);
    EXPECT_FALSE(called);
}

TEST(Http, AStoppedThreadDoesNotWaitForTheTimeout)
{
    Server server([](const Server::Request&) { return reply(0, "", Server::Reply::Kind::hang); });
    // run() writes `result` without a lock. The test reads it after stopThread has returned, when
    // the thread has ended.
    struct Requester : juce::Thread
    {
        explicit Requester(juce::String a) : juce::Thread("requester"), address(std::move(a)) {}
        void run() override { result = HTTP::request(HTTP::RequestURL(address)).message; }
        juce::String address, result;
    } requester(server.getAddress() + "/getVersion");

    requester.startThread();
    // The thread is stopped once the server has its request, so the stop meets a request that is
    // waiting for its answer and not one still to be sent.
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return server.getNumRequests() == 1; }));
    // The counter is unsigned, so the difference below is right even if it wraps between the two
    // readings.
    const auto start = juce::Time::getMillisecondCounter();
    // stopThread asks the thread to exit and waits up to 10 s; false would mean that it had to be
    // killed. The 3 s limit below is the stricter check on how fast the request gave up.
    EXPECT_TRUE(requester.stopThread(10000));
    EXPECT_LT(juce::Time::getMillisecondCounter() - start, 3000u);
    EXPECT_EQ(requester.result, "Could not connect");
}

// The shutdown pass deletes the shared pool, which tells its running jobs to
// exit; a request waiting on a silent server gives up then, not after 60 s.
TEST(Http, ShutdownDoesNotWaitForARequest)
{
    Server server([](const Server::Request&) { return reply(0, "", Server::Reply::Kind::hang); });
    // The callback captures nothing, so it holds no reference to this test's locals whether or not
    // it runs.
    HTTP::asyncRequest(HTTP::RequestURL(server.getAddress() + "/getVersion"),
                       std::function<void(const HTTP::URLResponse&)>([](const HTTP::URLResponse&) {}));
    // Waiting for the request to arrive makes sure that the job is running; one still in the queue
    // would not show how a waiting request ends.
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return server.getNumRequests() == 1; }));

    const auto start = juce::Time::getMillisecondCounter();
    Singleton::ShutdownDeleter::deleteInstance();
    EXPECT_LT(juce::Time::getMillisecondCounter() - start, 3000u);
}
