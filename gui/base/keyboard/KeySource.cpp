#include "gui/base/keyboard/KeySource.h"

#include "gui/base/mouse/SystemPointer.h"

#include "foundation/events/SharedTimer.h"

#include <atomic>

namespace TQ::GUI::Keyboard
{
namespace
{
std::atomic<KeySource*> installed{nullptr};
} // namespace

bool KeySource::isKeyDown(int keyCode) const
{
    // Held keys change only as key events are handled, and none is handled
    // within a tick: one look per key serves the tick's every poller.
    const auto tick = Events::SharedTimer::currentTick();
    if (tick == 0)
        return juce::KeyPress::isKeyCurrentlyDown(keyCode);
    if (tick != keysTick)
    {
        keysTick = tick;
        keysSeen = 0;
    }
    for (std::size_t i = 0; i < keysSeen; ++i)
        if (keys[i].first == keyCode)
            return keys[i].second;
    const bool down = juce::KeyPress::isKeyCurrentlyDown(keyCode);
    if (keysSeen < keys.size())
        keys[keysSeen++] = {keyCode, down};
    return down;
}

juce::ModifierKeys KeySource::askSystem() const
{
    return Mouse::getSystemModifiers();
}

double KeySource::nowMs() const
{
    return juce::Time::getMillisecondCounterHiRes();
}

juce::ModifierKeys KeySource::getModifiers() const
{
    const double now = nowMs();
    if (asked && now >= askedAtMs && now - askedAtMs < reuseMs)
        return lastAnswer;
    // Asking the system for the keys also writes its mouse buttons into the
    // toolkit's own state. When events queue up, the system's buttons are
    // ahead of the events handled so far, and the next queued move would then
    // end a press or a drag early: the toolkit keeps the buttons it has seen.
    const auto handled = juce::ModifierKeys::currentModifiers;
    const auto system = askSystem();
    juce::ModifierKeys::currentModifiers =
        system.withoutMouseButtons().withFlags(handled.withOnlyMouseButtons().getRawFlags());
    lastAnswer = system.withoutMouseButtons();
    askedAtMs = now;
    asked = true;
    return lastAnswer;
}

KeySource& getKeySource()
{
    static KeySource system;
    auto* source = installed.load();
    return source != nullptr ? *source : system;
}

void setKeySource(KeySource* source)
{
    installed.store(source);
}

int shiftCtrlAlt(const juce::ModifierKeys& modifiers)
{
    return modifiers.getRawFlags()
           & (juce::ModifierKeys::shiftModifier | juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier);
}
} // namespace TQ::GUI::Keyboard
