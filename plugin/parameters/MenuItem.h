#pragma once

#include "foundation/threads/CallbackFunc.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

namespace TQ::MenuItems
{
// One node of a menu tree: what a parameter offers as its choices and what a
// drop-down menu shows. A plain value: copies copy the whole tree.
//
// Shown as a menu, the root's children appear in order; a subMenu becomes a
// submenu titled `text`; an entry is enabled and ticked as its two functions
// report when the menu is built, and choosing it runs `func`, then (when
// `undoable`) records one undo step named `text`.
struct Item
{
    enum Kind : int
    {
        entry = 0,
        subMenu = 1,
        separator = 2
    };

    Kind kind = entry;
    juce::String text;
    std::vector<Item> children;
    std::function<bool()> isSelected = [] { return false; };
    std::function<bool()> isEnabled = [] { return true; };
    CallbackFunc func;
    bool undoable = false;
};
} // namespace TQ::MenuItems
