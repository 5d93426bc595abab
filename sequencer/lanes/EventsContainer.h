#pragma once

// The body of a pattern: its bars and up to 16 lanes. Rendering repeats every
// lane until the pattern's length is filled, applies solo and puts lane i on
// MIDI channel i + 1. Editing a bar's time signature (through its bar
// parameters) re-fits that bar's beats in every lane.

#include "sequencer/Limits.h"
#include "sequencer/lanes/TimedSteps.h"

namespace TQ::Sequencer::Modifiers
{
class EventsContainer : public Cloneable<Base, EventsContainer>
{
public:
    static constexpr const char* typeName = "EventsContainer";

    // No lanes, one 4/4 bar, the bar-change handler bound to this container.
    EventsContainer();
    // Name, lane limit, a deep copy of every lane and the bars; the copy's
    // handler re-fits the copy's own lanes.
    EventsContainer(const EventsContainer& other);
    EventsContainer& operator=(const EventsContainer&) = delete;

    void render(RenderResult& out) const override;

    // "Sequences" (the lanes, elements "Sequence"; at most 16 load), then
    // "LoopTime" (the bars; a pattern left without bars gets one 4/4 bar);
    // loading then notifies.
    void reflect(Reflector& r) override;

    // A new default lane at index (clamped), with beats for the bars, while
    // there are fewer than laneLimit lanes; notifies.
    void insertLane(int index);

    // A bar after bar a repeating its signature (a < 0: a 4/4 bar at the
    // front) and its new default beats in every lane; nothing once the
    // pattern has Limits::maxBars bars.
    void insertBar(int a);

    // Removes bar k and, in every lane, the beats starting in its span; the
    // remaining beats are re-timed from the new bars, never made anew.
    // Nothing when fewer than two bars are left or k is not a bar.
    void deleteBar(int k);

    // Bar a's signature and every lane's beats of it into the bar clipboard.
    void copyBar(int a);

    // Replaces the beats of bar k in every lane the clipboard has beats for
    // with copies of them, and bar k's signature with the clipboard's (4/4
    // when it holds none); the beats of bar k in the other lanes are re-fitted
    // to that signature. Notifies.
    void pasteBar(int k);

    // Start and length of bar k (the span its beats start in).
    Ranges::Span<double> getBarSpan(int k) const;

    int laneLimit = Limits::maxLanes;
    OwnedVector<TimedSteps> lanes;
    MusicalTime time;

private:
    void bindBarChange();
    void renderLane(const TimedSteps& lane, double l, int index, RenderResult& out) const;
};
} // namespace TQ::Sequencer::Modifiers
