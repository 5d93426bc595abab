/*
 * Runs the file helpers, the special folders, the folder tree and the mapped-file reader against
 * real files. The fixture gives each test its own folder, where the test builds a small layout
 * from relative paths, calls a helper and compares the resulting names, texts or bytes. Several
 * tests plant links that lead back up, a FIFO or a file-size limit to reach the failure paths.
 * Mappings are remembered by file and outlast changes on disk, so the random folder names also
 * keep one test's mappings apart from another's.
 */
#include "foundation/files/FileHelpers.h"
#include "foundation/files/Folders.h"
#include "foundation/files/MappedFiles.h"
#include "foundation/files/Tree.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace TQ::Files;

namespace
{
class FilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = juce::File::getSpecialLocation(juce::File::tempDirectory)
                   .getChildFile("tambrix-files-" + juce::String::toHexString(juce::Random().nextInt64()));
        // A fatal failure here makes the test body be skipped, so no test runs without its folder.
        ASSERT_TRUE(root.createDirectory().wasOk());
    }
    // Passing false keeps the deletion from following links, which matters because some tests
    // leave links to parent folders behind.
    void TearDown() override { root.deleteRecursively(false); }

    juce::File make(const juce::String& relative, const juce::String& text = "x")
    {
        auto f = root.getChildFile(relative);
        // Parents come first, so the relative path may name folders that don't exist yet.
        f.getParentDirectory().createDirectory();
        f.replaceWithText(text);
        return f;
    }

    // Lists the direct children only and in the tree's own order, so a comparison checks the
    // sorting too.
    static std::vector<juce::String> namesOf(const Tree& t)
    {
        std::vector<juce::String> names;
        for (const auto& c : t.children)
            names.push_back(c.file.getFileName());
        return names;
    }

    // Relative paths of every file below `folder` with their text, sorted.
    std::map<juce::String, juce::String> contentOf(const juce::File& folder)
    {
        // A map makes the comparison independent of the order in which the disk lists files.
        // Hidden files are included.
        std::map<juce::String, juce::String> content;
        for (const auto& f : folder.findChildFiles(juce::File::findFiles, true))
            content[f.getRelativePathFrom(folder)] = f.loadFileAsString();
        return content;
    }

    juce::File root;
};
} // namespace

TEST(Folders, FollowTheSpecialLocations)
{
    const auto config = juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory);
    const auto documents = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    EXPECT_EQ(getAppDataFolder(), config.getChildFile("Corvane/Tambrix"));
    EXPECT_EQ(getDocumentsFolder(), documents.getChildFile("Corvane/Tambrix"));
    EXPECT_EQ(getPreferencesFolder(), config.getChildFile("Corvane/Tambrix/Preferences"));
    // The fallback can't be the start of an absolute path, so the check also fails when HOME is
    // not set.
    EXPECT_TRUE(getAppDataFolder().getFullPathName().startsWith(juce::SystemStats::getEnvironmentVariable("HOME", "?")));
    // Asking for the path must not create the folder.
    EXPECT_FALSE(getAppDataFolder().exists());
}

TEST_F(FilesTest, WriteTextFileReplacesTheWholeContent)
{
    // The old text is longer than the new one, so an overwrite that didn't shorten the file would
    // leave a visible tail.
    const auto f = make("sub/Prefs.json", "a much longer old text\r\nwith two lines");
    writeTextFile(f, juce::String::fromUTF8("new\ntext \xc3\xa9"));
    juce::MemoryBlock bytes;
    f.loadFileAsData(bytes);
    EXPECT_EQ(bytes.toString(), juce::String::fromUTF8("new\ntext \xc3\xa9"));
    // Nine single-byte characters, counting the line feed and the space, plus two bytes for the
    // accented letter. A line feed turned into CR LF would make it 12.
    EXPECT_EQ(bytes.getSize(), 11u); // UTF-8, no byte-order mark
    // Nothing is left beside it.
    EXPECT_EQ(f.getParentDirectory().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);

    const auto fresh = root.getChildFile("new/deeper/Global.json");
    writeTextFile(fresh, "{}");
    EXPECT_EQ(fresh.loadFileAsString(), "{}");

    // A folder at the path is left alone.
    const auto folder = root.getChildFile("folder");
    folder.createDirectory();
    writeTextFile(folder, "text");
    EXPECT_TRUE(folder.isDirectory());
}

