/*
 * Exercises a list of drum patterns: inserting with automatic names, keeping the playing pattern
 * in place, and saving and loading through JSON and value trees. The list works on a LiveSlots
 * given by pointer. An insert posts the playing pattern's new index in requested, and loading a
 * preset resets current and requested. Changes are announced through the list's broadcaster.
 */
#include "SequencerTestHelpers.h"

namespace
{
using namespace SeqTest;
using TQ::Audio::Plugins::Tambrix::Patterns;

std::vector<std::string> names(const Patterns& list)
{
    std::vector<std::string> result;
    for (const auto& p : list.patterns)
        result.push_back(p->name.toStdString());
    return result;
}

TEST(PatternList, InsertingNamesByCountWithThreeLanes)
{
    // The list gets a pointer to the slots, so they are declared first and destroyed last.
    LiveSlots live;
    Patterns list(&live);
    TriggerCount notified(list.broadcaster);
    list.insertPattern(0);
    ASSERT_EQ(names(list), (std::vector<std::string>{"A"}));
    EXPECT_EQ(notified.count, 1);
    const auto& container = list.patterns[0]->container;
    ASSERT_EQ(container.lanes.size(), 3u);
    for (const auto& lane : container.lanes)
    {
        ASSERT_EQ(lane->pulses.count(), 4);
        for (const auto& beat : lane->pulses)
            EXPECT_EQ(beat->duration.getLength(), 1.0);
    }
    EXPECT_EQ(live.requested.load(), -1); // a single pattern asks for nothing

    // The new name follows from the number of patterns, not from the position: the insert at 1
    // with three patterns present is called D and lands between A and B.
    list.insertPattern(1);
    list.insertPattern(2);
    list.insertPattern(1);
    EXPECT_EQ(names(list), (std::vector<std::string>{"A", "D", "B", "C"}));

    // The names simply run on through the character codes, so the 27th pattern gets the character
    // after Z.
    for (int i = list.size(); i < 27; ++i)
        list.insertPattern(list.size());
    EXPECT_EQ(list.patterns.back()->name, "[");
    EXPECT_EQ(list.patterns[25]->name, "Z");
    // 27 patterns are the limit: a further insert changes nothing and sends no notification.
    const int before = notified.count;
    list.insertPattern(0);
    EXPECT_EQ(list.size(), 27);
    EXPECT_EQ(notified.count, before);
}

TEST(PatternList, InsertingBeforeThePlayingPatternKeepsItPlaying)
{
    struct Case
    {
        const char* name;
        int patterns;
        int current;
        bool multiSeq;
        int multiSeqCurrent;
        int index;
        int requested;
    };
    // An insert at or before the playing pattern moves it up by one, so its new index is
    // requested: 2 playing and an insert at 1 gives 3. With multiSeq on, multiSeqCurrent takes the
    // place of current as the pattern to follow. In the fourth row that pattern moves from 0 to 1,
    // which current already holds, so the request stays at -1.
    const Case cases[] = {
        {"C playing, insert at 1", 3, 2, false, 0, 1, 3},
        {"C playing, insert after it", 3, 2, false, 0, 3, -1},
        {"A playing, insert at 0", 3, 0, false, 0, 0, 1},
        {"the slot already plays b + 1", 3, 1, true, 0, 0, -1},
        {"multi-sequence follows the edited pattern", 3, 0, true, 2, 1, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        LiveSlots live;
        Patterns list(&live);
        for (int i = 0; i < c.patterns; ++i)
            list.insertPattern(i);
        live.current = c.current;
        live.multiSeq = c.multiSeq;
        live.multiSeqCurrent = c.multiSeqCurrent;
        // Cleared after the list is built, so that only the insert below can leave a request.
        live.requested = -1;
        list.insertPattern(c.index);
        EXPECT_EQ(live.requested.load(), c.requested);
    }
}

TEST(PatternList, NewPatternShapeAndRoundTrip)
{
    Patterns list;
    list.insertPattern(0);
    const auto saved = saveNamed(*list.patterns[0]);
    const nlohmann::json bars = {{"Bars", {{{"num", 4}, {"denum", 4}}}}};
    // The velocity is a float that is widened when saved, so the expected value must be 0.8f as a
    // double; a plain 0.8 would differ.
    const nlohmann::json step = {{"enabled", false},
                                 {"Time", {{"start", 0.0}, {"length", 0.98}}},
                                 {"Event", {{"noteNum", 36}, {"velocity", double(0.8f)}, {"channel", 1}}}};
    const nlohmann::json beat = {{"name", ""},
                                 {"Duration", {{"Time", bars}, {"duration", 1.0}, {"mode", 1}}},
                                 {"length", 0.98},
                                 {"Steps", {step}},
                                 {"grid", 1}};
    // The lane is in mode 0, so its length comes from the bar, but the unused number 4.0 is saved
    // as well.
    const nlohmann::json lane = {{"name", ""},
                                 {"Sequences", {beat, beat, beat, beat}},
                                 {"Duration", {{"Time", bars}, {"duration", 4.0}, {"mode", 0}}},
                                 {"mute", false},
                                 {"solo", false}};
    const nlohmann::json expected = {{"name", "A"},
                                     {"Events", {{"name", ""}, {"Sequences", {lane, lane, lane}}, {"LoopTime", bars}}}};
    EXPECT_EQ(saved, expected);

    // The list: "Patterns" with one element per pattern.
    const auto document = TQ::Json::save(list);
    EXPECT_EQ(document, (nlohmann::json{{"Patterns", {expected}}}));
    // Both values start away from their defaults, so the reset done by the load can be seen.
    LiveSlots live;
    live.current = 3;
    live.requested = 2;
    Patterns loaded(&live);
    TriggerCount notified(loaded.broadcaster);
    TQ::Json::load(loaded, document);
    EXPECT_EQ(TQ::Json::save(loaded), document);
    EXPECT_EQ(notified.count, 1);
    EXPECT_EQ(live.current.load(), 0); // a preset starts at the first pattern
    EXPECT_EQ(live.requested.load(), -1);

    // State restored by the host must not move the playing slot, unlike the preset load above.
    live.current = 3;
    TQ::Json::load(loaded, document, TQ::ReflectorOptions::hostState());
    EXPECT_EQ(live.current.load(), 3);
    TQ::Json::load(loaded, nlohmann::json{{"Patterns", nlohmann::json::array()}});
    EXPECT_EQ(loaded.size(), 0);
}

TEST(PatternList, LoadsInTheLegacyPlainDurationOfBeats)
{
    Patterns list;
    TQ::Json::load(list, nlohmann::json::parse(R"({"Patterns": [{"name": "A", "Events": {"Sequences": [
        {"Sequences": [{"duration": 0.5, "Steps": [{"enabled": true}]}, {"duration": 2.0}], "mute": true}],
        "LoopTime": {"Bars": [{"num": 5, "denum": 8}]}}}]})"));
    ASSERT_EQ(list.size(), 1);
    const auto& lane = *list.patterns[0]->container.lanes[0];
    ASSERT_EQ(lane.pulses.count(), 2);
    EXPECT_EQ(lane.pulses[0]->duration.duration, 0.5);
    EXPECT_EQ(lane.pulses[0]->duration.mode, 1);
    EXPECT_EQ(lane.pulses[1]->duration.getLength(), 2.0);
    EXPECT_TRUE(lane.mute);
    EXPECT_EQ(list.patterns[0]->getLength(), 2.5);
}
} // namespace

#include "foundation/serializing/TreeLoader.h"
#include "foundation/serializing/TreeSaver.h"

namespace
{
TEST(PatternList, RoundTripsThroughValueTrees)
{
    Patterns list;
    list.insertPattern(0);
    list.insertPattern(1);
    // Changes are made at several depths (bars, lane, beat, step), so a level that the trees drop
    // would come back with its defaults and fail the comparison.
    auto& container = list.patterns[1]->container;
    container.insertBar(0);
    container.time.bars[1] = Bar{7, 8};
    container.lanes[2]->pulses[3]->setNumSteps(5);
    container.lanes[2]->pulses[3]->steps[4].enabled = true;
    container.lanes[0]->solo = true;

    // The same reflect call works both ways: with a saver it writes the list out, with a loader it
    // fills it.
    TQ::Serializing::TreeSaver saver({}, "Seq");
    list.reflect(saver);
    Patterns loaded;
    TQ::Serializing::TreeLoader loader({}, saver.getTree());
    loaded.reflect(loader);
    EXPECT_EQ(TQ::Json::save(loaded), TQ::Json::save(list));
}
} // namespace
