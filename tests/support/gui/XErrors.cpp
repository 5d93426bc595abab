// Kept apart: Xlib's macros (KeyPress, None, Bool) clash with JUCE's names.
#include <X11/Xlib.h>

namespace TQ::Test::GUI
{
void ignoreXErrors()
{
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}
} // namespace TQ::Test::GUI
