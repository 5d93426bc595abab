// The toolbar's transport through its real components: play, pause and stop
// in the transport control, the tempo's drag and typed entry, the swing drag,
// and the swing-reference menu from a right click (walked item by item, with
// what its choices tell the host). Desktop form.

#include "editor/toolbar/transport/TransportArea.h"

#include "gui/ControlsSupport.h"
#include "gui/popups/DropDownMenu.h"
#include "instrument/state/State.h"
#include "plugin/undo/UndoManager.h"
#include "support/HostPlayHead.h"
#include "support/TestSupport.h"
#include "support/gui/MenuItems.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

namespace
{
using TQ::Test::GUI::itemsOf;
using namespace TQ;
using GUI::Plugins::Tambrix::TransportArea;

// Listens to a parameter in the host's place and counts value changes apart from gesture calls, so
// a test can require a change that comes without a gesture.
struct HostCounter : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged(int, float) override { ++changes; }
    void parameterGestureChanged(int, bool) override { ++gestures; }
    int changes = 0;
    int gestures = 0;
};

// Drives a real transport area, built on the transport of the state's live sequencer, and reads
// the results from that transport, the undo manager and the captured menus. The undo manager and
// the transport reference both depend on the state, so the state has to stay declared first.
struct Transport : ::testing::Test
{
    Audio::Plugins::Tambrix::State state;
    Undo::Manager undo{state};
    // The root takes its asset files in its constructor, so the list is completed in a lambda
    // before the root is built.
    TQ::Test::GUI::TestRoot root{[] {
        auto files = TQ::Test::GUI::defaultAssetFiles();
        files.push_back("TopToolbar.json");
        return files;
    }()};
    Sequencer::TransportControl& transport = state.sequencer.live.transport;
    std::unique_ptr<TransportArea> area;
    std::vector<juce::PopupMenu> shown;
    // The undo index after set-up; tests count steps relative to it instead of assuming zero.
    int firstStep = 0;

    void SetUp() override
    {
        // Steps go to the real undo manager, which is in place before the area joins the root.
        root.undo = &undo;
        firstStep = undo.getIndex();
        root.setBounds(0, 0, 1920, 1080);
        area = std::make_unique<TransportArea>(transport);
        root.addAndMakeVisible(*area);
        area->setBounds(10, 12, 1900, 80);
        // Menus land in a list instead of on the screen, so their items can be read and their
        // actions called directly.
        GUI::DropDownMenu::Helpers::setShower([this](juce::PopupMenu m, juce::PopupMenu::Options, auto)
                                              { shown.push_back(std::move(m)); });
    }
    void TearDown() override
    {
        // The area goes while the replacement is still installed. The replacement captures this
        // fixture and is shared by the process, so it must be removed before the fixture dies.
        area.reset();
        GUI::DropDownMenu::Helpers::setShower({});
    }

    // A press and release at the centre of the component, delivered to
    // whatever child takes the mouse there.
    void click(juce::Component& c, juce::ModifierKeys mods = TQ::Test::left())
    {
        const auto centre = c.getLocalBounds().getCentre();
        auto* target = c.getComponentAt(centre);
        ASSERT_NE(target, nullptr);
        const auto p = target->getLocalPoint(&c, centre).toFloat();
        target->mouseDown(TQ::Test::mouseAt(*target, p.x, p.y, mods));
        target->mouseUp(TQ::Test::mouseAt(*target, p.x, p.y));
    }
    // Sends a whole drag to the component itself, not to a child under the point. The way is split
    // into four equal moves: for 0, -60 they end at -15, -30, -45 and -60. The starting point goes
    // with each move and with the release.
    void drag(juce::Component& c, juce::Point<float> by)
    {
        const auto from = c.getLocalBounds().getCentre().toFloat();
        c.mouseDown(TQ::Test::mouseAt(c, from.x, from.y, TQ::Test::left()));
        for (int i = 1; i <= 4; ++i)
        {
            const auto p = from + by * (float(i) / 4.0f);
            c.mouseDrag(TQ::Test::mouseAt(c, p.x, p.y, TQ::Test::left(), from));
        }
        const auto end = from + by;
        c.mouseUp(TQ::Test::mouseAt(c, end.x, end.y, {}, from));
    }
};

