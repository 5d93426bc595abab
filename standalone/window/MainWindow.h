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
// framed at the next start, so restarts never drift by the title bar. The
// window tells the manager the editor's size limits (and its aspect ratio),
// so the manager offers no size the editor refuses; whatever size the
// manager gives, the editor is laid out inside it with no request back. The
// editor takes the keys whenever the window becomes the active one.
//
// Threads: message thread.

#include "foundation/types/AnyObject.h"
#include "standalone/holder/PluginInterface.h"
#include "standalone/settings/DeviceStatusLine.h"
#include "standalone/window/NativeWindow.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

namespace TQ::GUI::Standalone
{
inline constexpr const char* audioSettingsFunction = "Show Plugin Audio Settings";

// The editor's only parent: lays the editor out centred at the largest size
// its rules allow inside whatever size the window has, and reports when the
// editor changes its own size.
class EditorHolder : public juce::Component
{
public:
    EditorHolder(juce::AudioProcessorEditor& editorToHold, std::function<void()> editorResizedItself);
    void resized() override;
    void childBoundsChanged(juce::Component* child) override;

    // The size the editor has (or, before it is laid out, asks for).
    juce::Point<int> getEditorSize() const { return {editor->getWidth(), editor->getHeight()}; }

private:
    juce::AudioProcessorEditor* editor;
    std::function<void()> onEditorResized;
    bool layingOut = false;
};

// The window's content component: the editor and, above it while no audio
// device is open, a band with the line that says so.
class StandaloneEditorHolder : public juce::Component, private juce::ComponentListener
{
public:
    StandaloneEditorHolder(TQ::Standalone::PluginInterface& holder, juce::AudioProcessorEditor& editorToHold);
    ~StandaloneEditorHolder() override;
    void resized() override;

    DeviceStatusLine& getStatusLine() { return statusLine; }
    // The height of the band above the editor: the status line's, while it
    // shows.
    int getBandHeight() const;
    // The editor's size and the band's.
    juce::Point<int> getWantedSize() const;

private:
    void componentVisibilityChanged(juce::Component& c) override;
    // Asks the window for the editor's size and the band.
    void takeWantedSize();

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
    void moved() override;
    void resized() override;
    void visibilityChanged() override;
    void lookAndFeelChanged() override;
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
    // The window's limits from the editor's and the band above it, for the
    // window and for the window manager.
    void updateSizeLimits();
    void writeSizeHints();
    // Until the window manager has framed the window: puts the window (not
    // its frame) at the stored position.
    void timerCallback() override;

    std::optional<juce::Point<int>> wantedPosition;
    int framingChecks = 0;
    int framedChecks = 0;
    // Whether the window tells the manager its limits itself.
    bool writesSizeHints = false;

    TQ::Standalone::PluginInterface& pluginHolder;
    juce::ComponentBoundsConstrainer sizeLimits;
    WaitingEventsPump waitingEvents;
    std::unique_ptr<AnyDetail::Base> cpuWindow;
    juce::Component::SafePointer<juce::Component> settingsWindow;
};
} // namespace TQ::GUI::Standalone
