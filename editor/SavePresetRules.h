#pragma once

// What the save-preset popup does with what the user typed, apart from its
// components: saving a preset under a name and a category, making a new
// category and listing the categories.
//
// Typed names and categories become file and folder names, so both lose the
// white space around them and then go through the presets' safe-name test: a
// name with a path separator, a control character or a leading "~" (or "."
// or "..", or too long for a file name) is refused and nothing is written. An
// empty name closes the popup without saving, as the user expects of a
// dialog left empty; a refused name or a failed write keeps the popup open
// and says why.
//
// Threads: message thread (file writes).

#include <juce_core/juce_core.h>

namespace TQ::Presets
{
class Base;
}

namespace TQ::GUI::Plugins::Tambrix::SavePresetRules
{
// The category a new form starts with.
inline const juce::String defaultCategory = "User";

struct Outcome
{
    enum Kind
    {
        closedEmpty, // no name: closed, nothing written
        saved,       // written: closed
        refused,     // an unsafe name or category: open, nothing written
        failed       // the write failed: open
    };
    Kind kind = closedEmpty;
    // For the user when the popup stays open.
    juce::String message;
    juce::File file;

    bool closesPopup() const { return kind == closedEmpty || kind == saved; }
};

// The preset's user folder / category / name + ".json".
Outcome save(Presets::Base& preset, const juce::String& category, const juce::String& name);

struct CategoryOutcome
{
    // False: the entry stays open with the message.
    bool accepted = true;
    // The category the form comes back with.
    juce::String category = defaultCategory;
    juce::String message;
};

// An empty name comes back as "User"; a safe one has its folder made at once.
CategoryOutcome createCategory(Presets::Base& preset, const juce::String& name);

// The sub-folders of the user folder in the order the file system lists them,
// after making the user folder and its "User" folder when missing.
juce::StringArray listCategories(Presets::Base& preset);

inline const juce::String refusedMessage = "Choose a name without / or \\";
inline const juce::String tooLongMessage = "Choose a shorter name";
inline const juce::String failedMessage = "Could not save the preset";
inline const juce::String categoryFailedMessage = "Could not make the category";
} // namespace TQ::GUI::Plugins::Tambrix::SavePresetRules