TEST_F(Transport, PlayPausesAndResumesWherePausedStopRewinds)
{
    ASSERT_FALSE(transport.playing.load());
    click(area->playPause);
    EXPECT_TRUE(transport.playing.load());
    // The audio thread moves on meanwhile.
    transport.beatPosition.store(3.5);
    // Both positions are moved away from zero, so that a pause or a resume that rewound either of
    // them would show.
    transport.samplePosition.store(84000);
    click(area->playPause);
    EXPECT_FALSE(transport.playing.load()) << "the second press pauses";
    EXPECT_EQ(transport.beatPosition.load(), 3.5);
    click(area->playPause);
    EXPECT_TRUE(transport.playing.load()) << "and the third resumes where it paused";
    EXPECT_EQ(transport.samplePosition.load(), 84000);

    // Unlike the pause above, the stop button clears both positions.
    click(area->stop);
    EXPECT_FALSE(transport.playing.load());
    EXPECT_EQ(transport.beatPosition.load(), 0.0);
    EXPECT_EQ(transport.samplePosition.load(), 0);
    EXPECT_EQ(undo.getIndex(), firstStep) << "the transport records no undo step";
}

TEST_F(Transport, TheButtonFollowsAFlagSetElsewhereWithinATick)
{
    // The picture names run opposite to the state: "Transport_Pause.svg" shows while stopped and
    // "Transport_Play.svg" while playing.
    EXPECT_EQ(area->playPause.button.getShownName(), "Transport_Pause.svg");
    // The flag is set without a click, so the button can learn of it only by looking for itself
    // while messages are pumped.
    transport.playing.store(true); // a host play head, through the processor
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return area->playPause.button.getShownName() == "Transport_Play.svg"; }, 500));
}

TEST_F(Transport, TheTempoShowsWholeBeatsAndADragIsOneGestureAndOneUpdate)
{
    auto& number = area->tempo.slider.value;
    // 120.7 has to read "120" as well: the fraction is cut off, not rounded up to 121.
    for (float bpm : {120.0f, 120.7f})
    {
        transport.tempo.setFloat(bpm);
        // Refreshes the text at once, so no timer has to run before the check.
        number.updateText();
        EXPECT_EQ(number.getText(), "120") << bpm;
    }
    EXPECT_EQ(number.colour, juce::Colour(0xffd7dbf6));

    const int updatesBefore = root.updates;
    // Screen y grows downwards, so -60 is an upward drag.
    drag(area->tempo.slider.slider, {0.0f, -60.0f});
    EXPECT_GT(transport.tempo.getFloat(), 120.7f) << "an upward drag raises the tempo";
    EXPECT_GT(root.updates, updatesBefore) << "the sequencer is drawn again";
    // Not an exact count: the drag may record one step or none, but not one for each of its four
    // moves.
    EXPECT_LE(undo.getIndex(), firstStep + 1) << "at most one step for the whole drag";
    EXPECT_FALSE(transport.tempo.isGestureActive());
}

TEST_F(Transport, TypedTempoTakesThreeDigitsAndIsClampedWhenCommitted)
{
    auto& control = area->tempo.slider;
    control.mouseDoubleClick(TQ::Test::mouseAt(control.slider, 5, 5, TQ::Test::left()));
    auto* editor = control.value.getEditor();
    ASSERT_NE(editor, nullptr) << "a double click on the drag area opens the entry";
    // The entry is emptied first, since the next call inserts at the caret and would otherwise add
    // to the old tempo.
    editor->setText("");
    // Without the letters this is 1234, and the limit of three digits leaves 123.
    editor->insertTextAtCaret("1a2b34");
    EXPECT_EQ(editor->getText(), "123") << "letters and a fourth digit are refused";
    control.value.commitEditor();
    EXPECT_FLOAT_EQ(transport.tempo.getFloat(), 123.0f);

    control.mouseDoubleClick(TQ::Test::mouseAt(control.slider, 5, 5, TQ::Test::left()));
    ASSERT_NE(control.value.getEditor(), nullptr);
    // A value below the range is corrected on commit, not refused.
    control.value.getEditor()->setText("0");
    control.value.commitEditor();
    EXPECT_FLOAT_EQ(transport.tempo.getFloat(), 1.0f) << "0 BPM is taken as 1";
}

