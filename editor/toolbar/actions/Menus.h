#pragma once

// The item form of the action menus: enabled, unticked, with a shortcut hint.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace TQ::GUI::Plugins::Tambrix::Menus
{
inline void addItem(juce::PopupMenu& menu, const juce::String& text, std::function<void()> action,
                    const juce::String& hint = {})
{
    juce::PopupMenu::Item item(text);
    item.setAction(std::move(action));
    item.shortcutKeyDescription = hint;
    menu.addItem(std::move(item));
}
} // namespace TQ::GUI::Plugins::Tambrix::Menus
