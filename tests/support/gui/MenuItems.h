#pragma once

// A built popup menu read back as a test walks it: its items in order, and
// their texts with "-" for a separator.

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

namespace TQ::Test::GUI
{
inline std::vector<juce::PopupMenu::Item> itemsOf(const juce::PopupMenu& menu)
{
    std::vector<juce::PopupMenu::Item> items;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        items.push_back(it.getItem());
    return items;
}

inline std::vector<std::string> textsOf(const juce::PopupMenu& menu)
{
    std::vector<std::string> texts;
    for (const auto& i : itemsOf(menu))
        texts.push_back(i.isSeparator ? "-" : i.text.toStdString());
    return texts;
}
} // namespace TQ::Test::GUI
