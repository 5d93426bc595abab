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
    return juce::ModifierKeys::getCurrentModifiersRealtime();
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
