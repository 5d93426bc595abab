#include "gui/base/keyboard/KeySource.h"

#include <atomic>

namespace TQ::GUI::Keyboard
{
namespace
{
std::atomic<KeySource*> installed{nullptr};
} // namespace

bool KeySource::isKeyDown(int keyCode) const
{
    return juce::KeyPress::isKeyCurrentlyDown(keyCode);
}

juce::ModifierKeys KeySource::getModifiers() const
{
    // Asking the system for the keys also writes its mouse buttons into the
    // toolkit's own state. When events queue up, the system's buttons are
    // ahead of the events handled so far, and the next queued move would then
    // end a press or a drag early: the toolkit keeps the buttons it has seen.
    const auto handled = juce::ModifierKeys::currentModifiers;
    const auto now = juce::ModifierKeys::getCurrentModifiersRealtime();
    juce::ModifierKeys::currentModifiers =
        now.withoutMouseButtons().withFlags(handled.withOnlyMouseButtons().getRawFlags());
    return now.withoutMouseButtons();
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