TEST_F(Transport, ASwingDragMovesTheSwingAndLeavesNothingOpen)
{
    const auto before = transport.getSwingNormalised();
    drag(area->swingSlider, {50.0f, 0.0f});
    EXPECT_GT(transport.getSwingNormalised(), before);
    EXPECT_EQ(undo.getIndex(), firstStep + 1) << "one step for the whole drag";
    EXPECT_EQ(root.recorder.openTransactions, 0);
}

TEST_F(Transport, ARightClickOnTheToolbarOpensTheSwingReferenceMenu)
{
    // The press goes to the area itself, near its corner, and the menu opens on the press without
    // a release.
    area->mouseDown(TQ::Test::mouseAt(*area, 5, 5, TQ::Test::right()));
    // Fatal, because the first captured menu is read next.
    ASSERT_EQ(shown.size(), 1u);
    const auto items = itemsOf(shown[0]);
    std::vector<std::string> texts;
    for (const auto& i : items)
        texts.push_back(i.isSeparator ? "-" : i.text.toStdString());
    EXPECT_EQ(texts, (std::vector<std::string>{"Swing Ref:", "-", "1/8", "1/4", "1/2"}));
    // Item 0 is the heading and item 1 the separator, so the choices start at item 2. Item 4,
    // "1/2", is therefore reference index 2, as checked below.
    EXPECT_FALSE(items[0].isEnabled);
    EXPECT_FALSE(items[2].isTicked);
    EXPECT_TRUE(items[3].isTicked) << "1/4 by default";
    EXPECT_TRUE(items[4].isEnabled);

    HostCounter host;
    transport.swingRef->addListener(&host);
    // Choosing what is already ticked must not notify the host; this runs first so that the count
    // of one below belongs to the other choice alone.
    items[3].action();
    EXPECT_EQ(host.changes, 0) << "the ticked choice changes nothing";
    items[4].action();
    EXPECT_EQ(transport.getSwingRefIndex(), 2);
    EXPECT_EQ(host.changes, 1) << "another choice tells the host once";
    EXPECT_EQ(host.gestures, 0);
    // The listener is a local and the parameter outlives it, so it must be removed before the test
    // returns.
    transport.swingRef->removeListener(&host);
    EXPECT_EQ(undo.getIndex(), firstStep) << "no undo step";
}

TEST_F(Transport, TheCaptionAndTheSwingDragOpenTheMenuTheTempoDoesNot)
{
    if (!TQ::Test::GUI::InputDriver::hasDisplay())
        GTEST_SKIP() << "needs a display";
    TQ::Test::GUI::InputDriver driver(root);
    const auto rightClick = [&](juce::Component& c)
    {
        const auto p = root.getLocalPoint(&c, c.getLocalBounds().getCentre()).toFloat();
        driver.mouseDown(p, juce::ModifierKeys::rightButtonModifier);
        driver.mouseUp(p);
        // The replacement that captures the menus never reports one as closed, so the flag is
        // cleared by hand before the next click.
        area->menuHolder.isShowing = false;
    };
    rightClick(area->swingCaption);
    EXPECT_EQ(shown.size(), 1u) << "through the caption";
    rightClick(area->swingSlider);
    EXPECT_EQ(shown.size(), 2u) << "through the swing drag area";
    // The count stays at two, the menus of the earlier clicks.
    rightClick(area->tempo);
    EXPECT_EQ(shown.size(), 2u) << "not through the tempo";
}

TEST_F(Transport, ChildrenSitWhereTheLayoutPutsThem)
{
    // "Transport_Play" at 940, 18 of the toolbar's 1900 x 80 design.
    EXPECT_EQ(area->playPause.getBounds(), juce::Rectangle<int>(940, 18, 35, 42));
    EXPECT_EQ(area->stop.getBounds(), juce::Rectangle<int>(830, 19, 40, 40));
    EXPECT_EQ(area->tempo.getBounds(), juce::Rectangle<int>(1020, 19, 50, 40));
    EXPECT_EQ(area->tempo.slider.slider.getBounds(), area->tempo.getLocalBounds());
    EXPECT_EQ(area->swingSlider.getBounds(), juce::Rectangle<int>(655, 37, 125, 30));
}
} // namespace

