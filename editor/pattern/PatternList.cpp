/*
 * Shows the patterns as a list of pads with an add pad behind the last one, and lets a pad select,
 * copy, paste, rename or drag its pattern out as a MIDI file. PatternListData makes the pads and
 * triggers its broadcaster when the count or the identity of the patterns changes. A press on a
 * PatternPad is sorted by button, Shift and brush; a plain press only posts a request to the
 * shared live slots, and the pad's listeners on the selected and armed states redraw its outline.
 * A Shift press writes the file, which the following drag hands out.
 */
#include "editor/pattern/PatternList.h"

#include "editor/pattern/BarList.h"
#include "editor/pattern/PatternViewRules.h"
#include "editor/toolbar/actions/PatternHelpers.h"
#include "editor/toolbar/widgets/Outlines.h"

#include "foundation/files/DevFolder.h"
#include "gui/base/undo/UndoLookup.h"
#include "gui/input/LongPress.h"
#include "plugin/pitch/Pitch.h"
#include "sequencer/playback/LiveSlots.h"

#include <sys/stat.h>

namespace TQ::GUI
{
ExternalFileDragger::~ExternalFileDragger()
{
    // juce::File is only a path, so this forgets the file and leaves it on disk.
    dragFile = juce::File();
}

ExternalFileDragger::Performer& ExternalFileDragger::getPerformer()
{
    // One performer serves every dragger. It is returned by reference, so assigning to it replaces
    // the drag for all of them.
    static Performer performer = [](const juce::StringArray& files, juce::Component* source)
    { return juce::DragAndDropContainer::performExternalDragDropOfFiles(files, true, source); };
    return performer;
}
} // namespace TQ::GUI

