#pragma once

// The program's side of the X connection, for a test that drives the server
// from connections of its own.

namespace TQ::Test::Xdnd
{
// Has the program handle every event the server sent it up to now. The
// event loop only wakes when the connection is readable; any call that waits
// for an answer (asking where the pointer is, for one) reads the events that
// came before it into Xlib's queue, where they would sit unhandled until the
// server sends something else.
void handleProgramEvents();
} // namespace TQ::Test::Xdnd
