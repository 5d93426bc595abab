#pragma once

// Small builders and probes shared by the sequencer model tests.

#include "foundation/json/Json.h"
#include "sequencer/Sequencer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <type_traits>
#include <vector>

namespace SeqTest
{
using namespace TQ::Sequencer;
using namespace TQ::Sequencer::Modifiers;

// A node saved as the child of another saves it: "name" and its content.
inline nlohmann::json saveNamed(Base& node, TQ::ReflectorOptions options = {})
{
    TQ::Json::Saver saver(options, {});
    node.reflectNamed(saver);
    return saver.getResult();
}

inline void loadNamed(Base& node, const nlohmann::json& document, TQ::ReflectorOptions options = {})
{
    TQ::Json::Loader loader(options, &document);
    node.reflectNamed(loader);
}

// A beat of n steps of which the listed ones are on, fixed to the length.
inline std::unique_ptr<StepPulseSequencer> makeBeat(int n, std::initializer_list<int> on, double length = 1.0,
                                                    int note = 36)
{
    auto beat = std::make_unique<StepPulseSequencer>();
    beat->setNumSteps(n);
    beat->duration = Duration(length, 1);
    for (int i : on)
    {
        beat->steps[std::size_t(i)].enabled = true;
        beat->steps[std::size_t(i)].event.noteNum = note;
    }
    return beat;
}

// One field of every item of a list, in order.
template <class Item, class Field> auto project(const std::vector<Item>& items, Field field)
{
    std::vector<std::decay_t<decltype(field(items.front()))>> result;
    for (const auto& item : items)
        result.push_back(field(item));
    return result;
}

inline std::vector<double> starts(const RenderResult& r)
{
    return project(r.events, [](const TimedNoteEvent& e) { return e.time.start; });
}

inline std::vector<double> lengths(const RenderResult& r)
{
    return project(r.events, [](const TimedNoteEvent& e) { return e.time.length; });
}

inline std::vector<int> channels(const RenderResult& r)
{
    return project(r.events, [](const TimedNoteEvent& e) { return e.event.channel; });
}

inline std::vector<double> markerStarts(const RenderResult& r)
{
    return project(r.markers, [](const PlayingMarker& m) { return m.start; });
}

inline TimedNoteEvent event(double start, double length, bool enabled = true, int note = 36)
{
    TimedNoteEvent e;
    e.time = {start, length};
    e.enabled = enabled;
    e.event.noteNum = note;
    return e;
}

// Listens to a broadcaster and counts its triggers.
struct TriggerCount
{
    explicit TriggerCount(TQ::Events::Broadcaster& b) : listener(b, [this] { ++count; }) {}
    int count = 0;
    TQ::Events::Listener listener;
};
} // namespace SeqTest
