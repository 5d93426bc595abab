// First: the X headers come with JUCE's own window system only this way.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "standalone/window/NativeWindow.h"

#include "gui/base/events/WaitingXEvents.h"

#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <cmath>

namespace TQ::GUI::Standalone
{
namespace
{
// Managers compare the ratio in floating point: a ratio a hair wide on both
// sides keeps exact sizes (1280 x 720) from being cut by a pixel.
constexpr long ratioScale = 100000;
constexpr long ratioSlack = 10;

::Display* displayOf()
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    return system != nullptr ? system->getDisplay() : nullptr;
}

::Window windowOf(juce::ComponentPeer& peer)
{
    return (::Window) (juce::pointer_sized_int) peer.getNativeHandle();
}
} // namespace

void writeSizeHints(juce::ComponentPeer& peer, const SizeHints& wanted)
{
    auto* display = displayOf();
    const auto window = windowOf(peer);
    if (display == nullptr || window == 0)
        return;
    auto* x = juce::X11Symbols::getInstance();
    const double factor = peer.getPlatformScaleFactor();
    const auto scaled = [factor](int v) { return juce::jmax(1, (int) std::lround(v * factor)); };
    const auto at = juce::Desktop::getInstance().getDisplays().logicalToPhysical(peer.getBounds());

    juce::XWindowSystemUtilities::ScopedXLock lock;
    auto* hints = x->xAllocSizeHints();
    if (hints == nullptr)
        return;
    // Position and size as JUCE gives them, so that the manager still maps
    // the window where it was asked to be.
    hints->flags = USPosition | USSize | PMinSize | PMaxSize | PBaseSize;
    hints->x = at.getX();
    hints->y = at.getY();
    hints->width = at.getWidth();
    hints->height = at.getHeight();
    hints->min_width = scaled(wanted.minimum.x);
    hints->min_height = scaled(wanted.minimum.y);
    hints->max_width = scaled(wanted.maximum.x);
    hints->max_height = scaled(wanted.maximum.y);
    hints->base_width = 0;
    hints->base_height = wanted.bandHeight > 0 ? scaled(wanted.bandHeight) : 0;
    if (wanted.aspect > 0.0)
    {
        const long ratio = std::lround(wanted.aspect * (double) ratioScale);
        hints->flags |= PAspect;
        hints->min_aspect.x = (int) (ratio - ratioSlack);
        hints->max_aspect.x = (int) (ratio + ratioSlack);
        hints->min_aspect.y = hints->max_aspect.y = (int) ratioScale;
    }
    x->xSetWMNormalHints(display, window, hints);
    x->xFree(hints);
}

WaitingEventsPump::WaitingEventsPump()
{
    startTimer(50);
}

WaitingEventsPump::~WaitingEventsPump()
{
    stopTimer();
}

void WaitingEventsPump::timerCallback()
{
    TQ::Events::handOverWaitingXEvents();
}
} // namespace TQ::GUI::Standalone
