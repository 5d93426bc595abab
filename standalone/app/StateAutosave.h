#pragma once

// Saves the processor's state into the settings ("filterstate") a little
// while after it last changed, so that a crash loses at most that while of
// work instead of the whole run. The settings file then writes itself after
// its own delay.
//
// Threads: the processor's listener calls may come from any thread and only
// note the time; the save runs on the message thread.

#include "standalone/holder/PluginInterface.h"

#include <atomic>

namespace TQ::Standalone
{
class StateAutosave : private juce::AudioProcessorListener, private juce::Timer
{
public:
    StateAutosave(PluginInterface& holder, int quietMs);
    ~StateAutosave() override;

private:
    void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override { noteChange(); }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override { noteChange(); }
    void noteChange() noexcept;
    void timerCallback() override;

    PluginInterface& holder;
    const int quietMs;
    std::atomic<bool> changed{false};
    std::atomic<juce::uint32> lastChange{0};
};
} // namespace TQ::Standalone
