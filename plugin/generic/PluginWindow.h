#pragma once

// A desktop window of its own for a processor editor (the generic parameter
// window that the developer flag "Generic.txt" opens beside the real editor):
// a document window whose content view owns the editor and follows its size.
//
// Threads: message thread.

#include "foundation/events/Broadcaster.h"
#include "foundation/threads/CallbackFunc.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::Audio::Plugin
{
// Owns the editor it is given and takes its size; triggers its broadcaster
// whenever the editor moves or resizes.
class ContentView : public juce::Component, private juce::ComponentListener, public Events::HasBroadcaster
{
public:
    explicit ContentView(juce::AudioProcessor& processor);
    ~ContentView() override;

    void setEditor(juce::AudioProcessorEditor* editor);
    juce::AudioProcessorEditor* getEditor() const { return editor; }

    void resized() override;

private:
    void componentMovedOrResized(juce::Component& c, bool wasMoved, bool wasResized) override;

    juce::AudioProcessorEditor* editor = nullptr;
    juce::AudioProcessor& processor;
};

class Window : public juce::DocumentWindow
{
public:
    using juce::DocumentWindow::DocumentWindow;

    // Posts onClose to the message thread; the window's owner decides.
    void closeButtonPressed() override;

    CallbackFunc onClose;
};

class GenericWindow : public Window
{
public:
    using Window::Window;
};
} // namespace TQ::Audio::Plugin
