/*
 * Builds the generic editor over a processor with mixed parameter kinds and checks its layout, its
 * choice of displays, its editing and its drawing. The fixture makes one processor and one editor
 * per test, and tests reach a display by row number and expected type. Changes run both ways: a
 * test works a control and reads the parameter, or sets the parameter and pumps messages until the
 * control follows. Gestures and changes that reach the host are recorded as lists of parameter
 * indices.
 */
#include "ProcessorTestSupport.h"

#include "plugin/generic/GenericEditor.h"
#include "plugin/generic/ParamDisplays.h"
#include "plugin/params/ValueParameters.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace TQ;
namespace GE = TQ::GUI::GenericEditor;

namespace
{
// A parameter whose step count and value strings a test can change.
struct Shifting : juce::HostedAudioProcessorParameter
{
    // A test may change these at any time, but the editor looks at them again only after the
    // processor reports changed parameter info.
    int steps = 3;
    juce::StringArray strings{"a", "b", "c"};
    float value = 0.0f;

    juce::String getParameterID() const override { return "Shifting"; }
    float getValue() const override { return value; }
    void setValue(float v) override { value = v; }
    float getDefaultValue() const override { return 0.0f; }
    juce::String getName(int) const override { return "Shifting"; }
    juce::String getLabel() const override { return {}; }
    float getValueForText(const juce::String&) const override { return 0.0f; }
    int getNumSteps() const override { return steps; }
    juce::StringArray getAllValueStrings() const override { return strings; }
};

struct Hidden : Shifting
{
    bool isAutomatable() const override { return false; }
};

// Seven automatable parameters of every kind and one that is not automatable.
struct Seven : Audio::ProcessorBase
{
    // addParameter hands these objects to the processor, which deletes them. The raw pointers are
    // for the tests and stay valid as long as the processor lives.
    juce::AudioParameterBool* toggle = new juce::AudioParameterBool({"On", 1}, "On", false);
    juce::AudioParameterChoice* choice =
        new juce::AudioParameterChoice({"Mode", 1}, "Mode", {"One", "Two", "Three"}, 0);
    juce::AudioParameterInt* count = new juce::AudioParameterInt({"Count", 1}, "Count", 0, 10, 5);
    juce::AudioParameterFloat* level = new juce::AudioParameterFloat({"Level", 1}, "Level", 0.0f, 1.0f, 0.5f);
    Audio::VolumeParameter* volume = new Audio::VolumeParameter({"Volume", 1}, "Volume", 0.0f, 24.0f, 12.0f, 0.0f);
    Shifting* shifting = new Shifting();

    Seven()
    {
        // This order fixes the row numbers used below: toggle 0, choice 1, count 2, level 3,
        // volume 4, shifting 5. The hidden parameter gets no row.
        for (juce::AudioProcessorParameter* p : std::initializer_list<juce::AudioProcessorParameter*>{
                 toggle, choice, count, level, volume, shifting, new Hidden()})
            addParameter(p);
        // Added after the hidden parameter, so its index in the processor is 7 while its row is 6.
        // That difference shows that rows are counted without the hidden one.
        addParameter(new juce::AudioParameterFloat({"Last", 1}, "Last", 0.0f, 1.0f, 0.0f));
    }
};

struct GenericEditorTest : ::testing::Test
{
    // Declared before the editor so that it is destroyed after it, since the editor works on this
    // processor until its end.
    Seven processor;
    std::unique_ptr<GE::Editor> editor = std::make_unique<GE::Editor>(processor);

    GE::ParametersPanel& panel() { return editor->parameters.getPanel(); }
    GE::Parameter& row(int i) { return *panel().rows[(size_t) i]; }
    // Gives null when the row shows another kind of display, so the tests can use it to check the
    // kind as well as to reach the controls.
    template <class T> T* display(int i) { return dynamic_cast<T*>(row(i).getDisplay()); }

