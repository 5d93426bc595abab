// The bar and pattern lists over a real history: their items, one named
// step per pad action, the time-signature ranges, kept scroll positions, the
// pattern menu, renaming, the export file and the 27-pattern limit.

#include "PatternFixture.h"

#include "editor/pattern/BarList.h"
#include "editor/pattern/IndexedParams.h"
#include "editor/pattern/PatternList.h"
#include "editor/toolbar/widgets/Outlines.h"

#include <sys/stat.h>

using namespace PatternTest;
using namespace TQ::GUI::Plugins::Tambrix;

namespace
{
// Gives the content of row i as a T, or null when i is out of range or the row holds another type,
// so asking for a pattern pad at the add pad's index gives null. The view's first child must be
// the ItemList::List.
template <class T> T* item(juce::Component& list, int i)
{
    auto* l = dynamic_cast<TQ::GUI::ItemList::List*>(list.getChildComponent(0));
    const auto& items = l->getItems().getItems();
    if (i < 0 || i >= int(items.size()))
        return nullptr;
    return dynamic_cast<T*>(items[std::size_t(i)]->host.getComp());
}

// Counts rows, the add pad included, so the result is one more than the bars or patterns and count
// - 1 is the add pad's index.
int count(juce::Component& list)
{
    return int(dynamic_cast<TQ::GUI::ItemList::List*>(list.getChildComponent(0))->getItems().getItems().size());
}

// The toggle inside the button receives the press and is also where it happens, so the button acts
// as under a real click at its centre.
void click(ImageButton& button)
{
    press(button.getToggle().toggle, button.getToggle().toggle);
}

class ListsTest : public Fixture
{
protected:
    // Builds the list anew for pattern 0, the one container() gives by default. The reference
    // holds until the next call or TearDown.
    BarList& bars()
    {
        barList = std::make_unique<BarList>(PatternRef(patterns(), 0), container(), state.uiState);
        root.addAndMakeVisible(*barList);
        barList->setBounds(0, 0, 170, 600);
        return *barList;
    }
    PatternList& patternList()
    {
        list = std::make_unique<PatternList>(patterns(), state.uiState);
        root.addAndMakeVisible(*list);
        list->setBounds(0, 0, 170, 600);
        return *list;
    }
    // The lists are children of root and were made over state, both owned by the base fixture, so
    // they are removed while those still stand.
    void TearDown() override
    {
        list.reset();
        barList.reset();
    }

    std::unique_ptr<BarList> barList;
    std::unique_ptr<PatternList> list;
};
} // namespace

TEST_F(ListsTest, BarPadsActAsOneNamedStepEach)
{
    auto& l = bars();
    ASSERT_EQ(count(l), 2); // one bar and the add pad
    ASSERT_NE(item<AddBarPad>(l, 1), nullptr);

    // Deleting the only bar does nothing and records nothing.
    const int start = steps();
    click(item<MeasurePad>(l, 0)->deleteBarButton);
    settle();
    EXPECT_EQ(steps(), start);

    // click is a function rather than a stored pad because each step can rebuild the rows; the pad
    // is looked up at the moment of the click.
    struct Case
    {
        std::function<void()> click;
        const char* step;
        int bars;
    };
    // The cases build on each other and must keep this order: 1 bar becomes 2, 3, 4, then 3 again.
    // Index 3 in the last case is a bar only because the three before it made four; the add pad is
    // then at index 4.
    const Case cases[] = {
        {[&] { press(item<AddBarPad>(l, count(l) - 1)->addBar.toggle, item<AddBarPad>(l, count(l) - 1)->addBar.toggle); },
         "Add Bar", 2},
        {[&] { click(item<MeasurePad>(l, 0)->addBar); }, "Insert Bar", 3},
        {[&] { click(item<MeasurePad>(l, 1)->duplicateBar); }, "Duplicate Bar", 4},
        {[&] { click(item<MeasurePad>(l, 3)->deleteBarButton); }, "Delete Bar", 3},
    };
    for (const auto& c : cases)
    {
        const int before = steps();
        c.click();
        // Posted actions run first, then a timer tick lets the polls catch up, before the history
        // and the rows are compared.
        settle();
        tick();
        EXPECT_EQ(steps(), before + 1) << c.step;
        EXPECT_EQ(lastStep(), c.step);
        EXPECT_EQ(int(container().time.bars.size()), c.bars) << c.step;
        EXPECT_EQ(count(l), c.bars + 1) << c.step;
    }
}

