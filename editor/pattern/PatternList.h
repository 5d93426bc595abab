#pragma once

// The "Patterns" page of the side menu: one pad per pattern with its name
// (renamed in place), the MIDI note that selects it in live mode and insert,
// duplicate and delete buttons, and an add pad after the last one. A pad's
// frame tells whether its pattern is the current one or armed (queued for the
// next quantize point while playing). A click asks for the pattern; the copy
// and paste brushes copy and paste it; a right click or a long touch opens
// the pattern menu; Shift with a click writes the pattern as a MIDI file that
// a following drag offers to the system.
//
// The list rebuilds its pads at once when the pattern list notifies and a
// pattern a pad shows has left it (removed, or loaded anew), so no pad
// outlives the pattern its name box shows; and whenever the count changes.
//
// Threads: message thread; the live slots' fields are atomics the audio
// thread also writes.

#include "editor/pattern/CountListener.h"
#include "editor/toolbar/widgets/Captions.h"
#include "editor/toolbar/widgets/ImageButtons.h"
#include "editor/toolbar/widgets/Sliders.h"

#include "gui/base/components/OptionalComp.h"
#include "gui/buttons/ImageToggle.h"
#include "gui/buttons/TransparentToggle.h"
#include "gui/lists/ItemList.h"
#include "gui/popups/DropDownMenu.h"
#include "gui/skins/SolidFill.h"
#include "gui/widgets/Widget.h"
#include "plugin/parameters/ParamListener.h"
#include "plugin/sequencer/UIState.h"
#include "sequencer/patternlist/Patterns.h"

#include <functional>
#include <memory>
#include <vector>

namespace TQ::GUI
{
// A component that can offer a file it wrote to the system by a drag.
struct ExternalFileDragger : juce::DragAndDropContainer
{
    ~ExternalFileDragger() override;
    // The drag itself; tests replace it (the system drag needs a window
    // manager that takes it).
    using Performer = std::function<bool(const juce::StringArray& files, juce::Component* source)>;
    static Performer& getPerformer();
    juce::File dragFile;
};
} // namespace TQ::GUI

namespace TQ::GUI::Plugins::Tambrix
{
// The folder exported patterns are written to: a folder of this process's
// own inside the system's temporary folder, readable by the owner only, made
// on first use. An invalid file when it cannot be made.
juce::File getExportFolder();

class PatternPad : public Widget, public ExternalFileDragger
{
public:
    PatternPad(TQ::Sequencer::UIState::State& uiState, Audio::Plugins::Tambrix::Patterns& patterns, int index);
    ~PatternPad() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void resized() override;
    void showPopupMenu();
    void updateOverlay();
    // Writes the pattern into the export folder; the file becomes dragFile.
    void exportMidi();
    // Asks for this pattern to become current.
    void request();

    TQ::Sequencer::UIState::State& uiState;
    Audio::Plugins::Tambrix::Patterns& patterns;
    const int index;
    TQ::Sequencer::LiveSlots& liveSlots;
    Parameters::Connector selected;
    Parameters::Connector armed;
    Buttons::TransparentToggle isSelected;
    DeleteButton deletePattern;
    TextEntryBox nameBox;
    DuplicateButton duplicatePattern;
    PlusButton addPattern;
    OptionalComp overlayHolder;
    Generic::SolidFill background{"PatternPad"};
    HeaderLabel noteLabel;
    DropDownMenu::Holder menuHolder{*this};

private:
    void updateNoteLabel();
    std::unique_ptr<Parameters::Listener> armedListener;
    std::unique_ptr<Parameters::Listener> selectedListener;
    Events::Listener pitchListener;
};

class AddPatternPad : public Widget
{
public:
    explicit AddPatternPad(Audio::Plugins::Tambrix::Patterns& patterns);
    void onClick();
    void resized() override;

    Audio::Plugins::Tambrix::Patterns& patterns;
    Buttons::ImageFuncToggle addPattern;
};

class PatternListData : public ItemList::DataBase
{
public:
    PatternListData(Audio::Plugins::Tambrix::Patterns& patterns, TQ::Sequencer::UIState::State& uiState);
    bool isVertical() override;
    int getNumItems() override { return patterns.size() + 1; }
    float getRelativeItemSize() override { return 0.2f; }
    juce::LookAndFeel* getLookAndFeel() override;
    void setViewPosition(juce::Point<int> position) override { *viewPosition = position; }
    juce::Point<int> getViewPosition() override { return *viewPosition; }
    juce::Component* createItemComponent(int index) override;
    Events::Broadcaster& getBroadcaster() override { return broadcaster; }

    Audio::Plugins::Tambrix::Patterns& patterns;
    TQ::Sequencer::UIState::State& uiState;
    juce::Point<int>* viewPosition;
    Events::Broadcaster broadcaster;

private:
    // The patterns as the pads were made for them; compared by address only.
    std::vector<const TQ::Sequencer::Modifiers::LoopFitter*> listed() const;
    void rebuild();
    CountListener sizeListener;
    Events::Listener listListener;
    std::vector<const TQ::Sequencer::Modifiers::LoopFitter*> shown;
};

using PatternList = ItemList::Specialized<PatternListData>;
} // namespace TQ::GUI::Plugins::Tambrix
