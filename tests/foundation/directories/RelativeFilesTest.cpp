// Named directories. Each test ends with the shutdown pass, which deletes the
// Manager (and so writes "Directories.xml"); the next resolve makes a new one.

#include "foundation/files/Folders.h"
#include "foundation/files/RelativeFiles.h"
#include "foundation/singletons/ShutdownDeleter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace TQ::RelativeFiles;

namespace
{
// Gives each test an empty app data folder and a small library: Drums holds kick.wav and
// Kicks/deep.wav, and outside.wav lies next to Drums as the target for paths that climb out.
class NamedDirectories : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The table is stored in this folder, so a Directories.xml left by an earlier run would
        // otherwise decide what the first resolve finds.
        TQ::Files::getAppDataFolder().deleteRecursively();
        library = juce::File::getSpecialLocation(juce::File::tempDirectory)
                      .getChildFile("tambrix-library-" + juce::String::toHexString(juce::Random().nextInt64()));
        ASSERT_TRUE(library.getChildFile("Drums/Kicks").createDirectory().wasOk());
        ASSERT_TRUE(library.getChildFile("Drums/kick.wav").replaceWithText("riff"));
        ASSERT_TRUE(library.getChildFile("Drums/Kicks/deep.wav").replaceWithText("riff"));
        ASSERT_TRUE(library.getChildFile("outside.wav").replaceWithText("riff"));
    }

    void TearDown() override
    {
        // A Manager left alive would carry this test's table into the next test.
        shutdown();
        library.deleteRecursively();
    }

    static void shutdown() { TQ::Singleton::ShutdownDeleter::deleteInstance(); }

    static juce::File tableFile() { return TQ::Files::getAppDataFolder().getChildFile("Directories.xml"); }

    // Call it while no Manager exists, so that the next resolve reads this text. The assertion
    // returns from this helper only; the calling test goes on.
    static void writeTable(const juce::String& xml)
    {
        tableFile().getParentDirectory().createDirectory();
        ASSERT_TRUE(tableFile().replaceWithText(xml));
    }

    juce::File drums() const { return library.getChildFile("Drums"); }

    juce::File library;
};
} // namespace

