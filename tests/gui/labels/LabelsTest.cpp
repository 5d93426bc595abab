/*
 * Exercises text labels, inline value entry and the value labels that pop up beside a control.
 * Value entry and popups work on a logging parameter under a test root, whose recorder collects
 * the calls and the finished undo steps. Tests call editor and mouse handlers directly, except one
 * that goes through a real window. Closing an editor finishes later on the message loop, so the
 * tests pump before they look at the result. Texts bound by reference are also followed by
 * pumping, since changing a string notifies nobody.
 */
#include "gui/labels/CustomLabel.h"
#include "gui/labels/TextEditors.h"
#include "gui/tooltips/ToolTips.h"

#include "../ControlsSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace TQ;
using TQ::Test::Log;
using TQ::Test::mouseAt;

TEST(Labels, DefaultLabelFontFollowsItsHeight)
{
    GUI::DefaultLabel label;
    // Set before the size, so the layout already sees it: a height of 50 times 0.6 gives a font of
    // 30.
    label.fontHeightFactor = 0.6f;
    label.setSize(200, 50);
    EXPECT_FLOAT_EQ(label.getFont().getHeight(), 30.0f);
}

TEST(Labels, CustomLabelShowsItsTextFunction)
{
    GUI::CustomLabel label("12");
    EXPECT_EQ(label.getShownText(), "12");
    // The function changes what is shown, not what is stored: "3" goes in and "3 dB" is shown.
    label.textFunc = [](const juce::String& t) { return t + " dB"; };
    label.setText("3");
    EXPECT_EQ(label.getShownText(), "3 dB");
}

TEST(Labels, StringEditorFollowsItsStringBothWays)
{
    // Bound by reference, so it is declared before the editor and outlives it.
    juce::String bound = "Pattern 1";
    GUI::StringEditor editor;
    editor.setTextRef(bound);
    EXPECT_EQ(editor.getText(), "Pattern 1");
    editor.setText("Verse", true); // JUCE tells of the change asynchronously
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return bound == "Verse"; }, 1000));
    bound = "Chorus";
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return editor.getText() == "Chorus"; }, 1000));
}

// The read-only text display keeps its own copy of what it shows.
TEST(Labels, TextDisplayShowsItsOwnCopyReadOnly)
{
    GUI::TextDisplay display;
    EXPECT_TRUE(display.isMultiLine());
    EXPECT_TRUE(display.isReadOnly());
    EXPECT_FALSE(display.isPopupMenuEnabled());
    juce::String name = "Verse";
    display.setOwnedText(name);
    // Changes the caller's string after the call: a display that had kept a reference would now
    // show "Chorus".
    name = "Chorus";
    EXPECT_EQ(display.getText(), "Verse");
    EXPECT_EQ(display.text, "Verse");
}

namespace
{
// The label is the last member and is destroyed first, while the parameter and the root with its
// log still exist.
struct Entry : ::testing::Test
{
    TQ::Test::GUI::TestRoot root;
    Log& log = root.recorder.calls;
    TQ::Test::LoggingParam param{log, "Swing"};
    GUI::Labels::ParamValue label{Parameters::Connector(param)};

    void SetUp() override
    {
        root.addAndMakeVisible(label);
        label.setBounds(100, 100, 80, 30);
    }
};
} // namespace

TEST_F(Entry, EscapeAndFocusLossCommitOnceWithOneStep)
{
    int ends = 0;
    label.onEditEnd = [&] { ++ends; };
    label.showTextEditor();
    auto* editor = label.getEditor();
    ASSERT_NE(editor, nullptr);
    // The whole text is selected on opening, so that typing replaces the old value.
    EXPECT_EQ(editor->getHighlightedRegion().getLength(), editor->getTotalNumChars());
    editor->setText("12");
    // Escape, then the focus goes as the editor closes: one commit.
    editor->onEscapeKey();
    // Called on the same editor right after Escape, so closing may not destroy it inside the
    // callback. The second call has to find the commit already done: one onEditEnd, one "set", one
    // step. Escape commits here and does not discard.
    editor->onFocusLost();
    TQ::Test::pumpUntil([&] { return !label.isEditing(); }, 1000);
    // Leaves time for a late second commit, which would raise the counts checked below.
    TQ::Test::pumpFor(30);
    EXPECT_FALSE(label.isEditing());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(log, (Log{"beginGesture", "begin", "text 12", "set 1.000", "mark", "endGesture", "end Swing"}));
    EXPECT_EQ(root.recorder.steps, (std::vector<std::string>{"Swing"}));
}

