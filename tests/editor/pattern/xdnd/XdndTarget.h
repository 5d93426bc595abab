#pragma once

// The other side of a system drag, as a file manager or a host's track
// would be: a window of its own connection to the X server that says it
// takes drops (XDND version 5), accepts a copy of "text/uri-list" and reads
// the dropped list. And the real pointer and keys, faked through XTest, so a
// drag goes through the X server as a person's would. No X11 header leaks
// out of here: they define names (KeyPress, None, Bool) JUCE uses.

#include <memory>
#include <string>

namespace TQ::Test::Xdnd
{
class Target
{
public:
    // A mapped window at that place on the screen; check isOpen().
    Target(int x, int y, int width, int height);
    ~Target();
    bool isOpen() const;
    // Whether some window owns the drag's selection: a source has started a
    // drag.
    bool hasDragSource() const;

    // Handles what arrived: enter, position (answered with a status that
    // accepts a copy), drop (asks for the list), the list itself (answered
    // with finished). Call it while the program's own loop runs.
    void pump();

    bool entered = false;
    int positions = 0; // answered
    bool dropped = false;
    bool received = false;
    // The list as the source sent it, once received.
    std::string uriList;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

// The real pointer and keys, through the server, on the default display.
class FakeInput
{
public:
    FakeInput();
    ~FakeInput();
    bool isOpen() const;
    bool hasXTest() const;
    void moveTo(int x, int y);
    void button(bool down);
    void shift(bool down);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
} // namespace TQ::Test::Xdnd
