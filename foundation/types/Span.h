#pragma once

namespace TQ::Ranges
{
// A stretch of some measure (in the sequencer: beats) given by its start and
// length; its end is start + length.
template <class T> struct Span
{
    T start{};
    T length{};

    constexpr T getEnd() const { return start + length; }

    friend constexpr bool operator==(const Span&, const Span&) = default;

    // Saved and loaded as "start", then "length".
    template <class Reflector> void reflect(Reflector& r)
    {
        r.addProperty("start", start);
        r.addProperty("length", length);
    }
};
} // namespace TQ::Ranges
