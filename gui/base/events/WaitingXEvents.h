#pragma once

// The X events that wait in Xlib's own queue. A call that waits for the X
// server's answer outside the event loop's callback (asking for the pointer
// and its keys, for one) reads the events that came before the answer into
// that queue; the event loop, which waits for the connection to be readable,
// then does not see them until the server sends something else. A drag would
// stop following the pointer, a drop would wait for the next move.
//
// Threads: message thread, never from inside an event's handling (it hands
// the events on at once, which would nest).

namespace TQ::Events
{
// Has the event loop handle the events already read and waiting, if any.
// Without an X display it does nothing.
void handOverWaitingXEvents();

// The same from the next message, for callers in the middle of a walk of
// listeners (a timer tick), which the events' handlers must not run inside.
void handOverWaitingXEventsSoon();
} // namespace TQ::Events
