#include "foundation/files/DevFolder.h"

#include <gtest/gtest.h>

using namespace TQ::DevFolder;

namespace
{
// The shared main points HOME (and so the desktop) at a temporary folder.
juce::File desktop()
{
    return juce::File::getSpecialLocation(juce::File::userDesktopDirectory);
}

class DevFolderTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(getFolder().createDirectory().wasOk()); }
    void TearDown() override { getFolder().deleteRecursively(); }

    static void make(const juce::String& name) { ASSERT_TRUE(getFolder().getChildFile(name).create().wasOk()); }
};
} // namespace

TEST(DevFolderPath, IsOnTheTemporaryDesktopWhetherOrNotItExists)
{
    EXPECT_TRUE(desktop().getFullPathName().startsWith(juce::SystemStats::getEnvironmentVariable("HOME", "?")));
    EXPECT_EQ(getFolder(), desktop().getChildFile("CorvaneDev"));
    EXPECT_FALSE(getFolder().exists());
    EXPECT_FALSE(hasFile("CPU.txt"));
    EXPECT_FALSE(getFlag("NeverThere.txt"));
}

TEST_F(DevFolderTest, MarkerFilesAreFilesOnly)
{
    make("Generic.txt");
    ASSERT_TRUE(getFolder().getChildFile("Mobile.txt").createDirectory().wasOk());
    EXPECT_TRUE(hasFile("Generic.txt"));
    EXPECT_FALSE(hasFile("Mobile.txt")); // a folder of that name
    EXPECT_FALSE(isMobileForced());
    EXPECT_FALSE(hasFile("CPU.txt"));
    EXPECT_FALSE(hasFile(""));
}

TEST_F(DevFolderTest, FlagsAreReadOncePerName)
{
    make("FlagOn.txt");
    EXPECT_TRUE(getFlag("FlagOn.txt"));
    EXPECT_FALSE(getFlag("FlagOff.txt"));

    // Changes after the first read take effect at the next start only.
    getFolder().getChildFile("FlagOn.txt").deleteFile();
    make("FlagOff.txt");
    EXPECT_TRUE(getFlag("FlagOn.txt"));
    EXPECT_FALSE(getFlag("FlagOff.txt"));
    EXPECT_FALSE(hasFile("FlagOn.txt"));
    EXPECT_TRUE(hasFile("FlagOff.txt"));

    // A name seen for the first time is read now.
    make("FlagLate.txt");
    EXPECT_TRUE(getFlag("FlagLate.txt"));
}
