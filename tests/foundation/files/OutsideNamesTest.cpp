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
    // A folder is read in no fixed order, so names are sorted here and the expected lists must be
    // in ascending order, with ".hidden.json" before "Good.json".
    std::sort(names.begin(), names.end());
    return names;
}

// A stored (uncompressed) archive whose entry names are exactly these bytes.
std::string makeZip(const std::vector<std::pair<std::string, std::string>>& entries)
{
    // Local entries go to out and directory entries to a second string, because the central
    // directory must follow the data of all entries.
    std::string out, directory;
    // ZIP fields are little-endian: u16 of 0x1234 appends 34 12, and u32 writes its low half
    // first.
    const auto u16 = [](std::string& s, unsigned v) { s += char(v & 0xff), s += char(v >> 8 & 0xff); };
    const auto u32 = [&](std::string& s, unsigned v) { u16(s, v & 0xffff), u16(s, v >> 16); };
    for (const auto& [name, data] : entries)
    {
        // Taken before the local header is appended, since the directory entry must point at that
        // header's first byte.
        const auto offset = unsigned(out.size());
        // Being no true CRC, this value makes these archives fit for checkZipEntryNames only;
        // tests that unpack use builtZip.
        const auto crc = unsigned(juce::MemoryBlock(data.data(), data.size()).toString().hashCode()); // not checked here
        u32(out, 0x04034b50), u16(out, 20), u16(out, 0), u16(out, 0), u32(out, 0), u32(out, crc);
        // Nothing is compressed, so the packed and the unpacked size are the same number.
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
    // The end record holds the entry count twice, then the directory's size and offset, and a
    // comment length of 0. It takes 22 bytes, which is the whole archive when there are no
    // entries.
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
        // The name is joined as plain bytes and handed to open(), so no string class can alter it.
        // Parent folders are not created; a test must make "Sub" before "Sub/Inner.json".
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
    // The refused forms break different rules. C0 80 has a proper lead and continuation byte but
    // spells U+0000 in two bytes, so checking the shape alone would let it through. The last case
    // needs its explicit length: built from the bare literal, the string would end after "a" and
    // be valid.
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
    // Bytes outside printable ASCII are spelled out, so a message about a bad name is itself valid
    // text.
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
    // The literal is split because a hex escape takes every hex digit that follows: in one piece,
    // the "d" of "dir" would become part of the escape.
    ASSERT_EQ(::mkdir((root.getFullPathName().toStdString() + "/\xc0\x80" "dir").c_str(), 0700), 0);
    makeRaw("Sub/Inner.json");
    makeRaw("Sub/\xda\x61\xaf.json");
    makeRaw(".hidden.json");

    EXPECT_EQ(namesOf(listFolder(root, juce::File::findFiles)), (std::vector<juce::String>{".hidden.json", "Good.json"}));
    EXPECT_EQ(namesOf(listFolder(root, juce::File::findFiles | juce::File::ignoreHiddenFiles)),
              (std::vector<juce::String>{"Good.json"}));
    EXPECT_EQ(namesOf(listFolder(root, juce::File::findDirectories)), (std::vector<juce::String>{"Sub"}));
    // The pattern ignores case, and it applies to folders as well, which is why Sub is missing
    // here.
    EXPECT_EQ(namesOf(listFolder(root, juce::File::findFilesAndDirectories, "*.JSON")),
              (std::vector<juce::String>{".hidden.json", "Good.json"}));

    const Tree tree(root, "*.json", {});
    // Inner.json shows that the walk goes into Sub, and passes over the odd name in there too.
    EXPECT_EQ(namesOf(tree.collectFiles(true)), (std::vector<juce::String>{".hidden.json", "Good.json", "Inner.json"}));

    // A sibling, so that the copy is not inside the folder being copied. TearDown removes only
    // root, so the test deletes the copy itself.
    const auto copy = root.getSiblingFile(root.getFileName() + "-copy");
    copyFolderContents(root, copy);
    EXPECT_EQ(namesOf(listFolder(copy, juce::File::findFilesAndDirectories)),
              (std::vector<juce::String>{".hidden.json", "Good.json", "Sub"}));
    EXPECT_EQ(namesOf(listFolder(copy.getChildFile("Sub"), juce::File::findFiles)),
              (std::vector<juce::String>{"Inner.json"}));
    // JUCE's own walk will do here, as the copy has been shown to hold only names that are valid
    // UTF-8.
    copy.deleteRecursively(false);
}

TEST(ZipEntryNames, OnlySafeRelativeUtf8NamesPass)
{
    // ".." counts only as a whole path component, so "a..b/c..json" passes. Backslashes are
    // treated as separators too, which refuses "Genre\..\x", and a drive prefix or a leading
    // separator makes a name absolute or tied to a drive.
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
        // The name under test is the second entry, so a check that stopped after the first would
        // pass every case.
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
    // Local headers begin with PK 03 04, so this finds the first entry of the central directory.
    const auto directory = longName.find("PK\x01\x02");
    // Byte 28 of a directory entry is the low byte of its name length. 10 becomes 255, so the
    // entry claims 46 + 255 = 301 bytes, while the whole directory has (46 + 10) + (46 + 16) =
    // 118.
    longName[directory + 28] = char(0xff);
    EXPECT_TRUE(checkZipEntryNames(longName.data(), longName.size()).failed());

    // More entries counted than the directory holds.
    auto counted = zip;
    // 12 bytes from the end is offset 10 of the 22-byte end record, the low byte of the total
    // entry count. It now says 40 where the directory has 2.
    counted[counted.size() - 12] = char(40);
    EXPECT_TRUE(checkZipEntryNames(counted.data(), counted.size()).failed());

    // The temporary string lives until the end of the full expression, so the pointer stays valid
    // during the call.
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
        // The wording matters: it shows that the archive was refused for its name, not for some
        // other damage on the way.
        EXPECT_TRUE(result.getErrorMessage().contains("not valid UTF-8")) << result.getErrorMessage();
    }
}

