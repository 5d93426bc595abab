/*
 * Checks which addresses may be opened and where an opened address goes: to the in-app panel or to
 * the system browser. The fixture replaces the launcher with one that only records, so the routing
 * tests start no browser and can compare what arrived. Because the launcher and the browser info
 * are shared by the process, the fixture puts them back after each test. The xdg-open test does
 * start a process, but finds a recording script in place of the real handler.
 */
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
    // Read while the fixture is constructed, so before a test body can replace the function.
    std::function<bool()> savedTablet = info.isTabletForced;

    void SetUp() override
    {
        Links::setLauncher(
            [this](const juce::String& a)
            {
                launched.add(a);
                // Reports a successful launch, which launchInSystemBrowser passes on as its own
                // result.
                return true;
            });
    }

    void TearDown() override
    {
        // The launcher above captures this fixture, so it has to be taken out before the fixture
        // is destroyed.
        Links::setLauncher({});
        info.isTabletForced = savedTablet;
        info.canShowInApp = {};
        info.inApp = false;
    }
};
} // namespace

TEST(LinksAddress, OnlyWebAndMailAddressesAreOpenable)
{
    // The scheme is matched whatever its case, something must follow it, and a space or line break
    // anywhere refuses the whole address.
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
    const char* page = "https://corvane.example/page";

    struct Case
    {
        const char* address;
        bool tablet;
        bool forceExternal;
        bool panelCanStart;
        bool inApp;
    };
    // The fourth row is the plain in-app case: tablet on, not forced out, panel available, so the
    // panel is told once and nothing is launched. The third differs only in forceExternal, which
    // outranks the tablet setting.
    const Case cases[] = {
        {page, false, true, true, false},
        {page, false, false, true, false},
        {page, true, true, true, false},
        {page, true, false, true, true},
        {"file:///usr/share/doc/tambrix/manual.html", true, false, true, true},
        // No panel to take it (a plug-in): the system browser does.
        {page, true, false, false, false},
        // A mail address is nothing a web panel shows.
        {"mailto:help@corvane.example", true, false, true, false},
    };
    for (const auto& c : cases)
    {
        launched.clear();
        // Only the counters are reset, not info.inApp. The row without a panel follows two in-app
        // rows, so it also shows that open() sets the flag back to false.
        panelTold = 0;
        // Both lambdas refer to the current row and are replaced on the next pass; TearDown
        // replaces the last pair.
        info.isTabletForced = [&] { return c.tablet; };
        info.canShowInApp = [&] { return c.panelCanStart; };
        const juce::URL url(c.address);
        info.open(url, c.forceExternal);
        // Compared as text: JUCE compares two empty post-data blocks through memcmp on null.
        EXPECT_EQ(info.currentAddress.toString(true), url.toString(true)) << c.address;
        EXPECT_EQ(info.inApp, c.inApp) << c.address;
        EXPECT_EQ(panelTold, c.inApp ? 1 : 0) << c.address;
        // file: addresses are never handed to the system's handler.
        const bool external = !c.inApp && !juce::String(c.address).startsWith("file:");
        EXPECT_EQ(launched.size(), external ? 1 : 0) << c.address;
    }
}

TEST(LinksAddress, OnlyWebAndLocalFileAddressesArePages)
{
    // Differs from the openable list in both directions: a local file counts as a page, a mail
    // address does not. A file address needs a path beyond the root and no host name.
    const std::pair<const char*, bool> cases[] = {
        {"https://corvane.example/manual", true},
        {"HTTP://corvane.example", true},
        {"file:///usr/share/doc/tambrix/manual.html", true},
        {"file://", false},
        {"file:///", false},
        {"file://otherhost/share/page.html", false},
        {"mailto:help@corvane.example", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<b>x</b>", false},
        {"file:///tmp/a b.html", false},
        {"", false},
    };
    for (const auto& [address, page] : cases)
        EXPECT_EQ(Links::isPageAddress(address), page) << address;
}

TEST_F(LinksTest, ManualAndWebsiteOpenExternally)
{
    // Tablet mode is on, yet both links below must still reach the launcher.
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
    // Still the two launches from above, so the empty address added none.
    EXPECT_EQ(launched.size(), 2);
}

TEST(LinksXdgOpen, StartsTheHandlerWithTheAddressAsItsOnlyArgument)
{
    // A stand-in xdg-open first on the PATH records its arguments.
    const auto bin = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("links-bin");
    // Clears what an interrupted earlier run may have left, since an old args.txt would end the
    // wait below too early.
    bin.deleteRecursively();
    ASSERT_TRUE(bin.createDirectory().wasOk());
    const auto record = bin.getChildFile("args.txt");
    const auto script = bin.getChildFile("xdg-open");
    // The script writes the argument count and the first argument to a .part file and then renames
    // it, so args.txt is complete as soon as it exists.
    script.replaceWithText("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" + record.getFullPathName() +
                               ".part\"\nmv \"" + record.getFullPathName() + ".part\" \"" + record.getFullPathName() +
                               "\"\n",
                           false, false, "\n");
    ASSERT_TRUE(script.setExecutePermission(true));

    const auto oldPath = juce::SystemStats::getEnvironmentVariable("PATH", "");
    // The old PATH is kept behind the new directory because the script still has to find mv.
    setenv("PATH", (bin.getFullPathName() + ":" + oldPath).toRawUTF8(), 1);

    const auto pwned = bin.getChildFile("pwned");
    // If a shell parsed this address, the part after the semicolon would create the file pwned.
    // The file's absence and the unchanged text in the record show that the address arrived as one
    // literal argument.
    const juce::String address = "https://corvane.example/?q=1;touch${IFS}" + pwned.getFullPathName() + "&x=$(id)";
    EXPECT_TRUE(Links::launchWithXdgOpen(address));
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return record.existsAsFile(); }, 20000)); // a started process, on a loaded machine
    EXPECT_EQ(record.loadFileAsString(), "1\n" + address + "\n");
    EXPECT_FALSE(pwned.exists());

    // Removed so that a second start of the script would be visible as a new record.
    record.deleteFile();
    EXPECT_FALSE(Links::launchWithXdgOpen("file:///etc/passwd"));
    // Gives a wrongly started process time to write its record before the check.
    TQ::Test::pumpFor(100);
    EXPECT_FALSE(record.exists());

    setenv("PATH", oldPath.toRawUTF8(), 1);
    bin.deleteRecursively();
}
