#pragma once

// The editor's screen state kept in the plug-in state: the editor size and
// the display scale seen last, with the size rules the editor factory
// applies (resizable, aspect ratio, limits, visible resize corner). Product
// states put a subclass with their own default size here.
//
// Threads: message thread.

#include "foundation/events/Broadcaster.h"
#include "foundation/serializing/Reflector.h"
#include "foundation/types/Dimensions.h"

namespace TQ::Presets
{
class Screen
{
public:
    virtual ~Screen() = default;

    virtual bool isResizable() const { return true; }
    virtual bool keepsAspectRatio() const { return true; }
    virtual bool hasSizeLimits() const { return true; }
    virtual bool showsResizeCorner() const { return true; }
    virtual Dimensions<int> getDefaultSize() const { return {800, 600}; }
    // Half the default size, rounded toward zero.
    virtual Dimensions<int> getMinimumSize() const;
    // No maximum unless both numbers are 1 or more.
    virtual Dimensions<int> getMaximumSize() const { return {0, 0}; }

    // A width or height of 0 or less means "not set".
    bool hasDimensions() const { return dimensions.width > 0 && dimensions.height > 0; }

    // The int properties "width" and "height".
    static void reflectDimensions(Dimensions<int>& d, Reflector& r);

    Dimensions<int> dimensions{-1, -1};
    // Triggered when scale changes.
    Events::Broadcaster broadcaster;
    float scale = 1.0f;
};
} // namespace TQ::Presets
