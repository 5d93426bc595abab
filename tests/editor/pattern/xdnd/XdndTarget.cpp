/*
 * Plays the receiving side of an XDND drag and fakes pointer and key input, over separate X
 * connections. Target announces its window on construction, and pump() then carries the exchange:
 * each message names the source window, replies go there, the drop asks for the list, and the list
 * arrives as a later event. The flags, the count and the list are never reset, so a Target suits
 * one drag. FakeInput's input methods use the display unchecked, so isOpen() and hasXTest() come
 * first.
 */
#include "XdndTarget.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace TQ::Test::Xdnd
{
struct Target::Impl
{
    Display* display = nullptr;
    Window window = 0;
    // Taken from enter, position and drop messages, and the address of each reply; 0 until the
    // first of them arrives.
    Window source = 0;
    Atom aware, enter, position, status, drop, finished, selection, actionCopy, uriList, property;

    // The first data long names the answering window, as XDND messages do, and l1 to l4 fill the
    // rest. The flush sends the reply now instead of leaving it in Xlib's output buffer.
    void sendToSource(Atom type, long l1, long l2, long l3, long l4)
    {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.display = display;
        e.xclient.window = source;
        e.xclient.message_type = type;
        e.xclient.format = 32;
        e.xclient.data.l[0] = (long) window;
        e.xclient.data.l[1] = l1;
        e.xclient.data.l[2] = l2;
        e.xclient.data.l[3] = l3;
        e.xclient.data.l[4] = l4;
        // With an empty event mask the server delivers this to the client that created the source
        // window, whatever events it selected.
        XSendEvent(display, source, False, NoEventMask, &e);
        XFlush(display);
    }
};

Target::Target(int x, int y, int width, int height) : impl(std::make_unique<Impl>())
{
    auto& d = *impl;
    d.display = XOpenDisplay(nullptr);
    if (d.display == nullptr)
        return;
    const int screen = DefaultScreen(d.display);
    d.window = XCreateSimpleWindow(d.display, RootWindow(d.display, screen), x, y, (unsigned) width, (unsigned) height, 0,
                                   BlackPixel(d.display, screen), WhitePixel(d.display, screen));
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True; // placed where asked, with or without a window manager
    // Has to happen before the window is mapped, since a window manager steps in at the map
    // request.
    XChangeWindowAttributes(d.display, d.window, CWOverrideRedirect, &attributes);
    d.aware = XInternAtom(d.display, "XdndAware", False);
    d.enter = XInternAtom(d.display, "XdndEnter", False);
    d.position = XInternAtom(d.display, "XdndPosition", False);
    d.status = XInternAtom(d.display, "XdndStatus", False);
    d.drop = XInternAtom(d.display, "XdndDrop", False);
    d.finished = XInternAtom(d.display, "XdndFinished", False);
    d.selection = XInternAtom(d.display, "XdndSelection", False);
    d.actionCopy = XInternAtom(d.display, "XdndActionCopy", False);
    d.uriList = XInternAtom(d.display, "text/uri-list", False);
    d.property = XInternAtom(d.display, "TAMBRIX_TEST_DROP", False);
    // Xlib takes format 32 data as an array of long, even where long has 64 bits, so an int here
    // would be read past its end.
    const long version = 5;
    XChangeProperty(d.display, d.window, d.aware, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&version), 1);
    XMapRaised(d.display, d.window);
    // Once this returns the server knows the window and its XdndAware property, so a drag from
    // another connection can find them.
    XSync(d.display, False);
}

Target::~Target()
{
    if (impl->display != nullptr)
    {
        if (impl->window != 0)
            XDestroyWindow(impl->display, impl->window);
        XCloseDisplay(impl->display);
    }
}

bool Target::isOpen() const
{
    return impl->display != nullptr && impl->window != 0;
}

bool Target::hasDragSource() const
{
    return impl->display != nullptr && XGetSelectionOwner(impl->display, impl->selection) != None;
}

