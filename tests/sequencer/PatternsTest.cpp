/*
 * Checks how nested sequencer nodes render into one flat list of events and markers, and how they
 * are saved, loaded and cloned. A clip cuts a window out of its child and moves it to 0, a timed
 * clip places the result in its parent, and a pattern joins its clips and cuts them at its own
 * length. Piano roll events place clips in the same way but keep list order. Children are saved
 * under their type name, which loading uses to make the right node.
 */
#include "SequencerTestHelpers.h"

namespace
{
using namespace SeqTest;

// A beat of four one-beat steps (length 4) with events at 0, 1, 2.5 and 3.
std::unique_ptr<NoteList> notesAt(std::initializer_list<double> starts, Bars bars = Bars{Bar{}})
{
    // Starts outside the bars are stored as they are; the cut happens only when the list renders.
    // Each event is one beat long.
    auto list = std::make_unique<NoteList>();
    list->time.bars = bars;
    for (double s : starts)
        list->events.push_back(event(s, 1.0));
    return list;
}

TEST(Clips, WindowCutsAndMovesTheChild)
{
    struct Case
    {
        const char* name;
        TQ::Ranges::Span<double> window;
        bool enabled;
        std::vector<double> starts;
        std::vector<double> lengths;
        double length;
    };
    // Window {1, 2} covers beats 1 to 3. The events at 1 and 2.5 move back by 1 to 0 and 1.5, the
    // second one is shortened to 0.5 at the window's end, and the one at 3 starts exactly on that
    // end and drops out. A window of length 0 means no cut, so the child's own 4 beats remain.
    const Case cases[] = {
        {"window {1, 2}", {1, 2}, true, {0.0, 1.5}, {1.0, 0.5}, 2.0},
        {"window {0, 0}: the whole child", {0, 0}, true, {0.0, 1.0, 2.5, 3.0}, {1.0, 1.0, 1.0, 1.0}, 4.0},
        {"disabled", {1, 2}, false, {}, {}, 0.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Clip clip(notesAt({0, 1, 2.5, 3}), c.window);
        clip.enabled = c.enabled;
        RenderResult out;
        clip.render(out);
        EXPECT_EQ(starts(out), c.starts);
        EXPECT_EQ(lengths(out), c.lengths);
        EXPECT_EQ(out.length, c.length);
    }
}

TEST(Clips, TimedClipsAndAppendPlaceClipsBackToBack)
{
    Pattern pattern;
    // Each clip starts where the one before ends and takes its window's length: 0 to 3, then 3 to
    // 5. The third has a window without length and is placed at {0, 0}, not at 5.
    pattern.appendClip(Clip(notesAt({0}), {0, 3}));
    pattern.appendClip(Clip(notesAt({0}), {0, 2}));
    pattern.appendClip(Clip(notesAt({0}), {0, 0}));
    ASSERT_EQ(pattern.clips.size(), 3u);
    EXPECT_EQ(pattern.clips[0].time, (TQ::Ranges::Span<double>{0, 3}));
    EXPECT_EQ(pattern.clips[1].time, (TQ::Ranges::Span<double>{3, 2}));
    EXPECT_EQ(pattern.clips[2].time, (TQ::Ranges::Span<double>{0, 0}));

    // A timed clip cuts to its own length and leaves out's length alone.
    TimedClip timed(Clip(notesAt({0, 1, 2})), {5, 2});
    RenderResult out;
    // A value that no clip here would produce, so any write to the length shows up. The note at 2
    // falls on the end of the 2-beat slot and is cut; the others move by 5.
    out.length = 9.0;
    timed.render(out);
    EXPECT_EQ(starts(out), (std::vector<double>{5.0, 6.0}));
    EXPECT_EQ(out.length, 9.0);
}

TEST(Clips, TwoPatternsInARow)
{
    // Each inner pattern is 8 beats with notes at 0 and 7.5; the outer one
    // holds both windows back to back over 16 beats.
    auto inner = [](int note)
    {
        // The note at 9 lies beyond the two bars of 8 beats and must not leak into the other
        // pattern's half. The one at 7.5 would last until 8.5 and is shortened.
        auto list = notesAt({0, 7.5, 9}, Bars{Bar{}, Bar{}});
        for (auto& e : list->events)
            e.event.noteNum = note;
        auto pattern = std::make_unique<Pattern>();
        pattern->duration = Duration(8.0, 1);
        pattern->appendClip(Clip(std::move(list), {0, 8}));
        return pattern;
    };
    Pattern outer;
    outer.duration = Duration(16.0, 1);
    outer.appendClip(Clip(inner(40), {0, 8}));
    outer.appendClip(Clip(inner(41), {0, 8}));
    ASSERT_EQ(outer.clips[1].time, (TQ::Ranges::Span<double>{8, 8}));

    RenderResult out;
    outer.render(out);
    EXPECT_EQ(out.length, 16.0);
    EXPECT_EQ(starts(out), (std::vector<double>{0.0, 7.5, 8.0, 15.5}));
    std::vector<int> notes;
    for (const auto& e : out.events)
        notes.push_back(e.event.noteNum);
    EXPECT_EQ(notes, (std::vector<int>{40, 40, 41, 41}));
    EXPECT_EQ(out.events[1].time.length, 0.5); // cut at its pattern's end
    // Both note lists' markers, both inner patterns' and the outer one's.
    std::vector<std::pair<double, double>> markers;
    for (const auto& m : out.markers)
        markers.emplace_back(m.start, m.length);
    // The markers come in order of their starts, so the outer pattern's {0, 16} stands before the
    // second inner pair at 8.
    EXPECT_EQ(markers, (std::vector<std::pair<double, double>>{{0, 8}, {0, 8}, {0, 16}, {8, 8}, {8, 8}}));
}

TEST(Clips, PatternOfBarsCutsAtItsLength)
{
    Pattern pattern;
    // The window lets 6 beats through, but the pattern has only its default bar of 4. Notes at 4
    // and 5 are dropped, and the one at 3.5 keeps half a beat.
    pattern.appendClip(Clip(notesAt({1, 3.5, 4, 5}, Bars{Bar{}, Bar{}}), {0, 6}));
    RenderResult out;
    pattern.render(out);
    EXPECT_EQ(out.length, 4.0);
    EXPECT_EQ(starts(out), (std::vector<double>{1.0, 3.5}));
    EXPECT_EQ(out.events[1].time.length, 0.5);
    for (const auto& m : out.markers)
        EXPECT_LE(m.start + m.length, 4.0);
}

TEST(Clips, NoteListsClipToTheirBarsAndPassDisabledEvents)
{
    // Of these only the note at 1 starts within the single 4/4 bar. The disabled one at 2 is
    // passed on with its flag, so whoever reads the result has to look at enabled.
    auto list = notesAt({1, 5, -1});
    list->events.push_back(event(2, 1, false));
    RenderResult out;
    out.events.push_back(event(0.5, 1)); // replaced, not added to
    list->render(out);
    EXPECT_EQ(starts(out), (std::vector<double>{1.0, 2.0}));
    EXPECT_FALSE(out.events[1].enabled);
    ASSERT_EQ(out.markers.size(), 1u);
    EXPECT_EQ(out.markers[0].length, 4.0);
    // The marker carries the list's own play head, which ties the rendered span back to the node
    // it came from.
    EXPECT_EQ(out.markers[0].playHead, list->playHead);
}

TEST(Clips, ChildrenSaveAndLoadByTypeName)
{
    auto beat = makeBeat(4, {1, 3});
    beat->name = "Beat";
    Clip clip(std::move(beat), {0.5, 2});
    clip.name = "C";
    const auto saved = saveNamed(clip);
    EXPECT_EQ(saved["name"], "C");
    EXPECT_EQ(saved["Time"], (nlohmann::json{{"start", 0.5}, {"length", 2.0}}));
    // "Mod" holds a single key, the child's type name, with the child's own data below it.
    ASSERT_TRUE(saved["Mod"].contains("StepPulseSequencer"));
    EXPECT_EQ(saved["Mod"].size(), 1u);

    Clip loaded;
    loaded.enabled = false; // not saved: stays
    loadNamed(loaded, saved);
    auto* typed = dynamic_cast<StepPulseSequencer*>(loaded.mod.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->name, "Beat");
    EXPECT_TRUE(typed->steps[3].enabled);
    EXPECT_FALSE(loaded.enabled);
    EXPECT_EQ(saveNamed(loaded), saved);

    struct Case
    {
        const char* name;
        nlohmann::json mod;
        const char* expectedType; // of the loaded clip's child, which was a NoteList
    };
    // Each target starts with a NoteList, so a type that remains NoteList shows that the load left
    // the child alone. "Clip" counts as unknown here because it is not among the types a child can
    // have.
    const Case cases[] = {
        {"last known name wins",
         {{"LoopFitter", nlohmann::json::object()}, {"TimedSteps", nlohmann::json::object()}},
         typeid(TimedSteps).name()},
        {"unknown names are ignored", {{"Clip", nlohmann::json::object()}}, typeid(NoteList).name()},
        {"null keeps the child", nullptr, typeid(NoteList).name()},
        {"a pattern", {{"Pattern", {{"Clips", nullptr}}}}, typeid(Pattern).name()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Clip target(notesAt({0}));
        loadNamed(target, {{"Mod", c.mod}});
        // The child is dereferenced so that typeid gives its actual class and not the base class
        // of the pointer.
        EXPECT_STREQ(typeid(*target.mod).name(), c.expectedType);
    }

    Clip withEmpty;
    EXPECT_TRUE(saveNamed(withEmpty)["Mod"].is_null());
    // A reference is saved as null, just like no child at all. As null keeps the existing child on
    // loading, neither the reference nor its target comes back from the document.
    Clip withRef(std::make_unique<ModRef>(&clip));
    EXPECT_TRUE(saveNamed(withRef)["Mod"].is_null());
}

TEST(Clips, PatternAndNoteListShapesRoundTrip)
{
    Pattern pattern;
    pattern.name = "P";
    pattern.appendClip(Clip(notesAt({1}), {0, 4}));
    pattern.duration = Duration(4.0, 1);
    const auto saved = saveNamed(pattern);
    EXPECT_EQ(saved["Clips"].size(), 1u);
    EXPECT_EQ(saved["Clips"][0]["Time"], (nlohmann::json{{"start", 0.0}, {"length", 4.0}}));
    EXPECT_TRUE(saved["Clips"][0]["Clip"]["Mod"].contains("NoteList"));
    EXPECT_EQ(saved["Clips"][0]["Clip"]["Mod"]["NoteList"]["Events"][0]["Time"]["start"], 1.0);
    EXPECT_EQ(saved["Duration"]["mode"], 1);

    Pattern loaded;
    loadNamed(loaded, saved);
    EXPECT_EQ(saveNamed(loaded), saved);
    // Equal documents alone would not show that the loaded children still play, so both patterns
    // are rendered too.
    RenderResult a, b;
    pattern.render(a);
    loaded.render(b);
    EXPECT_EQ(starts(a), starts(b));

    // Copies share the play head; their children are deep copies.
    auto copy = pattern.clone();
    EXPECT_EQ(static_cast<Pattern&>(*copy).playHead, pattern.playHead);
    EXPECT_NE(static_cast<Pattern&>(*copy).clips[0].clip.mod.get(), pattern.clips[0].clip.mod.get());
}

TEST(PianoRoll, EventsRenderAtTheirPlaceInListOrder)
{
    PianoRoll::TimedEvents roll;
    // Out of order on purpose: the roll must not sort its events. Each clip holds a beat with its
    // only step at 0, so the rendered start is the event's own place.
    for (double at : {3.0, 1.0, 2.0})
    {
        auto e = std::make_unique<PianoRoll::Event>();
        e->grid = {3, {at, 1.0}};
        e->clip.setMod(makeBeat(1, {0}));
        roll.events.push_back(std::move(e));
    }
    RenderResult out;
    out.length = 5.0;
    roll.render(out);
    EXPECT_EQ(starts(out), (std::vector<double>{3.0, 1.0, 2.0}));
    EXPECT_EQ(out.events[0].event.noteNum, 36); // the row plays no part
    EXPECT_EQ(out.length, 5.0);
}

TEST(PianoRoll, SavesPlaceAndClipButNotEditingState)
{
    PianoRoll::Event e;
    e.grid = {3, {2.0, 1.0}};
    // The editing fields get values other than their defaults, so that finding defaults after the
    // load proves they were not saved.
    e.selected = e.hovered = true;
    e.dragOrigin = {1, {1.0, 1.0}};
    e.clip.setMod(makeBeat(2, {1}));
    const auto saved = saveNamed(e);
    EXPECT_EQ(saved["Time"], (nlohmann::json{{"row", 3}, {"Time", {{"start", 2.0}, {"length", 1.0}}}}));
    EXPECT_TRUE(saved["Clip"]["Mod"].contains("StepPulseSequencer"));

    PianoRoll::TimedEvents roll;
    roll.numRows = 28;
    roll.length = 8.0;
    roll.events.push_back(std::make_unique<PianoRoll::Event>(e));
    const auto list = saveNamed(roll);
    PianoRoll::TimedEvents loaded;
    loadNamed(loaded, list);
    ASSERT_EQ(loaded.events.size(), 1u);
    const auto& back = *loaded.events[0];
    EXPECT_EQ(back.grid.row, 3);
    EXPECT_EQ(back.grid.time, (TQ::Ranges::Span<double>{2.0, 1.0}));
    EXPECT_FALSE(back.selected);
    EXPECT_FALSE(back.hovered);
    EXPECT_EQ(back.dragOrigin.row, 0);
    // The row count is not part of the document, which is why the loaded roll has 0 but still
    // saves to the same JSON.
    EXPECT_EQ(loaded.numRows, 0);
    EXPECT_EQ(saveNamed(loaded), list);

    // A clone, unlike a saved document, keeps the row count, and it gets event objects of its own.
    auto copy = roll.clone();
    auto& typed = static_cast<PianoRoll::TimedEvents&>(*copy);
    EXPECT_EQ(typed.numRows, 28);
    EXPECT_NE(typed.events[0].get(), roll.events[0].get());
}
} // namespace