TEST_F(FilesTest, AFailedWriteKeepsTheOldFile)
{
    const auto f = make("Prefs.json", "old");
    // 400 bytes, well above the 64-byte limit set below.
    const auto bigger = juce::String::repeatedString("new ", 100);

    // A file-size limit makes the write fail part of the way, as a full disk
    // would (even with rights that ignore folder permissions).
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process. Once it is ignored, a write beyond the limit fails
    // with an error instead, which is the case wanted here.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered; the hard one stays as it was, so the process may raise the
    // limit again afterwards.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    writeTextFile(f, bigger);
    const bool replaced = replaceFile(f, [&](juce::OutputStream& out) { return out.writeText(bigger, false, false, nullptr); });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    // Checked only now that the limit and the handler are back, since both apply to the whole
    // process.
    EXPECT_FALSE(replaced);
    EXPECT_EQ(f.loadFileAsString(), "old");

    // A writer that gives up leaves the old content too.
    EXPECT_FALSE(replaceFile(f, [](juce::OutputStream& out) {
        // This write succeeds, so it is the writer's false alone that must discard the new
        // content.
        out.writeText("half", false, false, nullptr);
        return false;
    }));
    EXPECT_EQ(f.loadFileAsString(), "old");
    // No temporary file is left behind.
    EXPECT_EQ(root.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);

    // The writer reports success, so the refusal comes from the empty path.
    EXPECT_FALSE(replaceFile(juce::File(), [](juce::OutputStream&) { return true; }));
}

TEST_F(FilesTest, CreateFolderIfMissing)
{
    const auto deep = root.getChildFile("a/b/c");
    createFolderIfMissing(deep);
    EXPECT_TRUE(deep.isDirectory());
    const auto file = make("plain.txt");
    // The path is taken by a plain file, which must stay a file.
    createFolderIfMissing(file);
    EXPECT_TRUE(file.existsAsFile());
}

TEST_F(FilesTest, CopyOutAndBackReproducesTheFolder)
{
    make("user/Presets/One.preset", "one");
    make("user/Presets/Deep/Two.preset", "two");
    make("user/Presets/.hidden", "h");
    // The target already holds one file that the copy must overwrite and, below, one that the
    // source lacks and the copy must keep.
    make("chosen/Presets/One.preset", "stale");
    make("chosen/Presets/OnlyHere.preset", "kept");

    copyIntoFolder(root.getChildFile("user/Presets"), root.getChildFile("chosen"));
    const auto copied = contentOf(root.getChildFile("chosen/Presets"));
    const std::map<juce::String, juce::String> expected = {{"One.preset", "one"},
                                                           {"Deep/Two.preset", "two"},
                                                           {".hidden", "h"},
                                                           {"OnlyHere.preset", "kept"}};
    EXPECT_EQ(copied, expected);

    // Emptied first, so everything found there afterwards has come from the copy back.
    root.getChildFile("user").deleteRecursively();
    root.getChildFile("user").createDirectory();
    // Copies what is inside the folder, so Presets lands directly in user. copyIntoFolder above
    // placed the named folder itself below its target.
    copyFolderContents(root.getChildFile("chosen"), root.getChildFile("user"));
    EXPECT_EQ(contentOf(root.getChildFile("user/Presets")), expected);

    // A single file, and a file onto itself.
    copyIntoFolder(root.getChildFile("user/Presets/One.preset"), root.getChildFile("single"));
    EXPECT_EQ(root.getChildFile("single/One.preset").loadFileAsString(), "one");
    copyIntoFolder(root.getChildFile("single/One.preset"), root.getChildFile("single"));
    EXPECT_EQ(root.getChildFile("single/One.preset").loadFileAsString(), "one");
}

TEST_F(FilesTest, CopiesNeverRunInCircles)
{
    make("A/file.txt", "f");
    const auto a = root.getChildFile("A");
    // A link inside A that points to A: a copy that followed it would go down through loop/loop
    // and so on.
    ASSERT_EQ(::symlink(a.getFullPathName().toRawUTF8(), a.getChildFile("loop").getFullPathName().toRawUTF8()), 0);

    copyIntoFolder(a, root.getChildFile("B"));
    EXPECT_EQ(contentOf(root.getChildFile("B/A")), (std::map<juce::String, juce::String>{{"file.txt", "f"}}));

    // Into itself or one of its own sub-folders: nothing is copied.
    make("A/sub/x.txt", "x");
    copyIntoFolder(a, a.getChildFile("sub"));
    EXPECT_FALSE(a.getChildFile("sub/A").exists());
    // file.txt does arrive in A/sub here, but sub itself, which is the target, is left out, so no
    // sub/sub appears.
    copyFolderContents(a, a.getChildFile("sub"));
    EXPECT_TRUE(a.getChildFile("sub/file.txt").existsAsFile());
    EXPECT_FALSE(a.getChildFile("sub/sub").exists());
}

