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

// The archive's bytes in a temporary ".zip" file, or false.
bool copyToTemporaryFile(const Binaries::BinaryInfo& archive, const juce::File& target)
{
    {
        juce::FileOutputStream out(target, 32768);
        if (!out.openedOk() || !out.write(archive.data, size_t(archive.size)))
            return false;
        out.flush();
        if (!out.getStatus().wasOk())
            return false;
    }
    return target.getSize() == juce::int64(archive.size);
}

// Unpacks every entry into the folder and checks that each file came out
// whole. An archive without entries is not a factory archive.
juce::Result unpack(const juce::File& zipFile, const juce::File& into)
{
    juce::ZipFile zip(zipFile);
    if (zip.getNumEntries() == 0)
        return juce::Result::fail("the archive has no entries");

    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        const auto result =
            zip.uncompressEntry(i, into, juce::ZipFile::OverwriteFiles::yes, juce::ZipFile::FollowSymlinks::no);
        if (result.failed())
            return result;

        const auto* entry = zip.getEntry(i);
        const auto path = entry->filename.replaceCharacter('\\', '/');
        if (path.isEmpty() || path.endsWithChar('/') || entry->isSymbolicLink)
            continue;
        const auto written = into.getChildFile(path);
        // JUCE's unpacker does not report an entry whose data ends early.
        if (!written.existsAsFile() || written.getSize() != entry->uncompressedSize)
            return juce::Result::fail("entry " + path + " is damaged");
    }
    return juce::Result::ok();
}

// Removes the top-level folders a Mac archiver adds ("__MACOSX").
void removeMacFolders(const juce::File& folder)
{
    for (const auto& sub : Files::listFolder(folder, juce::File::findDirectories))
        if (sub.getFileNameWithoutExtension().contains("MACOS"))
            sub.deleteRecursively();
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
    if (in.archive.data == nullptr || in.archive.size <= 0)
        return Outcome::noArchive;
    if (!(readInstalledVersion(folder) < Base::programVersion))
        return Outcome::upToDate;

    // Only ever replace the factory folder itself.
    if (folder != in.factoryFolder || folder.getFullPathName().isEmpty() || isFilesystemRoot(folder))
    {
        logInstallError("refusing to replace " + folder.getFullPathName());
        return Outcome::failed;
    }

    // Names are checked before JUCE's unpacker turns any of them into a path.
    if (const auto names = Files::checkZipEntryNames(in.archive.data, size_t(in.archive.size)); names.failed())
    {
        logInstallError(in.archive.name + ": " + names.getErrorMessage());
        return Outcome::failed;
    }

    juce::TemporaryFile zipFile(".zip");
    if (!copyToTemporaryFile(in.archive, zipFile.getFile()))
    {
        logInstallError("cannot write " + zipFile.getFile().getFullPathName());
        return Outcome::failed;
    }

    // Hidden, next to the folder (same file system, so the move is a rename).
    const auto staging = folder.getSiblingFile("." + folder.getFileName() + ".install");
    if (staging.exists())
        staging.deleteRecursively();
    if (!staging.createDirectory().wasOk())
    {
        logInstallError("cannot create " + staging.getFullPathName());
        return Outcome::failed;
    }

    auto result = unpack(zipFile.getFile(), staging);
    if (result.wasOk())
    {
        removeMacFolders(staging);
        if (folder.exists() && !folder.deleteRecursively())
            result = juce::Result::fail("cannot remove " + folder.getFullPathName());
        else if (!staging.moveFileTo(folder))
            result = juce::Result::fail("cannot move the new content into " + folder.getFullPathName());
    }
    if (result.failed())
    {
        staging.deleteRecursively();
        Files::createFolderIfMissing(folder);
        logInstallError(in.archive.name + ": " + result.getErrorMessage());
        return Outcome::failed;
    }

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

SingleInitializer::SingleInitializer(Base& preset, juce::ThreadPool& pool)
    : initState(preset.toJson(ReflectorOptions::file()))
{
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
    pool.removeAllJobs(true, 5000);
    for (int i = 0; i < 5000 && pool.getNumJobs() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::shared_ptr<Map> getSharedMap()
{
    static juce::SpinLock lock;
    static std::weak_ptr<Map> shared;

    const juce::SpinLock::ScopedLockType sl(lock);
    auto map = shared.lock();
    if (map == nullptr)
    {
        map = std::make_shared<Map>();
        shared = map;
    }
    return map;
}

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
