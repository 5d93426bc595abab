/*
 * Loads, saves and steps presets from the interface, and builds the menu that offers these
 * actions. Most loads pass through loadAsOneStep(), which watches the preset's afterLoad
 * broadcaster and records one undo step if something was loaded; loadInit() records its own step.
 * File choosers and menu entries finish later, when the preset or the asking component may be
 * gone, so their callbacks hold weak references and test the preset before use. The menu is built
 * from the folder trees at the time of the call, with the loaded document looked up once per tree.
 */
#include "gui/presets/PresetMenu.h"

#include "gui/base/undo/UndoLookup.h"
#include "gui/helpers/Helpers.h"
#include "gui/popups/DropDownMenu.h"

#include "foundation/files/FileHelpers.h"
#include "foundation/json/JsonText.h"
#include "foundation/links/Links.h"
#include "foundation/opensource/Licences.h"
#include "foundation/singletons/Singleton.h"
#include "foundation/update/UpdateCheck.h"
#include "plugin/presets/PresetList.h"
#include "plugin/presets/PresetParam.h"

#include <memory>

namespace TQ::GUI::PresetControls
{
namespace
{
constexpr int loadFlags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles
                          | juce::FileBrowserComponent::useTreeView;
constexpr int saveFlags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                          | juce::FileBrowserComponent::useTreeView
                          | juce::FileBrowserComponent::warnAboutOverwriting;

void launch(const juce::String& title, int flags, juce::Component* parent, const juce::File& folder,
            const juce::String& wildcard, std::function<void(const juce::URL&)> done)
{
    // Skipped by the chooser when the asking button is gone by then.
    Helpers::launchFileBrowser(std::move(done), flags, parent, title, folder, wildcard);
}

juce::String wildcardOf(const Presets::Base& preset)
{
    return "*." + preset.getExtension();
}

void recordStep(juce::Component* component, const juce::String& name)
{
    auto& undo = Undo::getInterface(component);
    undo.beginTransaction();
    undo.markChanged();
    undo.endTransaction(name);
}

// The button asking may be gone when a chooser completes.
struct Asker
{
    explicit Asker(juce::Component* c) : pointer(c), hadOne(c != nullptr) {}
    // True only for a component that existed and was deleted. Asking with null from the start
    // doesn't count as gone, so such a load still records its step.
    bool gone() const { return hadOne && pointer == nullptr; }
    juce::Component* get() const { return pointer.getComponent(); }

