#pragma once

// The instrument's editor: the root of its whole interface, hosted by the
// plug-in framework's state editor in the host's window or the standalone
// program's. It stacks four holders (background, main view, update banner,
// save popup), builds its content for the layout of this process (desktop,
// or tablet when the developer folder forces it) and rebuilds it whenever
// the state's screen flag changes. It owns no model objects: views read and
// write the state through parameters, connectors and broadcasters.
//
// The layout pass (main view, banner, popup) runs at most once per 0.2 s
// while a window is dragged to a new size; the last size is always laid out
// by the limiter's trailing tick.
//
// Its tree is painted by a TreePainter, without JUCE's walks for opaque
// parts, of which it has none; the background is painted only where the
// opaque fills over it leave it seen.
//
// Threads: message thread.

#include "editor/CommercialEditor.h"

#include "foundation/events/Broadcaster.h"
#include "foundation/events/Timers.h"
#include "gui/base/components/OptionalComp.h"
#include "gui/input/LongPress.h"
#include "gui/popups/PopupComp.h"
#include "gui/presets/PresetMenu.h"
#include "plugin/parameters/ParamListener.h"

#include <functional>
#include <memory>

namespace TQ::Audio::Plugins::Tambrix
{
class State;
}

namespace TQ::Presets
{
class Base;
}

namespace TQ::GUI::Plugins::Tambrix
{
class Editor : public CommercialPlugins::Editor, public LongPress::Container, public PresetControls::DialogHolder
{
public:
    explicit Editor(Audio::Plugins::Tambrix::State& state);
    ~Editor() override;

    void resized() override;
    // Asks for a render of the live patterns and tells the state it changed.
    void update() override;
    // The product's popup-menu look, coloured for the skin at every call.
    juce::LookAndFeel& getPopupLookAndFeel() override;
    // The value label over a pressed control: its value on the skin's
    // tooltip picture, in the control font.
    ToolTips::ValueLabel* createValueLabel(Parameters::Connector& connector) override;

    // Opens the save-preset popup for the preset (a popup shown before is
    // replaced); the requesting control is not consulted. The save buttons
    // inside the editor reach it as their nearest dialog holder.
    void showSavePresetDialog(Presets::Base& preset, juce::Component* requester) override;
    // Closes the save-preset popup; nothing when none is shown.
    void closeSavePopup();

    // Sets the skin, loads the layout files of the layout, registers the
    // drum pointers and builds the background and the main view.
    void rebuild();
    void initDrumPointers();

    Audio::Plugins::Tambrix::State& getState() const { return state; }
    OptionalComp& getBackgroundHolder() { return backgroundHolder; }
    OptionalComp& getContentHolder() { return contentHolder; }
    OptionalComp& getUpdateHolder() { return updateHolder; }
    PopupComp& getPopupHolder() { return popupHolder; }
    // How many layout passes ran; for seeing the limiter at work.
    int getLayoutPasses() const { return layoutPasses; }
    // How many rebuilds ran.
    int getRebuilds() const { return rebuilds; }
    bool isLayoutPending() const { return layoutLimiter.isPending(); }

    // The newest editor that still exists; drum pointers of a deleted
    // editor paint through it.
    static Editor* getNewest();

private:
    void layoutPass();
    void versionChanged();

    Audio::Plugins::Tambrix::State& state;
    OptionalComp backgroundHolder;
    OptionalComp contentHolder;
    OptionalComp updateHolder;
    PopupComp popupHolder{*this, juce::Colour(0x80000000)};
    Events::Listener scaleListner;
    std::unique_ptr<Events::Listener> versionListener;
    std::unique_ptr<Parameters::Listener> modeJsonListener;
    // Tablet layout: a page opened in the app or its panel closed. The
    // rebuild is posted, as it deletes the view that asked for it (the
    // panel's Close, or the link's button) and the opening may come from any
    // thread; several in a row rebuild once.
    struct PostedRebuild : juce::AsyncUpdater
    {
        std::function<void()> run;
        void handleAsyncUpdate() override { run(); }
    } linkRebuild;
    std::unique_ptr<Events::Listener> browserLinkListener;
    Events::CallLimitedRate layoutLimiter{200};
    int layoutPasses = 0;
    int rebuilds = 0;
};
} // namespace TQ::GUI::Plugins::Tambrix
