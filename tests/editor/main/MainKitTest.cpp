// The kit panel as the desktop main view holds it, in the plug-in's editor
// window, driven by real mouse events: its place, the save road into the
// editor's own popup (and a kit saved under the typed name), and buttons
// that change editing modes and settings without touching a host parameter
// or the undo history.

#include "editor/Editor.h"
#include "editor/MainView.h"
#include "editor/SavePopup.h"

#include "instrument/processor/Processor.h"
#include "plugin/editor/WithEditor.h"
#include "plugin/undo/UndoManager.h"
#include "../EditorSupport.h"
#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

using namespace TQ::GUI::Plugins::Tambrix;
using TQ::Test::GUI::InputDriver;

namespace
{

// Every host parameter's value and the gestures and changes that reach it.
struct HostWatch : juce::AudioProcessorParameter::Listener
{
    explicit HostWatch(juce::AudioProcessor& p) : processor(p)
    {
        for (auto* parameter : processor.getParameters())
            parameter->addListener(this);
    }
    ~HostWatch() override
    {
        for (auto* parameter : processor.getParameters())
            parameter->removeListener(this);
    }
    void parameterValueChanged(int, float) override { ++events; }
    void parameterGestureChanged(int, bool) override { ++events; }

    juce::AudioProcessor& processor;
    int events = 0;
};

class MainKit : public TQ::Test::EditorSupport::EditorWindowFixture<::testing::Test>
{
protected:
    void SetUp() override
    {
        openWindow(false);
        if (HasFatalFailure() || IsSkipped())
            return;
        savedTrigger = TQ::Audio::Plugins::Tambrix::GlobalSettings::get()->trigger.type.load();
    }
    void TearDown() override
    {
        if (editor != nullptr)
            TQ::Audio::Plugins::Tambrix::GlobalSettings::get()->trigger.type.store(savedTrigger);
        closeWindow();
    }

    KitModule& kit() { return dynamic_cast<Main*>(editor->getContentHolder().getComp())->kitModule; }
    TQ::Audio::Plugins::Tambrix::State& state() { return kit().state; }
    void clickOn(juce::Component& c)
    {
        const auto p = window->getLocalArea(&c, c.getLocalBounds().toFloat()).getCentre();
        driver->mouseMove(p);
        driver->click(p);
    }

    TQ::Test::TemporaryHome home;
    TQ::Test::GUI::NameRecorder names;
    std::int32_t savedTrigger = 1;
};
} // namespace

// At "KitModule" (10, 787, 594 x 283 of 1920 x 1080), built over the
// editor's state, every name defined.
TEST_F(MainKit, TheMainViewHoldsTheKitOnItsEntry)
{
    auto& main = *dynamic_cast<Main*>(editor->getContentHolder().getComp());
    EXPECT_EQ(&kit().state, &main.state);
    EXPECT_EQ(kit().getBounds(), juce::Rectangle<int>(5, 394, 297, 142));
    EXPECT_EQ(kit().pads.pads.size(), 16u);
    EXPECT_TRUE(names.empty()) << names.describe();
}

// Map, lock and trigger through the window: their own flags change; no host
// parameter hears anything and the history stays where it was.
TEST_F(MainKit, ModeButtonsChangeNoHostParameterAndRecordNoStep)
{
    HostWatch watch(*plugin);
    const int steps = history->getIndex();
    auto& trigger = TQ::Audio::Plugins::Tambrix::GlobalSettings::get()->trigger.type;
    trigger.store(1);
    TQ::Test::pumpUntil([&] { return kit().triggerButton.getShownMode() == 1; });

    clickOn(kit().mapMidiButton);
    EXPECT_TRUE(state().uiState.midiMapMode);
    clickOn(kit().lockButton);
    EXPECT_TRUE(state().shared.kitLocked.load());
    clickOn(kit().triggerButton);
    EXPECT_EQ(trigger.load(), 2);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return kit().triggerButton.getShownMode() == 2; }));
    clickOn(kit().lockButton);
    EXPECT_FALSE(state().shared.kitLocked.load());

    EXPECT_EQ(watch.events, 0);
    EXPECT_EQ(history->getIndex(), steps);
    EXPECT_EQ(history->getDepth(), 0);
}

// The save button opens the editor's save popup for the kit, and saving
// there writes a kit document into the kits' user folder.
TEST_F(MainKit, SaveOpensTheEditorsPopupForTheKit)
{
    clickOn(kit().saveButton);
    auto* popup = dynamic_cast<SavePopup*>(editor->getPopupHolder().getComp());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(&popup->preset, static_cast<TQ::Presets::Base*>(&state().kit));
    ASSERT_NE(popup->getMain(), nullptr);
    popup->getMain()->nameEditor.setText("My Kit");
    popup->getMain()->save();
    EXPECT_EQ(editor->getPopupHolder().getComp(), nullptr);
    const auto folder = state().kit.getUserFolder();
    EXPECT_FALSE(folder.findChildFiles(juce::File::findFiles, true, "My Kit.*").isEmpty())
        << folder.getFullPathName();
}