TEST_F(ListsTest, TimeSignaturesStayInTheirRangesAndAStalePadWritesNothing)
{
    BarNumParam beats(container(), 0);
    BarDenumParam noteValue(container(), 0);
    // 40 is held at the upper limit of 32, and the normalised 0 below gives the lower limit of 1.
    beats.setInt(40);
    EXPECT_EQ(container().time.bars[0].num, 32);
    beats.setValueNotifyingHost(0.0f);
    EXPECT_EQ(container().time.bars[0].num, 1);
    std::vector<int> values;
    // The four note values are a third apart and run downwards: 0 is 16, 0.34 (just past a third)
    // is 8, 0.67 is 4 and 1 is 2.
    for (float v : {0.0f, 0.34f, 0.67f, 1.0f})
    {
        noteValue.setValueNotifyingHost(v);
        values.push_back(container().time.bars[0].denum);
    }
    EXPECT_EQ(values, (std::vector<int>{16, 8, 4, 2}));
    // Raising the beats adds a beat to the bar in every lane.
    beats.setInt(4);
    // Two thirds selects 4, so the bar is 4/4 when its pulses are counted; going to 5/4 must then
    // add exactly one.
    noteValue.setValueNotifyingHost(2.0f / 3.0f);
    const auto before = container().lanes[0]->pulses.count();
    beats.setInt(5);
    EXPECT_EQ(container().lanes[0]->pulses.count(), before + 1);

    // A pad's parameters of a bar that has gone read defaults, write nothing.
    BarNumParam stale(container(), 3);
    EXPECT_EQ(stale.getIntValue(), 4);
    stale.setInt(9);
    EXPECT_EQ(container().time.bars.size(), 1u);
    LaneFlagParam lane(container(), 99, LaneFlagParam::solo);
    lane.setValueNotifyingHost(1.0f);
    EXPECT_EQ(lane.getValue(), 0.0f);
}

TEST_F(ListsTest, ListsOpenWhereTheyWereLeft)
{
    // Nine bars make the content taller than the 600 pixel list; with less to scroll the viewport
    // would hold the offsets below at a smaller y.
    for (int i = 0; i < 8; ++i)
        container().insertBar(0);
    // Set before the list is built, as the list takes its starting position from here. Scrolling
    // it later writes the new position back to the same field.
    state.uiState.barListViewPosition = {0, 120};
    auto& l = bars();
    auto& port = dynamic_cast<TQ::GUI::ItemList::List*>(l.getChildComponent(0))->getViewport();
    EXPECT_EQ(port.getViewPosition().y, 120);
    port.setViewPosition(0, 200);
    EXPECT_EQ(state.uiState.barListViewPosition.y, 200);

    for (int i = 0; i < 7; ++i)
        patterns().insertPattern(0);
    state.uiState.patternListViewPosition = {0, 150};
    auto& p = patternList();
    auto& patternPort = dynamic_cast<TQ::GUI::ItemList::List*>(p.getChildComponent(0))->getViewport();
    EXPECT_EQ(patternPort.getViewPosition().y, 150);
    // Rebuilt for a new pattern, it stays there.
    patterns().insertPattern(0);
    EXPECT_EQ(patternPort.getViewPosition().y, 150);
}

