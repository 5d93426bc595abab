// Image buttons in a real undo history, also when they die in the middle of
// a press or inside their own click: one step for an undoable flag's click
// and none for any other, every host gesture and undo transaction closed.
// These cases run under AddressSanitizer in the sanitizer build.

#include "editor/toolbar/widgets/ImageButtons.h"

#include "../../../gui/ControlsSupport.h"
#include "support/GestureCounting.h"
#include "support/TestSupport.h"

#include "plugin/parameters/Kinds.h"
#include "plugin/presets/PresetBase.h"
#include "plugin/undo/UndoManager.h"

#include <gtest/gtest.h>

namespace
{
using namespace TQ;
using namespace TQ::GUI::Plugins::Tambrix;
using TQ::Test::mouseAt;

struct FlagDocument : Presets::Base
{
    bool mute = false;
    void reflect(Reflector& r) override { r.addProperty("mute", mute); }
};

// The flag as a parameter that counts the host gestures it sees.
struct FlagParam : TQ::Test::GestureCounting<Parameters::BoolRef>
{
    FlagParam(bool& b, bool canUndo) : GestureCounting("Mute", canUndo, b) {}
};

struct Lifetime : ::testing::Test
{
    FlagDocument doc;
    Undo::Manager history{doc};
    TQ::Test::GUI::TestRoot root;

    void SetUp() override { root.undo = &history; }

    std::unique_ptr<ImageButton> button(FlagParam& param)
    {
        auto b = std::make_unique<ImageButton>("MuteButton", Parameters::Connector(param));
        root.addAndMakeVisible(*b);
        b->setBounds(0, 0, 40, 40);
        return b;
    }
    static void press(ImageButton& b) { b.getToggle().toggle.mouseDown(mouseAt(b.getToggle().toggle, 5, 5, TQ::Test::left())); }
    static void release(ImageButton& b) { b.getToggle().toggle.mouseUp(mouseAt(b.getToggle().toggle, 5, 5)); }

    std::vector<juce::String> names() const
    {
        std::vector<juce::String> result;
        for (const auto& e : history.getHistory())
            result.push_back(e.name);
        return result;
    }
};

TEST_F(Lifetime, AnUndoableFlagsClickIsOneStepAndAnyOtherNone)
{
    FlagParam undoable{doc.mute, true};
    auto b = button(undoable);
    press(*b);
    release(*b);
    EXPECT_TRUE(doc.mute);
    EXPECT_EQ(names(), (std::vector<juce::String>{"Init", "Mute"}));
    EXPECT_EQ(undoable.gestures, 1);
    EXPECT_EQ(undoable.open, 0);
    b.reset();

    bool plain = false;
    FlagParam notUndoable{plain, false};
    auto c = button(notUndoable);
    press(*c);
    release(*c);
    EXPECT_TRUE(plain);
    EXPECT_EQ(names().size(), 2u) << "no step for a flag that is not undoable";
    EXPECT_EQ(history.getDepth(), 0);

    int clicks = 0;
    DeleteLane remove{CallbackFunc([&] { ++clicks; })};
    root.addAndMakeVisible(remove);
    remove.setBounds(0, 0, 40, 40);
    remove.getToggle().toggle.mouseDown(mouseAt(remove.getToggle().toggle, 5, 5, TQ::Test::left()));
    remove.getToggle().toggle.mouseUp(mouseAt(remove.getToggle().toggle, 5, 5));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(names().size(), 2u) << "a click button records nothing itself";
}

TEST_F(Lifetime, AButtonDeletedMidPressLeavesNoGestureOrTransactionOpen)
{
    FlagParam param{doc.mute, true};
    auto b = button(param);
    press(*b);
    EXPECT_EQ(param.open, 1);
    EXPECT_EQ(history.getDepth(), 1);
    b.reset();
    EXPECT_EQ(param.open, 0);
    EXPECT_EQ(history.getDepth(), 0);
    EXPECT_FALSE(doc.mute);
    EXPECT_EQ(names(), (std::vector<juce::String>{"Init"})) << "nothing changed, nothing recorded";

    // The history takes the next click as usual.
    auto again = button(param);
    press(*again);
    release(*again);
    EXPECT_EQ(names(), (std::vector<juce::String>{"Init", "Mute"}));
    EXPECT_EQ(param.open, 0);
}

TEST_F(Lifetime, AButtonDeletedByItsOwnClickIsNotTouchedAfterIt)
{
    // The flip rebuilds the panel: the parameter's change deletes the button.
    std::unique_ptr<ImageButton> b;
    struct Rebuilding : FlagParam
    {
        using FlagParam::FlagParam;
        std::function<void()> onChange;
        void setBool(bool v) override
        {
            FlagParam::setBool(v);
            if (onChange)
                onChange();
        }
    } param{doc.mute, true};
    param.onChange = [&] { b.reset(); };
    b = button(param);
    press(*b);
    auto& toggle = b->getToggle().toggle;
    toggle.mouseUp(mouseAt(toggle, 5, 5));
    EXPECT_EQ(b, nullptr);
    EXPECT_TRUE(doc.mute);
    EXPECT_EQ(param.open, 0);
    EXPECT_EQ(history.getDepth(), 0);

    // A click button whose callback deletes it.
    std::unique_ptr<DeleteLane> lane;
    lane = std::make_unique<DeleteLane>(CallbackFunc([&] { lane.reset(); }));
    root.addAndMakeVisible(*lane);
    lane->setBounds(0, 0, 40, 40);
    auto& laneToggle = lane->getToggle().toggle;
    laneToggle.mouseDown(mouseAt(laneToggle, 5, 5, TQ::Test::left()));
    laneToggle.mouseUp(mouseAt(laneToggle, 5, 5));
    EXPECT_EQ(lane, nullptr);
}
} // namespace
