// Names that come from outside the program, as bytes: file names in folders
// the user can write, and entry names inside archives.

#include "foundation/files/FileHelpers.h"
#include "foundation/files/FolderListing.h"
#include "foundation/files/Tree.h"
#include "foundation/files/ZipNames.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

using namespace TQ::Files;

namespace
{
std::vector<juce::String> namesOf(const std::vector<juce::File>& files)
{
    std::vector<juce::String> names;
    for (const auto& f : files)
        names.push_back(f.getFileName());
    std::sort(names.begin(), names.end());
    return names;
}

// A stored (uncompressed) archive whose entry names are exactly these bytes.
std::string makeZip(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string out, directory;
    const auto u16 = [](std::string& s, unsigned v) { s += char(v & 0xff), s += char(v >> 8 & 0xff); };
    const auto u32 = [&](std::string& s, unsigned v) { u16(s, v & 0xffff), u16(s, v >> 16); };
    for (const auto& [name, data] : entries)
    {
        const auto offset = unsigned(out.size());
        const auto crc = unsigned(juce::MemoryBlock(data.data(), data.size()).toString().hashCode()); // not checked here
        u32(out, 0x04034b50), u16(out, 20), u16(out, 0), u16(out, 0), u32(out, 0), u32(out, crc);
        u32(out, unsigned(data.size())), u32(out, unsigned(data.size())), u16(out, unsigned(name.size())), u16(out, 0);
        out += name + data;
        u32(directory, 0x02014b50), u16(directory, 20), u16(directory, 20), u16(directory, 0), u16(directory, 0);
        u32(directory, 0), u32(directory, crc), u32(directory, unsigned(data.size())), u32(directory, unsigned(data.size()));
        u16(directory, unsigned(name.size())), u16(directory, 0), u16(directory, 0), u16(directory, 0), u16(directory, 0);
        u32(directory, 0), u32(directory, offset);
        directory += name;
    }
    const auto start = unsigned(out.size());
    out += directory;
    u32(out, 0x06054b50), u16(out, 0), u16(out, 0), u16(out, unsigned(entries.size())), u16(out, unsigned(entries.size()));
    u32(out, unsigned(directory.size())), u32(out, start), u16(out, 0);
    return out;
}

class OutsideNames : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = juce::File::getSpecialLocation(juce::File::tempDirectory)
                   .getChildFile("tambrix-names-" + juce::String::toHexString(juce::Random().nextInt64()));
        ASSERT_TRUE(root.createDirectory().wasOk());
    }
    // Not through JUCE: its own listing is what the odd names break.
    void TearDown() override { std::filesystem::remove_all(root.getFullPathName().toStdString()); }

    // A file whose name is the bytes, made without JUCE.
    void makeRaw(const std::string& relative)
    {
        const auto path = root.getFullPathName().toStdString() + "/" + relative;
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0) << relative;
        ASSERT_EQ(::write(fd, "{}", 2), 2);
        ::close(fd);
    }

    juce::File root;
};
} // namespace

TEST(Utf8Check, StrictForms)
{
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"Kick 01.json", true},
        {"Caf\xc3\xa9", true},
        {"\xe2\x82\xac \xf0\x9f\xa5\x81", true},
        {"\xc0\x80", false},            // overlong NUL
        {"\xda\x61\xaf", false},        // a lead byte without its continuation
        {"\xe0\x80\xaf", false},        // overlong three-byte form
        {"\xed\xa0\x80", false},        // a surrogate
        {"\xf4\x90\x80\x80", false},    // above U+10FFFF
        {"\xf0\x9f\xa5", false},        // cut short
        {"a\xff", false},
        {std::string("a\0b", 3), false}, // NUL inside
    };
    for (const auto& [bytes, valid] : cases)
        EXPECT_EQ(isValidUtf8(bytes.data(), bytes.size()), valid) << describeBytes(bytes.data(), bytes.size());
    EXPECT_EQ(describeBytes("a\xc0\x80", 3), "a\\xC0\\x80");
}

