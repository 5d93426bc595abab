/*
 * Sends version requests and keeps one record per product with the answer and the user's choices.
 * Servers::get creates a record, fills it from its file and calls check(), which goes through
 * setLatestVersion to requestLatest; the reply then writes `latest` and triggers the record's
 * broadcaster. The service address is read afresh for each request under its own mutex, while the
 * list of records has a separate lock.
 */
#include "foundation/update/UpdateCheck.h"

#include "foundation/files/Folders.h"
#include "foundation/http/HTTP.h"
#include "foundation/json/Json.h"
#include "foundation/singletons/Singleton.h"

#include <mutex>
#include <optional>

#ifndef TAMBRIX_UPDATE_SERVICE_URL
#define TAMBRIX_UPDATE_SERVICE_URL ""
#endif
#ifndef TAMBRIX_VERSION
#define TAMBRIX_VERSION "1.6.2"
#endif

namespace TQ::Versions
{
namespace
{
std::mutex addressLock;
// Callers hold addressLock while they use the returned reference; getServiceAddress therefore
// hands out a copy.
juce::String& serviceAddress()
{
    static juce::String address = juce::String::fromUTF8(TAMBRIX_UPDATE_SERVICE_URL);
    return address;
}

bool isUsableAddress(const juce::String& address)
{
    const auto scheme = juce::URL(address).getScheme();
    return scheme == "http" || scheme == "https";
}

// `latest` is captured by reference and must live until the reply, unless `lifetime` can report
// its end. The optional tells "no guard" from an expired one: an empty weak_ptr counts as expired
// and would drop the reply. With an unusable address `done` never runs.
void requestLatest(const juce::String& product, Version& latest, CallbackFunc done,
                   std::optional<std::weak_ptr<const void>> lifetime)
{
    const auto address = getServiceAddress();
    if (! isUsableAddress(address))
        return;

    HTTP::RequestURL request(address.trimCharactersAtEnd("/") + "/getVersion");
    request.url = request.url.withParameter("product", product);
    request.method = "GET";
    request.timeoutMs = 60000;

    HTTP::asyncRequest(request, std::function<void(const nlohmann::json&)>(
                                    [&latest, done = std::move(done), lifetime](const nlohmann::json& reply) {
                                        if (lifetime.has_value() && lifetime->expired())
                                            return;
                                        // A reply without a string "version" leaves this text
                                        // empty; `latest` is still overwritten and done() still
                                        // runs.
                                        juce::String text;
                                        if (reply.is_object())
                                            if (const auto v = reply.find("version"); v != reply.end() && v->is_string())
                                                text = juce::String::fromUTF8(v->get_ref<const std::string&>().c_str());
                                        latest = Version::fromString(text);
                                        done();
                                    }));
}

void saveVersionFile(Server& server)
{
    Json::writeFile(Json::save(server, Reflector::Options::file()), getVersionFile(server.name));
}
} // namespace

Version getProgramVersion()
{
    return Version::fromString(TAMBRIX_VERSION);
}

juce::String getServiceAddress()
{
    const std::lock_guard<std::mutex> guard(addressLock);
    return serviceAddress();
}

void setServiceAddress(const juce::String& address)
{
    const std::lock_guard<std::mutex> guard(addressLock);
    serviceAddress() = address;
}

Server::Server(const juce::String& product) : name(product) {}

void Server::reflect(Reflector& r)
{
    r.addProperty("dismissed", dismissed);
    r.addProperty("enable", enable);
}

bool Server::hasNewerVersion(const Version& running) const
{
    // Both comparisons are strict: with 1.6.2 running and 1.7.0 dismissed, a latest of 1.7.0 gives
    // false and 1.7.1 gives true.
    return enable && latest > running && latest > dismissed;
}

void Server::dismiss()
{
    // Set before the trigger, so a listener that asks hasNewerVersion gets false.
    dismissed = latest;
    saveVersionFile(*this);
    broadcaster.trigger();
}

void Server::check()
{
    setLatestVersion(name, latest, [this] { broadcaster.trigger(); }, lifetime);
}

Servers* Servers::getInstance()
{
    static Singleton::Holder<Servers> holder;
    return holder.get();
}

Server& Servers::get(const juce::String& product)
{
    auto* servers = getInstance();
    // Held through creation as well, so two threads asking for one new product cannot make two
    // records.
    const juce::ScopedLock sl(servers->lock);
    for (auto& record : servers->records)
        if (record->name == product)
            return *record;

    auto record = std::make_unique<Server>(product);
    nlohmann::json stored;
    Json::readFile(stored, getVersionFile(product));
    if (! stored.is_null() && ! (stored.is_array() && stored.empty()) && ! (stored.is_object() && stored.empty()))
        Json::load(*record, stored, Reflector::Options::file());
    // The request keeps references into the record; moving the unique_ptr into the list leaves the
    // Server at its address.
    record->check();
    servers->records.push_back(std::move(record));
    return *servers->records.back();
}

void setLatestVersion(const juce::String& product, Version& latest, CallbackFunc done)
{
    requestLatest(product, latest, std::move(done), std::nullopt);
}

void setLatestVersion(const juce::String& product, Version& latest, CallbackFunc done, std::weak_ptr<const void> lifetime)
{
    requestLatest(product, latest, std::move(done), std::move(lifetime));
}

juce::File getVersionFile(const juce::String& product)
{
    return Files::getAppDataFolder().getChildFile(product + "-Version.json");
}

void checkForUpdates()
{
    auto& server = Servers::get(productName);
    const auto file = getVersionFile(server.name);
    if (file.existsAsFile())
        file.deleteFile();
    // get() does not reread the file of a record that already exists, so the fields in memory are
    // reset too.
    server.dismissed = {};
    server.enable = true;
    server.check();
}
} // namespace TQ::Versions
