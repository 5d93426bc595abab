#include "foundation/links/Links.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace TQ;

namespace
{
// Every address that reaches the launcher, while the fixture lives.
class LinksTest : public ::testing::Test
{
protected:
    juce::StringArray launched;
    GeneralUtils::CurrentBrowserInfo& info = *GeneralUtils::CurrentBrowserInfo::getInstance();
    std::function<bool()> savedTablet = info.isTabletForced;

    void SetUp() override
    {
        Links::setLauncher(
            [this](const juce::String& a)
            {
                launched.add(a);
                return true;
            });
    }

    void TearDown() override
    {
        Links::setLauncher({});
        info.isTabletForced = savedTablet;
        info.inApp = false;
    }
};
} // namespace

TEST(LinksAddress, OnlyWebAndMailAddressesAreOpenable)
{
    const std::pair<const char*, bool> cases[] = {
        {"http://corvane.example/manual.pdf", true},
        {"HTTPS://corvane.example", true},
        {"mailto:help@corvane.example", true},
        {"", false},
        {"http://", false},
        {"mailto:", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://corvane.example", false},
        {"--help", false},
        {"/usr/bin/xterm", false},
        {"https://corvane.example/a b", false},
        {"https://corvane.example/\nrm", false},
    };
    for (const auto& [address, openable] : cases)
        EXPECT_EQ(Links::isOpenableAddress(address), openable) << address;
}

TEST_F(LinksTest, RefusedAddressesNeverReachTheLauncher)
{
    EXPECT_TRUE(Links::launchInSystemBrowser("https://corvane.example/x?a=1&b=2"));
    EXPECT_FALSE(Links::launchInSystemBrowser("file:///etc/passwd"));
    EXPECT_FALSE(Links::launchInSystemBrowser(""));
    EXPECT_EQ(launched, juce::StringArray{"https://corvane.example/x?a=1&b=2"});
}

TEST_F(LinksTest, OpenGoesToTheSystemBrowserUnlessTheTabletPanelTakesIt)
{
    int panelTold = 0;
    Events::Listener panel(info.broadcaster, [&] { ++panelTold; });
    const juce::URL page("https://corvane.example/page");

    struct Case
    {
        bool tablet;
        bool forceExternal;
        bool inApp;
    };
    for (const auto& c :
         {Case{false, true, false}, Case{false, false, false}, Case{true, true, false}, Case{true, false, true}})
    {
        launched.clear();
        panelTold = 0;
        info.isTabletForced = [&] { return c.tablet; };
        info.open(page, c.forceExternal);
        // Compared as text: JUCE compares two empty post-data blocks through memcmp on null.
        EXPECT_EQ(info.currentAddress.toString(true), page.toString(true));
        EXPECT_EQ(info.inApp, c.inApp);
        EXPECT_EQ(panelTold, c.inApp ? 1 : 0);
        EXPECT_EQ(launched.size(), c.inApp ? 0 : 1);
    }
}

TEST_F(LinksTest, ManualAndWebsiteOpenExternally)
{
    info.isTabletForced = [] { return true; };
    struct Product : Links::Manager
    {
        juce::String getHelpLink() override { return "https://corvane.example/manual.pdf"; }
    } product;
    product.openManual();
    Links::openWebsite();
    EXPECT_EQ(launched, (juce::StringArray{"https://corvane.example/manual.pdf", Links::getSettings().website}));
    EXPECT_FALSE(info.inApp);

    // A provider without a help link hands an empty address on, which no
    // launcher is given.
    Links::Manager::getDefault()->openManual();
    EXPECT_EQ(info.currentAddress.toString(false), "");
    EXPECT_EQ(launched.size(), 2);
}

TEST(LinksXdgOpen, StartsTheHandlerWithTheAddressAsItsOnlyArgument)
{
    // A stand-in xdg-open first on the PATH records its arguments.
    const auto bin = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("links-bin");
    bin.deleteRecursively();
    ASSERT_TRUE(bin.createDirectory().wasOk());
    const auto record = bin.getChildFile("args.txt");
    const auto script = bin.getChildFile("xdg-open");
    script.replaceWithText("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" + record.getFullPathName() +
                               ".part\"\nmv \"" + record.getFullPathName() + ".part\" \"" + record.getFullPathName() +
                               "\"\n",
                           false, false, "\n");
    ASSERT_TRUE(script.setExecutePermission(true));

    const auto oldPath = juce::SystemStats::getEnvironmentVariable("PATH", "");
    setenv("PATH", (bin.getFullPathName() + ":" + oldPath).toRawUTF8(), 1);

    const auto pwned = bin.getChildFile("pwned");
    const juce::String address = "https://corvane.example/?q=1;touch${IFS}" + pwned.getFullPathName() + "&x=$(id)";
    EXPECT_TRUE(Links::launchWithXdgOpen(address));
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return record.existsAsFile(); }, 20000)); // a started process, on a loaded machine
    EXPECT_EQ(record.loadFileAsString(), "1\n" + address + "\n");
    EXPECT_FALSE(pwned.exists());

    record.deleteFile();
    EXPECT_FALSE(Links::launchWithXdgOpen("file:///etc/passwd"));
    TQ::Test::pumpFor(100);
    EXPECT_FALSE(record.exists());

    setenv("PATH", oldPath.toRawUTF8(), 1);
    bin.deleteRecursively();
}
