#pragma once

// The toolbar's preset name: the product's preset button over the
// instrument state, whose menu adds the instrument's settings after the
// preset entries: MIDI output channel, note-name display, dark mode, the
// four stage switches, and the import and export of the user's presets,
// kits and randomizer presets. No settings entry is an undo step or a host
// gesture. The menu is built anew on every press, so every tick shows the
// value of that moment.
//
// Threads: message thread. The channel and the stage switches are atomics
// the audio thread reads; each entry writes them with one store.

#include "editor/toolbar/widgets/PresetButton.h"

#include "instrument/state/State.h"

#include "foundation/threads/CallbackFunc.h"
#include "foundation/types/Atomic.h"

namespace TQ::GUI::Plugins::Tambrix
{
// An enabled entry ticked while the flag is set; choosing it stores the
// inverse.
void addTickItem(juce::PopupMenu& menu, const juce::String& text, Atomic<bool>& flag);
// An enabled entry ticked while the parameter is on; choosing it sets the
// inverse through the connector, then runs after.
void addTickItem(juce::PopupMenu& menu, const juce::String& text, const Parameters::Connector& connector,
                 const CallbackFunc& after);
// An enabled entry ticked while the channel holds value; choosing it stores
// value.
void addChannelItem(juce::PopupMenu& menu, Atomic<int>& channel, int value, const juce::String& text);

namespace UserData
{
// Copies the item into the folder under its own name. What the folder holds
// under that name goes first when it is a file or an empty folder; a folder
// with content stays and the item is not copied.
void copyReplacing(const juce::File& item, const juce::File& folder);
// The three user folders ("Kits", "Presets", "Step Randomizer") into the
// target folder, which is made when missing.
void exportTo(const juce::File& target, Audio::Plugins::Tambrix::State& state);
// What the source's "Presets", "Kits" and "Step Randomizer" folders hold into
// the matching user folders.
void importFrom(const juce::File& source, Audio::Plugins::Tambrix::State& state);
// "Tambrix Data" in the user's documents: where both choosers start.
juce::File getDefaultFolder();
} // namespace UserData

class MainPresetButton : public PresetButton
{
public:
    explicit MainPresetButton(Audio::Plugins::Tambrix::State& state);

    juce::PopupMenu createMenu() override { return showMenu(); }
    juce::PopupMenu showMenu();
    juce::PopupMenu getMidiDisplayMenu();
    juce::PopupMenu getUserDataSubmenu();
    void importDataDialog();
    void exportDataDialog();

    Audio::Plugins::Tambrix::State& state;

private:
    juce::Component* findChooserOwner();
};
} // namespace TQ::GUI::Plugins::Tambrix