TEST_F(ListsTest, PatternPadsActAsOneNamedStepEachUpToTheLimit)
{
    auto& l = patternList();
    ASSERT_EQ(count(l), patterns().size() + 1);
    struct Case
    {
        std::function<void()> click;
        const char* step;
        int patterns;
    };
    // As with the bars, each case starts from the result of the one before: 1 pattern becomes 2,
    // 3, 4, then 3.
    const Case cases[] = {
        {[&] { press(item<AddPatternPad>(l, count(l) - 1)->addPattern.toggle, item<AddPatternPad>(l, count(l) - 1)->addPattern.toggle); },
         "Add Pattern", 2},
        {[&] { click(item<PatternPad>(l, 0)->addPattern); }, "Insert Pattern", 3},
        {[&] { click(item<PatternPad>(l, 1)->duplicatePattern); }, "Duplicate Pattern", 4},
        {[&] { click(item<PatternPad>(l, 3)->deletePattern); }, "Delete Pattern", 3},
    };
    for (const auto& c : cases)
    {
        const int before = steps();
        c.click();
        settle();
        EXPECT_EQ(steps(), before + 1) << c.step;
        EXPECT_EQ(lastStep(), c.step);
        EXPECT_EQ(patterns().size(), c.patterns) << c.step;
        // Rebuilt at once: one pad per pattern and the add pad.
        EXPECT_EQ(count(l), c.patterns + 1) << c.step;
    }

    while (patterns().size() < Patterns::maxPatterns)
        patterns().insertPattern(0);
    // Only the three adding cases are repeated, since deleting would drop below the limit. At the
    // limit a click still records its step, but the number of patterns stays the same.
    for (const auto& c : {cases[0], cases[1], cases[2]})
    {
        const int before = steps();
        c.click();
        settle();
        EXPECT_EQ(steps(), before + 1) << c.step;
        EXPECT_EQ(patterns().size(), Patterns::maxPatterns) << c.step;
    }
    EXPECT_NE(item<AddPatternPad>(l, count(l) - 1), nullptr);
}

TEST_F(ListsTest, APadClickRequestsItsPatternAndTheBrushesCopyAndPaste)
{
    patterns().insertPattern(1);
    auto& l = patternList();
    auto& second = *item<PatternPad>(l, 1);
    press(second, second);
    // The press only asks for pattern 1. The test then plays the part of playback by clearing the
    // request to -1 and setting current itself; the frame appears after the next tick.
    EXPECT_EQ(live().requested.load(), 1);
    live().requested = -1;
    live().current = 1;
    tick();
    EXPECT_NE(dynamic_cast<SelectedRect*>(second.overlayHolder.getComp()), nullptr);
    // Queued while playing: the armed frame until it plays.
    live().queued = 0;
    tick();
    EXPECT_NE(dynamic_cast<ArmedRect*>(item<PatternPad>(l, 0)->overlayHolder.getComp()), nullptr);

    // Copy pattern 1 (no step, no request), paste it over pattern 0.
    container(1).lanes[0]->pulses[0]->steps[0].enabled = true;
    const int start = steps();
    useBrush(TQ::Sequencer::UIState::copy);
    press(second, second);
    settle();
    EXPECT_EQ(steps(), start);
    // Still -1 from the reset above: with the copy brush a press copies and does not request the
    // pattern.
    EXPECT_EQ(live().requested.load(), -1);
    useBrush(TQ::Sequencer::UIState::paste);
    press(*item<PatternPad>(l, 0), *item<PatternPad>(l, 0));
    settle();
    EXPECT_EQ(lastStep(), "Paste Pattern");
    EXPECT_TRUE(container(0).lanes[0]->pulses[0]->steps[0].enabled);
}

TEST_F(ListsTest, ThePatternMenuOpensOnTheRightButtonAndRenamesInPlace)
{
    MenuCatcher menus;
    auto& l = patternList();
    // Looks the pad up on every use, because a rebuild of the list replaces it and a kept
    // reference would dangle.
    const auto pad = [&]() -> PatternPad& { return *item<PatternPad>(l, 0); };
    press(pad(), pad(), TQ::Test::right());
    EXPECT_EQ(menus.texts(),
              (std::vector<std::string>{"Export MIDI", "-", "Rename", "Copy", "Paste", "Insert", "Delete", "Duplicate"}));
    menus.close();
    // Not on a button (the button takes the press; the pad does not hear it).
    auto& add = pad().addPattern.getToggle().toggle;
    press(add, add, TQ::Test::right());
    settle();
    // The catcher keeps the menus it has closed, so a size of 1 means that the press on the button
    // opened no second one.
    EXPECT_EQ(menus.menus.size(), 1u);

    const int start = steps();
    const auto name = patterns().patterns[0]->name;
    // Escape has to come first: it expects the original name, which the pass with return then
    // replaces by "Verse".
    for (const auto& [key, kept] : {std::pair{juce::KeyPress::escapeKey, false}, std::pair{juce::KeyPress::returnKey, true}})
    {
        press(pad(), pad(), TQ::Test::right());
        ASSERT_TRUE(menus.choose("Rename"));
        auto* editor = pad().nameBox.getEditor();
        ASSERT_NE(editor, nullptr);
        editor->setText("Verse", juce::sendNotification);
        editor->keyPressed(juce::KeyPress(key));
        settle();
        EXPECT_FALSE(pad().nameBox.isEditing());
        EXPECT_EQ(patterns().patterns[0]->name, kept ? juce::String("Verse") : name);
    }
    EXPECT_EQ(steps(), start);

    // The list rebuilt while renaming (its pattern loaded anew) drops the
    // edit and writes into no pattern.
    press(pad(), pad(), TQ::Test::right());
    ASSERT_TRUE(menus.choose("Rename"));
    pad().nameBox.getEditor()->setText("Gone", juce::sendNotification);
    auto copy = patterns().patterns[0]->clone();
    // The old pattern is destroyed here with the name box still open on it, and the list hears of
    // it only at the trigger. The clone carries the name "Verse", so "Gone" would show up if the
    // edit were still written.
    patterns().patterns[0].reset(dynamic_cast<TQ::Sequencer::Modifiers::LoopFitter*>(copy.release()));
    patterns().broadcaster.trigger();
    settle();
    EXPECT_FALSE(pad().nameBox.isEditing());
    EXPECT_EQ(patterns().patterns[0]->name, "Verse");
}

