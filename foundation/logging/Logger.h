#pragma once

// Log lines go to standard output through the program's own JUCE logger.
// Code does not reach the logger directly: TQ::Logging::writeLine asks the
// replaceable logger function for the logger to use, makes it JUCE's current
// logger for the one write and then sets JUCE's current logger back to none.
//
// Threads: writeLine is meant for the message thread (it changes JUCE's
// process-wide current logger while it runs). CustomLogger::logMessage takes
// no lock: each message is one insertion into std::cout; its broadcaster is
// triggered only for messages logged on the message thread.

#include "foundation/events/Broadcaster.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace TQ::Logging
{
class CustomLogger : public juce::Logger
{
public:
    static CustomLogger* getInstance();

    // Writes the message as it is (no prefix, time or line break of its own).
    void logMessage(const juce::String& message) override;

    const juce::String& getLastMessage() const { return lastMessage; }

    Events::Broadcaster broadcaster;

private:
    juce::String lastMessage;
};

using LoggerFunction = std::function<juce::Logger&()>;

// The logger function; it returns the CustomLogger until someone assigns
// another function, which redirects all logging.
LoggerFunction& getLoggerFunction();

// Writes text and one line break.
void writeLine(const juce::String& text);

// writeLine for code that may run on any thread: on the message thread (or
// when there is none) at once, otherwise posted to it.
void writeLineFromAnyThread(const juce::String& text);
} // namespace TQ::Logging
