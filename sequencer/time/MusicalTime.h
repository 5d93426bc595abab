#pragma once

// Musical time: every position and length in the sequencer model is a number
// of quarter-note beats (double), counted from the start of the node that
// holds it. A bar is a time signature; a node's bars add up to its length; a
// Duration is either such a list of bars or a fixed length.
//
// Message thread only: the audio thread sees rendered copies.

#include "foundation/events/Broadcaster.h"
#include "foundation/serializing/Reflector.h"

#include <functional>
#include <vector>

namespace TQ::Sequencer::Modifiers
{
struct Bar
{
    int num = 4;   // beats in the bar
    int denum = 4; // note value of one beat

    // num × (4 / denum) quarter notes: 7/8 is 3.5, 3/16 is 0.75.
    double getLength() const { return double(num) * (4.0 / double(denum)); }

    // "num", then "denum". A loaded numerator is kept within 1…32 and a
    // denominator other than 2, 4, 8 or 16 becomes 4, so that no loaded bar
    // has an infinite, negative or absurd length.
    void reflect(Reflector& r);

    friend bool operator==(const Bar&, const Bar&) = default;
};

// The bars of one node, in time order.
struct Bars : std::vector<Bar>
{
    using std::vector<Bar>::vector;

    // Inserts a 4/4 bar at the position (clamped into the list).
    void insertDefault(int position);

    // Sum of the lengths of the bars before index (0 for index ≤ 0).
    double getStartOf(int index) const;

    // Sum of all lengths, in list order from 0.0.
    double getLength() const;
};

struct MusicalTime
{
    using BarChangeFunc = std::function<void(int barIndex, const Bar& before, const Bar& after)>;

    MusicalTime() = default;
    // Copies the handler and the bars; the copy's broadcasters start empty.
    MusicalTime(const MusicalTime& other);
    MusicalTime& operator=(const MusicalTime& other);

    // Called when one bar was edited through its bar parameters.
    BarChangeFunc onBarChange = [](int, const Bar&, const Bar&) {};
    Bars bars{Bar{}};
    // After the list was loaded, a bar inserted or a bar edited.
    Events::Broadcaster barsChanged;
    // Only after a bar was edited through its parameters (before barsChanged).
    Events::Broadcaster barEdited;

    double getLength() const { return bars.getLength(); }

    // The child "Bars" (one "Bar" per bar; at most Limits::maxBars load);
    // loading then triggers barsChanged, also when there is no "Bars".
    void reflect(Reflector& r);

    // What the bar parameters run once a bar of this list changed from
    // `before`: barEdited, barsChanged, then onBarChange with the bar's index
    // by identity (-1 when it is not in the list).
    void notifyBarEdited(const Bar& bar, const Bar& before);

    // The index of the bar object in the list, -1 when it is not there.
    int indexOf(const Bar& bar) const;
};

struct Duration
{
    Duration() = default;
    Duration(double fixedLength, int durationMode) : duration(fixedLength), mode(durationMode) {}

    double duration = 4.0; // used when mode is not 0
    MusicalTime time;      // used when mode is 0
    int mode = 0;          // 0: the length of the bars; otherwise the fixed length

    double getLength() const { return mode != 0 ? duration : time.getLength(); }

    // The child "Time", the double "duration", the int "mode".
    void reflect(Reflector& r);

    // The form of the step sequences and lanes: saving writes the child
    // "Duration"; loading takes a plain "duration" of 0 or more at the
    // node's own level (older files) as a fixed length, and otherwise reads
    // the child "Duration".
    void reflectAsChild(Reflector& r);

    // A loaded length that is not a finite number above 0 would stall the
    // repetition of lanes; such a duration is replaced by the fallback.
    void keepPositive(const Duration& fallback);
};
} // namespace TQ::Sequencer::Modifiers
