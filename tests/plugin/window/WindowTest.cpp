// The editor's real desktop windows: the generic parameter window that the
// developer flag "Generic.txt" opens beside the editor, and the open-source
// licences window. These need a display (scripts/test.sh starts one).

#include "../ProcessorTestSupport.h"

#include "foundation/files/DevFolder.h"
#include "foundation/opensource/Licences.h"
#include "gui/base/opensource/LicencesWindow.h"
#include "plugin/generic/GenericEditor.h"
#include "plugin/generic/PluginWindow.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

using namespace TQ;

namespace
{
bool haveDisplay()
{
    // Xvfb runs no window manager, so the window-manager atoms JUCE asks for
    // do not exist; a host would install its own handler for the errors that
    // follow, and JUCE only installs one in a standalone program.
    static const bool installed = []
    {
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        return true;
    }();
    juce::ignoreUnused(installed);
    return juce::SystemStats::getEnvironmentVariable("DISPLAY", {}).isNotEmpty();
}
} // namespace

TEST(Windows, GenericWindowOpensBesideEachEditorAndClosesWithIt)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display";
    ASSERT_TRUE(DevFolder::getFolder().createDirectory().wasOk());
    ASSERT_TRUE(DevFolder::getFolder().getChildFile("Generic.txt").create().wasOk());

    TQ::Test::TestPlugin plugin;
    auto editor = std::unique_ptr<juce::AudioProcessorEditor>(plugin.createEditor());
    auto* stateEditor = dynamic_cast<Audio::Plugin::Editor*>(editor.get());
    juce::Component::SafePointer<juce::DocumentWindow> window(stateEditor->getGenericWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isOnDesktop());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->getName(), "Test Instrument");

    auto* view = dynamic_cast<Audio::Plugin::ContentView*>(window->getContentComponent());
    ASSERT_NE(view, nullptr);
    auto* generic = dynamic_cast<GUI::GenericEditor::Editor*>(view->getEditor());
    ASSERT_NE(generic, nullptr);
    EXPECT_EQ(generic->parameters.getPanel().rows.size(), (size_t) plugin.getParameters().size());

    // The view follows its editor's size and says so.
    int told = 0;
    Events::Listener sized(view->broadcaster, [&] { ++told; });
    generic->setSize(520, 330);
    EXPECT_EQ(view->getWidth(), 520);
    EXPECT_EQ(told, 1);

    // Its close button does nothing; the window goes with the plug-in editor.
    window->closeButtonPressed();
    TQ::Test::pumpFor(50);
    EXPECT_NE(window, nullptr);
    editor.reset();
    EXPECT_EQ(window, nullptr);

    DevFolder::getFolder().deleteRecursively();
}

TEST(Windows, LicencesWindowFollowsTheViewFlagAndItsCloseButtonClearsIt)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display";
    juce::SharedResourcePointer<GUI::OpenSourceLicenses::WindowManager> manager;
    auto* view = OpenSource::ViewState::getInstance();
    EXPECT_EQ(manager->getWindow(), nullptr);

    view->toggle();
    auto* window = manager->getWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getName(), "Open Source Licenses");
    EXPECT_TRUE(window->isOnDesktop());
    EXPECT_EQ(window->getContentComponent()->getWidth(), 600);
    view->broadcaster.trigger(); // still open: the same window stays
    EXPECT_EQ(manager->getWindow(), window);

    window->closeButtonPressed();
    EXPECT_NE(manager->getWindow(), nullptr); // deleted later, never inside its own callback
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return manager->getWindow() == nullptr; }, 1000));
    EXPECT_FALSE(view->isOpen);

    view->toggle();
    view->toggle();
    EXPECT_EQ(manager->getWindow(), nullptr);
}
