// Documents from hosts, presets and clipboards are outside data: whatever
// they hold, loading must finish quickly, stay within the model's bounds and
// leave patterns that render in bounded time and space.

#include "SequencerTestHelpers.h"

#include <chrono>
#include <functional>

namespace
{
using namespace SeqTest;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Starts from an explicit array so that a count of 0 gives an empty list and not null.
json repeated(const json& element, int count)
{
    json list = json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(element);
    return list;
}

// The given fields win over the defaults, and a key present in both is replaced as a whole. No
// duration is set here, so a case that depends on one must pass it.
json beatWith(const json& fields)
{
    json beat = {{"name", ""}, {"length", 0.98}, {"grid", 1}};
    beat.update(fields);
    return beat;
}

// Lists are wrapped in json::array because a bare brace list of pairs that begin with a string
// would be read as an object.
json containerWith(const json& lanes, const json& bars = json::array({{{"num", 4}, {"denum", 4}}}))
{
    return {{"name", ""}, {"Sequences", lanes}, {"LoopTime", {{"Bars", bars}}}};
}

// Holds for a container whatever document it was loaded from: a finite length above zero, a capped
// number of items, and notes and channels within their ranges.
void expectRendersBounded(const EventsContainer& container)
{
    RenderResult out;
    container.render(out);
    EXPECT_TRUE(std::isfinite(out.length));
    EXPECT_GT(out.length, 0.0);
    // Events and markers share one cap, the item limit of a lane times the number of lanes.
    EXPECT_LE(out.events.size() + out.markers.size(), std::size_t(Limits::maxLanes * Limits::maxLaneItems));
    for (const auto& e : out.events)
    {
        EXPECT_GE(e.event.channel, 1);
        EXPECT_LE(e.event.channel, 16);
        EXPECT_GE(e.event.noteNum, 0);
        EXPECT_LE(e.event.noteNum, 127);
    }
}

TEST(HostileDocuments, ContainersLoadIntoBoundedPatterns)
{
    const json oneBeatLane = {{"name", ""}, {"Sequences", json::array({beatWith({{"duration", 1.0}})})}};
    struct Case
    {
        const char* name;
        json document;
        // Takes the container as non-const because a check may edit it, as the first case does by
        // inserting a lane. It runs before the render, so the edited pattern is what gets
        // rendered.
        std::function<void(EventsContainer&)> check;
    };
    const Case cases[] = {
        {"bars outside the signatures",
         containerWith(json::array(), json::array({{{"num", 2147483647}, {"denum", 0}},
                                                   {{"num", -5}, {"denum", 6}},
                                                   {{"num", 0}, {"denum", -4}},
                                                   {{"num", 7}, {"denum", 16}}})),
         [](EventsContainer& c)
         {
             // Numerators are clamped to 1 to 32, and a denominator that is not a valid choice (0,
             // 6, -4) becomes 4. The valid 7/16 passes unchanged.
             EXPECT_EQ(c.time.bars, (Bars{Bar{32, 4}, Bar{1, 4}, Bar{1, 4}, Bar{7, 16}}));
             c.insertLane(0);
             // One beat per numerator count, 41 in all. With the stored 2147483647 the lane would
             // be far too large to build, so clamping has to come before the beats are made.
             EXPECT_EQ(c.lanes[0]->pulses.count(), 32 + 1 + 1 + 7);
         }},
        {"more bars than a pattern holds", containerWith(json::array(), repeated(json::object(), 5000)),
         [](EventsContainer& c) { EXPECT_EQ(c.time.bars.size(), std::size_t(Limits::maxBars)); }},
        {"no bars at all", containerWith(json::array(), json::array()),
         [](EventsContainer& c) { EXPECT_EQ(c.time.getLength(), 4.0); }},
        {"more than 16 lanes", containerWith(repeated(oneBeatLane, 40)),
         [](EventsContainer& c) { EXPECT_EQ(c.lanes.size(), 16u); }},
        {"a lane of more beats than any pattern has",
         containerWith(json::array({{{"Sequences", repeated(json::object(), 20000)}}})),
         [](EventsContainer& c) { EXPECT_EQ(c.lanes[0]->pulses.count(), Limits::maxBeatsPerLane); }},
        {"beats of too many or no steps",
         containerWith(
             json::array({{{"Sequences", json::array({beatWith({{"Steps", repeated({{"enabled", true}}, 1000)}}),
                                                      beatWith({{"Steps", json::array()}})})}}})),
         [](EventsContainer& c)
         {
             // A list that is too long is cut, and an empty one still yields a single step, so
             // steps[0] exists for a loaded beat.
             EXPECT_EQ(c.lanes[0]->pulses[0]->steps.size(), 45u);
             EXPECT_EQ(c.lanes[0]->pulses[1]->steps.size(), 1u);
         }},
        {"notes, velocities and channels out of range",
         containerWith(json::array(
             {{{"Sequences",
                json::array({beatWith(
                    {{"Steps",
                      json::array({
                          {{"enabled", true}, {"Event", {{"noteNum", 500}, {"velocity", 7.5}, {"channel", 99}}}},
                          {{"enabled", true}, {"Event", {{"noteNum", -3}, {"velocity", -1}, {"channel", -2}}}},
                      })}})})}}})),
         [](EventsContainer& c)
         {
             // Values are moved to the nearest bound, and the step itself is kept. Channels count
             // from 1, so -2 becomes 1 and not 0.
             const auto& steps = c.lanes[0]->pulses[0]->steps;
             EXPECT_EQ(steps[0].event.noteNum, 127);
             EXPECT_EQ(steps[0].event.velocity, 1.0f);
             EXPECT_EQ(steps[0].event.channel, 16);
             EXPECT_EQ(steps[1].event.noteNum, 0);
             EXPECT_EQ(steps[1].event.velocity, 0.0f);
             EXPECT_EQ(steps[1].event.channel, 1);
         }},
        {"lanes and beats of no length",
         containerWith(json::array(
             {{{"Sequences", json::array()}, {"duration", 0.0}},
              {{"Sequences", json::array()}, {"Duration", {{"mode", 1}, {"duration", -8.0}}}},
              {{"Sequences",
                json::array({beatWith({{"duration", 0.0}}),
                             beatWith({{"Duration", {{"mode", 0}, {"Time", {{"Bars", json::array()}}}}}})})}}})),
         [](EventsContainer& c)
         {
             // A length that is not above zero gives way to the default, 4 for a lane and 1 for a
             // beat. The cases reach this by a plain number, by a Duration object with a negative
             // length, and by one whose bar list is empty and so adds up to nothing.
             EXPECT_EQ(c.lanes[0]->duration.getLength(), 4.0);
             EXPECT_EQ(c.lanes[1]->duration.getLength(), 4.0);
             EXPECT_EQ(c.lanes[2]->pulses[0]->duration.getLength(), 1.0);
             EXPECT_EQ(c.lanes[2]->pulses[1]->duration.getLength(), 1.0);
         }},
        {"a lane of a tiny length in a long pattern",
         containerWith(
             json::array({{{"Sequences", json::array({beatWith({{"duration", 1e-300},
                                                                {"Steps", repeated({{"enabled", true}}, 45)}})})}}}),
             repeated({{"num", 32}, {"denum", 2}}, 256)),
         [](EventsContainer& c) { EXPECT_EQ(c.lanes[0]->pulses[0]->duration.getLength(), 1e-300); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Taken before the load, so the limit covers loading, checking and rendering together.
        const auto began = Clock::now();
        EventsContainer container;
        loadNamed(container, c.document);
        c.check(container);
        // The last case depends most on the item cap. Its 256 bars of 32/2 are 256 * 32 * 2 =
        // 16384 long, while its lane is 1e-300 long; that length is positive and therefore kept,
        // so filling the pattern would take some 1e304 passes.
        expectRendersBounded(container);
        EXPECT_LT(Clock::now() - began, std::chrono::seconds(5));
    }
}
} // namespace

namespace
{
TEST(HostileDocuments, PatternListsAndNestedClipsStayBounded)
{
    const auto began = Clock::now();

    TQ::Audio::Plugins::Tambrix::Patterns list;
    const json pattern = {{"name", "X"}, {"Events", containerWith(json::array())}};
    TQ::Json::load(list, json{{"Patterns", repeated(pattern, 40)}});
    // Forty stored patterns are cut to 27, and an insert into the full list changes nothing.
    EXPECT_EQ(list.size(), 27);
    list.insertPattern(0);
    EXPECT_EQ(list.size(), 27);

    // A clip holding a pattern holding a clip ... thousands deep.
    json nested = {{"Mod", {{"NoteList", {{"Events", json::array({{{"enabled", true}}})}}}}}};
    // Builds the document from the inside out: each round wraps what exists so far in one more
    // clip and pattern. The inner part is moved, since copying it would repeat the whole chain in
    // each of the 5000 rounds.
    for (int depth = 0; depth < 5000; ++depth)
    {
        json clipObject = json::object();
        clipObject["Clip"] = std::move(nested);
        json clips = json::array();
        clips.push_back(std::move(clipObject));
        json patternObject = json::object();
        patternObject["Clips"] = std::move(clips);
        nested = json::object();
        nested["Mod"]["Pattern"] = std::move(patternObject);
    }
    Clip clip;
    loadNamed(clip, nested);
    int depth = 0;
    // Follows the first clip of each pattern. The cast gives null for a node that is no Pattern
    // and also for a null node, so a note list, an empty clip and a pattern without clips all end
    // the walk.
    for (const Base* node = clip.mod.get(); const auto* p = dynamic_cast<const Pattern*>(node);
         node = p->clips.empty() ? nullptr : p->clips[0].clip.mod.get())
        ++depth;
    EXPECT_LE(depth, Limits::maxNodeDepth);
    // The render descends through the same nesting, so it is run on the loaded clip as well.
    RenderResult out;
    clip.render(out);

    // Note lists keep their notes, channels and velocities in range.
    NoteList notes;
    loadNamed(notes,
              json{{"Events", json::array({{{"enabled", true},
                                            {"Time", {{"start", 1.0}, {"length", 1.0}}},
                                            {"Event", {{"noteNum", 1000}, {"velocity", 2.0}, {"channel", 0}}}}})}});
    // The event is kept and brought into range, not dropped: note 1000 becomes 127, velocity 2
    // becomes 1 and channel 0 becomes 1.
    ASSERT_EQ(notes.events.size(), 1u);
    EXPECT_EQ(notes.events[0].event.noteNum, 127);
    EXPECT_EQ(notes.events[0].event.velocity, 1.0f);
    EXPECT_EQ(notes.events[0].event.channel, 1);

    // A pattern node whose duration is not positive gets its default.
    Pattern chained;
    loadNamed(chained, json{{"Duration", {{"mode", 1}, {"duration", -3.0}}}});
    EXPECT_EQ(chained.duration.getLength(), 4.0);

    EXPECT_LT(Clock::now() - began, std::chrono::seconds(5));
}
} // namespace