// While its inline editor is open the label draws nothing under it, so the
// value does not show twice.
TEST_F(Entry, TheLabelPaintsNothingUnderItsOpenEditor)
{
    // The image starts fully transparent, so a pixel with any alpha was drawn by the label.
    // Calling paint directly leaves out child components, so the open editor does not count.
    const auto paintedPixels = [&] {
        juce::Image image(juce::Image::ARGB, label.getWidth(), label.getHeight(), true);
        juce::Graphics g(image);
        label.paint(g);
        int count = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                count += image.getPixelAt(x, y).getAlpha() > 0 ? 1 : 0;
        return count;
    };
    param.value = 0.5f;
    // The value was written straight to the field; this refreshes the text at once instead of
    // waiting for a tick.
    label.updateText();
    // Shows that the label does draw when idle, without which the zero below would prove nothing.
    EXPECT_GT(paintedPixels(), 0);
    label.showTextEditor();
    ASSERT_TRUE(label.isEditing());
    EXPECT_EQ(paintedPixels(), 0);
    label.getEditor()->onReturnKey();
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return !label.isEditing(); }, 1000));
    EXPECT_GT(paintedPixels(), 0);
}

namespace
{
// The knob's position and size give round numbers for the popup checks: its centre lies at 480 +
// 48 = 528 and its top at 270.
struct Tips : ::testing::Test
{
    TQ::Test::GUI::TestRoot root;
    Log& log = root.recorder.calls;
    TQ::Test::LoggingParam param{log, "Drive", true, 0.5f};
    juce::Component knob;
    GUI::ToolTips::Label tip{knob, Parameters::Connector(param)};

    void SetUp() override
    {
        root.addAndMakeVisible(knob);
        knob.setBounds(480, 270, 96, 96);
    }
};
} // namespace

TEST_F(Tips, APressShowsTheLabelAboveTheKnobAndTheReleaseRemovesIt)
{
    tip.mouseDown(mouseAt(knob, 10, 10, TQ::Test::right()));
    EXPECT_EQ(tip.getValueLabel(), nullptr); // a right press shows none

    tip.mouseDown(mouseAt(knob, 10, 10, TQ::Test::left()));
    ASSERT_NE(tip.getValueLabel(), nullptr);
    auto& popup = tip.getPopup();
    // The popup belongs to the root and not to the knob, whose bounds would clip a child placed
    // above it.
    EXPECT_EQ(popup.getParentComponent(), &root);
    // 6 % x 6 % of the editor, centred on the knob, 8 % of the height above it.
    const auto b = popup.getBounds();
    // The expected size is 57.6 by 32.4 and the expected top 270 - 43.2 = 226.8. Bounds are whole
    // pixels, hence the tolerance of 1.
    EXPECT_NEAR(b.getWidth(), 0.06 * 960, 1);
    EXPECT_NEAR(b.getHeight(), 0.06 * 540, 1);
    EXPECT_NEAR(b.getCentreX(), 480 + 48, 1);
    EXPECT_NEAR(b.getY(), 270 - 0.08 * 540, 1);

    tip.mouseUp(mouseAt(knob, 10, 10, TQ::Test::left()));
    EXPECT_EQ(tip.getValueLabel(), nullptr);
}

// With placedByParent the control's parent lays the value label out in its
// own resized, and the label leaves it where the parent put it.
TEST(ToolTips, APlacedByParentLabelIsLaidOutByTheParent)
{
    TQ::Test::GUI::TestRoot root;
    TQ::Test::LoggingParam param{root.recorder.calls, "Tone"};
    struct Panel : juce::Component
    {
        GUI::ToolTips::Label* tip = nullptr;
        int layouts = 0;
        void resized() override
        {
            ++layouts;
            // Both checks are needed: the panel is laid out before the tip exists, and later while
            // no label is shown.
            if (tip != nullptr && tip->getValueLabel() != nullptr)
                tip->getPopup().setBounds(20, 30, 70, 25);
        }
    } panel;
    juce::Component knob;
    root.addAndMakeVisible(panel);
    panel.setBounds(300, 200, 200, 200);
    panel.addAndMakeVisible(knob);
    knob.setBounds(50, 50, 96, 96);
    GUI::ToolTips::Label tip{knob, Parameters::Connector(param)};
    tip.placedByParent = true;
    panel.tip = &tip;
    // Taken after the set-up, whose own setBounds has already laid the panel out.
    const int before = panel.layouts;

    tip.mouseDown(mouseAt(knob, 10, 10, TQ::Test::left()));
    ASSERT_NE(tip.getValueLabel(), nullptr);
    // Showing the label causes exactly one layout of the parent. The label must exist by then, or
    // the panel would skip it and the bounds checked next would not be set.
    EXPECT_EQ(panel.layouts, before + 1);
    EXPECT_EQ(tip.getPopup().getBounds(), juce::Rectangle<int>(20, 30, 70, 25));
    tip.mouseUp(mouseAt(knob, 10, 10, TQ::Test::left()));
    EXPECT_EQ(tip.getValueLabel(), nullptr);
}

