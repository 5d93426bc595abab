/*
 * Extends the preset button's menu with MIDI, display and processing switches and with import and
 * export of the user's preset folders. Ticks are read while the menu is built, but the actions run
 * later, when an item is chosen or a folder chooser returns. The callbacks therefore hold pointers
 * to long-lived settings, copies of connectors, or safe pointers to the button, which may be
 * deleted in between. Import and export both end in one copy helper, which decides what happens
 * when a name is already taken.
 */
#include "editor/toolbar/transport/MainPresetButton.h"

#include "instrument/state/Preferences.h"

#include "gui/base/containers/MainUIContainer.h"
#include "gui/helpers/Helpers.h"
#include "gui/popups/PopupContainer.h"

#include "foundation/files/FileHelpers.h"
#include "foundation/files/FolderListing.h"
#include "foundation/files/OutsideText.h"
#include "plugin/parameters/Kinds.h"
#include "plugin/pitch/Pitch.h"

namespace TQ::GUI::Plugins::Tambrix
{
// The item keeps a pointer to the flag, so the flag must outlive the menu. A click inverts the
// value found at that moment, which may no longer be the one the tick showed.
void addTickItem(juce::PopupMenu& menu, const juce::String& text, Atomic<bool>& flag)
{
    auto* f = &flag;
    menu.addItem(text, true, flag.load(), [f] { f->store(!f->load()); });
}

void addTickItem(juce::PopupMenu& menu, const juce::String& text, const Parameters::Connector& connector,
                 const CallbackFunc& after)
{
    // Copied so that the callback does not depend on the caller's connector, which is often a
    // temporary.
    Parameters::Connector c(connector);
    menu.addItem(text, true, c.getBool(),
                 [c, after]() mutable
                 {
                     // The value is set before the follow-up step runs, so a rebuild started there
                     // already sees the new setting.
                     c.setBool(!c.getBool());
                     after();
                 });
}

// Items added for the same channel act as a radio group: the one whose value is stored gets the
// tick, and a click stores its own value.
void addChannelItem(juce::PopupMenu& menu, Atomic<int>& channel, int value, const juce::String& text)
{
    auto* c = &channel;
    menu.addItem(text, true, channel.load() == value, [c, value] { c->store(value); });
}

namespace UserData
{
// The folders are the user's: listed, copied and checked by the helpers that
// cope with any name's bytes.
void copyReplacing(const juce::File& item, const juce::File& folder)
{
    // An empty result means the name gave no usable child of the folder, and the item is then
    // skipped.
    const auto existing = Files::childOf(folder, item.getFileName());
    if (existing == juce::File())
        return;
    // Links are tested first, so that a link to a folder is removed itself instead of being judged
    // by the folder's contents, and a link whose target is gone is cleared as well.
    if (existing.isSymbolicLink() || existing.existsAsFile())
        existing.deleteFile();
    else if (existing.isDirectory())
    {
        // A folder that holds anything is left as it is and the item is not copied; only files,
        // links and empty folders make way for the new item.
        if (Files::hasEntries(existing))
            return;
        existing.deleteFile();
    }
    Files::copyIntoFolder(item, folder);
}

void exportTo(const juce::File& target, Audio::Plugins::Tambrix::State& state)
{
    // The chosen target may be a new name, so it is created before anything is copied into it.
    target.createDirectory();
    // Each folder is copied whole, under its own name, and those that do not exist yet are passed
    // over. importFrom looks for fixed subfolder names, so only folders bearing those names can be
    // read back.
    for (const auto& folder :
         {state.kit.getUserFolder(), state.getUserFolder(), state.sequencer.randomizer.getUserFolder()})
        if (folder.isDirectory())
            copyReplacing(folder, target);
}

void importFrom(const juce::File& source, Audio::Plugins::Tambrix::State& state)
{
    // The source has to be the parent of these subfolders: choosing a "Kits" folder itself finds
    // no match inside it and imports nothing from its kits.
    const std::pair<const char*, juce::File> pairs[] = {{"Presets", state.getUserFolder()},
                                                        {"Kits", state.kit.getUserFolder()},
                                                        {"Step Randomizer", state.sequencer.randomizer.getUserFolder()}};
    for (const auto& [name, userFolder] : pairs)
    {
        const auto from = source.getChildFile(name);
        if (!from.isDirectory())
            continue;
        userFolder.createDirectory();
        // Copies the entries one by one, not the folder as a whole, so user files with other names
        // stay. A file of the same name is replaced.
        for (const auto& item : Files::listFolder(from, juce::File::findFilesAndDirectories))
            copyReplacing(item, userFolder);
    }
}

juce::File getDefaultFolder()
{
    return juce::File::getSpecialLocation(juce::File::userDocumentsDirectory).getChildFile("Tambrix Data");
}
} // namespace UserData

MainPresetButton::MainPresetButton(Audio::Plugins::Tambrix::State& s) : PresetButton(s), state(s)
{
}

juce::PopupMenu MainPresetButton::showMenu()
{
    // Starts from the base button's menu and appends to it, so the preset entries stay on top.
    auto menu = PresetControls::Button::createMenu();
    menu.addSeparator();

    juce::PopupMenu channels;
    auto& channel = state.params.midiChannel;
    // Channel 0 stands for any channel, and 1 to 16 are stored as shown: a stored 10 ticks "10"
    // alone.
    addChannelItem(channels, channel, 0, "Any");
    for (int i = 1; i <= 16; ++i)
        addChannelItem(channels, channel, i, juce::String(i));
    menu.addSubMenu("MIDI Channel", channels);

    menu.addSubMenu("MIDI Display", getMidiDisplayMenu());

    // The pointer turns null when the button is deleted, so a late rebuild never gets a dangling
    // one.
    juce::Component::SafePointer<juce::Component> self(this);
    const CallbackFunc rebuild = [self] { Containers::MainUIContainer::triggerRebuildAll(self.getComponent()); };
    // The rebuild is handed to the parameter here, whereas the MIDI display items take it as their
    // follow-up step.
    addTickItem(menu, "Dark Mode", Audio::Plugins::Tambrix::Prefs::getDarkModeParam(rebuild), {});

    juce::PopupMenu enable;
    auto& stages = *state.kit.samplerState.liveEnable.pointer;
    // The sequencer's switch is an integer (above 0 is on).
    auto* sequencerOn = &state.sequencer.live.slots.live->enable;
    // Wraps the integer as a yes-or-no value. A stored 3 shows a tick, a click stores 0, and the
    // next click stores 1, so the former 3 does not come back.
    addTickItem(enable, "Sequencer",
                Parameters::Connector(new Parameters::BoolFunc([sequencerOn] { return sequencerOn->load() > 0; },
                                                               [sequencerOn](bool on) { sequencerOn->store(on ? 1 : 0); })),
                {});
    addTickItem(enable, "Sampler", stages.sampler);
    addTickItem(enable, "AUX", stages.aux);
    addTickItem(enable, "Master", stages.master);
    menu.addSubMenu("Enable", enable);

    menu.addSubMenu("User Data", getUserDataSubmenu());
    return menu;
}

juce::PopupMenu MainPresetButton::getMidiDisplayMenu()
{
    // These settings belong to a shared manager and not to this button's state.
    auto* pitch = Pitch::Manager::getInstance();
    juce::Component::SafePointer<juce::Component> self(this);
    // Every note name on screen is drawn again with the new setting.
    const CallbackFunc rebuild = [self] { Containers::MainUIContainer::triggerRebuildAll(self.getComponent()); };
    juce::PopupMenu menu;
    addTickItem(menu, "Middle C = C4",
                pitch->createParam(Parameters::Connector(new Parameters::BoolRefChoices(pitch->middleC4, "C4", "C3"))),
                rebuild);
    addTickItem(menu, "Note Names", pitch->createParam(Parameters::Connector(pitch->showNoteNames)), rebuild);
    addTickItem(menu, "Use Sharps", pitch->createParam(Parameters::Connector(pitch->useSharps)), rebuild);
    return menu;
}

juce::PopupMenu MainPresetButton::getUserDataSubmenu()
{
    // Typed as this class, because the callbacks call its dialog methods; each checks first that
    // the button still exists.
    juce::Component::SafePointer<MainPresetButton> self(this);
    juce::PopupMenu menu;
    menu.addItem("Import", [self] {
        if (self != nullptr)
            self->importDataDialog();
    });
    menu.addItem("Export", [self] {
        if (self != nullptr)
            self->exportDataDialog();
    });
    return menu;
}

juce::Component* MainPresetButton::findChooserOwner()
{
    // The walk begins at the button itself and stops at the nearest popup container, so with
    // nested ones the innermost wins. It gives null when there is none.
    for (juce::Component* c = this; c != nullptr; c = c->getParentComponent())
        if (dynamic_cast<PopupContainer*>(c) != nullptr)
            return c;
    return nullptr;
}

namespace
{
// The chosen folder, when the chooser gave one on this machine's disks.
juce::File chosenFolder(const juce::FileChooser& chooser)
{
    // A cancelled chooser has no results. That case and a location that is not a local file both
    // come back as an empty File, which the export tests for directly and the import rejects
    // because it is not a directory.
    const auto results = chooser.getURLResults();
    if (results.isEmpty() || !results[0].isLocalFile())
        return {};
    return results[0].getLocalFile();
}
} // namespace

void MainPresetButton::exportDataDialog()
{
    // The chooser outlives the menu; an editor closed meanwhile finds the
    // button gone and nothing is copied.
    juce::Component::SafePointer<MainPresetButton> self(this);
    Helpers::launchFileBrowser(
        [self](const juce::FileChooser& chooser)
        {
            const auto target = chosenFolder(chooser);
            // The button is checked before its state is reached through it.
            if (self == nullptr || target == juce::File())
                return;
            UserData::exportTo(target, self->state);
        },
        juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectDirectories
            | juce::FileBrowserComponent::useTreeView | juce::FileBrowserComponent::warnAboutOverwriting,
        findChooserOwner(), "Save Tambrix Data", UserData::getDefaultFolder(), "*");
}

void MainPresetButton::importDataDialog()
{
    juce::Component::SafePointer<MainPresetButton> self(this);
    Helpers::launchFileBrowser(
        [self](const juce::FileChooser& chooser)
        {
            const auto source = chosenFolder(chooser);
            // Unlike the export target, the source must already exist as a folder, since nothing
            // creates it.
            if (self == nullptr || !source.isDirectory())
                return;
            UserData::importFrom(source, self->state);
        },
        juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories
            | juce::FileBrowserComponent::useTreeView,
        findChooserOwner(), "Save Tambrix Data", UserData::getDefaultFolder(), "*");
}
} // namespace TQ::GUI::Plugins::Tambrix
