// Kept apart: Xlib's macros (KeyPress, None, Bool) clash with JUCE's names.
//
// JUCE only looks up (never creates) the window-manager atoms it puts on a
// new window; on an X server without a window manager (Xvfb) nobody has
// made "WM_PROTOCOLS", so JUCE sets a property named by atom 0 and the
// server answers BadAtom, which ends the process. Making the atoms first,
// as a window manager would, lets the window open normally. The connection
// stays open: Xvfb resets (and forgets its atoms) when its last client goes.
#include <X11/Xlib.h>

#include <initializer_list>

void internWindowManagerAtoms()
{
    static Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    for (const char* name : {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                             "WM_STATE"})
        XInternAtom(display, name, False);
    XSync(display, False);
}