namespace
{
// A real archive (deflated and stored entries, true CRCs), as JUCE writes one.
std::string builtZip(const std::vector<std::pair<juce::String, std::string>>& entries, int level = 9)
{
    // The builder owns the streams given to it and reads them only in writeToStream; the true
    // makes each stream keep its own copy of the data. Level 0 stores an entry, higher levels
    // deflate it.
    juce::ZipFile::Builder builder;
    for (const auto& [name, data] : entries)
        builder.addEntry(new juce::MemoryInputStream(data.data(), data.size(), true), level, name, {});
    juce::MemoryOutputStream out;
    builder.writeToStream(out, nullptr);
    return std::string(static_cast<const char*>(out.getData()), out.getDataSize());
}

// The offset of the first central directory entry.
std::size_t directoryEntry(const std::string& zip)
{
    return zip.find("PK\x01\x02");
}

// Overwrites four bytes in place, lowest first, so the length and all other offsets stay as they
// were. 0xa1ff0000 becomes 00 00 ff a1. The string must already reach at + 4.
void put32(std::string& s, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s[at + std::size_t(i)] = char(v >> (8 * i) & 0xff);
}
} // namespace

TEST_F(OutsideNames, UnpackWritesTheFilesAndFoldersOfTheArchive)
{
    const std::string groove(5000, 'g');
    for (const auto level : {0, 9})
    {
        SCOPED_TRACE(level);
        const auto into = root.getChildFile("out" + juce::String(level));
        // The archive has no entry for "Genre/" itself and the target folder does not exist yet,
        // so unpackZip has to create both. The run of 5000 equal letters shrinks well at level 9,
        // which makes the packed and unpacked sizes differ.
        const auto zip = builtZip({{"Basic.json", "{\"a\":1}"}, {"Genre/House.json", groove}, {"Empty.json", ""}}, level);
        ASSERT_TRUE(unpackZip(zip.data(), zip.size(), into).wasOk());
        EXPECT_EQ(into.getChildFile("Basic.json").loadFileAsString(), "{\"a\":1}");
        EXPECT_EQ(into.getChildFile("Genre/House.json").loadFileAsString().toStdString(), groove);
        // An entry without data must still leave a file behind.
        EXPECT_TRUE(into.getChildFile("Empty.json").existsAsFile());
    }
}

