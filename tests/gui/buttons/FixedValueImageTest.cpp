#include "gui/buttons/FixedValueImage.h"

#include "../ControlsSupport.h"
#include "support/GestureCounting.h"
#include "support/TestSupport.h"

#include "plugin/parameters/Kinds.h"
#include "plugin/presets/PresetBase.h"
#include "plugin/undo/UndoManager.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

using namespace TQ;
using TQ::Test::mouseAt;

namespace
{
// A document with one saved number, and the number as an int parameter
// (-1 to 16) that counts its host gestures; undoable or not.
struct CountDocument : Presets::Base
{
    int slices = 4;
    void reflect(Reflector& r) override { r.addProperty("slices", slices); }
};

struct SlicesParam : TQ::Test::GestureCounting<Parameters::IntRef<int>>
{
    SlicesParam(int& v, bool canUndo) : GestureCounting("Slices", canUndo, v, -1.0f, 16.0f) {}
};

// Nine number buttons 1 to 9 over one parameter, under a root with the
// document's real history.
struct Pads : ::testing::TestWithParam<bool>
{
    CountDocument doc;
    Undo::Manager history{doc};
    TQ::Test::GUI::TestRoot root;
    SlicesParam param{doc.slices, GetParam()};
    std::array<std::unique_ptr<GUI::Buttons::FixedValueImage>, 9> pads;

    void SetUp() override
    {
        root.undo = &history;
        for (int i = 0; i < 9; ++i)
        {
            pads[(size_t) i] = std::make_unique<GUI::Buttons::FixedValueImage>(Parameters::Connector(param), i + 1,
                                                                               i + 1);
            pads[(size_t) i]->image.display.setImages(
                {{"NumberPadOn.svg", "BinaryData"}, {"NumberPadOff.svg", "BinaryData"}, {}, {}, {}, {}});
            root.addAndMakeVisible(*pads[(size_t) i]);
            pads[(size_t) i]->setBounds(i * 40, 0, 40, 40);
        }
    }

    bool lit(int number) const
    {
        // Even picture slots are the "on" ones, in every mouse state.
        return pads[(size_t) number - 1]->image.display.getStateIndex() % 2 == 0;
    }
    // Which numbers are lit, once the listeners had a tick.
    std::vector<int> litNumbers()
    {
        TQ::Test::pumpFor(40);
        std::vector<int> result;
        for (int n = 1; n <= 9; ++n)
            if (lit(n))
                result.push_back(n);
        return result;
    }
    GUI::Buttons::TransparentToggle& toggle(int number) { return pads[(size_t) number - 1]->image.toggle; }
    void press(int number) { toggle(number).mouseDown(mouseAt(toggle(number), 10, 10, TQ::Test::left())); }
    void click(int number)
    {
        press(number);
        toggle(number).mouseUp(mouseAt(toggle(number), 10, 10, TQ::Test::left()));
    }
    int steps() const { return (int) history.getHistory().size() - 1; }
};
} // namespace

TEST_P(Pads, OnlyTheButtonOfTheHeldValueIsLitWhoeverSetIt)
{
    EXPECT_EQ(litNumbers(), std::vector<int>{4});
    doc.slices = 7; // changed elsewhere
    EXPECT_EQ(litNumbers(), std::vector<int>{7});
    doc.slices = -1; // another brush is active
    EXPECT_EQ(litNumbers(), std::vector<int>{});
    doc.slices = 0;
    EXPECT_EQ(litNumbers(), std::vector<int>{});
}

TEST_P(Pads, AClickSetsItsValueAndALitButtonStaysLit)
{
    const bool undoable = GetParam();
    click(6);
    EXPECT_EQ(doc.slices, 6);
    EXPECT_EQ(litNumbers(), std::vector<int>{6});
    click(6); // equal on and off values: never off
    EXPECT_EQ(doc.slices, 6);
    EXPECT_EQ(litNumbers(), std::vector<int>{6});

    // An undoable parameter records one step per click, named after it, with
    // one gesture; one that is not records nothing and opens none.
    EXPECT_EQ(steps(), undoable ? 2 : 0);
    EXPECT_EQ(param.gestures, undoable ? 2 : 0);
    EXPECT_EQ(param.open, 0);
    EXPECT_EQ(history.getDepth(), 0);
    if (!undoable)
        return;
    EXPECT_EQ(history.getHistory().back().name, "Slices");
    history.undo();
    history.undo();
    EXPECT_EQ(doc.slices, 4);
    EXPECT_EQ(litNumbers(), std::vector<int>{4});
}

// Run under AddressSanitizer: the button goes between press and release.
TEST_P(Pads, AButtonDeletedWhilePressedClosesItsGestureAndTransaction)
{
    press(2);
    EXPECT_EQ(param.open, GetParam() ? 1 : 0);
    pads[1].reset();
    EXPECT_EQ(param.open, 0);
    EXPECT_EQ(history.getDepth(), 0);
    EXPECT_EQ(steps(), 0);
    // The history records the next click as usual.
    click(3);
    EXPECT_EQ(steps(), GetParam() ? 1 : 0);
    EXPECT_EQ(doc.slices, 3);
}

INSTANTIATE_TEST_SUITE_P(FixedValueImage, Pads, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Undoable" : "NotUndoable"; });
