#pragma once

// What the preset controls do, apart from how they look: the preset menu
// (factory and user documents as nested sub-menus, saving and loading through
// file choosers, the editor's own save dialog where there is one), the loads
// of the arrows, and the undo step every load made from these controls
// records. A step is recorded only when a document was really loaded, so a
// cancelled chooser, a refused file or an empty list leaves the history as
// it was.
//
// Threads: message thread.

#include "plugin/presets/PresetBase.h"

#include "foundation/files/Tree.h"
#include "foundation/threads/CallbackFunc.h"
#include "foundation/types/Ref.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace TQ::GUI::PresetControls
{
// Offers a dialog that saves a preset (the editor shows its own popup).
class DialogHolder
{
public:
    virtual ~DialogHolder() = default;
    // The base opens the "Save Preset" file chooser.
    virtual void showSavePresetDialog(Presets::Base& preset, juce::Component* component);

    // The holder used where no component above offers one.
    static DialogHolder& getDefault();
    // The nearest holder above the component (from its parent up), or null.
    static DialogHolder* find(const juce::Component* component);
};

// Asks the nearest DialogHolder above the control, else the default one, to
// show its save dialog for the preset.
void getDialogHolder(Presets::Base& preset, juce::Component* control);
void showSavePresetDialog(Presets::Base& preset, juce::Component* control);

juce::PopupMenu createPresetPopup(Presets::Base& preset, juce::Component* component);
void createPresetSubmenu(juce::PopupMenu& menu, Presets::Base& preset, const Files::Tree& tree,
                         juce::Component* component);

// Runs the load and records one undo step of that name on the component's
// undo interface when the preset really loaded a document. The component
// may go with the load; then nothing is recorded. True when it loaded.
bool loadAsOneStep(Presets::Base& preset, juce::Component* component, const juce::String& stepName,
                   const std::function<void()>& load);

// The entries' actions.
void loadInit(Presets::Base& preset, juce::Component* component);
void loadDefault(Presets::Base& preset, juce::Component* component);
void loadFile(Presets::Base& preset, juce::Component* component, const juce::File& file);
void stepPreset(Presets::Base& preset, juce::Component* component, int delta);
void showPresetFolder(Presets::Base& preset);

// The file choosers (through Helpers::launchFileBrowser), and what their
// completions do with the chosen address (empty when cancelled).
void loadPresetDialog(Presets::Base& preset, juce::Component* component);
void savePresetDefaultDialog(Presets::Base& preset, juce::Component* component);
bool loadChosen(Presets::Base& preset, juce::Component* component, const juce::URL& chosen);
bool saveChosen(Presets::Base& preset, const juce::URL& chosen);

} // namespace TQ::GUI::PresetControls
