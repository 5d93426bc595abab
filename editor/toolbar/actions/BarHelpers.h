#pragma once

// The bar actions of the bar headers and the bar list: add, insert,
// duplicate, paste, clear and delete a bar of a pattern, each one named undo
// step run after the click returned (Undo::performAsyncAction); copying a bar changes
// no model and records nothing. Plus the bar menu and the mouse-down handler
// of a bar.
//
// Threads: message thread.

#include "editor/toolbar/actions/EditTargets.h"

#include "gui/popups/DropDownMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace TQ::GUI::Plugins::Tambrix::BarHelpers
{
// "Add Bar": a bar after the last one, with its signature.
void createBar(const PatternRef& pattern, juce::Component* component);
// "Insert Bar": a bar right after bar index with its signature (index -1: a
// 4/4 bar at the front).
void insertBar(const PatternRef& pattern, int index, juce::Component* component);
// "Duplicate Bar": a copy of bar index (signature and every lane's beats)
// right after it.
void duplicateBar(const PatternRef& pattern, int index, juce::Component* component);
// "Paste Bar": bar index becomes the bar clipboard's bar. Nothing, and no undo
// step, while the clipboard holds no bar.
void pasteBar(const PatternRef& pattern, int index, juce::Component* component);
// "Clear Bar": every beat of bar index becomes one silent step.
void clearBar(const PatternRef& pattern, int index, juce::Component* component);
// "Delete Bar": removes bar index and its beats. Nothing, and no undo step,
// while the pattern has fewer than two bars.
void deleteBar(const PatternRef& pattern, int index, juce::Component* component);
// Bar index to the bar clipboard, at once.
void copyBar(const PatternRef& pattern, int index);

// "Copy" (C), "Paste" (V), "Clear" (Shift), "Duplicate", "Delete", "Insert
// Here", "Append".
juce::PopupMenu getBarPopup(const PatternRef& pattern, int index, juce::Component* component);

// A mouse-down on bar index, the first matching rule winning: the right
// button shows the bar menu through the view's menu holder (a second right
// click while it is open closes it), Shift clears the bar, the paste brush
// (4) pastes into it, the copy brush (3) copies it; anything else does
// nothing.
void handleBarClick(const juce::ModifierKeys& mods, const PatternRef& pattern, int index, int brush,
                    juce::Component* component, DropDownMenu::Holder& menuHolder);

// The edits themselves, on the container as it is now.
namespace Edits
{
void duplicateBar(Sequencer::Modifiers::EventsContainer& container, int index);
void clearBar(Sequencer::Modifiers::EventsContainer& container, int index);
} // namespace Edits
} // namespace TQ::GUI::Plugins::Tambrix::BarHelpers