void Target::pump()
{
    auto& d = *impl;
    if (d.display == nullptr)
        return;
    // XPending doesn't block, so pump() returns when nothing more has arrived.
    while (XPending(d.display) > 0)
    {
        XEvent e;
        XNextEvent(d.display, &e);
        if (e.type == ClientMessage)
        {
            const auto& m = e.xclient;
            if (m.message_type == d.enter)
            {
                d.source = (Window) m.data.l[0];
                entered = true;
            }
            else if (m.message_type == d.position)
            {
                d.source = (Window) m.data.l[0];
                // Accepts, wants further positions, as a copy.
                d.sendToSource(d.status, 1 | 2, 0, 0, (long) d.actionCopy);
                ++positions;
            }
            else if (m.message_type == d.drop)
            {
                d.source = (Window) m.data.l[0];
                dropped = true;
                // Only a request: the source writes the list into the property and a
                // SelectionNotify follows, in this pump() or a later one. The time passed on is
                // the one the drop message carries.
                XConvertSelection(d.display, d.selection, d.uriList, d.property, d.window, (Time) m.data.l[2]);
                XFlush(d.display);
            }
        }
        else if (e.type == SelectionNotify && e.xselection.property != None)
        {
            Atom type = 0;
            int format = 0;
            unsigned long count = 0, left = 0;
            unsigned char* data = nullptr;
            // The length counts 32-bit units, so up to 65536 * 4 = 262144 bytes are read. True
            // deletes the property once it has been read to its end.
            if (XGetWindowProperty(d.display, d.window, e.xselection.property, 0, 65536, True, AnyPropertyType, &type,
                                   &format, &count, &left, &data) == Success &&
                data != nullptr)
            {
                // With format 8 an item is a byte: 42 items give 42 * (8 / 8) = 42 bytes. They are
                // copied before XFree releases Xlib's buffer.
                uriList.assign(reinterpret_cast<const char*>(data), count * (unsigned long) (format / 8));
                XFree(data);
            }
            received = true;
            d.sendToSource(d.finished, 1, (long) d.actionCopy, 0, 0);
        }
    }
}

struct FakeInput::Impl
{
    Display* display = nullptr;
    bool xtest = false;
};

FakeInput::FakeInput() : impl(std::make_unique<Impl>())
{
    impl->display = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    impl->xtest = impl->display != nullptr && XTestQueryExtension(impl->display, &event, &error, &major, &minor);
}

FakeInput::~FakeInput()
{
    if (impl->display != nullptr)
        XCloseDisplay(impl->display);
}

bool FakeInput::isOpen() const
{
    return impl->display != nullptr;
}

bool FakeInput::hasXTest() const
{
    return impl->xtest;
}

void FakeInput::moveTo(int x, int y)
{
    XTestFakeMotionEvent(impl->display, DefaultScreen(impl->display), x, y, CurrentTime);
    // Done on the server (and its events sent) when this returns.
    XSync(impl->display, False);
}

void FakeInput::button(bool down)
{
    XTestFakeButtonEvent(impl->display, 1, down ? True : False, CurrentTime);
    XSync(impl->display, False);
}

void FakeInput::shift(bool down)
{
    // A key the server counts as Shift: its modifier map, not the key's name,
    // decides what the press's state carries.
    KeyCode code = 0;
    if (auto* map = XGetModifierMapping(impl->display))
    {
        // Each modifier has a row of max_keypermod key codes, with 0 for an unused place. A Shift
        // row of 50, 62, 0, 0 gives code 50 and ends the loop.
        for (int i = 0; i < map->max_keypermod && code == 0; ++i)
            code = map->modifiermap[ShiftMapIndex * map->max_keypermod + i];
        XFreeModifiermap(map);
    }
    if (code == 0)
        code = XKeysymToKeycode(impl->display, XK_Shift_L);
    XTestFakeKeyEvent(impl->display, code, down ? True : False, CurrentTime);
    // Sent but not waited for, unlike moveTo() and button(). A later call on this connection is
    // still handled after the key.
    XFlush(impl->display);
}
} // namespace TQ::Test::Xdnd
