#include "standalone/window/MainWindow.h"

#include "standalone/app/DefaultApp.h"
#include "standalone/settings/SettingsWindow.h"
#include "standalone/window/EditorFit.h"
#include "standalone/window/EmptyResizerLnF.h"
#include "standalone/window/NativeWindow.h"

#include "gui/meters/CPUMeterDisplay.h"

#include "foundation/files/DevFolder.h"

#include "foundation/singletons/AppFunctions.h"

namespace TQ::GUI::Standalone
{
EditorHolder::EditorHolder(juce::AudioProcessorEditor& editorToHold, std::function<void()> editorResizedItself)
    : editor(&editorToHold), onEditorResized(std::move(editorResizedItself))
{
    editor->setVisible(true);
    addAndMakeVisible(*editor);
    setSize(editor->getWidth(), editor->getHeight());
}

void EditorHolder::resized()
{
    const juce::ScopedValueSetter<bool> busy(layingOut, true);
    const juce::Point<int> area(getWidth(), getHeight());
    auto* rules = editor->getConstrainer();
    const auto size = rules != nullptr && editor->isResizable() ? fitEditorSize(*rules, area) : getEditorSize();
    editor->setBounds(centreIn(getLocalBounds(), size));
    // The editor may round the size its own way while it lays itself out.
    editor->setBounds(centreIn(getLocalBounds(), getEditorSize()));
}

void EditorHolder::childBoundsChanged(juce::Component* child)
{
    if (child == editor && !layingOut && onEditorResized)
        onEditorResized();
}

StandaloneEditorHolder::StandaloneEditorHolder(TQ::Standalone::PluginInterface& holderToUse,
                                               juce::AudioProcessorEditor& editorToHold)
    : pluginHolder(holderToUse), editor(&editorToHold), holder(editorToHold, [this] { takeWantedSize(); }),
      statusLine(holderToUse.getDeviceStatus(),
                 [] { AppFunctions::Manager::getInstance()->getFunction(audioSettingsFunction)(); })
{
    addAndMakeVisible(holder);
    addChildComponent(statusLine);
    statusLine.setVisible(statusLine.getText().isNotEmpty());
    statusLine.addComponentListener(this);
    const auto wanted = getWantedSize();
    setSize(wanted.x, wanted.y);
}

StandaloneEditorHolder::~StandaloneEditorHolder()
{
    statusLine.removeComponentListener(this);
}

int StandaloneEditorHolder::getBandHeight() const
{
    return statusLine.isVisible() ? DeviceStatusLine::height : 0;
}

juce::Point<int> StandaloneEditorHolder::getWantedSize() const
{
    return holder.getEditorSize() + juce::Point<int>(0, getBandHeight());
}

void StandaloneEditorHolder::resized()
{
    const int band = getBandHeight();
    statusLine.setBounds(0, 0, getWidth(), band);
    holder.setBounds(0, band, getWidth(), juce::jmax(0, getHeight() - band));
}

void StandaloneEditorHolder::componentVisibilityChanged(juce::Component& c)
{
    if (&c == &statusLine)
        takeWantedSize();
}

void StandaloneEditorHolder::takeWantedSize()
{
    const auto wanted = getWantedSize();
    if (getWidth() != wanted.x || getHeight() != wanted.y)
        setSize(wanted.x, wanted.y);
    else
        resized();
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
    writesSizeHints = editor->getConstrainer() != nullptr && editor->isResizable();
    if (writesSizeHints)
    {
        updateSizeLimits();
        setConstrainer(&sizeLimits);
    }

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
    stopTimer();
    // A window closed before it was placed is still where it was asked to be.
    const auto at = wantedPosition.value_or(getPosition());
    auto& settings = pluginHolder.getSettings();
    settings.setValue("windowX", at.x);
    settings.setValue("windowY", at.y);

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
    {
        centreWithSize(getWidth(), getHeight());
        return;
    }
    setBoundsConstrained({x, y, getWidth(), getHeight()});
    wantedPosition = juce::Point<int>(x, y);
    framingChecks = 0;
    framedChecks = 0;
    startTimer(50);
}

void Window::timerCallback()
{
    // Three seconds: a window that no manager frames by then has no frame.
    if (!wantedPosition || ++framingChecks > 60)
    {
        stopTimer();
        wantedPosition.reset();
        return;
    }
    auto* peer = getPeer();
    const auto frame = peer != nullptr ? peer->getFrameSizeIfPresent() : juce::ComponentPeer::OptionalBorderSize();
    if (!isShowing() || !frame || (frame->getTop() == 0 && frame->getLeft() == 0))
        return;
    // A manager puts the frame, not the window, where an unframed window asks
    // to be; once the frame is known, a move places the window itself. The
    // position the window knows may lag behind the manager's, so it must have
    // stayed in place for a few checks in a row.
    if (getPosition() != *wantedPosition)
    {
        setTopLeftPosition(*wantedPosition);
        framedChecks = 0;
    }
    else if (++framedChecks >= 6)
    {
        stopTimer();
        wantedPosition.reset();
    }
}

void Window::closeButtonPressed()
{
    pluginHolder.savePluginState();
    DefaultApp::quitRunningApp();
}

bool Window::keyPressed(const juce::KeyPress& key)
{
    // Linux desktop programs quit on Ctrl+Q; as the close button does.
    if (key == juce::KeyPress('q', juce::ModifierKeys::ctrlModifier, 0))
    {
        closeButtonPressed();
        return true;
    }
    return WindowBase::keyPressed(key);
}

void Window::activeWindowStatusChanged()
{
    WindowBase::activeWindowStatusChanged();
    if (isActiveWindow())
        focusEditor();
}

void Window::focusGained(juce::Component::FocusChangeType cause)
{
    WindowBase::focusGained(cause);
    focusEditor();
}

void Window::focusEditor()
{
    // The keys belong to the editor: the window itself does nothing with
    // Space, Return or the pad keys. A control inside the editor that has
    // the focus keeps it.
    if (editor != nullptr && editor->isShowing() && !editor->hasKeyboardFocus(true))
        editor->grabKeyboardFocus();
}

void Window::moved()
{
    WindowBase::moved();
    writeSizeHints();
}

void Window::resized()
{
    WindowBase::resized();
    writeSizeHints();
}

void Window::visibilityChanged()
{
    WindowBase::visibilityChanged();
    writeSizeHints();
}

void Window::lookAndFeelChanged()
{
    // May give the window a new native window.
    WindowBase::lookAndFeelChanged();
    writeSizeHints();
}

void Window::childBoundsChanged(juce::Component* child)
{
    // The band above the editor came or went, or the editor changed its own
    // size: the window takes the content's size, within limits that hold
    // the band too.
    if (writesSizeHints && child == getContentComponent())
        updateSizeLimits();
    WindowBase::childBoundsChanged(child);
}

void Window::updateSizeLimits()
{
    auto* rules = editor->getConstrainer();
    auto* content = dynamic_cast<StandaloneEditorHolder*>(getContentComponent());
    if (rules == nullptr || content == nullptr)
        return;
    const int band = content->getBandHeight();
    sizeLimits.setSizeLimits(rules->getMinimumWidth(), rules->getMinimumHeight() + band, rules->getMaximumWidth(),
                             rules->getMaximumHeight() + band);
    writeSizeHints();
}

void Window::writeSizeHints()
{
    auto* peer = getPeer();
    auto* rules = editor != nullptr ? editor->getConstrainer() : nullptr;
    auto* content = dynamic_cast<StandaloneEditorHolder*>(getContentComponent());
    if (!writesSizeHints || peer == nullptr || rules == nullptr || content == nullptr)
        return;
    // JUCE writes hints of its own (less the frame) on every configure event
    // while its native window has a constrainer; the window keeps using the
    // limits itself.
    peer->setConstrainer(nullptr);
    SizeHints hints;
    hints.minimum = {sizeLimits.getMinimumWidth(), sizeLimits.getMinimumHeight()};
    hints.maximum = {sizeLimits.getMaximumWidth(), sizeLimits.getMaximumHeight()};
    hints.aspect = rules->getFixedAspectRatio();
    hints.bandHeight = content->getBandHeight();
    Standalone::writeSizeHints(*peer, hints);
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
