#pragma once

// Small helpers the plug-in framework's tests share.

#include "foundation/logging/Logger.h"
#include "plugin/presets/PresetBase.h"

#include <stdexcept>

namespace TQ::Test
{
// Collects every log line written while it exists.
class LogCapture
{
public:
    LogCapture() : saved(Logging::getLoggerFunction())
    {
        Logging::getLoggerFunction() = [this]() -> juce::Logger& { return collector; };
    }
    ~LogCapture() { Logging::getLoggerFunction() = saved; }

    juce::String text() const { return collector.text; }

private:
    struct Collector : juce::Logger
    {
        juce::String text;
        void logMessage(const juce::String& message) override { text += message; }
    };

    Collector collector;
    Logging::LoggerFunction saved;
};

// A document with one field in each content hook; it can be told to fail
// half-way through a load of one number.
struct TestDocument : Presets::Base
{
    int number = 0;
    juce::String text;
    Version minimum{0, 0, 0};
    // A load that reads this number fails right after it.
    int failOn = -1;
    int loadsStarted = 0;
    int loadsEnded = 0;

    TestDocument()
    {
        started.callback = [this] { ++loadsStarted; };
        ended.callback = [this] { ++loadsEnded; };
        beforeLoad.add(started);
        afterLoad.add(ended);
    }

    Version getVersion() const override { return minimum; }

    void reflect(Reflector& r) override
    {
        r.addProperty("number", number);
        if (r.isLoading() && number == failOn)
            throw std::runtime_error("damaged content");
    }

    void reflectContent(Reflector& r) override { r.addProperty("text", text); }

private:
    Events::Listener started;
    Events::Listener ended;
};
} // namespace TQ::Test
