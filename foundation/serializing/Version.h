#pragma once

#include <juce_core/juce_core.h>

#include <compare>

namespace TQ
{
// A document or program version, "major.minor.patch". Stored files carry the
// version that wrote them, so loaders can refuse or adapt documents from other
// versions; ordering is by major, then minor, then patch.
struct Version
{
    int major = 0;
    int minor = 0;
    int patch = 0;

    constexpr Version() = default;
    constexpr Version(int majorNumber, int minorNumber, int patchNumber)
        : major(majorNumber), minor(minorNumber), patch(patchNumber)
    {
    }

    // Tolerant: a missing or non-numeric part reads as 0 and parts after the
    // third are ignored, so "1.6" is 1.6.0 and "" is 0.0.0.
    static Version fromString(const juce::String& text);

    // "1.6.2"; negative parts keep their sign.
    juce::String toString() const;

    friend constexpr auto operator<=>(const Version&, const Version&) = default;
    friend constexpr bool operator==(const Version&, const Version&) = default;
};
} // namespace TQ