    // Makes a left button event for a component. The press position is fixed at (40, 40) whatever
    // the current position is, so a drag to y = 10 counts as 30 pixels upwards.
    juce::MouseEvent mouse(juce::Component& c, juce::Point<float> at, juce::ModifierKeys mods = {}, int clicks = 1)
    {
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at,
                                mods.withFlags(juce::ModifierKeys::leftButtonModifier), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                &c, &c, juce::Time::getCurrentTime(), {40.0f, 40.0f}, juce::Time::getCurrentTime(),
                                clicks, false);
    }
};
} // namespace

TEST_F(GenericEditorTest, OneCellPerAutomatableParameterInColumnsByWidth)
{
    EXPECT_EQ(editor->getWidth(), 400);
    EXPECT_EQ(editor->getHeight(), 300);
    EXPECT_TRUE(editor->isResizable());
    ASSERT_EQ(panel().rows.size(), 7u);
    EXPECT_EQ(row(6).getNameLabel().getText(), "Last");

    struct Case
    {
        int width, columns, height;
    };
    // Columns are the width divided by 100, rounded down, and the height is 100 for each line
    // needed. For example, 350 gives 3 columns, and 7 cells then need 3 lines, so the height is
    // 300 and the last cell starts at (0, 200).
    for (const auto& c : {Case{400, 4, 200}, Case{350, 3, 300}, Case{199, 1, 700}, Case{150, 1, 700}})
    {
        editor->setSize(c.width, 300);
        EXPECT_EQ(GE::columnsFor(c.width), c.columns);
        EXPECT_EQ(panel().getHeight(), c.height) << c.width;
        EXPECT_EQ(panel().getWidth(), c.width);
        EXPECT_EQ(row(6).getBounds(), juce::Rectangle<int>((6 % c.columns) * 100, (6 / c.columns) * 100, 100, 100));
    }

    // A cell: the display on the top 80 %, the name below.
    EXPECT_EQ(row(0).getDisplay()->getParentComponent()->getBounds(), juce::Rectangle<int>(0, 0, 100, 80));
    EXPECT_EQ(row(0).getNameLabel().getBounds(), juce::Rectangle<int>(0, 80, 100, 20));
}

TEST_F(GenericEditorTest, TheDisplayFollowsTheParameterKind)
{
    EXPECT_NE(display<GE::SwitchDisplay>(0), nullptr);
    EXPECT_EQ(display<GE::SwitchDisplay>(0)->on.getButtonText(), "On");
    EXPECT_EQ(display<GE::SwitchDisplay>(0)->off.getButtonText(), "Off");

    auto* choice = display<GE::ChoiceDisplay>(1);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->box.getNumItems(), 3);
    // Item IDs start at 1 because a ComboBox keeps 0 for "nothing selected".
    EXPECT_EQ(choice->box.getItemId(0), 1);
    EXPECT_EQ(choice->box.getItemId(2), 3);

    auto* count = display<GE::SliderDisplay>(2); // 11 steps, no value strings
    ASSERT_NE(count, nullptr);
    // 11 steps have 10 gaps between them, so the interval on the 0 to 1 range is 1 / 10.
    EXPECT_DOUBLE_EQ(count->slider.getInterval(), 0.1);
    auto* level = display<GE::SliderDisplay>(3);
    ASSERT_NE(level, nullptr);
    // An interval of 0 makes a JUCE slider continuous.
    EXPECT_EQ(level->slider.getInterval(), 0.0);
    EXPECT_EQ(level->slider.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
}

