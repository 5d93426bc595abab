/*
 * Turns the commands on a pattern into edits of the pattern list. Duplicate, paste, delete and
 * insert behind a pattern go through postListEdit, which swaps the clicked index for a PatternRef,
 * lets the click return, then finds the index again before the list is changed. The functions in
 * Edits do the work at once: they move the selection when indices shift and trigger the
 * broadcaster after adding or removing a slot. Export carries the same PatternRef through the file
 * dialog and resolves it only when writing.
 */
#include "editor/toolbar/actions/PatternHelpers.h"

#include "gui/helpers/Helpers.h"
#include "gui/popups/DropDownMenu.h"
#include "gui/popups/PopupContainer.h"
#include "gui/base/undo/UndoLookup.h"

#include "foundation/files/FileHelpers.h"
#include "foundation/files/Folders.h"
#include "foundation/json/Json.h"
#include "foundation/logging/Logger.h"

namespace TQ::GUI::Plugins::Tambrix::PatternHelpers
{
namespace
{
// A slot can be null as well as out of range. The range test comes first, so the subscript is
// reached only with an index inside the list.
bool isPattern(const Patterns& p, int index)
{
    return index >= 0 && index < p.size() && p.patterns[std::size_t(index)] != nullptr;
}

// Goes through the same reflectNamed as loadNamed, with the same options, so what one pattern
// writes here another can read back.
nlohmann::json saveNamed(Sequencer::Modifiers::LoopFitter& pattern)
{
    Json::Saver saver(ReflectorOptions::file(), {});
    pattern.reflectNamed(saver);
    return saver.getResult();
}

void loadNamed(Sequencer::Modifiers::LoopFitter& pattern, const nlohmann::json& json)
{
    Json::Loader loader(ReflectorOptions::file(), &json);
    pattern.reflectNamed(loader);
}

// The pattern the editor shows: the one asked for when a request is
// pending, else the playing one (in multi-sequence mode the edited one).
int selectedIndex(const Sequencer::LiveSlots& live)
{
    if (live.multiSeq)
        return live.multiSeqCurrent;
    // Read once into a local, so the test and the returned value cannot come from two different
    // requests. A negative value means none is pending: requested -1 with current 4 gives 4,
    // requested 2 gives 2.
    const auto requested = live.requested.load();
    return requested >= 0 ? requested : live.current.load();
}

// Outside multi-sequence mode a change is only requested; current is not written here. With
// current 1, selecting 3 sets requested to 3, and selecting 1 again puts it back to -1.
void select(Sequencer::LiveSlots& live, int index)
{
    if (live.multiSeq)
        live.multiSeqCurrent = index;
    else if (live.current.load() != index)
        live.requested.exchange(index);
    else if (live.requested.load() >= 0)
        // Already playing: a request still pending would now name another.
        live.requested.exchange(-1);
}

// Posts an edit of the pattern list; the index is looked up again when it
// runs, so the edit meets the pattern that was clicked.
void postListEdit(Patterns& patterns, int index, juce::Component* component, const char* name,
                  std::function<void(Patterns&, int)> edit)
{
    // Taken now, while the index still names the clicked pattern; other edits may shift the list
    // before the lambda runs. When findIndex then returns a negative value, the edit is dropped.
    const PatternRef pattern(patterns, index);
    Undo::performAsyncAction(component, name, [pattern, edit = std::move(edit)] {
        const int i = pattern.findIndex();
        if (i >= 0)
            edit(*pattern.getPatterns(), i);
    });
}
} // namespace

void insert(Patterns& patterns, int index, juce::Component* component)
{
    if (index < 0)
    {
        // In front of every pattern: there is no pattern to find again.
        Undo::performAsyncAction(component, "Insert Pattern", [list = &patterns] { list->insertPattern(0); });
        return;
    }
    postListEdit(patterns, index, component, "Insert Pattern",
                 [](Patterns& p, int i) { p.insertPattern(i + 1); });
}

void duplicate(Patterns& patterns, int index, juce::Component* component)
{
    postListEdit(patterns, index, component, "Duplicate Pattern", [](Patterns& p, int i) { Edits::duplicate(p, i); });
}

void paste(Patterns& patterns, int index, juce::Component* component)
{
    // Edits::paste tests the clipboard again, since it can change between this click and the
    // posted edit.
    const auto& clipboard = Patterns::getClipboard();
    if (clipboard.is_null() || clipboard.empty())
        return;
    postListEdit(patterns, index, component, "Paste Pattern", [](Patterns& p, int i) { Edits::paste(p, i); });
}

void deletePattern(Patterns& patterns, int index, juce::Component* component)
{
    postListEdit(patterns, index, component, "Delete Pattern",
                 [](Patterns& p, int i) { Edits::deletePattern(p, i); });
}

void copy(Patterns& patterns, int index)
{
    Patterns::copyToClipboard(patterns, index);
}

juce::PopupMenu::Item getDragItem(Patterns& patterns, int index, juce::Component* component)
{
    juce::PopupMenu::Item item("Export MIDI");
    item.shortcutKeyDescription = "Shift + DRAG";
    // The item can outlive the component, so its action holds a SafePointer, which turns null on
    // deletion.
    juce::Component::SafePointer<juce::Component> view(component);
    const PatternRef pattern(patterns, index);
    item.setAction([pattern, view] { exportMidi(pattern, view); });
    return item;
}

juce::PopupMenu getPopup(Patterns& patterns, int index, juce::Component* component,
                         std::function<void()> renameCallback)
{
    juce::Component::SafePointer<juce::Component> view(component);
    // Capturing the reference itself with [=] would copy the whole list into each action;
    // capturing this pointer makes them act on the original.
    auto* list = &patterns;
    juce::PopupMenu menu;
    menu.addItem(getDragItem(patterns, index, component));
    menu.addSeparator();
    // The callback may be empty, and calling an empty std::function would throw.
    DropDownMenu::addItem(menu, "Rename", [rename = std::move(renameCallback)] {
        if (rename)
            rename();
    });
    DropDownMenu::addItem(menu, "Copy", [=] { copy(*list, index); }, "C");
    DropDownMenu::addItem(menu, "Paste", [=] { paste(*list, index, view); }, "V");
    DropDownMenu::addItem(menu, "Insert", [=] { insert(*list, index, view); });
    DropDownMenu::addItem(menu, "Delete", [=] { deletePattern(*list, index, view); });
    DropDownMenu::addItem(menu, "Duplicate", [=] { duplicate(*list, index, view); });
    return menu;
}

juce::File getMidiFolder()
{
    return Files::getDocumentsFolder().getChildFile("Midi Files");
}

void exportMidi(const PatternRef& pattern, juce::Component* component)
{
    const auto folder = getMidiFolder();
    // Made before the dialog opens, so that the dialog has an existing folder to start in.
    Files::createFolderIfMissing(folder);
    constexpr int flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                          | juce::FileBrowserComponent::useTreeView
                          | juce::FileBrowserComponent::warnAboutOverwriting;
    // The dialog belongs to the editor's popup container; the result is
    // written only while the view that asked for it still exists.
    juce::Component::SafePointer<juce::Component> view(component);
    Helpers::launchFileBrowser(
        std::function<void(juce::File)>([pattern, view](juce::File file) {
            if (view == nullptr || file == juce::File())
                return;
            writeMidiFile(pattern, file);
        }),
        flags, PopupContainer::find(component), "Save MIDI File", folder, "*.mid");
}

bool writeMidiFile(const PatternRef& pattern, const juce::File& file)
{
    // The list may have changed while the dialog was open, so the index is worked out at write
    // time. A pattern that is gone returns false without a log line; only a failed write is
    // logged.
    const int i = pattern.findIndex();
    if (i < 0)
        return false;
    auto& patterns = *pattern.getPatterns();
    const auto name = patterns.patterns[std::size_t(i)]->name;
    const bool ok = Files::replaceFile(
        file, [&](juce::OutputStream& out) { return patterns.createMidiFile(i, name, out); });
    if (!ok)
        Logging::writeLine("MIDI export failed: could not write " + file.getFullPathName());
    return ok;
}

namespace Edits
{
void duplicate(Patterns& p, int i)
{
    // The limit is tested when the edit runs, not at the click, so two duplicates posted in quick
    // succession cannot both pass it at one below the maximum.
    if (p.size() >= Patterns::maxPatterns || !isPattern(p, i))
        return;
    // The copy goes in behind its source, so the source keeps index i and can still be read by it
    // below.
    auto slot = p.patterns.insert(p.patterns.begin() + i + 1, nullptr);
    auto* copy = Sequencer::Modifiers::makeLoopFitter(*slot);
    if (p.live != nullptr)
    {
        // Patterns behind i have moved up by one. Duplicating 1 while 3 is selected moves the
        // selection to 4, the same pattern; duplicating 3 itself leaves it on 3, the original.
        const int c = selectedIndex(*p.live);
        if (i < c && p.size() >= 2)
            select(*p.live, c + 1);
    }
    loadNamed(*copy, saveNamed(*p.patterns[std::size_t(i)]));
    // Triggered after the content is loaded, so that listeners find a filled pattern, not a fresh
    // one.
    p.broadcaster.trigger();
}

void paste(Patterns& p, int i)
{
    const auto& clipboard = Patterns::getClipboard();
    if (clipboard.is_null() || clipboard.empty() || !isPattern(p, i))
        return;
    // A copy, since loading may run listeners that copy again.
    const auto json = clipboard;
    loadNamed(*p.patterns[std::size_t(i)], json);
}

void deletePattern(Patterns& p, int i)
{
    // The last remaining pattern is kept, so this edit cannot empty the list.
    if (p.size() < 2 || i < 0 || i >= p.size())
        return;
    p.patterns.erase(p.patterns.begin() + i);
    if (p.live != nullptr)
    {
        // With four patterns and 2 selected, deleting 0 or 2 selects 1, while deleting 3 changes
        // nothing. A selected 0 stays 0, which after deleting 0 names the pattern that moved into
        // its place.
        const int c = selectedIndex(*p.live);
        if (c > 0 && c >= i)
            select(*p.live, c - 1);
    }
    p.broadcaster.trigger();
}
} // namespace Edits
} // namespace TQ::GUI::Plugins::Tambrix::PatternHelpers
