#include "gui/buttons/ParamToggle.h"

#include "../ControlsSupport.h"
#include "support/GestureCounting.h"
#include "support/TestSupport.h"

#include "plugin/parameters/Kinds.h"
#include "plugin/presets/PresetBase.h"
#include "plugin/undo/UndoManager.h"

#include <gtest/gtest.h>

using namespace TQ;
using TQ::Test::mouseAt;

namespace
{
// A document with one saved flag, and the flag as an undoable parameter
// that counts the host gestures it sees.
struct FlagDocument : Presets::Base
{
    bool mute = false;
    void reflect(Reflector& r) override { r.addProperty("mute", mute); }
};

struct MuteParam : TQ::Test::GestureCounting<Parameters::BoolRef>
{
    explicit MuteParam(bool& b) : GestureCounting("Mute", true, b) {}
};

// The toggle under a root that carries the real history of the document.
struct HistoryFixture : ::testing::Test
{
    FlagDocument doc;
    Undo::Manager history{doc};
    TQ::Test::GUI::TestRoot root;
    MuteParam param{doc.mute};
    GUI::Buttons::ParamTransparentToggle toggle{Parameters::Connector(param)};

    void SetUp() override
    {
        root.undo = &history;
        root.addAndMakeVisible(toggle);
        toggle.setBounds(0, 0, 40, 20);
    }

    void click(float releaseX = 10)
    {
        toggle.mouseDown(mouseAt(toggle, 10, 10, TQ::Test::left()));
        toggle.mouseDrag(mouseAt(toggle, releaseX, 10, TQ::Test::left()));
        toggle.mouseUp(mouseAt(toggle, releaseX, 10, TQ::Test::left()));
    }

    std::vector<juce::String> names() const
    {
        std::vector<juce::String> result;
        for (const auto& e : history.getHistory())
            result.push_back(e.name);
        return result;
    }
};
} // namespace

TEST_F(HistoryFixture, AClickIsOneStepNamedAfterTheParameterAndUndoRestoresIt)
{
    click();
    EXPECT_TRUE(doc.mute);
    EXPECT_EQ(names(), (std::vector<juce::String>{"Init", "Mute"}));
    EXPECT_EQ(history.getDepth(), 0);
    EXPECT_EQ(param.gestures, 1);
    EXPECT_EQ(param.open, 0);

    click();
    EXPECT_FALSE(doc.mute);
    EXPECT_EQ(names(), (std::vector<juce::String>{"Init", "Mute", "Mute"}));
    EXPECT_EQ(param.gestures, 2);

    history.undo();
    EXPECT_TRUE(doc.mute);
    history.undo();
    EXPECT_FALSE(doc.mute);
    history.redo();
    EXPECT_TRUE(doc.mute);
}

TEST_F(HistoryFixture, AReleaseOutsideRecordsNothing)
{
    click(60);
    EXPECT_FALSE(doc.mute);
    EXPECT_EQ(names(), (std::vector<juce::String>{"Init"}));
    EXPECT_EQ(history.getDepth(), 0);
    EXPECT_EQ(param.gestures, 1);
    EXPECT_EQ(param.open, 0);
    // The history still records the next click.
    click();
    EXPECT_EQ(names(), (std::vector<juce::String>{"Init", "Mute"}));
}

// A click and a change elsewhere that undoes it (a host's next block) may
// both fall between two polls: what the toggle shows still follows the flag.
TEST_F(HistoryFixture, AClickUndoneElsewhereBeforeThePollStillShowsTheFlag)
{
    std::vector<bool> shown;
    Events::Listener display;
    display.callback = [&] { shown.push_back(toggle.getValue()); };
    toggle.broadcaster.add(display);

    click();
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown.back()) << "the click shows at once";
    doc.mute = false;
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return !shown.back(); }, 1000));
    // And the next click shows the flag on again.
    click();
    EXPECT_TRUE(shown.back());
}
