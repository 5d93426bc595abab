// A pattern dragged out of the list as a MIDI file, through the X server: a
// Shift-press on a pad starts the system drag, the real pointer (XTest)
// carries it to a drop target window of the test's own, which takes it as a
// file manager would. What it receives is the exported pattern. Runs alone:
// it moves the display's one pointer.

#include "ProgramEvents.h"
#include "XdndTarget.h"

#include "editor/pattern/PatternFixture.h"

#include "editor/pattern/PatternList.h"

#include "gui/base/keyboard/KeySource.h"

#include <juce_gui_basics/juce_gui_basics.h>

using namespace PatternTest;
using namespace TQ::GUI::Plugins::Tambrix;

namespace
{
class ExportDrag : public Fixture
{
protected:
    void SetUp() override
    {
        if (!TQ::Test::GUI::InputDriver::hasDisplay())
            GTEST_SKIP() << "needs a display";
        if (!input.hasXTest())
            GTEST_SKIP() << "the X server has no XTest";
        // Held keys from the test, not from polling the server: that poll
        // also reads the server's buttons into the toolkit's state, which
        // has no button down until the test presses the server's one.
        TQ::GUI::Keyboard::setKeySource(&keys);
        root.setSize(600, 540);
        list = std::make_unique<PatternList>(patterns(), state.uiState);
        root.addAndMakeVisible(*list);
        list->setBounds(20, 20, 170, 500);
        driver = std::make_unique<TQ::Test::GUI::InputDriver>(root);
        root.setTopLeftPosition(40, 40);
        tick();
    }
    void TearDown() override
    {
        // Nothing stays held on the server for the next test, however this
        // one ended.
        if (input.hasXTest())
            input.button(false);
        driver.reset();
        list.reset();
        TQ::GUI::Keyboard::setKeySource(nullptr);
    }

    PatternPad& pad(int i)
    {
        auto* l = dynamic_cast<TQ::GUI::ItemList::List*>(list->getChildComponent(0));
        return *dynamic_cast<PatternPad*>(l->getItems().getItems()[std::size_t(i)]->host.getComp());
    }
    // Moves the real pointer there and has the program handle the move before
    // going on. Waiting for the pointer's position would not do: that asks
    // the server, which is there at once, and the asking itself reads the
    // move into Xlib's queue, where the event loop does not see it; on a busy
    // machine the test then ran ahead of the drag.
    void moveTo(juce::Point<int> screen, TQ::Test::Xdnd::Target& target)
    {
        input.moveTo(screen.x, screen.y);
        TQ::Test::Xdnd::handleProgramEvents();
        target.pump();
        // The target's answer, handled before the next move.
        TQ::Test::Xdnd::handleProgramEvents();
    }

    TQ::GUI::Keyboard::ManualKeySource keys;
    TQ::Test::Xdnd::FakeInput input;
    std::unique_ptr<PatternList> list;
    std::unique_ptr<TQ::Test::GUI::InputDriver> driver;
};
} // namespace

TEST_F(ExportDrag, ShiftDragGivesTheDropTargetThePatternsMidiFile)
{
    patterns().patterns[0]->name = "Groove/One";
    for (auto& beat : container().lanes[0]->pulses)
        beat->steps[0].enabled = true;
    const int notes = container().lanes[0]->pulses.count();

    TQ::Test::Xdnd::Target target(1100, 200, 300, 300);
    ASSERT_TRUE(target.isOpen());
    auto& source = pad(0);
    // A point of the pad itself: its labels and frame take no clicks.
    const auto start = source.getScreenBounds().getCentre().translated(0, source.getHeight() / 4);
    ASSERT_EQ(root.getComponentAt(root.getLocalPoint(nullptr, start)), &source);

    // The Shift-press and the first move reach the pad through the window's
    // peer, as the platform hands them on; the drag they start is the real
    // one: the program grabs the pointer, owns the drag's selection and
    // follows the server's pointer from then on.
    ASSERT_FALSE(target.hasDragSource());
    const auto local = root.getLocalPoint(nullptr, start).toFloat();
    const auto shiftLeft = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);
    moveTo(start, target);
    // Shift and the button held as the platform's events would have set them
    // (the window's peer takes the events but not that state).
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withFlags(shiftLeft.getRawFlags());
    driver->mouseDown(local, shiftLeft);
    const auto file = getExportFolder().getChildFile("Groove-One.mid");
    ASSERT_TRUE(file.existsAsFile()) << "no export on the Shift-press";
    driver->mouseDrag(local.translated(8.0f, 0.0f), shiftLeft);
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutFlags(juce::ModifierKeys::shiftModifier);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return target.hasDragSource(); }, 2000)) << "no system drag started";
    // The button the grab follows, held on the server.
    input.button(true);
    TQ::Test::Xdnd::handleProgramEvents();
    const juce::Point<int> end(1250, 350);
    for (int step = 1; step <= 10; ++step)
        moveTo(start + (end - start) * step / 10, target);
    // The source sends a position only on a move, and none before it has
    // the answer to its last one (which may still be on its way from a
    // window it left): small moves until the target has answered twice, so
    // the source has had an answer that takes the drop.
    for (int nudge = 0; nudge < 40 && target.positions < 2; ++nudge)
        moveTo(end.translated(nudge % 2, 0), target);
    ASSERT_GE(target.positions, 2) << "the drag never reached the target; entered " << target.entered;
    input.button(false);
    ASSERT_TRUE(TQ::Test::pumpUntil(
        [&]
        {
            TQ::Test::Xdnd::handleProgramEvents();
            target.pump();
            return target.received;
        },
        3000))
        << "entered " << target.entered << ", dropped " << target.dropped;

    // One file, the one the pad wrote, as a URI.
    juce::StringArray uris;
    uris.addLines(juce::String(target.uriList));
    uris.removeEmptyStrings();
    ASSERT_EQ(uris.size(), 1) << target.uriList;
    const juce::File dropped(juce::URL::removeEscapeChars(uris[0].fromFirstOccurrenceOf("file://", false, false)));
    EXPECT_EQ(dropped, file);

    ASSERT_TRUE(dropped.existsAsFile()) << "the file is gone: " << dropped.getFullPathName();
    juce::FileInputStream in(dropped);
    juce::MidiFile midi;
    ASSERT_TRUE(midi.readFrom(in));
    int noteOns = 0;
    for (int t = 0; t < midi.getNumTracks(); ++t)
        for (const auto* e : *midi.getTrack(t))
            noteOns += e->message.isNoteOn() ? 1 : 0;
    EXPECT_EQ(noteOns, notes);
}