TEST_F(Tips, ADoubleClickOpensEntryThatOutlivesTheRelease)
{
    param.value = 0.25f;
    tip.mouseDown(mouseAt(knob, 10, 10, TQ::Test::left()));
    // Comes before the release, as the button is still down on the second click. The release would
    // normally remove the label, but the open editor has to keep it.
    tip.mouseDoubleClick(mouseAt(knob, 10, 10, TQ::Test::left(), {-1, -1}, 2));
    auto* label = tip.getValueLabel();
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->value.isEditing());
    EXPECT_EQ(label->value.getEditor()->getText(), "0.25");
    tip.mouseUp(mouseAt(knob, 10, 10, TQ::Test::left()));
    EXPECT_NE(tip.getValueLabel(), nullptr);

    label->value.getEditor()->setText("0.75");
    label->value.getEditor()->onReturnKey();
    // Return commits the text, and the label, no longer held by the mouse, goes once the edit has
    // closed on the message loop.
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return tip.getValueLabel() == nullptr; }, 1000));
    EXPECT_FLOAT_EQ(param.value, 0.75f);
    EXPECT_EQ(root.recorder.steps, (std::vector<std::string>{"Drive"}));
}

// A control whose inner part takes the mouse (a knob over its slider): a
// press on the part shows the control's label, through the window.
TEST(ToolTips, APressOnAPartOfTheControlShowsItsLabel)
{
    if (!TQ::Test::GUI::InputDriver::hasDisplay())
        GTEST_SKIP() << "needs a display";
    TQ::Test::GUI::TestRoot root;
    TQ::Test::LoggingParam param{root.recorder.calls, "Drive"};
    juce::Component knob, part;
    // The knob refuses clicks for itself but lets its children have them, so the press lands on
    // the part and the tip must hear of it from there.
    knob.setInterceptsMouseClicks(false, true);
    knob.addAndMakeVisible(part);
    root.addAndMakeVisible(knob);
    knob.setBounds(100, 100, 80, 80);
    part.setBounds(10, 10, 60, 60);
    GUI::ToolTips::Label tip{knob, Parameters::Connector(param)};
    TQ::Test::GUI::InputDriver driver(root);
    // In root coordinates: 140 is 40 inside the knob and 30 inside the part, which is 60 wide.
    driver.mouseDown({140, 140});
    EXPECT_NE(tip.getValueLabel(), nullptr);
    driver.mouseUp({140, 140});
    EXPECT_EQ(tip.getValueLabel(), nullptr);
}

// Run under AddressSanitizer: the control goes while the edit is open.
TEST(ToolTips, AnEditEndingAfterTheControlWentTouchesNothing)
{
    TQ::Test::GUI::TestRoot root;
    TQ::Test::LoggingParam param{root.recorder.calls, "Pan"};
    auto knob = std::make_unique<juce::Component>();
    root.addAndMakeVisible(*knob);
    knob->setBounds(10, 100, 50, 50);
    auto tip = std::make_unique<GUI::ToolTips::Label>(*knob, Parameters::Connector(param));
    tip->showTextEditor();
    ASSERT_NE(tip->getValueLabel(), nullptr);
    // Return leaves the closing of the edit pending. The tip and then the knob are destroyed
    // before the loop runs, so the pending work has to find them gone. The tip goes first because
    // it was built on the knob.
    tip->getValueLabel()->value.getEditor()->onReturnKey();
    tip.reset();
    knob.reset();
    TQ::Test::pumpFor(50);
    EXPECT_EQ(root.recorder.openTransactions, 0);
}

// The label shows the watched text at once and follows its changes within a
// tick of the shared timer.
TEST(DynamicLabel, FollowsTheWatchedText)
{
    juce::String watched = "Kit 1";
    GUI::DynamicLabel label(watched);
    EXPECT_EQ(label.getText(), "Kit 1");
    watched = "Kit 2";
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return label.getText() == "Kit 2"; }, 1000));
    // Becoming empty is a change like any other, and the label may not keep the old text.
    watched = {};
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return label.getText().isEmpty(); }, 1000));
}
