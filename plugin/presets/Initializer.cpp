/*
 * Brings a preset class's factory folder up to the program's version and keeps one record per
 * class. getInitializer looks the class up under the map's lock and, on a miss, builds a
 * SingleInitializer, which snapshots the preset, runs install and then queues the folder scan.
 * install works from the values Installation::of gathered: it takes its early exits first, unpacks
 * into a staging folder, moves that into place and writes the version record last.
 */
#include "plugin/presets/Initializer.h"

#include "plugin/presets/PresetBase.h"
#include "plugin/presets/PresetList.h"

#include "foundation/files/FileHelpers.h"
#include "foundation/files/FolderListing.h"
#include "foundation/files/ZipNames.h"
#include "foundation/json/Json.h"
#include "foundation/logging/Logger.h"
#include "foundation/threads/Threads.h"

#include <thread>

namespace TQ::Presets::Initializer
{
namespace
{
void logInstallError(const juce::String& text)
{
    Logging::writeLineFromAnyThread("Factory content install error: " + text);
}

bool isFilesystemRoot(const juce::File& f)
{
    return f.getParentDirectory() == f;
}

// Removes the top-level folders a Mac archiver adds ("__MACOSX").
void removeMacFolders(const juce::File& folder)
{
    for (const auto& sub : Files::listFolder(folder, juce::File::findDirectories))
        if (sub.getFileNameWithoutExtension().contains("MACOS"))
            Files::deleteTree(sub);
}
} // namespace

Version readInstalledVersion(const juce::File& folder)
{
    Version stored{0, 0, 0};
    nlohmann::json document;
    Json::readFile(document, folder.getChildFile(versionFileName));
    if (!isEmptyDocument(document))
    {
        Json::Loader loader(ReflectorOptions::file(), &document);
        loader.addProperty("version", stored);
    }
    return stored;
}

Installation Installation::of(const Base& preset)
{
    const auto archive = preset.getFactoryArchive();
    return {preset.getFolder(), preset.getUserFolder(), preset.getFactoryFolder(), preset.getDevFolder(),
            Binaries::getBinaryInfo(archive.fileName, archive.category)};
}

Outcome install(const Installation& in)
{
    const auto& folder = in.folder;
    Files::createFolderIfMissing(folder);
    Files::createFolderIfMissing(in.userFolder);

    if (in.devFolder.getFullPathName().isNotEmpty() && in.devFolder.exists())
        return Outcome::developerFolder;
    // A size of zero or less has to stop here because the size is cast to size_t for the unpack.
    if (in.archive.data == nullptr || in.archive.size <= 0)
        return Outcome::noArchive;
    // A missing record reads as 0.0.0, which is below 1.6.2, and installs. A stored 1.6.2 or 1.7.0
    // stops here, so an older program leaves newer content alone.
    if (!(readInstalledVersion(folder) < Base::programVersion))
        return Outcome::upToDate;

    // Only ever replace the factory folder itself.
    if (folder != in.factoryFolder || folder.getFullPathName().isEmpty() || isFilesystemRoot(folder))
    {
        logInstallError("refusing to replace " + folder.getFullPathName());
        return Outcome::failed;
    }

    // Hidden, next to the folder (same file system, so the move is a rename).
    const auto staging = folder.getSiblingFile("." + folder.getFileName() + ".install");
    // An interrupted run can leave this folder behind, and its files would mix with the new ones.
    if (staging.exists())
        Files::deleteTree(staging);
    if (!staging.createDirectory().wasOk())
    {
        logInstallError("cannot create " + staging.getFullPathName());
        return Outcome::failed;
    }

    // Read, checked and unpacked from the one directory of the archive.
    auto result = Files::unpackZip(in.archive.data, size_t(in.archive.size), staging);
    if (result.wasOk())
    {
        removeMacFolders(staging);
        if (folder.exists() && !Files::deleteTree(folder))
            result = juce::Result::fail("cannot remove " + folder.getFullPathName());
        else if (!staging.moveFileTo(folder))
            result = juce::Result::fail("cannot move the new content into " + folder.getFullPathName());
    }
    if (result.failed())
    {
        Files::deleteTree(staging);
        Files::createFolderIfMissing(folder);
        logInstallError(in.archive.name + ": " + result.getErrorMessage());
        return Outcome::failed;
    }

    // Recorded after the move, since a version written earlier would make the next call answer
    // upToDate for content that had not arrived.
    auto programVersion = Base::programVersion;
    Json::Saver saver(ReflectorOptions::file(), {});
    saver.addProperty("version", programVersion);
    if (!Json::writeFile(saver.getResult(), folder.getChildFile(versionFileName)))
    {
        logInstallError("cannot write " + folder.getChildFile(versionFileName).getFullPathName());
        return Outcome::failed;
    }
    return Outcome::installed;
}

// The snapshot is taken in the initializer list, before the install and before loadDefault goes on
// to its document.
SingleInitializer::SingleInitializer(Base& preset, juce::ThreadPool& pool)
    : initState(preset.toJson(ReflectorOptions::file()))
{
    // Has to finish before the scan is queued, which would otherwise list a folder that is being
    // replaced.
    install(Installation::of(preset));

    // The scan works on copies: the preset that queued it may be gone by the
    // time it runs.
    pool.addJob(
        [rule = preset.getHeaderRule(), folder = preset.getFolder(), user = preset.getUserFolder()]
        {
            getListTree(rule, folder);
            getListTree(rule, user);
        });
}

Container::Container() : pool(1) {}

Container::~Container()
{
    // A running job is asked to stop, but the scan's plain lambda does not look at that request,
    // so the loop goes on waiting while the job remains.
    pool.removeAllJobs(true, 5000);
    for (int i = 0; i < 5000 && pool.getNumJobs() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::shared_ptr<Map> getSharedMap()
{
    static juce::SpinLock lock;
    static std::weak_ptr<Map> shared;

    // Makes the expiry check and the replacement one step, so two threads starting together cannot
    // each create a map.
    const juce::SpinLock::ScopedLockType sl(lock);
    auto map = shared.lock();
    if (map == nullptr)
    {
        map = std::make_shared<Map>();
        shared = map;
    }
    return map;
}

// typeid on the reference gives the dynamic type, so each derived class gets its own entry. The
// unique_ptr keeps an initializer at a fixed address, so the returned reference outlasts the lock
// and stays valid until the container is destroyed.
SingleInitializer& getInitializer(Map& map, Base& preset)
{
    const std::lock_guard<std::mutex> guard(map.lock);
    if (map.container == nullptr)
        map.container = std::make_unique<Container>();
    auto& initializers = map.container->initializers;
    const std::type_index type(typeid(preset));
    auto found = initializers.find(type);
    if (found == initializers.end())
        found = initializers.emplace(type, std::make_unique<SingleInitializer>(preset, map.container->pool)).first;
    return *found->second;
}
} // namespace TQ::Presets::Initializer
