#pragma once

// The standalone program's main window: shows the processor's editor and
// follows its size, remembers its screen position ("windowX", "windowY"),
// saves the plug-in state and quits when closed (or on Ctrl+Q), and offers
// the application function "Show Plugin Audio Settings", which opens the
// "Audio/MIDI Settings" window centred on the editor. With the developer flag
// "CPU.txt" a small second window shows the CPU load.
//
// Under a window manager: the stored position is the window's own top-left
// corner, inside its frame, both when it is saved and once the window is
// framed at the next start, so restarts never drift by the title bar; the window takes the editor's size limits, so the
// manager offers no size the editor refuses; and the editor takes the keys
// whenever the window becomes the active one.
//
// Threads: message thread.

#include "foundation/types/AnyObject.h"
#include "standalone/holder/PluginInterface.h"
#include "standalone/settings/DeviceStatusLine.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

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

// The window's content component: the editor and, over its top while no
// audio device is open, the line that says so.
class StandaloneEditorHolder : public juce::Component
{
public:
    StandaloneEditorHolder(TQ::Standalone::PluginInterface& holder, juce::AudioProcessorEditor& editorToHold);
    ~StandaloneEditorHolder() override;
    void resized() override;
    void childBoundsChanged(juce::Component* child) override;

    DeviceStatusLine& getStatusLine() { return statusLine; }

private:
    TQ::Standalone::PluginInterface& pluginHolder;
    juce::AudioProcessorEditor* editor;
    EditorHolder holder;
    DeviceStatusLine statusLine;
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

class Window : public WindowBase, private juce::Timer
{
public:
    explicit Window(TQ::Standalone::PluginInterface& holder);
    ~Window() override;

    void closeButtonPressed() override;
    bool keyPressed(const juce::KeyPress& key) override;
    void activeWindowStatusChanged() override;
    void focusGained(juce::Component::FocusChangeType cause) override;
    void resized() override;
    void childBoundsChanged(juce::Component* child) override;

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
    void focusEditor();
    // A while after the window manager's last size: the content takes it
    // (and the window the editor's answer, when the editor refuses it).
    void settleSize();
    // Until the window manager has framed the window: puts the window (not
    // its frame) at the stored position.
    void timerCallback() override;

    std::optional<juce::Point<int>> wantedPosition;
    int framingChecks = 0;
    int framedChecks = 0;
    // While the window manager's size is passed down, the editor's answer
    // does not go back up: a request sent now could arrive after the
    // manager's next one and undo it.
    bool passingSizeDown = false;
    int sizeRequests = 0;

    TQ::Standalone::PluginInterface& pluginHolder;
    juce::ComponentBoundsConstrainer sizeLimits;
    std::unique_ptr<AnyDetail::Base> cpuWindow;
    juce::Component::SafePointer<juce::Component> settingsWindow;
};
} // namespace TQ::GUI::Standalone
