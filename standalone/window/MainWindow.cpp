#include "standalone/window/MainWindow.h"

#include "standalone/app/DefaultApp.h"
#include "standalone/settings/SettingsWindow.h"
#include "standalone/window/EmptyResizerLnF.h"

#include "gui/meters/CPUMeterDisplay.h"

#include "foundation/files/DevFolder.h"

#include "foundation/singletons/AppFunctions.h"

namespace TQ::GUI::Standalone
{
EditorHolder::EditorHolder(juce::AudioProcessorEditor& editorToHold) : editor(&editorToHold)
{
    editor->setVisible(true);
    addAndMakeVisible(*editor);
    setSize(editor->getWidth(), editor->getHeight());
}

void EditorHolder::resized()
{
    editor->setBounds(0, 0, getWidth(), getHeight());
}

void EditorHolder::childBoundsChanged(juce::Component* child)
{
    if (child == editor)
        setSize(editor->getWidth(), editor->getHeight());
}

StandaloneEditorHolder::StandaloneEditorHolder(TQ::Standalone::PluginInterface& holderToUse,
                                               juce::AudioProcessorEditor& editorToHold)
    : pluginHolder(holderToUse), editor(&editorToHold), holder(editorToHold)
{
    addAndMakeVisible(holder);
    setSize(editor->getWidth(), editor->getHeight());
}

StandaloneEditorHolder::~StandaloneEditorHolder() = default;

void StandaloneEditorHolder::resized()
{
    holder.setBounds(0, 0, getWidth(), getHeight());
}

void StandaloneEditorHolder::childBoundsChanged(juce::Component* child)
{
    if (child == &holder)
        setSize(editor->getWidth(), editor->getHeight());
}

WindowBase::WindowBase(juce::AudioProcessor& processor)
    : juce::DocumentWindow(processor.getName(), juce::Colour(0xff282858),
                           juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton)
{
    editor.reset(processor.createEditorIfNeeded());
}

WindowBase::~WindowBase()
{
    clearContentComponent();
    resizerLookAndFeel.reset();
    editor.reset();
}

Window::Window(TQ::Standalone::PluginInterface& holder)
    : WindowBase(holder.getProcessor()), pluginHolder(holder)
{
    setUsingNativeTitleBar(true);
    setTitleBarButtonsRequired(juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, false);
    setContentOwned(new StandaloneEditorHolder(holder, *editor), true);
    resizerLookAndFeel = AnyDetail::make<EmptyResizerLnF>();
    setResizable(editor->isResizable(), true);

    if (DevFolder::getFlag("CPU.txt"))
    {
        using CpuWindow = DefaultOwningWindow<CPUMeterDisplay>;
        cpuWindow = AnyDetail::make<CpuWindow>(
            "Tambrix", juce::LookAndFeel::getDefaultLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId),
            juce::DocumentWindow::allButtons, holder.getLoadMeter());
        auto* w = cpuWindow->get<CpuWindow>();
        w->getContent()->label.relativeHeight = 0.2f;
        w->getContent()->setSize(200, 200);
        w->setResizable(true, true);
        w->centreWithSize(w->getWidth(), w->getHeight());
        w->setVisible(true);
    }

    AppFunctions::Manager::getInstance()->getFunction(audioSettingsFunction) =
        CallbackFunc([safe = juce::Component::SafePointer<Window>(this)] {
            if (auto* w = safe.getComponent())
                w->showAudioSettings();
        });

    restorePosition();
}

Window::~Window()
{
    auto& settings = pluginHolder.getSettings();
    settings.setValue("windowX", getX());
    settings.setValue("windowY", getY());

    AppFunctions::Manager::getInstance()->getFunction(audioSettingsFunction) = CallbackFunc();
    // The settings window works on the holder's device manager: it must not
    // outlive this window, which goes before the holder.
    if (auto* open = settingsWindow.getComponent())
        delete open;
    cpuWindow.reset();
}

juce::DocumentWindow* Window::getCpuWindow() const
{
    return cpuWindow != nullptr ? cpuWindow->get<DefaultOwningWindow<CPUMeterDisplay>>() : nullptr;
}

bool Window::shouldCentre(int x, int y, juce::Rectangle<int> windowSize)
{
    if (x < -100 || y == -100)
        return true;
    // Some of the title bar must lie on a display, or the window could not
    // be reached.
    const juce::Rectangle<int> titleBar(x, y, juce::jmax(1, windowSize.getWidth()), 24);
    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
        if (display.userArea.intersects(titleBar))
            return false;
    return true;
}

void Window::restorePosition()
{
    auto& settings = pluginHolder.getSettings();
    const int x = settings.getIntValue("windowX", -100);
    const int y = settings.getIntValue("windowY", -100);
    if (shouldCentre(x, y, getBounds()))
        centreWithSize(getWidth(), getHeight());
    else
        setBoundsConstrained({x, y, getWidth(), getHeight()});
}

void Window::closeButtonPressed()
{
    pluginHolder.savePluginState();
    DefaultApp::quitRunningApp();
}

void Window::showAudioSettings()
{
    if (auto* open = settingsWindow.getComponent())
    {
        open->toFront(true);
        return;
    }
    settingsWindow = openSettingsWindow(pluginHolder, editor.get());
}
} // namespace TQ::GUI::Standalone
