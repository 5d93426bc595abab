#pragma once

// Documents with folders of their own, archives made from small documents and
// registered as embedded resources, for the preset framework's tests.

#include "PluginTestSupport.h"

#include "foundation/json/Json.h"
#include "foundation/resources/Binaries.h"

#include <juce_core/juce_core.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace TQ::Test
{
// A fresh folder under the temporary home for one test.
inline juce::File freshFolder(const juce::String& name)
{
    auto folder =
        juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile("preset-tests").getChildFile(name);
    folder.deleteRecursively();
    folder.createDirectory();
    return folder;
}

// A test document whose factory, user and developer folders lie in one test
// folder, so that no two tests share a path (the validator keeps its answers
// for the whole process).
struct FolderDocument : TestDocument
{
    juce::File root;
    juce::String product = "Tambrix";
    juce::String archiveName = "NoSuchArchive.zip";

    explicit FolderDocument(const juce::File& testFolder) : root(testFolder) {}

    juce::File getFactoryFolder() const override { return root.getChildFile("factory"); }
    juce::File getUserFolder() const override { return root.getChildFile("user"); }
    juce::File getDevFolder() const override { return root.getChildFile("dev"); }
    juce::String getProductName() const override { return product; }
    FactoryArchive getFactoryArchive() const override { return {archiveName, "BinaryData"}; }
};

// A document file's JSON: the header and the test document's number.
inline nlohmann::json documentJson(const juce::String& id, int number, const char* product = "Tambrix",
                                   const char* version = "1.6.2")
{
    return {{"version", version}, {"product", product}, {"id", id.toStdString()}, {"number", number}};
}

inline void writeDocument(const juce::File& file, const nlohmann::json& j)
{
    file.getParentDirectory().createDirectory();
    Json::writeFile(j, file);
}

// A zip archive of (path, text) entries; a path ending in "/" is a folder.
inline juce::MemoryBlock makeArchive(const std::vector<std::pair<juce::String, juce::String>>& entries)
{
    juce::ZipFile::Builder builder;
    for (const auto& [path, text] : entries)
    {
        auto* stream = new juce::MemoryInputStream(text.toRawUTF8(), text.getNumBytesAsUTF8(), true);
        builder.addEntry(stream, 9, path, juce::Time::getCurrentTime());
    }
    juce::MemoryOutputStream out;
    builder.writeToStream(out, nullptr);
    return out.getMemoryBlock();
}

// Archives registered under "BinaryData" for the life of the process (the
// registry never copies the bytes).
inline void registerArchive(const juce::String& fileName, juce::MemoryBlock bytes)
{
    static std::map<std::string, juce::MemoryBlock> archives;
    const auto key = fileName.toStdString();
    archives[key] = std::move(bytes);
    const char* names[] = {key.c_str()};
    Binaries::registerBinaries(
        names, names, 1,
        [](const char* name, int& size) -> const char*
        {
            auto& block = archives.at(name);
            size = int(block.getSize());
            return static_cast<const char*>(block.getData());
        },
        "BinaryData");
}
} // namespace TQ::Test
