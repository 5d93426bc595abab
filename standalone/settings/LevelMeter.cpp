/*
 * Polls the input level on a timer and keeps the last accepted value, which paint passes through
 * skew to the look and feel.
 */
#include "standalone/settings/LevelMeter.h"

#include <cmath>

namespace TQ::GUI::Standalone::Settings
{
LevelMeter::LevelMeter(juce::AudioDeviceManager& manager)
    : deviceManager(manager), levelSource(manager.getInputLevelGetter()), timer([this] { update(); })
{
    timer.startTimer(intervalMs);
}

LevelMeter::~LevelMeter()
{
    timer.stopTimer();
    levelSource = nullptr;
}

bool LevelMeter::update()
{
    if (!isShowing())
    {
        level = 0.0f;
        return false;
    }
    const auto now = (float) levelSource->getCurrentLevel();
    // Compares with the last accepted level, so slow drift adds up: two steps of 0.003 repaint on
    // the second.
    if (std::abs(now - level) <= threshold)
        return false;
    level = now;
    repaint();
    return true;
}

float LevelMeter::skew(float l)
{
    // A level of 0.125 draws as 0.5; zero is kept away from the logarithm.
    return l > 0.0f ? std::exp(std::log(l) / 3.0f) : 0.0f;
}

void LevelMeter::paint(juce::Graphics& g)
{
    getLookAndFeel().drawLevelMeter(g, getWidth(), getHeight(), skew(level));
}
} // namespace TQ::GUI::Standalone::Settings
