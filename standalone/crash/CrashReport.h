#pragma once

// The crash report of the standalone program. When the process dies of a
// fault (SIGSEGV, SIGBUS, SIGFPE, SIGILL) or an abort (which an uncaught
// exception ends in), the handler leaves two files in "Corvane Logs" in the
// user's documents folder, replacing those of an earlier crash:
// - "Tambrix.txt": one line per stack frame of the crashing thread that has a
//   symbol, "index: module: symbol + 0xoffset" and CR LF, the handler's own
//   frame first;
// - "Tambrix Dump": the signal's information, the registers at the fault and
//   a copy of /proc/self/maps.
// The signal's default action then ends the process, so it still dies of
// that signal.
//
// Everything is prepared at install: the paths, an alternate stack (a stack
// overflow of the thread that installed the handler still reports) and a
// first back trace (which loads the unwinder). After the signal only
// async-signal-safe calls are made.
//
// Threads: install on the message thread before other threads start; the
// handler runs on the crashing thread.

#include <juce_core/juce_core.h>

#include <signal.h>

namespace TQ::Standalone::CrashReport
{
// The documents folder's "Corvane Logs" (which need not exist yet).
juce::File getLogsFolder();

// Installs the handler for the signals above and the terminate handler.
// Installing again only refreshes the paths.
void install();
} // namespace TQ::Standalone::CrashReport

// The handler itself; named and visible so that the report can name it.
extern "C" __attribute__((visibility("default"))) void tambrixCrashHandler(int signalNumber, siginfo_t* info,
                                                                          void* context);