// A folder holding a file named with C0 80 and one with DA 61 AF lists its
// other files, in every scan and copy.
TEST_F(OutsideNames, ScansSkipNamesThatAreNotUtf8)
{
    makeRaw("Good.json");
    makeRaw("\xc0\x80xxxx.json");
    makeRaw("\xda\x61\xaf");
    ASSERT_EQ(::mkdir((root.getFullPathName().toStdString() + "/Sub").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((root.getFullPathName().toStdString() + "/\xc0\x80" "dir").c_str(), 0700), 0);
    makeRaw("Sub/Inner.json");
    makeRaw("Sub/\xda\x61\xaf.json");
    makeRaw(".hidden.json");

    EXPECT_EQ(namesOf(listFolder(root, juce::File::findFiles)), (std::vector<juce::String>{".hidden.json", "Good.json"}));
    EXPECT_EQ(namesOf(listFolder(root, juce::File::findFiles | juce::File::ignoreHiddenFiles)),
              (std::vector<juce::String>{"Good.json"}));
    EXPECT_EQ(namesOf(listFolder(root, juce::File::findDirectories)), (std::vector<juce::String>{"Sub"}));
    EXPECT_EQ(namesOf(listFolder(root, juce::File::findFilesAndDirectories, "*.JSON")),
              (std::vector<juce::String>{".hidden.json", "Good.json"}));

    const Tree tree(root, "*.json", {});
    EXPECT_EQ(namesOf(tree.collectFiles(true)), (std::vector<juce::String>{".hidden.json", "Good.json", "Inner.json"}));

    const auto copy = root.getSiblingFile(root.getFileName() + "-copy");
    copyFolderContents(root, copy);
    EXPECT_EQ(namesOf(listFolder(copy, juce::File::findFilesAndDirectories)),
              (std::vector<juce::String>{".hidden.json", "Good.json", "Sub"}));
    EXPECT_EQ(namesOf(listFolder(copy.getChildFile("Sub"), juce::File::findFiles)),
              (std::vector<juce::String>{"Inner.json"}));
    copy.deleteRecursively(false);
}

TEST(ZipEntryNames, OnlySafeRelativeUtf8NamesPass)
{
    const std::pair<std::string, bool> cases[] = {
        {"Basic.json", true},
        {"Genre/House.json", true},
        {"Genre/", true},
        {"a..b/c..json", true},
        {"\xc0\x80xxxx.json", false},
        {"\xda\x61\xaf", false},
        {"/etc/passwd", false},
        {"\\Windows\\x", false},
        {"C:stuff", false},
        {"../outside.json", false},
        {"Genre/../../outside.json", false},
        {"Genre\\..\\x", false},
        {"..", false},
        {"", false},
    };
    for (const auto& [name, safe] : cases)
    {
        const auto zip = makeZip({{"First.json", "{}"}, {name, "{}"}});
        const auto result = checkZipEntryNames(zip.data(), zip.size());
        EXPECT_EQ(result.wasOk(), safe) << describeBytes(name.data(), name.size()) << ": " << result.getErrorMessage();
        if (!safe)
        {
            EXPECT_TRUE(result.getErrorMessage().contains("damaged"));
        }
    }
}

TEST(ZipEntryNames, ADamagedDirectoryIsRefused)
{
    const auto zip = makeZip({{"Basic.json", "{}"}, {"Genre/House.json", "{}"}});
    EXPECT_TRUE(checkZipEntryNames(zip.data(), zip.size()).wasOk());

    // Cut anywhere: the end record or a directory entry is missing.
    for (size_t size = 0; size < zip.size(); ++size)
        EXPECT_TRUE(checkZipEntryNames(zip.data(), size).failed()) << size;

    // An entry's name length running past the directory.
    auto longName = zip;
    const auto directory = longName.find("PK\x01\x02");
    longName[directory + 28] = char(0xff);
    EXPECT_TRUE(checkZipEntryNames(longName.data(), longName.size()).failed());

    // More entries counted than the directory holds.
    auto counted = zip;
    counted[counted.size() - 12] = char(40);
    EXPECT_TRUE(checkZipEntryNames(counted.data(), counted.size()).failed());

    EXPECT_TRUE(checkZipEntryNames(makeZip({}).data(), 22).failed()); // no entries
    EXPECT_TRUE(checkZipEntryNames(nullptr, 0).failed());
}

TEST(ZipEntryNames, TheDamagedArchivesAreRefused)
{
    for (const auto* name : {"zip-entry-name-c0-80.zip", "zip-entry-name-da-61-af.zip"})
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE(juce::File(TAMBRIX_SOURCE_DIR).getChildFile("tests/fixtures/damaged").getChildFile(name).loadFileAsData(bytes));
        const auto result = checkZipEntryNames(bytes.getData(), bytes.getSize());
        EXPECT_TRUE(result.failed()) << name;
        EXPECT_TRUE(result.getErrorMessage().contains("not valid UTF-8")) << result.getErrorMessage();
    }
}
