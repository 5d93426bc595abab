#pragma once

// The editor layers of the processor family:
//
//   Editor          the plug-in editor window: keeps the editor size in the
//                   state's screen state (both ways), applies the screen's
//                   size rules, owns the undo history of this editor and, with
//                   the developer flag "Generic.txt", a generic parameter
//                   window beside it
//   StateEditorBase hosts the product's editor component and rebuilds it when
//                   every editor of the process is asked to
//   StateEditor<Processor, Editor>  makes the product's editor from the state
//
// WithEditor<Processor, Editor> (WithEditor.h) creates a StateEditor.
//
// Threads: message thread.

#include "foundation/events/ValueListener.h"
#include "foundation/types/AnyObject.h"
#include "foundation/types/Dimensions.h"
#include "foundation/undo/UndoInterface.h"
#include "gui/base/components/OptionalComp.h"
#include "gui/base/containers/MainUIContainer.h"
#include "plugin/processor/ProcessorBase.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace TQ::Presets
{
class Screen;
}

namespace TQ::Audio::Plugin
{
class StateBase;

// Draws no resize corner; the corner still works.
class CornerLnF : public juce::LookAndFeel_V4
{
public:
    void drawCornerResizer(juce::Graphics&, int, int, bool, bool) override {}
};

class Editor : public juce::AudioProcessorEditor, public Undo::Holder, private juce::ComponentListener
{
public:
    explicit Editor(ProcessorBase& processor);
    ~Editor() override;

    void paint(juce::Graphics& g) override;
    void setScaleFactor(float newScale) override;
    Undo::Interface* getUndoInterface() override { return undo.get(); }

    StateBase* getStateBase() const { return state; }
    float getLastScaleFactor() const { return scaleFactor; }
    juce::ComponentBoundsConstrainer& getSizeConstrainer() { return constrainer; }
    // The generic parameter window, when the developer flag opened one.
    juce::DocumentWindow* getGenericWindow() const;

protected:
    ProcessorBase& processorBase;

private:
    void componentMovedOrResized(juce::Component& c, bool wasMoved, bool wasResized) override;
    void componentVisibilityChanged(juce::Component& c) override;

    Presets::Screen* getScreen() const;
    void applyScreenSize();

    juce::ComponentBoundsConstrainer constrainer;
    StateBase* state;
    std::unique_ptr<Events::ValueListenerDetails::Listener<Dimensions<int>>> sizeListener;
    std::unique_ptr<Undo::Interface> undo;
    std::unique_ptr<CornerLnF> cornerLookAndFeel;
    float scaleFactor = 1.0f;
    std::unique_ptr<AnyDetail::Base> licenceWindows;
    std::unique_ptr<AnyDetail::Base> debugWindow;
};

class StateEditorBase : public Editor, public GUI::Containers::MainUIContainer
{
public:
    explicit StateEditorBase(ProcessorBase& processor);
    ~StateEditorBase() override;

    void resized() override;
    void rebuild() override { createContent(); }

    // The product's editor component now shown.
    juce::Component* getContent() const { return content.getComp(); }

protected:
    // Makes a new product editor and hosts it in content.
    virtual void createContent() = 0;

    GUI::OptionalComp content;
};

template <class Processor, class ContentEditor> class StateEditor : public StateEditorBase
{
public:
    explicit StateEditor(Processor& p) : StateEditorBase(p), processor(p) { createContent(); }

protected:
    void createContent() override { content.setComp(std::make_unique<ContentEditor>(processor.getState())); }

    Processor& processor;
};
} // namespace TQ::Audio::Plugin