TEST_F(FilesTest, TreeOrderIgnoresCase)
{
    for (auto name : {"b.json", "A.json", "C.json", "A_b.json", "Ab.json", "notes.txt"})
        make(juce::String("t/") + name);
    root.getChildFile("t/a").createDirectory();

    const Tree tree(root.getChildFile("t"), "*.json", {});
    // Ab comes before A_b because letters compare as capitals: B is 66 and the underscore 95,
    // whereas a small b, 98, would reverse them. The folder is sorted among the files by name, and
    // notes.txt fails the pattern.
    const std::vector<juce::String> expected = {"a", "A.json", "Ab.json", "A_b.json", "b.json", "C.json"};
    EXPECT_EQ(namesOf(tree), expected);
    EXPECT_TRUE(tree.children[0].children.empty());
}

TEST_F(FilesTest, TreeFiltersFilesButNeverFolders)
{
    make("t/top.json");
    make("t/Sub/inner.json");
    make("t/Sub/Deeper/deep.json");
    root.getChildFile("t/Empty").createDirectory();

    const Tree all(root.getChildFile("t"), "*.json", {});
    EXPECT_EQ(namesOf(all), (std::vector<juce::String>{"Empty", "Sub", "top.json"}));
    // Walks depth first in tree order: Sub is entered before top.json is reached, and inside it
    // Deeper comes before inner.json.
    const auto files = all.collectFiles(true);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].getFileName(), "deep.json");
    EXPECT_EQ(files[1].getFileName(), "inner.json");
    EXPECT_EQ(files[2].getFileName(), "top.json");
    EXPECT_EQ(all.collectFiles(false).size(), 1u);

    // The filter refuses every file, yet the folders stay, even those left with nothing in them.
    const Tree none(root.getChildFile("t"), "*.json", [](const juce::File&) { return false; });
    EXPECT_EQ(namesOf(none), (std::vector<juce::String>{"Empty", "Sub"}));
    EXPECT_EQ(namesOf(none.children[1]), (std::vector<juce::String>{"Deeper"}));
    EXPECT_TRUE(none.collectFiles(true).empty());

    EXPECT_TRUE(Tree(root.getChildFile("missing"), "*", {}).children.empty());
    EXPECT_TRUE(Tree(root.getChildFile("t/top.json"), "*", {}).children.empty());
    EXPECT_TRUE(Tree(juce::File(), "*", {}).children.empty());

    // Copies are deep.
    Tree copy = all;
    // Index 1 is Sub, which holds Deeper and inner.json. Clearing it in the copy must leave both
    // in the original.
    copy.children[1].children.clear();
    EXPECT_EQ(all.children[1].children.size(), 2u);
}

TEST_F(FilesTest, TreeDoesNotFollowALinkLoop)
{
    make("t/Sub/inner.json");
    const auto sub = root.getChildFile("t/Sub");
    ASSERT_EQ(::symlink(root.getChildFile("t").getFullPathName().toRawUTF8(),
                        sub.getChildFile("up").getFullPathName().toRawUTF8()),
              0);
    ASSERT_EQ(::symlink(sub.getFullPathName().toRawUTF8(), root.getChildFile("t/SubLink").getFullPathName().toRawUTF8()),
              0);

    const Tree tree(root.getChildFile("t"), "*.json", {});
    EXPECT_EQ(namesOf(tree), (std::vector<juce::String>{"Sub", "SubLink"}));
    // "up" leads back to the top and is not entered; the sibling link to Sub
    // is a separate branch and is.
    EXPECT_EQ(namesOf(tree.children[0]), (std::vector<juce::String>{"inner.json", "up"}));
    // The link is still listed as a child; it just has no children of its own.
    EXPECT_TRUE(tree.children[0].children[1].children.empty());
    // The same inner.json is counted twice, once through Sub and once through SubLink.
    EXPECT_EQ(tree.collectFiles(true).size(), 2u);
}

