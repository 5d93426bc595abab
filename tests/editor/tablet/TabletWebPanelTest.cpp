// The tablet editor's web panel: a page opened in the app replaces the tablet
// main view until its Close, and a process that cannot start a page (a
// plug-in) keeps links in the system browser.

#include "../EditorSupport.h"

#include "editor/Editor.h"
#include "editor/mobile/MobileMain.h"
#include "editor/mobile/WebDisplayComp.h"

#include "foundation/files/DevFolder.h"
#include "foundation/links/Links.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

using namespace TQ::GUI::Plugins::Tambrix;
using namespace TQ::Test::EditorSupport;

namespace
{
juce::JUCEApplicationBase* noApplication()
{
    return nullptr;
}

// This executable stands for the program while it lives: JUCE starts a page's
// process from the program's own executable (whose main hands it over) only in
// a program.
struct AsTheProgram
{
    AsTheProgram() { juce::JUCEApplicationBase::createInstance = &noApplication; }
    ~AsTheProgram() { juce::JUCEApplicationBase::createInstance = nullptr; }
};

class TabletWebPanelTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TQ::DevFolder::isMobileForced());
        EditorFixture::SetUp();
    }
    void TearDown() override
    {
        info.inApp = false;
        EditorFixture::TearDown();
    }
    WebDisplayComp* panel() { return dynamic_cast<WebDisplayComp*>(editor->getContentHolder().getComp()); }
    MobileMain* main() { return dynamic_cast<MobileMain*>(editor->getContentHolder().getComp()); }

    TQ::GeneralUtils::CurrentBrowserInfo& info = *TQ::GeneralUtils::CurrentBrowserInfo::getInstance();
};
} // namespace

TEST_F(TabletWebPanelTest, ALinkShowsInThePanelAndCloseReturnsToTheMainView)
{
    if (!TQ::Test::GUI::InputDriver::hasDisplay())
        GTEST_SKIP() << "no display";
    const auto page = juce::File(home.path()).getChildFile("notes.html");
    ASSERT_TRUE(page.replaceWithText("<html><body><h1>Groove notes</h1></body></html>"));
    const juce::URL address(page);

    TQ::Test::GUI::InputDriver driver(host);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return host.isShowing(); }, 2000));
    waitForLayout();
    const int rebuilds = editor->getRebuilds();
    {
        AsTheProgram program;
        ASSERT_TRUE(WebDisplayComp::canStart()) << "GTK 3 or WebKitGTK 4.0 missing";
        info.open(address, false);
        ASSERT_TRUE(TQ::Test::pumpUntil([&] { return panel() != nullptr; }, 30000));
    }
    EXPECT_TRUE(info.inApp);
    EXPECT_TRUE(launched.isEmpty());
    EXPECT_EQ(editor->getRebuilds(), rebuilds + 1);

    auto& web = *panel();
    EXPECT_EQ(web.address, address.toString(true));
    ASSERT_NE(web.browser, nullptr);
    // The page process really shows it.
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return web.browser->finished == web.address; }, 30000))
        << web.browser->finished;

    waitForLayout();
    const auto bounds = editor->getLocalBounds();
    EXPECT_EQ(web.getBounds(), bounds);
    const auto close = web.closeButton.getBounds();
    EXPECT_FALSE(close.isEmpty());
    EXPECT_LE(close.getBottom(), bounds.getHeight() / 10 + 1);
    EXPECT_NEAR(close.getWidth() / (double) close.getHeight(), 16.0 / 9.0, 0.05);
    EXPECT_EQ(web.browser->getBounds().getY(), bounds.getHeight() / 10);
    EXPECT_EQ(web.browser->getBottom(), bounds.getBottom());

    // A finger on Close: the flag goes, and one rebuild brings the main view back.
    juce::Component::SafePointer<WebDisplayComp> gone(&web);
    const auto at = host.getLocalPoint(&web, close.getCentre()).toFloat();
    driver.touchDown(at);
    driver.touchUp(at);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return main() != nullptr; }));
    settle();
    EXPECT_EQ(gone, nullptr);
    EXPECT_FALSE(info.inApp);
    EXPECT_EQ(editor->getRebuilds(), rebuilds + 2);
    EXPECT_TRUE(launched.isEmpty());
}

TEST_F(TabletWebPanelTest, WithoutAPanelLinksGoToTheSystemBrowser)
{
    // Not a program (a plug-in's case): no page process may start.
    ASSERT_FALSE(WebDisplayComp::canStart());
    const int rebuilds = editor->getRebuilds();
    info.open(juce::URL("https://corvane.example/tambrix"), false);
    settle();
    EXPECT_FALSE(info.inApp);
    EXPECT_EQ(launched, juce::StringArray{"https://corvane.example/tambrix"});
    EXPECT_NE(main(), nullptr);
    EXPECT_EQ(editor->getRebuilds(), rebuilds);
}

TEST_F(TabletWebPanelTest, OnlyAPageAddressReachesThePanel)
{
    for (const auto& [address, shown] :
         std::initializer_list<std::pair<const char*, bool>>{{"https://corvane.example/manual", true},
                                                             {"file:///usr/share/doc/tambrix/index.html", true},
                                                             {"javascript:alert(1)", false},
                                                             {"mailto:help@corvane.example", false}})
    {
        info.currentAddress = juce::URL(address);
        info.inApp = true;
        editor->rebuild();
        ASSERT_NE(panel(), nullptr) << address;
        EXPECT_EQ(panel()->address, shown ? juce::String(address) : juce::String()) << address;
        // No page process outside a program.
        EXPECT_EQ(panel()->browser, nullptr);
    }
}

TEST_F(TabletWebPanelTest, AnEditorGoneBeforeItsRebuildIsNotRebuilt)
{
    // As the panel's Close does, with the editor deleted before the posted
    // rebuild runs.
    info.inApp = false;
    info.broadcaster.trigger();
    editor.reset();
    settle();
    // And a trigger with no editor left reaches nothing.
    info.broadcaster.trigger();
    settle();
}
