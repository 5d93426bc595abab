/*
 * Sends log text to whichever JUCE logger the replaceable function returns, by default a
 * CustomLogger that prints to standard output. The logger and the function each sit in a static
 * holder set up on first use. A line passes through that function and JUCE's writeToLog before it
 * arrives in the chosen logger's logMessage.
 */
#include "foundation/logging/Logger.h"

#include "foundation/singletons/Singleton.h"
#include "foundation/threads/Threads.h"

#include <iostream>

namespace TQ::Logging
{
namespace
{
struct LoggerFunctionHolder
{
    LoggerFunction function = []() -> juce::Logger& { return *CustomLogger::getInstance(); };
};
} // namespace

CustomLogger* CustomLogger::getInstance()
{
    static Singleton::Holder<CustomLogger> holder;
    return holder.get();
}

void CustomLogger::logMessage(const juce::String& message)
{
    lastMessage = message;
    std::cout << message.toStdString() << std::flush;
    if (Threads::isMessageThread())
        broadcaster.trigger();
}

LoggerFunction& getLoggerFunction()
{
    static Singleton::Holder<LoggerFunctionHolder> holder;
    return holder.get()->function;
}

void writeLine(const juce::String& text)
{
    auto& logger = getLoggerFunction()();
    juce::Logger::setCurrentLogger(&logger);
    juce::Logger::writeToLog(text + "\n");
    juce::Logger::setCurrentLogger(nullptr);
}
void writeLineFromAnyThread(const juce::String& text)
{
    // The posted lambda captures text by value, because the caller's string may be gone when it
    // runs.
    if (Threads::isMessageThread() || juce::MessageManager::getInstanceWithoutCreating() == nullptr)
        writeLine(text);
    else
        Threads::callAsync([text] { writeLine(text); });
}
} // namespace TQ::Logging