TEST_F(FilesTest, ReaderWindow)
{
    juce::MemoryBlock bytes;
    // Takes the lowest byte of i on a little-endian machine, so each byte equals its offset up to
    // 255. The window read below ends at 149, where offset and value still agree.
    for (int i = 0; i < 300; ++i)
        bytes.append(&i, 1);
    const auto f = root.getChildFile("sample.bin");
    ASSERT_TRUE(f.replaceWithData(bytes.getData(), bytes.getSize()));

    auto* mapping = getMappedFile(f);
    ASSERT_NE(mapping, nullptr);
    // Asking again for the same file gives the same mapping, not a second one.
    EXPECT_EQ(getMappedFile(f), mapping);
    ASSERT_EQ(mapping->getSize(), 300u);

    // A window over bytes 50 to 149 of the file. Positions in the stream count from the window's
    // start, so position 0 is byte 50.
    FileReaderStream s(mapping, 50, 100);
    char buffer[64];
    EXPECT_EQ(s.getTotalLength(), 100);
    EXPECT_EQ(s.read(buffer, 60), 60);
    EXPECT_EQ((unsigned char) buffer[0], 50);
    // Only 40 of the 100 bytes are left after the first read, so the request is cut short, and the
    // last byte is 50 + 99 = 149.
    EXPECT_EQ(s.read(buffer, 60), 40);
    EXPECT_EQ((unsigned char) buffer[39], 149);
    EXPECT_EQ(s.read(buffer, 60), 0);
    EXPECT_TRUE(s.isExhausted());
    // Positions 0 to 99 can be set; the length itself is refused, as is a negative position.
    EXPECT_FALSE(s.setPosition(100));
    EXPECT_FALSE(s.setPosition(-1));
    EXPECT_TRUE(s.setPosition(99));
    EXPECT_EQ(s.getPosition(), 99);
    EXPECT_EQ(s.read(buffer, 60), 1);
    EXPECT_EQ((unsigned char) buffer[0], 149);
    EXPECT_EQ(s.read(buffer, -5), 0);
}

TEST_F(FilesTest, ReaderWindowOutsideTheMappingReadsNothing)
{
    const auto f = root.getChildFile("small.bin");
    ASSERT_TRUE(f.replaceWithText(juce::String::repeatedString("z", 100)));
    auto* mapping = getMappedFile(f);

    // Each window leaves the 100-byte file: the first would end at 110 and isn't shortened to the
    // 10 bytes that exist. Those with the largest 64-bit value would overflow if offset and length
    // were simply added.
    const std::pair<juce::int64, juce::int64> windows[] = {
        {90, 20},  {101, 0}, {-1, 10}, {10, -1}, {0, 101}, {std::numeric_limits<juce::int64>::max(), 2},
        {50, std::numeric_limits<juce::int64>::max()},
    };
    for (const auto& [offset, length] : windows)
    {
        FileReaderStream s(mapping, offset, length);
        char buffer[16] = {};
        EXPECT_EQ(s.read(buffer, 16), 0) << offset << " " << length;
    }
    // The tail starts exactly at the end with length 0, which lies within the file but has nothing
    // to read.
    FileReaderStream whole(mapping, 0, 100), tail(mapping, 100, 0);
    char buffer[128];
    EXPECT_EQ(whole.read(buffer, 128), 100);
    EXPECT_EQ(tail.read(buffer, 128), 0);

    // Files that cannot be mapped give a mapping without data, kept as it is.
    auto* missing = getMappedFile(root.getChildFile("missing.bin"));
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getData(), nullptr);
    root.getChildFile("missing.bin").replaceWithText("now here");
    // The file exists by now, but the empty mapping from the first request is returned again.
    EXPECT_EQ(getMappedFile(root.getChildFile("missing.bin")), missing);
    FileReaderStream none(missing, 0, 8);
    EXPECT_EQ(none.read(buffer, 8), 0);
    // A stream without a mapping reads nothing, just like one whose mapping has no data.
    FileReaderStream null(nullptr, 0, 8);
    EXPECT_EQ(null.read(buffer, 8), 0);

    // Only regular files are opened: a FIFO (which would block until a writer
    // came) and a folder give the empty mapping at once.
    const auto fifo = root.getChildFile("pipe.flac");
    ASSERT_EQ(::mkfifo(fifo.getFullPathName().toRawUTF8(), 0600), 0);
    for (const auto& notAFile : {fifo, root})
    {
        auto* mapped = getMappedFile(notAFile);
        ASSERT_NE(mapped, nullptr);
        EXPECT_EQ(mapped->getData(), nullptr) << notAFile.getFullPathName();
    }
}
