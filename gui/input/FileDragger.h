#pragma once

// Sample files dropped from the desktop: a mix-in that turns JUCE's file
// drag-and-drop target into four plain callbacks and a little state (the
// dragged files, the pointer position, whether a drag hovers), so a widget
// only says what a drop does and draws a highlight while `dragging` is set.
// Every drag of any file is accepted; the drop callback picks what it uses.
//
// A drop runs the drop callback and then the exit steps, so the FileDragger
// is idle afterwards; a drop callback may delete the widget, and then nothing
// more is touched.
//
// Threads: message thread (JUCE delivers drag events there).

#include "foundation/threads/CallbackFunc.h"
#include "foundation/types/Ref.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::GUI
{
class FileDragger : public juce::FileDragAndDropTarget
{
public:
    FileDragger();
    ~FileDragger() override;

    bool isInterestedInFileDrag(const juce::StringArray& files) override;
    void fileDragEnter(const juce::StringArray& files, int x, int y) override;
    void fileDragMove(const juce::StringArray& files, int x, int y) override;
    void fileDragExit(const juce::StringArray& files) override;
    void filesDropped(const juce::StringArray& files, int x, int y) override;

    // The first dragged file, or no file.
    juce::File getFirstFile() const;

    // Lets the component take clicks on itself and repaint on enter, exit and
    // after the drop callback.
    void connectFileDrag(Ref<juce::Component> component, const CallbackFunc& drop);

    juce::Point<int> position;
    juce::StringArray files;
    CallbackFunc onDrop, onEnter, onExit, onMove;
    bool dragging = false;
    bool interested = true;

private:
    struct Alive;
    std::shared_ptr<Alive> alive;
};

namespace FileDragHelpers
{
// Repaint on enter and exit, the drop callback as given, for the component's
// own FileDragger; nothing when the component is not one.
void initDefault(Ref<juce::Component> component, const CallbackFunc& drop);
} // namespace FileDragHelpers
} // namespace TQ::GUI
