// Outside text before it names a file or becomes a juce::String: names typed
// or read from documents and archive entries, and bytes that are not UTF-8.

#include "foundation/files/FileHelpers.h"
#include "foundation/files/FolderListing.h"
#include "foundation/files/OutsideText.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace TQ::Files;

namespace
{
// A juce::String holding exactly these bytes, valid UTF-8 or not, as JUCE
// makes one from a clipboard or a URL's escapes.
juce::String rawString(const std::string& bytes)
{
    // The text is read up to its first zero byte, so a std::string with a zero inside is cut
    // there: the three bytes a, 0, b give "a".
    return juce::String(juce::CharPointer_UTF8(bytes.c_str()));
}
} // namespace

TEST(OutsideText, OnlyNamesThatStayChildrenPass)
{
    // Neither form includes the other: "C:x" passes as a name but not as a path,
    // "Genre/House.json" the other way round. The length rows sit on both sides of the limit, 255
    // bytes passing and 256 failing, and the last one puts the long name behind a folder, where
    // the path form must still refuse it.
    const struct
    {
        std::string text;
        bool asName, asPath;
    } cases[] = {
        {"Deep House", true, true},
        {"Beat...", true, true},
        {"..Intro", true, true},
        {"a~b", true, true},
        {"Genre/House.json", false, true},
        {"Genre/", false, true},
        {"~", false, false},
        {"~root", false, false},
        {"~/x", false, false},
        {"/tmp/x", false, false},
        {"..", false, false},
        {".", false, false},
        {"a/../b", false, false},
        {"a//b", false, false},
        {"a\\b", false, false},
        {"C:x", true, false},
        {"A: Intro", true, false},
        {"tab\tx", false, false},
        {"del\x7f", false, false},
        {"", false, false},
        {"   ", false, false},
        {"\xc0\x80x", false, false},
        {"\xda\x61\xaf", false, false},
        {"cut\xf4\x80", false, false},
        {std::string(255, 'x'), true, true},
        {std::string(256, 'x'), false, false},
        {"Genre/" + std::string(256, 'x'), false, false},
    };
    // The test does not create this folder; the comparisons below need just the paths.
    const auto folder = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("tambrix-child");
    for (const auto& c : cases)
    {
        // The trace shows the row as described bytes, because several rows hold control characters
        // or broken UTF-8.
        SCOPED_TRACE(describeBytes(c.text.data(), c.text.size()));
        const auto text = rawString(c.text);
        EXPECT_EQ(whyNotAChild(text, ChildForm::name).isEmpty(), c.asName) << whyNotAChild(text).toStdString();
        EXPECT_EQ(whyNotAChild(text, ChildForm::relativePath).isEmpty(), c.asPath);
        // childOf must agree with whyNotAChild for the same form: accepted text gives a file below
        // the folder, refused text gives the empty juce::File.
        const auto child = childOf(folder, text, ChildForm::relativePath);
        if (c.asPath)
            EXPECT_TRUE(child.isAChildOf(folder));
        else
            EXPECT_EQ(child, juce::File());
    }
    // Without a folder even a good name gives the empty file.
    EXPECT_EQ(childOf(juce::File(), "x"), juce::File());
}

TEST(OutsideText, BytesBecomeValidText)
{
    // A byte that fits no character becomes its own U+FFFD, three bytes long: "cut" and two stray
    // bytes give 3 + 3 + 3 = 9 bytes. One expected literal is split before its "a" because a hex
    // escape would otherwise take that letter as another digit.
    const struct
    {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"plain", "plain"},
        {"K\xc3\xb6lsch \xe2\x99\xaa", "K\xc3\xb6lsch \xe2\x99\xaa"},
        {"cut\xf4\x80", "cut\xef\xbf\xbd\xef\xbf\xbd"},
        {"\xc0\x80x", "\xef\xbf\xbd\xef\xbf\xbdx"},
        {"\xda\x61\xaf", "\xef\xbf\xbd" "a\xef\xbf\xbd"},
        {std::string("a\0b", 3), "a"},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(describeBytes(c.bytes.data(), c.bytes.size()));
        // The length is passed along, so the row with a zero inside arrives whole here and the
        // function itself has to stop at the zero. The repairText line below gets it already cut.
        const auto fromBytes = textFromBytes(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(std::string(fromBytes.toRawUTF8()), c.text);
        EXPECT_EQ(std::string(repairText(rawString(c.bytes)).toRawUTF8()), c.text);
    }
    // A null pointer gives empty text even when the length claims four bytes.
    EXPECT_TRUE(textFromBytes(nullptr, 4).isEmpty());
}

TEST(OutsideText, CutsFallBetweenCharacters)
{
    // Characters end at bytes 2, 4 and 7. A limit of 3 falls inside the second character and drops
    // back to 2, and 6 falls inside the third and drops back to 4.
    const auto text = juce::String::fromUTF8("ab\xc3\xb6\xe2\x99\xaa"); // 2 + 2 + 3 bytes
    const struct
    {
        std::size_t max;
        const char* expected;
    } cases[] = {{0, ""}, {2, "ab"}, {3, "ab"}, {4, "ab\xc3\xb6"}, {6, "ab\xc3\xb6"}, {7, "ab\xc3\xb6\xe2\x99\xaa"},
                 {100, "ab\xc3\xb6\xe2\x99\xaa"}};
    for (const auto& c : cases)
        EXPECT_EQ(std::string(cutToBytes(text, c.max).toRawUTF8()), c.expected) << c.max;
    // Broken text is cut by the same rule: byte 3 is a lead byte parted from what follows it, so
    // it goes too and "ab" is left.
    EXPECT_EQ(std::string(cutToBytes(rawString("ab\xf4\x80"), 3).toRawUTF8()), "ab");
}

// A folder holding names JUCE cannot list, and a link out of it: all of the
// folder goes, what the link leads to stays.
TEST(OutsideText, DeleteTreeTakesEveryNameAndNoLinkedFolder)
{
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time apart; a folder left by an earlier process
    // with the same id is cleared first.
    const auto root = fs::temp_directory_path() / ("tambrix-delete-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "tree" / "sub");
    fs::create_directories(root / "kept");
    std::ofstream(root / "kept" / "k.json") << "{}";
    for (const auto* name : {"tree/\xc0\x80xxxx", "tree/sub/\xda\x61\xaf.json", "tree/plain.json"})
    {
        // ::open takes the name as plain bytes, so names that are not UTF-8 reach the file system
        // unchanged.
        const int fd = ::open((root / name).c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    // The literal is in two parts because the "d" of "dir" would otherwise be read as a further
    // hex digit of the escape.
    fs::create_directories(root / "tree" / "\xc0\x80" "dir");
    // A delete that followed this link would take k.json with it, which the check on the kept
    // folder would show.
    fs::create_directory_symlink(root / "kept", root / "tree" / "link");

    const juce::File tree(juce::String((root / "tree").string()));
    EXPECT_TRUE(hasEntries(tree));
    EXPECT_TRUE(deleteTree(tree));
    EXPECT_FALSE(fs::exists(root / "tree"));
    EXPECT_TRUE(fs::exists(root / "kept" / "k.json"));
    EXPECT_FALSE(hasEntries(tree));
    EXPECT_TRUE(deleteTree(tree)); // nothing there is success
    // The root folder is refused, although it exists and has entries.
    EXPECT_FALSE(deleteTree(juce::File("/")));
    fs::remove_all(root);
}
