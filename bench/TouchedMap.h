#pragma once

#include <cstddef>
#include <cstdint>

// Which heap pages a stretch of code touches, and what lives on them: the
// anonymous writable mappings are made inaccessible, each first access
// faults, is recorded with the instruction that made it and opens its page.
// Allocations are recorded (with their callers) while recording is on, so
// that a touched page can be told by what was allocated on it.
namespace TQ::Bench::TouchedMap
{
void startRecordingAllocations();
void stopRecordingAllocations();

// Protects every anonymous writable mapping but the stack and this tool's own.
bool protect();
// Opens them again; returns the number of pages touched since protect.
size_t unprotect();

// After unprotect: counts the pages the stretch touched.
void addBlock();
// Prints the pages touched in at least half the stretches, grouped by the
// largest record on each, and the pages a stretch touches on average;
// everyPage: each page too, with the code that touched it first.
void report(int blocks, bool everyPage);
} // namespace TQ::Bench::TouchedMap
