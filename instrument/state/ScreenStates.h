#pragma once

// The instrument's editor-size rules kept in its state: the desktop layout
// opens at 960 x 540 with its aspect ratio fixed, draws its own resize corner
// and goes no smaller, since its text would fall below legible sizes; the tablet layout (forced by the developer folder's "Mobile.txt")
// takes its size from the developer folder's "Size.json" while that file
// exists, so the layout can be checked at a device's exact size. The file is
// read on every call, so editing it takes effect at the next layout.
//
// Threads: message thread.

#include "plugin/presets/Screen.h"

#include <juce_core/juce_core.h>

namespace TQ::Audio::Plugins::Tambrix
{
class ScreenState : public Presets::Screen
{
public:
    static constexpr Dimensions<int> smallestLegible{960, 540};

    Dimensions<int> getDefaultSize() const override { return {960, 540}; }
    // The smallest legible size, or the default size where that is smaller.
    Dimensions<int> getMinimumSize() const override;
    bool showsResizeCorner() const override { return false; }
};

class MobileScreenState : public ScreenState
{
public:
    // Sizes a "Size.json" may give, so a mistyped number cannot open an
    // editor of no size or one larger than any screen.
    static constexpr int minimumDimension = 100;
    static constexpr int maximumDimension = 8192;

    // The "width" and "height" of "Size.json" (each within the limits above;
    // a missing one keeps 960 or 540), or 960 x 540 without the file.
    Dimensions<int> getDefaultSize() const override;
    // The aspect ratio is fixed only while "Size.json" exists.
    bool keepsAspectRatio() const override { return hasFixedSize(); }
    // Half of a device's size from "Size.json", which is checked at that
    // size; without it, as on the desktop.
    Dimensions<int> getMinimumSize() const override
    {
        return hasFixedSize() ? Presets::Screen::getMinimumSize() : ScreenState::getMinimumSize();
    }
    bool hasFixedSize() const;

    // The developer folder's "Size.json" (read only).
    static juce::File getSizeFile();
};
} // namespace TQ::Audio::Plugins::Tambrix