TEST_F(GenericEditorTest, ChoicesShowTheNearestItemAndPickInOneGesture)
{
    auto* choice = display<GE::ChoiceDisplay>(1);
    // 3 items: 0.74 is nearer item 2 and 0.76 nearer item 3 (truncating would say 2 for both).
    const std::pair<float, int> cases[] = {{0.0f, 1},  {0.24f, 1}, {0.26f, 2}, {0.5f, 2},
                                           {0.74f, 2}, {0.76f, 3}, {1.0f, 3}};
    // Three items lie at 0, 0.5 and 1, so the ID is the rounded value * 2, plus 1. 0.74 gives
    // 1.48, rounded 1, ID 2; 0.76 gives 1.52, rounded 2, ID 3.
    for (const auto& [value, id] : cases)
        EXPECT_EQ(choice->idForValue(value), id) << value;

    processor.choice->setValueNotifyingHost(0.5f);
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return choice->box.getSelectedId() == 2; }, 1000));

    // Created after the change above, so it records only what the pick causes.
    TQ::Test::ProcessorEvents events(processor);
    choice->box.setSelectedId(3, juce::sendNotificationSync); // as the user picks it
    EXPECT_EQ(processor.choice->getIndex(), 2);
    // A gesture's begin is recorded as the index and its end as -1 - index, so index 1 gives 1 and
    // then -2.
    EXPECT_EQ(events.gestures, (juce::Array<int>{1, -2}));
    EXPECT_EQ(events.changes, juce::Array<int>{1});
}

TEST_F(GenericEditorTest, ASwitchSetsOnAndOffAndFollowsTheValue)
{
    auto* toggle = display<GE::SwitchDisplay>(0);
    // triggerClick only posts the click, so messages must be pumped before the parameter can
    // change.
    toggle->on.triggerClick();
    TQ::Test::pumpUntil([&] { return processor.toggle->get(); }, 1000);
    EXPECT_TRUE(processor.toggle->get());
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return toggle->on.getToggleState(); }, 1000));
    EXPECT_FALSE(toggle->off.getToggleState());
}

TEST_F(GenericEditorTest, AKnobDragIsOneGestureAndAltClickResetsWithinItsClick)
{
    auto* knob = display<GE::SliderDisplay>(3);
    knob->setBounds(0, 0, 100, 80);
    TQ::Test::ProcessorEvents events(processor);

    knob->mouseDown(mouse(*knob, {40.0f, 40.0f}));
    // Several moves within one press: the value may change at each of them, yet the host must see
    // one begin at the press and one end at the release.
    for (float y : {35.0f, 30.0f, 20.0f, 10.0f})
        knob->mouseDrag(mouse(*knob, {40.0f, y}));
    knob->mouseUp(mouse(*knob, {40.0f, 10.0f}));
    EXPECT_GT(processor.level->get(), 0.5f);
    EXPECT_GE(events.changes.size(), 2);
    EXPECT_EQ(events.gestures, (juce::Array<int>{3, -4}));

    events.gestures.clear();
    // The reset to the default 0.5 happens at the press already, but the gesture stays open until
    // the button is released. The list therefore holds only the begin until mouseUp.
    knob->mouseDown(mouse(*knob, {40.0f, 40.0f}, juce::ModifierKeys::altModifier));
    EXPECT_FLOAT_EQ(processor.level->get(), 0.5f);
    EXPECT_EQ(events.gestures, juce::Array<int>{3});
    knob->mouseUp(mouse(*knob, {40.0f, 40.0f}, juce::ModifierKeys::altModifier));
    EXPECT_EQ(events.gestures, (juce::Array<int>{3, -4}));

    // A double click edits the value text instead of resetting.
    processor.level->setValueNotifyingHost(0.9f);
    knob->mouseDoubleClick(mouse(*knob, {40.0f, 40.0f}, {}, 2));
    EXPECT_TRUE(knob->label.isBeingEdited());
    EXPECT_FLOAT_EQ(processor.level->get(), 0.9f);
}

TEST_F(GenericEditorTest, TypedValuesGoThroughTheParametersOwnParser)
{
    auto* knob = display<GE::SliderDisplay>(4);
    knob->setBounds(0, 0, 100, 80);
    knob->label.showEditor();
    ASSERT_NE(knob->label.getCurrentTextEditor(), nullptr);
    knob->label.getCurrentTextEditor()->setText("12");
    // False means the typed text is kept, not discarded, which is what hands it to the parameter.
    knob->label.hideEditor(false);
    // The text is read as decibels: 12 dB is 10^(12/20), a gain of about 3.98. A plain number
    // parser would have given 12.
    EXPECT_NEAR(processor.volume->get(), std::pow(10.0f, 12.0f / 20.0f), 1e-4);
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return knob->label.getText() == "12.00 dB"; }, 1000))
        << knob->label.getText();
}

