#pragma once

// The input level meter beside the input device box: reads the device
// manager's input level every 50 ms while it shows, and repaints only when
// the level moved by more than 0.005. Drawn with the cube root of the level,
// so low levels show larger.
//
// Threads: message thread; the level itself is measured on the audio thread
// by the device manager.

#include "foundation/events/Timers.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::GUI::Standalone::Settings
{
class LevelMeter : public juce::Component
{
public:
    static constexpr int intervalMs = 50;
    static constexpr float threshold = 0.005f;

    explicit LevelMeter(juce::AudioDeviceManager& manager);
    ~LevelMeter() override;

    void paint(juce::Graphics& g) override;

    // One tick of the timer; returns whether it repainted.
    bool update();
    float getLevel() const { return level; }
    // The level as drawn.
    static float skew(float level);

private:
    juce::AudioDeviceManager& deviceManager;
    juce::AudioDeviceManager::LevelMeter::Ptr levelSource;
    float level = 0.0f;
    Events::TimerCallback timer;
};
} // namespace TQ::GUI::Standalone::Settings