namespace TQ::GUI::Plugins::Tambrix
{
using Audio::Plugins::Tambrix::Patterns;

juce::File getExportFolder()
{
    // A name nobody can have prepared, made by mkdir itself (which neither
    // follows a link nor succeeds on a folder that exists), so no one else can
    // swap the files a drag hands out.
    static const juce::File folder = []
    {
        const auto temp = juce::File::getSpecialLocation(juce::File::tempDirectory);
        // Runs on the first call only, so later exports share the folder. A failed mkdir tries a
        // fresh name; after eight failures the result is an empty File, which stays for later
        // calls too and makes exportMidi() give up.
        for (int attempt = 0; attempt < 8; ++attempt)
        {
            const auto candidate = temp.getChildFile("Tambrix-MIDI-" + juce::Uuid().toDashedString());
            if (::mkdir(candidate.getFullPathName().toRawUTF8(), S_IRWXU) == 0)
                return candidate;
        }
        return juce::File();
    }();
    return folder;
}

PatternPad::PatternPad(TQ::Sequencer::UIState::State& ui, Patterns& p, int i)
    : uiState(ui), patterns(p), index(i), liveSlots(*p.live),
      selected(new Parameters::ConnectedState(liveSlots.createCurrentParam(), i, i)),
      armed(new Parameters::ConnectedState(
          Parameters::Connector(new Parameters::IntFunc([this] { return int(liveSlots.queued.load()); },
                                                        [this](int v) { liveSlots.queued.exchange(v); })),
          i, i)),
      isSelected([this] { request(); }), deletePattern([this] { PatternHelpers::deletePattern(patterns, index, this); }),
      nameBox(p.patterns[std::size_t(i)]->name),
      duplicatePattern([this] { PatternHelpers::duplicate(patterns, index, this); }),
      addPattern([this] { PatternHelpers::insert(patterns, index, this); }), noteLabel({})
{
    // The pad takes the mouse itself and passes on only the press, after ruling out menu, Shift
    // and brush. The toggle therefore has to act on the press, as it is never sent the release.
    isSelected.clickOnDown = true;
    isSelected.setInterceptsMouseClicks(false, false);
    background.setInterceptsMouseClicks(false, false);
    overlayHolder.setInterceptsMouseClicks(false, false);
    noteLabel.relativeHeight = 0.014f;
    updateNoteLabel();
    if (auto* pitch = Pitch::Manager::getInstance())
    {
        pitchListener.callback = [this] { updateNoteLabel(); };
        pitch->broadcaster.add(pitchListener);
    }
    armedListener = std::make_unique<Parameters::Listener>(armed, [this] { updateOverlay(); });
    selectedListener = std::make_unique<Parameters::Listener>(selected, [this] { updateOverlay(); }, true);
    // Later children lie in front, so the outline and background come first and the buttons, name
    // and label end up above them.
    for (auto* c : std::initializer_list<juce::Component*>{&overlayHolder, &background, &isSelected, &deletePattern,
                                                            &duplicatePattern, &addPattern, &nameBox, &noteLabel})
        addAndMakeVisible(*c);
    setInterceptsMouseClicks(true, true);
}

PatternPad::~PatternPad()
{
    // The callbacks use this pad, so they are cut off before its members go. Open menus are
    // dismissed as well, because their entries can call back into the pad.
    pitchListener.detach();
    selectedListener.reset();
    armedListener.reset();
    juce::PopupMenu::dismissAllActiveMenus();
}

void PatternPad::updateNoteLabel()
{
    // The first pattern shows note 60, the fourth note 63.
    noteLabel.setText(Pitch::getNoteText(60 + index));
}

void PatternPad::updateOverlay()
{
    // Selected wins over armed, so a pattern that is both shows the selected outline.
    if (selected.getValue() > 0.5f)
        overlayHolder.setComp(std::make_unique<SelectedRect>());
    else if (armed.getValue() > 0.5f)
        overlayHolder.setComp(std::make_unique<ArmedRect>());
    else
        overlayHolder.setComp(std::make_unique<HoverRect>());
}

void PatternPad::request()
{
    // Only posts the wish; the current slot is not changed here. With pattern 2 playing, a press
    // on pad 2 posts nothing and a press on pad 4 stores 4.
    if (index != liveSlots.current.load())
        liveSlots.requested.exchange(index);
    Utils::triggerUpdateAsync(this);
}

void PatternPad::exportMidi()
{
    if (index < 0 || index >= patterns.size())
        return;
    const auto name = patterns.patterns[std::size_t(index)]->name;
    const auto folder = getExportFolder();
    if (folder == juce::File())
        return;
    const auto file = folder.getChildFile(PatternViews::getExportFileName(name));
    // FileOutputStream appends to an existing file, so an earlier export of the same name has to
    // go first.
    if (file.existsAsFile())
        file.deleteFile();
    {
        // The inner scope closes the stream, writing out its buffer, before the file is offered
        // for dragging. If it cannot be opened no file appears, and mouseDrag() finds nothing to
        // hand out.
        juce::FileOutputStream stream(file, 0x8000);
        if (stream.openedOk())
            patterns.createMidiFile(index, name, stream);
    }
    dragFile = file;
}

void PatternPad::showPopupMenu()
{
    menuHolder.show(PatternHelpers::getPopup(patterns, index, this, [this] { nameBox.startEditing(); }), [] {});
}

void PatternPad::mouseDown(const juce::MouseEvent& e)
{
    // The file of the previous Shift press is removed at the next press. This has to come before
    // exportMidi() below, which sets dragFile anew.
    if (dragFile != juce::File())
        dragFile.deleteFile();
    dragFile = juce::File();
    LongPress::Manager::mouseDown(e, [this] { showPopupMenu(); }, this);
    const int mode = uiState.getCurrentMode();
    // The order decides mixed input: the menu comes before Shift, and Shift before the paste and
    // copy brushes.
    if (e.mods.isPopupMenu())
        showPopupMenu();
    else if (e.mods.isShiftDown())
        exportMidi();
    else if (mode == TQ::Sequencer::UIState::paste)
        PatternHelpers::paste(patterns, index, this);
    else if (mode == TQ::Sequencer::UIState::copy)
        Patterns::copyToClipboard(patterns, index);
    else
        isSelected.mouseDown(e.getEventRelativeTo(&isSelected));
}

void PatternPad::mouseDrag(const juce::MouseEvent& e)
{
    LongPress::Manager::mouseDrag(e, this);
    if (dragFile.existsAsFile())
        getPerformer()(juce::StringArray(dragFile.getFullPathName()), this);
}

void PatternPad::mouseUp(const juce::MouseEvent& e)
{
    LongPress::Manager::mouseUp(e, this);
}

void PatternPad::resized()
{
    place(deletePattern, "DeleteBar");
    place(duplicatePattern, "DuplicateBar");
    place(addPattern, "AddBar");
    place(nameBox, "PatternPadName");
    place(noteLabel, "MidiNotePattern");
    isSelected.setBounds(getLocalBounds());
    place(overlayHolder, "PatternPad");
    place(background, "PatternPadBack");
}

AddPatternPad::AddPatternPad(Patterns& p) : patterns(p), addPattern([this] { onClick(); })
{
    addPattern.display.setImages(getAddPadImages());
    addAndMakeVisible(addPattern);
}

void AddPatternPad::onClick()
{
    // The action runs later, when this pad may already have been rebuilt, so it captures the list
    // and not the pad. The size is read when it runs: with three patterns the new one is inserted
    // at 3.
    auto* list = &patterns;
    Undo::performAsyncAction(this, "Add Pattern", [list] { list->insertPattern(std::max(list->size(), 1)); });
}

void AddPatternPad::resized()
{
    place(addPattern, "AddPatternPad");
}

// Two listeners cover two kinds of change: the poll sees a new count, and the broadcast catches
// patterns swapped or replaced while the count stays the same. The scroll position lives in the
// editing state, so it outlasts this object.
PatternListData::PatternListData(Patterns& p, TQ::Sequencer::UIState::State& ui)
    : patterns(p), uiState(ui), viewPosition(&ui.patternListViewPosition),
      sizeListener([this] { return patterns.size(); }, [this] { rebuild(); }),
      listListener(p.broadcaster,
                   [this]
                   {
                       if (listed() != shown)
                           rebuild();
                   }),
      shown(listed())
{
}

std::vector<const TQ::Sequencer::Modifiers::LoopFitter*> PatternListData::listed() const
{
    // The addresses serve only to compare identity and order, and are not followed.
    std::vector<const TQ::Sequencer::Modifiers::LoopFitter*> result;
    for (const auto& p : patterns.patterns)
        result.push_back(p.get());
    return result;
}

void PatternListData::rebuild()
{
    // The count and the shown list are brought up to date before the broadcast, so neither
    // listener asks for a second rebuild over the same change.
    sizeListener.sync();
    shown = listed();
    broadcaster.trigger();
}

bool PatternListData::isVertical()
{
    return !DevFolder::isMobileForced();
}

juce::LookAndFeel* PatternListData::getLookAndFeel()
{
    return &BarListLnF::getInstance(isVertical());
}

juce::Component* PatternListData::createItemComponent(int i)
{
    // With three patterns, items 0 to 2 are pattern pads and item 3 is the add pad. The test also
    // keeps PatternPad's constructor, which reads the pattern's name unchecked, inside the list.
    if (i >= patterns.size())
        return new AddPatternPad(patterns);
    return new PatternPad(uiState, patterns, i);
}
} // namespace TQ::GUI::Plugins::Tambrix
