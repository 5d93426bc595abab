/*
 * Keeps the window size and the state's screen record in step both ways: a change of the record
 * resizes the window through the size listener, and a resize of the window is constrained, then
 * written back. The screen's size rules are read once, in the constructor. Without a state or
 * screen there is no stored size and undo is a bare interface. The layer above fills the window
 * with the product's component.
 */
#include "plugin/editor/PluginEditor.h"

#include "foundation/files/DevFolder.h"
#include "gui/base/components/TreePainter.h"
#include "gui/base/layout/Layout.h"
#include "gui/base/opensource/LicencesWindow.h"
#include "plugin/generic/GenericEditor.h"
#include "plugin/generic/PluginWindow.h"
#include "plugin/state/StateBase.h"
#include "plugin/undo/UndoManager.h"

#include <cmath>

namespace TQ::Audio::Plugin
{
namespace
{
// The generic parameter window of one editor: its close button does nothing;
// it closes with the editor.
struct GenericDebugWindow
{
    std::unique_ptr<GenericWindow> window;

    explicit GenericDebugWindow(ProcessorBase& processor)
    {
        window = std::make_unique<GenericWindow>(processor.getName(), juce::Colours::white,
                                                 juce::DocumentWindow::allButtons);
        auto view = std::make_unique<ContentView>(processor);
        view->setEditor(new GUI::GenericEditor::Editor(processor));
        window->setContentOwned(view.release(), true);
        window->setVisible(true);
    }
};
} // namespace

Editor::Editor(ProcessorBase& p) : juce::AudioProcessorEditor(p), processorBase(p), state(p.state)
{
    addComponentListener(this);

    if (auto* screen = getScreen())
    {
        if (screen->hasSizeLimits())
        {
            if (screen->keepsAspectRatio())
            {
                const auto d = screen->getDefaultSize();
                // A default size of 800 x 600 gives 1.333; a zero height gives 0, which JUCE takes
                // as no fixed ratio.
                const double aspect = d.height != 0 ? (double) d.width / (double) d.height : 0.0;
                constrainer.setFixedAspectRatio(aspect > 0.0 ? aspect : 0.0);
            }
            const auto maximum = screen->getMaximumSize();
            // A maximum below 1 in either direction leaves the constrainer's own limits in place.
            if (maximum.width >= 1 && maximum.height >= 1)
                constrainer.setMaximumSize(juce::jmax(maximum.width, constrainer.getMinimumWidth()),
                                           juce::jmax(maximum.height, constrainer.getMinimumHeight()));
            const auto minimum = screen->getMinimumSize();
            constrainer.setMinimumSize(minimum.width, minimum.height);
            // The minimum wins when the two conflict: with a maximum width of 400 and a minimum of
            // 500, both end at 500.
            constrainer.setMaximumSize(juce::jmax(constrainer.getMaximumWidth(), minimum.width),
                                       juce::jmax(constrainer.getMaximumHeight(), minimum.height));
            setConstrainer(&constrainer);
        }

        undo = std::make_unique<Undo::Manager>(*state);
        setResizable(screen->isResizable(), screen->isResizable());
        sizeListener = std::make_unique<Events::ValueListenerDetails::Listener<Dimensions<int>>>(
            screen->dimensions, [this] { applyScreenSize(); }, true);
        if (!screen->showsResizeCorner())
        {
            cornerLookAndFeel = std::make_unique<CornerLnF>();
            setLookAndFeel(cornerLookAndFeel.get());
        }
    }
    else
    {
        undo = std::make_unique<Undo::Interface>();
    }

    if (DevFolder::getFlag("Generic.txt"))
        debugWindow = AnyDetail::make<GenericDebugWindow>(p);

    // The shared pointer keeps one window manager for all its holders in the process, which goes
    // when the last holder does.
    licenceWindows = AnyDetail::make<juce::SharedResourcePointer<GUI::OpenSourceLicenses::WindowManager>>();
}

Editor::~Editor()
{
    // Listening stops first, so no size or visibility callback reaches a half-dismantled editor.
    // The look-and-feel is unset before it is deleted, because JUCE requires that no component
    // still uses it.
    removeComponentListener(this);
    debugWindow.reset();
    licenceWindows.reset();
    setLookAndFeel(nullptr);
    cornerLookAndFeel.reset();
    undo.reset();
    sizeListener.reset();
}

Presets::Screen* Editor::getScreen() const
{
    return state != nullptr ? state->screen.get() : nullptr;
}

juce::DocumentWindow* Editor::getGenericWindow() const
{
    if (debugWindow == nullptr)
        return nullptr;
    auto* holder = debugWindow->get<GenericDebugWindow>();
    return holder != nullptr ? holder->window.get() : nullptr;
}

void Editor::paint(juce::Graphics& g)
{
    if (auto* screen = getScreen())
    {
        const float pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
        // The record is written and the broadcaster triggered only on a real change, not on every
        // repaint.
        if (std::abs(pixelScale - screen->scale) >= 1.1920929e-7f)
        {
            screen->scale = pixelScale;
            screen->broadcaster.trigger();
        }
    }
    g.fillAll(juce::Colours::black);
}

void Editor::setScaleFactor(float newScale)
{
    scaleFactor = newScale;
    juce::AudioProcessorEditor::setScaleFactor(newScale);
}

void Editor::componentMovedOrResized(juce::Component& c, bool, bool wasResized)
{
    if (&c != this || !wasResized)
        return;
    // If the constrainer alters the bounds, this callback runs again from inside the call; bounds
    // that already fit send no further callback, which ends the recursion. The size is read
    // afterwards, so the record receives the constrained one. Setting the same size again from the
    // listener is also silent in JUCE.
    constrainer.setBoundsForComponent(this, getBounds(), false, false, false, false);
    if (auto* screen = getScreen())
        screen->dimensions = {getWidth(), getHeight()};
}

void Editor::componentVisibilityChanged(juce::Component& c)
{
    if (&c == this)
        applyScreenSize();
}

void Editor::applyScreenSize()
{
    auto* screen = getScreen();
    if (screen == nullptr)
        return;
    // A record with no size yet takes the default, so the window and the record start out equal.
    if (!screen->hasDimensions())
        screen->dimensions = screen->getDefaultSize();
    setSize(screen->dimensions.width, screen->dimensions.height);
}

StateEditorBase::StateEditorBase(ProcessorBase& p) : Editor(p)
{
    addAndMakeVisible(content);
    // The host's window paints it as a child: its tree, the product's whole
    // editor, is then painted without JUCE's walks for opaque parts.
    setCachedComponentImage(new GUI::TreePainter(*this));
    // Any sizing during the Editor constructor could not reach this class's override, so the
    // content is laid out here.
    resized();
}

StateEditorBase::~StateEditorBase()
{
    content.clearComp();
    // The derived part is already destroyed here, so a rebuild would land on the pure virtual
    // createContent; detaching prevents that.
    rebuildAllListener.detach();
}

void StateEditorBase::resized()
{
    GUI::Utils::fillParent(content);
}
} // namespace TQ::Audio::Plugin
