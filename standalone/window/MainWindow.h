#pragma once

// The standalone program's main window: shows the processor's editor and
// follows its size, remembers its screen position ("windowX", "windowY"),
// saves the plug-in state and quits when closed, and offers the application
// function "Show Plugin Audio Settings", which opens the "Audio/MIDI
// Settings" window centred on the editor. With the developer flag "CPU.txt"
// a small second window shows the CPU load.
//
// Threads: message thread.

#include "foundation/types/AnyObject.h"
#include "standalone/holder/PluginInterface.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace TQ::GUI::Standalone
{
inline constexpr const char* audioSettingsFunction = "Show Plugin Audio Settings";

// The editor's only parent; passes its size to the editor and takes the
// editor's size when the editor changes it.
class EditorHolder : public juce::Component
{
public:
    explicit EditorHolder(juce::AudioProcessorEditor& editorToHold);
    void resized() override;
    void childBoundsChanged(juce::Component* child) override;

private:
    juce::AudioProcessorEditor* editor;
};

// The window's content component.
class StandaloneEditorHolder : public juce::Component
{
public:
    StandaloneEditorHolder(TQ::Standalone::PluginInterface& holder, juce::AudioProcessorEditor& editorToHold);
    ~StandaloneEditorHolder() override;
    void resized() override;
    void childBoundsChanged(juce::Component* child) override;

private:
    TQ::Standalone::PluginInterface& pluginHolder;
    juce::AudioProcessorEditor* editor;
    EditorHolder holder;
};

class WindowBase : public juce::DocumentWindow
{
public:
    WindowBase(juce::AudioProcessor& processor);
    ~WindowBase() override;

    juce::AudioProcessorEditor* getEditor() const { return editor.get(); }

protected:
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<AnyDetail::Base> resizerLookAndFeel;
};

class Window : public WindowBase
{
public:
    explicit Window(TQ::Standalone::PluginInterface& holder);
    ~Window() override;

    void closeButtonPressed() override;

    // What the application function runs: opens the settings window (or
    // brings the open one to the front).
    void showAudioSettings();
    juce::Component* getSettingsWindow() const { return settingsWindow.getComponent(); }
    juce::DocumentWindow* getCpuWindow() const;

    // Where a window of the given size goes for the stored position: centred
    // when the position is missing (y -100), below -100 in x, or on no display.
    static bool shouldCentre(int x, int y, juce::Rectangle<int> windowSize);

private:
    void restorePosition();

    TQ::Standalone::PluginInterface& pluginHolder;
    std::unique_ptr<AnyDetail::Base> cpuWindow;
    juce::Component::SafePointer<juce::Component> settingsWindow;
};
} // namespace TQ::GUI::Standalone