namespace
{
// Adds one when a gesture starts and takes one away when it ends, so zero means that every start
// heard was matched by an end.
struct GestureEnds : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged(int, float) override {}
    void parameterGestureChanged(int, bool starting) override { open += starting ? 1 : -1; }
    int open = 0;
};

TEST_F(Transport, GoneInTheMiddleOfASwingDragLeavesNoGestureOrTransactionOpen)
{
    // Switches from the real undo manager to the recorder, whose count of open transactions is
    // checked at the end.
    root.undo = &root.recorder;
    GestureEnds host;
    transport.swing->addListener(&host);
    auto& slider = area->swingSlider;
    const auto from = slider.getLocalBounds().getCentre().toFloat();
    slider.mouseDown(TQ::Test::mouseAt(slider, from.x, from.y, TQ::Test::left()));
    slider.mouseDrag(TQ::Test::mouseAt(slider, from.x + 30, from.y, TQ::Test::left(), from));
    // The area is destroyed with the button still held: no release was sent, so the destruction
    // itself must end the gesture and the transaction.
    area.reset();
    // Removed only after the area is gone, so the listener can still hear a gesture end sent
    // during destruction.
    transport.swing->removeListener(&host);
    EXPECT_EQ(host.open, 0) << "the host hears the gesture end";
    EXPECT_EQ(root.recorder.openTransactions, 0);
}
} // namespace

namespace
{
TEST_F(Transport, WhileAHostDrivesTheTransportAClickOnPlayIsUndoneByTheNextBlock)
{
    TQ::Test::HostPlayHead host; // stopped
    TQ::Audio::TransportState block;
    // A first sync with the stopped host, so that the click falls between two blocks driven by it.
    transport.syncWithPlayHead(&host, block, 480);
    click(area->playPause);
    EXPECT_TRUE(transport.playing.load());
    // The click did set the flag, but this sync overwrites it with the host's stopped state.
    transport.syncWithPlayHead(&host, block, 480);
    EXPECT_FALSE(transport.playing.load()) << "the flag follows the host";
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return area->playPause.button.getShownName() != "Transport_Play.svg"; }, 500));

    // The other direction: the host starts, and the flag and then the picture follow without any
    // click.
    host.playing = true;
    host.samplePosition = 96000;
    transport.syncWithPlayHead(&host, block, 480);
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return area->playPause.button.getShownName() == "Transport_Play.svg"; }, 500))
        << "and the button follows the flag";
}

TEST_F(Transport, ALongTouchOnAnEmptyPartOfTheToolbarOpensTheMenu)
{
    if (!TQ::Test::GUI::InputDriver::hasDisplay())
        GTEST_SKIP() << "needs a display";
    TQ::Test::GUI::InputDriver driver(root);
    const juce::Point<float> empty{100.0f, 40.0f}; // left of every control
    // The area starts at 10, 12, so the point is 90, 28 inside it. The assertion makes sure no
    // control covers the spot, since a child could take the touch instead.
    ASSERT_EQ(root.getComponentAt(empty.toInt()), area.get());
    driver.touchDown(empty);
    // The finger stays down while messages are pumped, which lets the long-press time run out.
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return !shown.empty(); }, 2000)) << "held past the long-press time";
    driver.touchUp(empty);
    // The release must not open a second menu.
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_FALSE(transport.playing.load());
}
} // namespace

namespace
{
TEST_F(Transport, TheSwingValuePopsUpAtItsOwnPlaceWhileTheDragIsHeld)
{
    if (!TQ::Test::GUI::InputDriver::hasDisplay())
        GTEST_SKIP() << "needs a display";
    TQ::Test::GUI::InputDriver driver(root);
    const auto p = root.getLocalPoint(&area->swingSlider, area->swingSlider.getLocalBounds().getCentre()).toFloat();
    driver.mouseDown(p);
    auto& popup = area->swingValue.getPopup();
    // Waits until the popup is a child of the root and has its content. The bounds compared next
    // are relative to the root, so they mean nothing before that.
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return popup.getParentComponent() == &root && popup.getComp() != nullptr; },
                                    1000));
    // "SwingValue" is 680, 80, 100, 60 of the whole 1920 x 1080 editor.
    EXPECT_EQ(popup.getBounds(), juce::Rectangle<int>(680, 80, 100, 60));
    // Released only after the check, because the popup is tested while the drag is held.
    driver.mouseUp(p);
}
} // namespace
