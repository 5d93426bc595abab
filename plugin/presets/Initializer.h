#pragma once

// Installation of the factory content. The program carries each preset
// class's factory documents as a zip archive among its embedded resources;
// the first preset of a class that loads its default (Base::loadDefault)
// unpacks that archive into the class's factory folder, once per program
// version, and records the version that did so in "Version.json" there. The
// same first call keeps a snapshot of the preset as it then stood (what the
// "Init Preset" item restores) and queues a background scan that reads and
// checks every document of the class's folders, so the preset menus open
// without reading each file.
//
// Installing never loses what was there when it fails: the archive is
// unpacked into a staging folder next to the factory folder, every entry is
// checked, and only a complete unpack replaces the factory folder and writes
// "Version.json". A failed install leaves the old folder and is tried again at
// the next start. The program reads and unpacks the archive itself, from
// its one directory: an entry that would land outside the folder, is a link
// or special file, or claims a size beyond the limits refuses the whole
// archive. Nothing but the factory folder and
// the installer's own staging folder is ever deleted; with the developer
// folder present nothing is installed or deleted at all.
//
// Threads: getInitializer and the installation run on the caller's thread
// (the thread that builds the processor, or the message thread). Hosts may
// build two instances on two threads at once, so getInitializer holds the
// map's lock for its whole call: a second caller waits until the first has
// installed, and then finds the folder current. The scan runs on the
// container's own one-thread pool and touches only the validator and the
// folders, never the preset that queued it, so that preset may go away while
// the scan runs. Destroying the container waits for the scan (about 5 s at
// most).

#include "foundation/resources/Binaries.h"
#include "foundation/serializing/Version.h"

#include <juce_core/juce_core.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <typeindex>

namespace TQ::Presets
{
class Base;
}

namespace TQ::Presets::Initializer
{
// One preset class's record while the container lives.
class SingleInitializer
{
public:
    // Takes the snapshot, installs the factory content, queues the scan.
    SingleInitializer(Base& preset, juce::ThreadPool& pool);

    // The preset's file-options JSON when the initializer was made.
    nlohmann::json initState;
};

class Container
{
public:
    Container();
    ~Container();

    // Declared before the pool, so the pool (and its job) goes first.
    std::map<std::type_index, std::unique_ptr<SingleInitializer>> initializers;
    juce::ThreadPool pool;
};

// Shared by every preset object alive at the same time; destroying it
// destroys the container.
struct Map
{
    std::mutex lock;
    std::unique_ptr<Container> container;
};

// The map every live preset shares; a new one when none lives.
std::shared_ptr<Map> getSharedMap();

// The initializer of the preset's most derived class, made (and the install
// run) on the first call for that class while the container lives.
SingleInitializer& getInitializer(Map& map, Base& preset);

// What one installation works on, taken from a preset class.
struct Installation
{
    juce::File folder;        // where the documents go (getFolder)
    juce::File userFolder;    // created when missing, never touched otherwise
    juce::File factoryFolder; // the only folder the installer may replace
    juce::File devFolder;     // present: nothing is installed
    Binaries::BinaryInfo archive;

    static Installation of(const Base& preset);
};

enum class Outcome
{
    installed,
    upToDate,        // "Version.json" holds this version or a newer one
    developerFolder, // the developer folder exists
    noArchive,
    failed // nothing replaced and "Version.json" not written: tried again next time
};

Outcome install(const Installation& installation);

// The version in the folder's "Version.json"; 0.0.0 when it is missing,
// unreadable, not JSON or has no "version".
Version readInstalledVersion(const juce::File& folder);

inline constexpr const char* versionFileName = "Version.json";
} // namespace TQ::Presets::Initializer