TEST_F(ListsTest, ShiftClickWritesTheMidiFileThatADragOffers)
{
    juce::StringArray dragged;
    auto& performer = TQ::GUI::ExternalFileDragger::getPerformer();
    const auto systemDrag = performer;
    performer = [&](const juce::StringArray& files, juce::Component*)
    {
        dragged = files;
        return true;
    };
    // Both slashes become dashes in the file name, while the track name inside the file keeps
    // them.
    patterns().patterns[0]->name = "Verse/Chorus\\A";
    for (auto& beat : container().lanes[0]->pulses)
        beat->steps[0].enabled = true;
    // One enabled step per pulse of lane 0, so the file should hold as many note-ons as the lane
    // has pulses.
    const int notes = container().lanes[0]->pulses.count();

    auto& l = patternList();
    auto& pad = *item<PatternPad>(l, 0);
    const auto shift = TQ::Test::left().withFlags(juce::ModifierKeys::shiftModifier);
    // The press alone writes the file; the drag further down only offers its path.
    pad.mouseDown(TQ::Test::mouseAt(pad, 10, 10, shift));
    const auto file = getExportFolder().getChildFile("Verse-Chorus-A.mid");
    ASSERT_TRUE(file.existsAsFile());
    // Our own folder in the temporary one, for the owner alone.
    struct stat info{};
    ASSERT_EQ(::stat(getExportFolder().getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    pad.mouseDrag(TQ::Test::mouseAt(pad, 30, 30, shift, {10, 10}));
    EXPECT_EQ(dragged, juce::StringArray(file.getFullPathName()));

    juce::FileInputStream in(file);
    juce::MidiFile midi;
    ASSERT_TRUE(midi.readFrom(in));
    int noteOns = 0;
    juce::String trackName;
    // Every track is searched, so the test does not depend on which one holds the notes or the
    // name. isNoteOn() leaves out note-ons of velocity 0, which are note-offs.
    for (int t = 0; t < midi.getNumTracks(); ++t)
        for (const auto* e : *midi.getTrack(t))
        {
            noteOns += e->message.isNoteOn() ? 1 : 0;
            if (e->message.isTrackNameEvent())
                trackName = e->message.getTextFromTextMetaEvent();
        }
    EXPECT_EQ(noteOns, notes);
    EXPECT_EQ(trackName, "Verse/Chorus\\A");

    // The next press takes the file away; a plain click leaves nothing to drag.
    dragged.clear();
    // dragged was emptied first, so it stays empty only if the plain drag never calls the
    // performer.
    pad.mouseDown(TQ::Test::mouseAt(pad, 10, 10, TQ::Test::left()));
    EXPECT_FALSE(file.exists());
    pad.mouseDrag(TQ::Test::mouseAt(pad, 30, 30, TQ::Test::left(), {10, 10}));
    EXPECT_TRUE(dragged.isEmpty());
    performer = systemDrag;
}
