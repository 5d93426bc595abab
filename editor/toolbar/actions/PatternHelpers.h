#pragma once

// The pattern actions of the pattern list: insert, duplicate, paste and
// delete a pattern, each one named undo step run after the click returned
// (Undo::performAsyncAction); copying a pattern records nothing. Plus the pattern
// menu and the export of a pattern as a MIDI file.
//
// Threads: message thread.

#include "editor/toolbar/actions/EditTargets.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace TQ::GUI::Plugins::Tambrix::PatternHelpers
{
using Patterns = Audio::Plugins::Tambrix::Patterns;

// "Insert Pattern": a new pattern at index + 1; nothing at 27 patterns.
void insert(Patterns& patterns, int index, juce::Component* component);
// "Duplicate Pattern": a copy of pattern index (name and content) at
// index + 1, the same pattern staying selected; nothing at 27 patterns.
void duplicate(Patterns& patterns, int index, juce::Component* component);
// "Paste Pattern": pattern index becomes the clipboard's pattern. Nothing, and
// no undo step, while the pattern clipboard is empty.
void paste(Patterns& patterns, int index, juce::Component* component);
// "Delete Pattern": removes pattern index while at least two exist; the
// selection stays on the pattern it showed, or moves to the one before.
void deletePattern(Patterns& patterns, int index, juce::Component* component);
// Pattern index to the pattern clipboard, at once.
void copy(Patterns& patterns, int index);

// The "Export MIDI" item (hint "Shift + DRAG"), which runs exportMidi.
juce::PopupMenu::Item getDragItem(Patterns& patterns, int index, juce::Component* component);

// "Export MIDI", "Rename" (the caller's callback), "Copy", "Paste", "Insert",
// "Delete", "Duplicate".
juce::PopupMenu getPopup(Patterns& patterns, int index, juce::Component* component,
                         std::function<void()> renameCallback);

// The folder the export dialog starts in: "Midi Files" in the product's
// documents folder.
juce::File getMidiFolder();

// Opens the "Save MIDI File" dialog (created "Midi Files" folder, "*.mid",
// overwrite warning); a chosen file gets the pattern. Nothing happens when the
// dialog is cancelled or the component is gone by the time it closes.
void exportMidi(const PatternRef& pattern, juce::Component* component);

// Writes the pattern as a MIDI file in place of whatever the file held (a
// temporary sibling renamed over it, so a failed write leaves the old file
// whole). Returns whether the new file is in place; a failure is logged.
bool writeMidiFile(const PatternRef& pattern, const juce::File& file);

namespace Edits
{
void duplicate(Patterns& patterns, int index);
void paste(Patterns& patterns, int index);
void deletePattern(Patterns& patterns, int index);
} // namespace Edits
} // namespace TQ::GUI::Plugins::Tambrix::PatternHelpers