TEST_F(GenericEditorTest, ChangedParameterInfoRebuildsOnlyWhatReallyChanged)
{
    // Kept only to compare addresses: the same address means the display was left alone, another
    // one that it was rebuilt. It must not be used as an object after a rebuild.
    auto* before = row(5).getDisplay();
    ASSERT_NE(dynamic_cast<GE::ChoiceDisplay*>(before), nullptr);

    processor.updateHostDisplay(juce::AudioProcessorListener::ChangeDetails().withParameterInfoChanged(true));
    EXPECT_EQ(row(5).getDisplay(), before);

    processor.shifting->strings = {"a", "b", "c", "d", "e"};
    processor.shifting->steps = 5;
    processor.updateHostDisplay(juce::AudioProcessorListener::ChangeDetails().withProgramChanged(true));
    EXPECT_EQ(row(5).getDisplay(), before); // not an info change
    processor.updateHostDisplay(juce::AudioProcessorListener::ChangeDetails().withParameterInfoChanged(true));
    auto* after = dynamic_cast<GE::ChoiceDisplay*>(row(5).getDisplay());
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->box.getNumItems(), 5);

    // A single step has nowhere to divide: the first item, value 0, a continuous knob.
    processor.shifting->strings = {"only"};
    processor.shifting->steps = 1;
    processor.updateHostDisplay(juce::AudioProcessorListener::ChangeDetails().withParameterInfoChanged(true));
    auto* single = dynamic_cast<GE::ChoiceDisplay*>(row(5).getDisplay());
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->idForValue(0.7f), 1);
    single->box.setSelectedId(1, juce::dontSendNotification);
    processor.shifting->value = 0.3f;
    // A ComboBox does not report selecting the ID it already has. Clearing to 0 first makes the
    // next selection of 1 a real change, which must write value 0 over the 0.3.
    single->box.setSelectedId(0, juce::dontSendNotification);
    single->box.setSelectedId(1, juce::sendNotificationSync);
    EXPECT_EQ(processor.shifting->value, 0.0f);
    // The step count is still 1, but without value strings the parameter gets a knob. Its interval
    // must be 0, as 1 / (steps - 1) would divide by zero.
    processor.shifting->strings = {};
    processor.updateHostDisplay(juce::AudioProcessorListener::ChangeDetails().withParameterInfoChanged(true));
    auto* knob = dynamic_cast<GE::SliderDisplay*>(row(5).getDisplay());
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->slider.getInterval(), 0.0);
}

TEST_F(GenericEditorTest, RendersEveryCellIntoAnImage)
{
    editor->setSize(400, 300);
    const auto image = editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f);
    const auto background = image.getPixelAt(5, 295); // below the last row: only the window fill

    // Counts the pixels that differ from the window fill. It tells that something was drawn in an
    // area, not what.
    auto drawnIn = [&](juce::Rectangle<int> area)
    {
        int differing = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt(x, y) != background)
                    ++differing;
        return differing;
    };
    for (int i = 0; i < 7; ++i)
    {
        // Four columns at width 400, so cell 5, for example, starts at (100, 100).
        const juce::Rectangle<int> cell((i % 4) * 100, (i / 4) * 100, 100, 100);
        EXPECT_GT(drawnIn(cell.withTrimmedTop(80)), 20) << "name of cell " << i;
        EXPECT_GT(drawnIn(cell.withHeight(80)), 100) << "control of cell " << i;
    }
    EXPECT_EQ(drawnIn({300, 100, 100, 100}), 0); // no eighth cell
    EXPECT_EQ(drawnIn({0, 200, 380, 80}), 0);    // the resize corner is the rest
}
