#pragma once

// What every test executable shares: a private home folder, a way to let the
// message loop run until something has happened, and an allocation counter for
// proving that real-time code does not allocate.

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <string>

namespace TQ::Test
{
// Points HOME and the XDG folders at a fresh temporary folder for the life of
// the object, so that no test reads or writes a real user's files.
class TemporaryHome
{
public:
    TemporaryHome();
    ~TemporaryHome();

    const std::string& path() const { return root; }

private:
    std::string root;
};

// The main of a test executable that starts no JUCE of its own (its tests make
// and end the message manager themselves): runs every test in a private home
// folder, then deletes what JUCE keeps until shutdown.
int runTestsWithoutJuce(int argc, char** argv);

// Runs the message loop (the calling thread must be the message thread) until
// the condition holds or the timeout passes; returns the condition's last value.
bool pumpUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

// Runs the message loop for a while, for work that must be given the chance
// to happen (or to prove that it does not).
void pumpFor(int milliseconds);

// Counts the allocations made by the current thread while an object of this
// class exists on it.
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();

    long count() const;

    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

private:
    long startCount;
};
} // namespace TQ::Test