// Entries that a reader of its own must refuse before anything is written:
// a link, a device, a size no archive of ours has, two directories, damaged
// data. Nothing lands in the folder.
TEST_F(OutsideNames, UnpackRefusesLinksHugeSizesAndDamagedData)
{
    const auto good = builtZip({{"Basic.json", std::string(3000, 'b')}});
    const auto at = directoryEntry(good);
    ASSERT_NE(at, std::string::npos);
    const auto withAttributes = [&](std::uint32_t attributes)
    {
        auto z = good;
        // Offset 38 holds the external attributes, whose upper 16 bits are the Unix mode: 0xa1ff
        // is a symbolic link with mode 0777, 0x21b6 a character device and 0x11b6 a fifo.
        put32(z, at + 38, attributes);
        return z;
    };
    const auto withSize = [&](std::uint32_t size)
    {
        auto z = good;
        // Offset 24 is the unpacked size in the directory entry. The data still unpacks to 3000
        // bytes, so 100 is too small and 4000 too large, and the reader has to notice both.
        put32(z, at + 24, size);
        return z;
    };
    auto badCrc = good;
    // Offset 16 is the entry's CRC; the data itself stays intact, so only comparing checksums can
    // reveal this.
    put32(badCrc, at + 16, 0x12345678);
    auto twoDirectories = good;
    // Repeats just the end record. Both copies name the same directory, but the last one no longer
    // follows directly after it.
    twoDirectories += good.substr(good.rfind("PK\x05\x06"));

    const std::pair<const char*, std::string> cases[] = {
        {"link", withAttributes(0xa1ff0000)},
        {"device", withAttributes(0x21b60000)},
        {"fifo", withAttributes(0x11b60000)},
        {"claims 4 GiB", withSize(0xffffffff)},
        {"claims less than it holds", withSize(100)},
        {"claims more than it holds", withSize(4000)},
        {"wrong CRC", badCrc},
        {"two directories", twoDirectories},
    };
    for (const auto& [what, zip] : cases)
    {
        SCOPED_TRACE(what);
        // All cases share one folder that is not emptied in between, so a file written by one case
        // would fail the later ones as well.
        const auto into = root.getChildFile("out");
        const auto result = unpackZip(zip.data(), zip.size(), into);
        EXPECT_TRUE(result.failed());
        EXPECT_FALSE(into.getChildFile("Basic.json").exists());
    }
    // The regular-file and folder types pass.
    for (const auto attributes : {0x81a40000u, 0u})
    {
        // 0x81a4 is a regular file with mode 0644, and 0 gives no type at all. Both rounds unpack
        // into "fine", so the second also shows that a file already there is no obstacle.
        const auto zip = withAttributes(attributes);
        EXPECT_TRUE(unpackZip(zip.data(), zip.size(), root.getChildFile("fine")).wasOk()) << attributes;
    }
}

TEST(ZipEntryNames, TheLaterDamagedArchivesAreRefused)
{
    for (const auto* name : {"zip-two-directories-da-61-af.zip", "zip-two-directories-c0-80.zip", "zip-link-entry.zip",
                             "zip-link-entry-claims-4GiB.zip"})
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE(juce::File(TAMBRIX_SOURCE_DIR).getChildFile("tests/fixtures/damaged").getChildFile(name).loadFileAsData(bytes));
        // Links and doubled directories are caught by the name check itself, before any unpacking
        // is tried.
        const auto result = checkZipEntryNames(bytes.getData(), bytes.getSize());
        EXPECT_TRUE(result.failed()) << name;
        EXPECT_TRUE(result.getErrorMessage().contains("damaged")) << result.getErrorMessage();
    }
}
