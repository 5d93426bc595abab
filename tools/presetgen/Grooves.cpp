/*
 * Turns drum grids written as text into sequencer patterns and holds the factory grooves in that
 * notation. A groove's lines are split into beats at the blanks, and each character of a beat
 * becomes one step with a velocity. writePattern first brings the container to the needed number
 * of bars and lanes, then fills it step by step. Malformed text shows up as an exception when a
 * pattern is written, not when factoryGrooves() builds the list.
 */
#include "Grooves.h"

#include <stdexcept>

namespace TQ::PresetGen
{
namespace
{
// Blanks at either end or in a row produce no empty beats, so extra spacing for alignment is
// harmless. "x.. ..x" gives two beats of three steps.
std::vector<std::string> splitBeats(const std::string& text)
{
    std::vector<std::string> beats;
    std::string current;
    for (char c : text)
    {
        if (c == ' ')
        {
            if (!current.empty())
                beats.push_back(current);
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.empty())
        beats.push_back(current);
    return beats;
}

// Zero stands for a rest, and the caller decides by it whether a step is enabled, so a new hit
// character needs a velocity above zero.
float velocityOf(char c)
{
    switch (c)
    {
    case 'X':
        return 1.0f;
    case 'x':
        return 0.8f;
    case 'o':
        return 0.6f;
    case 'g':
        return 0.35f;
    case '.':
        return 0.0f;
    default:
        throw std::runtime_error(std::string("unknown step character '") + c + "'");
    }
}
} // namespace

// Changes the container in place and checks as it goes. An exception for a later lane or an
// unknown character therefore leaves the pattern partly rewritten, and the caller should not go on
// using it.
void writePattern(Sequencer::Modifiers::LoopFitter& pattern, const PatternText& text)
{
    auto& container = pattern.container;
    if (text.lanes.empty())
        throw std::runtime_error("a pattern without lanes");

    // The first lane sets the length for the whole pattern. "X... .... x.x. ...." has four beats
    // and so makes one bar; eight beats would make two.
    const auto numBeats = splitBeats(text.lanes.front().beats).size();
    if (numBeats == 0 || numBeats % 4 != 0)
        throw std::runtime_error("a pattern must fill whole 4/4 bars");
    // Bars are added but not removed. If the container starts with more than the text needs, the
    // pulse count check below throws.
    while (container.time.bars.size() < numBeats / 4)
        container.insertBar(int(container.time.bars.size()) - 1);

    // Surplus lanes go from the end and missing ones are added at the end, so lane l always
    // matches line l of the text.
    while (container.lanes.size() > text.lanes.size())
        container.lanes.pop_back();
    while (container.lanes.size() < text.lanes.size())
        container.insertLane(int(container.lanes.size()));

    for (size_t l = 0; l < text.lanes.size(); ++l)
    {
        const auto& line = text.lanes[l];
        const auto beats = splitBeats(line.beats);
        auto& lane = *container.lanes[l];
        // Has to come before the fill, which indexes the lane's pulses by the beats of the text.
        if (beats.size() != numBeats || lane.pulses.count() != int(numBeats))
            throw std::runtime_error("lane " + std::to_string(l) + " does not fill the pattern");

        for (size_t b = 0; b < beats.size(); ++b)
        {
            auto& beat = *lane.pulses[b];
            // The number of steps is set per beat before the steps are indexed, so beats of
            // different lengths can share a lane.
            beat.setNumSteps(int(beats[b].size()));
            for (size_t s = 0; s < beats[b].size(); ++s)
            {
                auto& step = beat.steps[s];
                const float velocity = velocityOf(beats[b][s]);
                step.enabled = velocity > 0.0f;
                // Rests get the note as well, so the whole lane stays on one drum. A closed hat,
                // index 4, gives note 40.
                step.event.noteNum = 36 + line.drum;
                // A rest stores the velocity of a normal hit rather than zero; enabled alone keeps
                // it silent.
                step.event.velocity = velocity > 0.0f ? velocity : 0.8f;
            }
        }
    }
}

// The order of the push_back calls is the order of the result, and the tutorial has to stay first.
// Several lanes may name the same drum, as the two snare lanes do to keep ghost notes apart from
// the backbeat.
std::vector<Groove> factoryGrooves()
{
    std::vector<Groove> grooves;

    // The first sound of every new instance: a relaxed pocket on the default
    // kit, with variations to switch between live (notes 60 upwards).
    Groove tutorial;
    tutorial.name = "This is Tambrix";
    tutorial.folder = "Tutorial";
    tutorial.bpm = 94.0f;
    tutorial.swing = 12;
    tutorial.swingRef = 0;
    // The backbeat on top, the hats a step below it with their offbeats
    // softer still, ghost notes around the snare.
    tutorial.patterns = {
        {"Groove",
         {{{kick, "X... .... x.x. ...."},
           {snare, ".... X... .... X..."},
           {snare, ".... ...g .g.. ...g"},
           {hatClosed, "x.o. x.o. x.o. x.o."}}}},
        {"Open Hat",
         {{{kick, "X... ..x. x.x. ...."},
           {snare, ".... X... .... X..."},
           {snare, "..g. .... ..g. ...g"},
           {hatClosed, "x.o. x.o. x.o. x..."},
           {hatOpen, ".... .... .... ..x."}}}},
        {"Ride",
         {{{kick, "X... .... x..x ...."},
           {rim, ".... X... .... X..."},
           {ride, "x.o. x.o. x.o. x.o."},
           {shaker, "gggg gggg gggg gggg"}}}},
        {"Fill",
         {{{kick, "X... .... .... ...x"},
           {snare, ".... X... .... ...."},
           {hatClosed, "x.o. x.o. .... ...."},
           {tomHi, ".... .... ox.. ...."},
           {tomMid, ".... .... ..ox ...."},
           {tomLow, ".... .... .... oxX."}}}},
        {"Crash",
         {{{kick, "X... .... x.x. ...."},
           {snare, ".... X... .... X..."},
           {crash1, "X... .... .... ...."},
           {hatClosed, "..o. x.o. x.o. x.o."}}}},
    };
    grooves.push_back(tutorial);

    Groove floor;
    floor.name = "Four On The Floor";
    floor.folder = "Grooves";
    // This name, like "Deep Room" and "Dirt" further down, is that of a recipe in factoryKits().
    // Rename both together.
    floor.kit = "Electro";
    floor.bpm = 124.0f;
    floor.patterns = {
        {"Pulse",
         {{{kick, "x... x... x... x..."}, {hatOpen, "..x. ..x. ..x. ..x."}, {hatClosed, "o..g o..g o..g o..g"}}}},
        {"Clap",
         {{{kick, "x... x... x... x..."},
           {clap, ".... x... .... x..."},
           {hatOpen, "..x. ..x. ..x. ..x."},
           {hatClosed, "o..g o..g o..g o..g"},
           {shaker, "gxgx gxgx gxgx gxgx"}}}},
        {"Break", {{{clap, ".... x... .... x..."}, {hatClosed, "x.gx x.gx x.gx x.gx"}, {fx1, ".... .... .... x..."}}}},
    };
    grooves.push_back(floor);

    Groove halfTime;
    halfTime.name = "Half-Time";
    halfTime.folder = "Grooves";
    halfTime.kit = "Deep Room";
    halfTime.bpm = 78.0f;
    halfTime.swing = 20;
    halfTime.swingRef = 0;
    halfTime.patterns = {
        {"Heavy",
         {{{kick, "x... .... ..x. ...."}, {snare, ".... .... x... ...."}, {hatClosed, "x.x. x.x. x.x. x.xg"}}}},
        {"Ghosts",
         {{{kick, "x... ...x ..x. ...."},
           {snare, ".... .... x... ...."},
           {snare, "..g. .g.. ...g .g.."},
           {ride, "x.x. x.x. x.x. x.x."}}}},
    };
    grooves.push_back(halfTime);

    Groove broken;
    broken.name = "Broken Beat";
    broken.folder = "Grooves";
    broken.kit = "Dirt";
    broken.bpm = 98.0f;
    broken.swing = 30;
    broken.swingRef = 0;
    // "Shuffle" writes three characters per beat, so its beats have three steps, against four in
    // "Boom Bap". Both are four beats long and fill one bar.
    broken.patterns = {
        {"Boom Bap",
         {{{kick, "x... ...x ..x. ...."},
           {snare, ".... x... .... x..."},
           {hatClosed, "x.x. x.x. x.x. x.x."},
           {rim, ".... .... ...g ...."}}}},
        {"Shuffle", {{{kick, "x.. ..x x.. ..."}, {snare, "... x.. ... x.."}, {hatClosed, "x.x x.x x.x x.x"}}}},
    };
    grooves.push_back(broken);

    return grooves;
}
} // namespace TQ::PresetGen
