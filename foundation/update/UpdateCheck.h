#pragma once

// The update check. Per product name there is one record, Server, in the
// process-wide list Servers. The first request for a record loads its version
// file ("<product>-Version.json" in the app-data folder: "dismissed" and
// "enable") and asks the update service for the newest version with an HTTP
// GET of <service address>/getVersion?product=<name>; the reply's string
// member "version" becomes `latest` and the record's broadcaster fires, and
// the editor shows a banner when hasNewerVersion says so.
//
// The service address is a setting: the build option
// TAMBRIX_UPDATE_SERVICE_URL (empty by default, which means no check is ever
// sent) or setServiceAddress at run time. Only http and https addresses are
// used. An unreachable or failing service changes nothing.
//
// Threads: Servers::get takes the list's lock and may be called from any
// thread; the replies, the broadcaster and the editor's reads all happen on
// the message thread, so the records' fields have no lock of their own.
// Records live until the shutdown pass; a reply that arrives after its record
// is gone is dropped.

#include "foundation/events/Broadcaster.h"
#include "foundation/serializing/Reflector.h"
#include "foundation/serializing/Version.h"
#include "foundation/threads/CallbackFunc.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace TQ::Versions
{
// The product whose updates the program asks for, and its own version.
inline const juce::String productName = "Tambrix";
Version getProgramVersion();

juce::String getServiceAddress();
void setServiceAddress(const juce::String& address);

class Server
{
public:
    explicit Server(const juce::String& productName);

    // "dismissed" (a version text), then "enable".
    void reflect(Reflector& r);

    // A notice is due: enabled, and `latest` newer than both the running
    // version and the dismissed one.
    bool hasNewerVersion(const Version& running) const;

    // The user's dismissal of the banner: `dismissed` := `latest`, the
    // version file saved, the broadcaster triggered. Message thread.
    void dismiss();

    // Triggered when a check has finished and when a version is dismissed.
    Events::Broadcaster broadcaster;
    juce::String name;
    Version latest;
    Version dismissed;
    bool enable = true;

private:
    friend class Servers;
    friend void checkForUpdates();
    void check();

    std::shared_ptr<const int> lifetime = std::make_shared<const int>(0);
};

class Servers
{
public:
    // Finds or creates the record of the product; a new record loads its
    // version file and starts a check.
    static Server& get(const juce::String& productName);

    static Servers* getInstance();

private:
    juce::CriticalSection lock;
    std::vector<std::unique_ptr<Server>> records;
};

// Asks the service for the product's newest version; when the service answers,
// `latest` is set from the reply and `done` runs (message thread). When it
// cannot be reached nothing happens. With `lifetime`, the reply is dropped
// once that has expired (the object holding `latest` is gone). Returns at once.
void setLatestVersion(const juce::String& productName, Version& latest, CallbackFunc done);
void setLatestVersion(const juce::String& productName, Version& latest, CallbackFunc done,
                      std::weak_ptr<const void> lifetime);

juce::File getVersionFile(const juce::String& productName);

// The user's explicit check: the version file deleted, `dismissed` 0.0.0,
// `enable` true, and a new request sent.
void checkForUpdates();
} // namespace TQ::Versions