    juce::Component::SafePointer<juce::Component> pointer;
    bool hadOne;
};
} // namespace

void DialogHolder::showSavePresetDialog(Presets::Base& preset, juce::Component* component)
{
    savePresetDefaultDialog(preset, component);
}

DialogHolder& DialogHolder::getDefault()
{
    // One holder shared by all callers, used when no ancestor of the control provides a dialog.
    static Singleton::Holder<DialogHolder> holder;
    return *holder.get();
}

DialogHolder* DialogHolder::find(const juce::Component* component)
{
    // The search starts at the parent, so a component that is itself a DialogHolder doesn't find
    // itself. A null component gives null.
    for (auto* c = component != nullptr ? component->getParentComponent() : nullptr; c != nullptr;
         c = c->getParentComponent())
        if (auto* holder = dynamic_cast<DialogHolder*>(c))
            return holder;
    return nullptr;
}

void showSavePresetDialog(Presets::Base& preset, juce::Component* control)
{
    auto* holder = DialogHolder::find(control);
    (holder != nullptr ? *holder : DialogHolder::getDefault()).showSavePresetDialog(preset, control);
}

void getDialogHolder(Presets::Base& preset, juce::Component* control)
{
    showSavePresetDialog(preset, control);
}

// Runs load and returns whether it loaded anything, judged by the triggers of afterLoad and not by
// a result of load itself. Two triggers in one call still give one undo step. A load that triggers
// nothing, such as a rejected document, leaves the undo history alone.
bool loadAsOneStep(Presets::Base& preset, juce::Component* component, const juce::String& stepName,
                   const std::function<void()>& load)
{
    int loads = 0;
    Events::Listener loaded(preset.afterLoad, [&loads] { ++loads; });
    const Asker asker(component);
    load();
    // The listener writes to a local counter, so it is detached as soon as the count is complete.
    loaded.detach();
    // When the load worked but deleted its asker, the result is still true; just the undo step is
    // left out, as there is no component left to look it up from.
    if (loads == 0 || asker.gone())
        return loads > 0;
    recordStep(asker.get(), stepName);
    return true;
}

void loadInit(Presets::Base& preset, juce::Component* component)
{
    // The name changes in every case, so the step is recorded in every case.
    const Asker asker(component);
    const auto& init = preset.getInitState();
    if (!Presets::isEmptyDocument(init) && preset.validate(init))
        preset.loadFromJson(init, ReflectorOptions::file());
    // Set after the load and before the step is recorded, so that neither the load nor the step
    // sees the names in the wrong order.
    preset.name = "Init";
    if (!asker.gone())
        recordStep(asker.get(), "Load Init");
}

void loadDefault(Presets::Base& preset, juce::Component* component)
{
    loadAsOneStep(preset, component, "Load Default", [&preset] {
        preset.loadFromFile(preset.getDefaultPresetFile(), false);
    });
}

void loadFile(Presets::Base& preset, juce::Component* component, const juce::File& file)
{
    loadAsOneStep(preset, component, "Load Preset", [&preset, file] { preset.loadFromFile(file, true); });
}

void stepPreset(Presets::Base& preset, juce::Component* component, int delta)
{
    // The sign picks the name of the step: 1 records "Next Preset" and -1 "Prev Preset".
    loadAsOneStep(preset, component, delta > 0 ? "Next Preset" : "Prev Preset", [&preset, delta] {
        Presets::Param param(preset);
        param.step(delta);
    });
}

void showPresetFolder(Presets::Base& preset)
{
    const auto folder = preset.getUserFolder();
    // A preset without a user folder has an empty path, and a folder that was never created isn't
    // a directory; in both cases nothing opens.
    if (folder.getFullPathName().isNotEmpty() && folder.isDirectory())
        Links::showFolder(folder);
}

bool loadChosen(Presets::Base& preset, juce::Component* component, const juce::URL& chosen)
{
    // An empty URL is what a cancelled chooser gives. A URL that isn't a local file can't be
    // turned into a path to read.
    if (chosen.isEmpty() || !chosen.isLocalFile())
        return false;
    const auto file = chosen.getLocalFile();
    return loadAsOneStep(preset, component, "Load Preset", [&preset, file] {
        // Read up to the first zero byte: "Save to File" ends its text with one.
        nlohmann::json document;
        Json::readFile(document, file);
        // The document is checked before the preset is touched, so a file that is empty or doesn't
        // validate leaves the current state and name as they were.
        if (Presets::isEmptyDocument(document) || !preset.validate(document))
            return;
        // The name changes only after a successful load, and still inside the lambda, so it is in
        // place when loadAsOneStep() records the step.
        if (preset.loadFromJson(document, ReflectorOptions::file()))
            preset.name = file.getFileNameWithoutExtension();
    });
}

bool saveChosen(Presets::Base& preset, const juce::URL& chosen)
{
    if (chosen.isEmpty() || !chosen.isLocalFile())
        return false;
    return preset.save(chosen);
}

void loadPresetDialog(Presets::Base& preset, juce::Component* component)
{
    const auto folder = preset.getUserFolder();
    // Created first, so that the chooser has a folder to open in.
    Files::createFolderIfMissing(folder);
    juce::WeakReference<Presets::Base> weak(&preset);
    // Shared, so that the copies of the callback refer to one record, made while the component was
    // still there.
    auto asker = std::make_shared<Asker>(component);
    launch("Load Preset", loadFlags, component, folder, wildcardOf(preset), [weak, asker](const juce::URL& url) {
        if (weak == nullptr || asker->gone())
            return;
        loadChosen(*weak, asker->get(), url);
    });
}

void savePresetDefaultDialog(Presets::Base& preset, juce::Component* component)
{
    const auto folder = preset.getUserFolder();
    Files::createFolderIfMissing(folder);
    juce::WeakReference<Presets::Base> weak(&preset);
    // Saving records no undo step, so the callback needs the preset alone and still saves if the
    // button has gone.
    launch("Save Preset", saveFlags, component, folder, wildcardOf(preset), [weak](const juce::URL& url) {
        if (weak != nullptr)
            saveChosen(*weak, url);
    });
}

namespace
{
// The file of the preset's own document, when the list holds it.
juce::File getLoadedFile(Presets::Base& preset)
{
    auto& list = preset.getPresetList();
    const int index = list.getCurrentIndex();
    // A negative index means the list doesn't hold the current document. The empty file returned
    // then leaves all items unticked.
    return index >= 0 ? list.entries[(size_t) index].file : juce::File();
}

// Adds the tree's items, the loaded document and the folders that hold it
// ticked, so the menu shows which one is loaded; true when the tree holds it.
bool addPresetItems(juce::PopupMenu& menu, Presets::Base& preset, const Files::Tree& tree,
                    juce::Component* component, const juce::File& loaded)
{
    bool holdsLoaded = false;
    // Two passes over the same children put the sub-folders above the files, whatever order the
    // tree has them in.
    for (const auto& child : tree.children)
    {
        if (!child.file.isDirectory())
            continue;
        juce::PopupMenu sub;
        // The sub-menu is filled before it is added, because its own tick depends on what was
        // found inside it. The result passes up through the levels, so a document in A/B ticks
        // both B and A.
        const bool inside = addPresetItems(sub, preset, child, component, loaded);
        menu.addSubMenu(child.file.getFileName(), sub, true, nullptr, inside);
        holdsLoaded |= inside;
    }
    juce::WeakReference<Presets::Base> weak(&preset);
    juce::Component::SafePointer<juce::Component> target(component);
    for (const auto& child : tree.children)
    {
        // JUCE returns the extension with its dot, while the preset's has none, so the dot is
        // removed: "Warm.v2.abc" gives ".abc", compared as "abc", and the item is titled
        // "Warm.v2".
        if (child.file.isDirectory() || child.file.getFileExtension().fromFirstOccurrenceOf(".", false, false)
                                            != preset.getExtension())
            continue;
        const auto file = child.file;
        juce::PopupMenu::Item item(file.getFileNameWithoutExtension());
        item.itemID = -1;
        // An empty loaded file means no known document and must not match anything.
        item.isTicked = loaded != juce::File() && file == loaded;
        item.action = [weak, target, file] {
            if (weak != nullptr)
                loadFile(*weak, target.getComponent(), file);
        };
        holdsLoaded |= item.isTicked;
        menu.addItem(std::move(item));
    }
    return holdsLoaded;
}
} // namespace

void createPresetSubmenu(juce::PopupMenu& menu, Presets::Base& preset, const Files::Tree& tree,
                         juce::Component* component)
{
    addPresetItems(menu, preset, tree, component, getLoadedFile(preset));
}

juce::PopupMenu createPresetPopup(Presets::Base& preset, juce::Component* component)
{
    juce::PopupMenu menu;
    juce::WeakReference<Presets::Base> weak(&preset);
    juce::Component::SafePointer<juce::Component> target(component);
    // Turns a plain function into a menu action that does nothing once the preset has been
    // deleted. The functions passed to it share one signature, so new entries of that form can use
    // it too.
    const auto on = [weak, target](void (*f)(Presets::Base&, juce::Component*)) {
        return CallbackFunc([weak, target, f] {
            if (weak != nullptr)
                f(*weak, target.getComponent());
        });
    };

    DropDownMenu::addItem(menu, "Init Preset", on(&loadInit));
    DropDownMenu::addItem(menu, "Default Preset", on(&loadDefault));
    menu.addSeparator();
    // A disabled item with an empty action serves as a heading; it can't be chosen.
    menu.addItem("Factory:", false, false, [] {});
    createPresetSubmenu(menu, preset, Presets::getListTree(preset, preset.getFolder()), component);
    menu.addSeparator();
    menu.addItem("User:", false, false, [] {});
    createPresetSubmenu(menu, preset, Presets::getListTree(preset, preset.getUserFolder()), component);
    menu.addSeparator();
    // Offered only below a DialogHolder. Without one, the shared default holder would open the
    // same file chooser as "Save to File".
    if (DialogHolder::find(component) != nullptr)
        DropDownMenu::addItem(menu, "Save To Menu", [weak, target] {
            if (weak == nullptr || target == nullptr)
                return;
            // Looked up again at the choice, because the component may have been moved or its
            // holder deleted while the menu was open.
            if (auto* holder = DialogHolder::find(target.getComponent()))
                holder->showSavePresetDialog(*weak, target.getComponent());
        });
    DropDownMenu::addItem(menu, "Save to File", on(&savePresetDefaultDialog));
    DropDownMenu::addItem(menu, "Load from File", on(&loadPresetDialog));
    DropDownMenu::addItem(menu, "Show Preset Dir", [weak] {
        if (weak != nullptr)
            showPresetFolder(*weak);
    });
    DropDownMenu::addItem(menu, "Check For Updates", [] { Versions::checkForUpdates(); });
    juce::PopupMenu::Item libs("Open Source Libs");
    libs.itemID = -1;
    // The tick is read once, while the menu is built; choosing the entry flips the state, and the
    // next menu shows it.
    libs.isTicked = OpenSource::ViewState::getInstance()->isOpen;
    libs.action = [] { OpenSource::ViewState::getInstance()->toggle(); };
    menu.addItem(std::move(libs));
    return menu;
}
} // namespace TQ::GUI::PresetControls