TEST_F(NamedDirectories, ResolveResults)
{
    // Three kinds of entry: a folder that exists, a path with no folder behind it, and an element
    // without a path attribute.
    writeTable("<Tree><Drums path=\"" + drums().getFullPathName() + "\"/><Gone path=\""
               + library.getChildFile("Gone").getFullPathName() + "\"/><NoPath/></Tree>");
    // A pipe exists but is neither a regular file nor a folder, while the link leads to a regular
    // file and is accepted like one.
    ASSERT_EQ(::mkfifo(drums().getChildFile("pipe.wav").getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_EQ(::symlink(drums().getChildFile("kick.wav").getFullPathName().toRawUTF8(),
                        drums().getChildFile("link.wav").getFullPathName().toRawUTF8()),
              0);

    // The expected file counts for failures too. A miss inside the directory returns the path that
    // was tried, such as Drums/snare.wav, but a path that leaves the directory gives the same
    // "File not found" with an empty File.
    struct Case
    {
        Object object;
        juce::String error;
        juce::File file;
    };
    // Categories match by exact case, so "drums" is unknown. ".." is judged by where it ends:
    // "Kicks/../kick.wav" comes back into Drums and resolves, "Kicks/../../outside.wav" ends one
    // level above and does not. An empty path means the directory itself, hence "Not a file".
    const Case cases[] = {
        {{"kick.wav", "Drums"}, "", drums().getChildFile("kick.wav")},
        {{"Kicks/deep.wav", "Drums"}, "", drums().getChildFile("Kicks/deep.wav")},
        {{"Kicks/../kick.wav", "Drums"}, "", drums().getChildFile("kick.wav")},
        {{"link.wav", "Drums"}, "", drums().getChildFile("link.wav")},
        {{"kick.wav", "drums"}, "Category not found", {}},
        {{"kick.wav", "Gone"}, "Dir not found", library.getChildFile("Gone")},
        {{"kick.wav", "NoPath"}, "Dir not found", {}},
        {{"snare.wav", "Drums"}, "File not found", drums().getChildFile("snare.wav")},
        {{"Kicks", "Drums"}, "Not a file", drums().getChildFile("Kicks")},
        {{"", "Drums"}, "Not a file", drums()},
        {{"pipe.wav", "Drums"}, "Not a file", drums().getChildFile("pipe.wav")},
        // Nothing outside the directory is handed out.
        {{"../outside.wav", "Drums"}, "File not found", {}},
        {{"Kicks/../../outside.wav", "Drums"}, "File not found", {}},
        {{library.getChildFile("outside.wav").getFullPathName(), "Drums"}, "File not found", {}},
        {{"~/outside.wav", "Drums"}, "File not found", {}},
        // Bytes that are not UTF-8, as a damaged document may hold them.
        {{juce::String(juce::CharPointer_UTF8("\xda\x61\xaf")), "Drums"}, "File not found", {}},
        {{juce::String(juce::CharPointer_UTF8("Kicks/\xc0\x80.wav")), "Drums"}, "File not found", {}},
    };
    for (const auto& c : cases)
    {
        const auto result = resolve(c.object);
        EXPECT_EQ(result.error, c.error) << c.object.category << ": " << c.object.path;
        EXPECT_EQ(result.file, c.file) << c.object.category << ": " << c.object.path;
    }
}

TEST_F(NamedDirectories, TableIsReadWhateverTheRootAndLaterChildrenWin)
{
    writeTable("<?xml version=\"1.0\"?>\n<Other><Drums path=\"" + library.getFullPathName()
               + "\" extra=\"1\"><Nested path=\"/\"/></Drums><Drums path=\"" + drums().getFullPathName()
               + "\"/></Other>");
    // The first Drums entry points at the library root, which has no kick.wav of its own, so
    // success shows that the second entry won.
    EXPECT_EQ(resolve({"kick.wav", "Drums"}).error, "");
    EXPECT_EQ(resolve({"Nested", "Drums"}).error, "File not found");
    // Both Drums elements share one key, and Nested, a grandchild of the root, is not taken as a
    // category.
    EXPECT_EQ(Manager::getInstance()->table.size(), 1u);
}

TEST_F(NamedDirectories, ShutdownWritesTheTableBack)
{
    writeTable("<Tree><Drums path=\"" + drums().getFullPathName());
    // Not well-formed (cut short): kept as it is, not replaced.
    const auto damaged = tableFile().loadFileAsString();
    // A table that cannot be parsed acts as an empty one for lookups. This resolve also creates
    // the Manager, without which the shutdown below would have nothing to write and the comparison
    // would prove little.
    EXPECT_EQ(resolve({"kick.wav", "Drums"}).error, "Category not found");
    shutdown();
    EXPECT_EQ(tableFile().loadFileAsString(), damaged);

    // Zeta stands before Drums and the root is called Other, so the checks below can tell a
    // rewritten file from an untouched one: entries come out in key order under a root named Tree.
    writeTable("<Other><Zeta path=\"" + library.getFullPathName() + "\"/><Drums path=\"" + drums().getFullPathName()
               + "\"/></Other>");
    EXPECT_EQ(resolve({"kick.wav", "Drums"}).error, "");
    shutdown();

    const auto written = juce::parseXML(tableFile());
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->getTagName(), "Tree");
    ASSERT_EQ(written->getNumChildElements(), 2);
    EXPECT_EQ(written->getChildElement(0)->getTagName(), "Drums");
    EXPECT_EQ(written->getChildElement(0)->getStringAttribute("path"), drums().getFullPathName());
    EXPECT_EQ(written->getChildElement(1)->getTagName(), "Zeta");
    // Checked on the raw text, since an XML parser hides both the declaration and the kind of line
    // ending.
    EXPECT_TRUE(tableFile().loadFileAsString().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));

    // The file written back reads as the same table.
    EXPECT_EQ(resolve({"Drums/kick.wav", "Zeta"}).error, "");
    // The resolve above made a new Manager from the written file, so this compares what was read
    // back, not what was held in memory before.
    const std::map<juce::String, juce::File> expected = {{"Drums", drums()}, {"Zeta", library}};
    EXPECT_EQ(Manager::getInstance()->table, expected);
}

TEST_F(NamedDirectories, ARunThatResolvesWritesAnEmptyTable)
{
    shutdown();
    EXPECT_FALSE(tableFile().exists()); // no resolve, no file

    // A failed lookup is enough to create the Manager, and so to have a table written at shutdown.
    EXPECT_EQ(resolve({"kick.wav", "Drums"}).error, "Category not found");
    shutdown();
    const auto written = juce::parseXML(tableFile());
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->getTagName(), "Tree");
    EXPECT_EQ(written->getNumChildElements(), 0);
}
