#pragma once

// The editor's content in the desktop layout: the top toolbar, the pattern
// editor with its new-lane button, the bar and pattern side menu, the kit
// panel, the bottom panel (the selected pad's sound editor, or the
// randomizer while the randomize brush is in effect), the master module and
// the About popup. It follows the state: the side menu and pattern editor
// are rebuilt on every trigger of the pattern list, the bottom panel when
// the kind of panel the brush asks for changes, and the About panel with
// the about flag.
//
// Threads: message thread.

#include "editor/EditorRules.h"
#include "editor/MasterModule.h"
#include "editor/toolbar/TopToolbar.h"
#include "editor/toolbar/kit/KitModule.h"
#include "editor/toolbar/widgets/ImageButtons.h"

#include "gui/base/components/OptionalComp.h"
#include "gui/containers/Animated.h"
#include "gui/popups/PopupComp.h"
#include "gui/skins/SolidFill.h"
#include "gui/widgets/Widget.h"
#include "plugin/parameters/ParamListener.h"

#include <memory>

namespace TQ::Audio::Plugins::Tambrix
{
class State;
}

namespace TQ::GUI::Plugins::Tambrix
{
class Main : public Widget
{
public:
    explicit Main(Audio::Plugins::Tambrix::State& state);
    ~Main() override;
    void resized() override;
    // What the new-lane button's click does.
    void addLane();

    Audio::Plugins::Tambrix::State& state;
    OptionalComp patternHolder;
    TopToolbar topToolbar;
    KitModule kitModule;
    OptionalComp resizeArrowHolder;
    Generic::SolidFill bottomBackground{"BottomModules"};
    Animated::FadeInOut soundHolder;
    DesktopMasterModule masterModule;
    OptionalComp sideMenuHolder;
    // The new-lane button: adds a lane on top of the edited pattern, one
    // undo step "Add Lane".
    NewLane newLane;
    PopupComp aboutPopup;
    // How many bottom panels were built; for seeing that held keys keep it.
    int bottomPanelsBuilt = 0;
    BottomPanel bottomPanel = BottomPanel::sounds;

private:
    void aboutChanged();
    void patternsChanged();
    void brushChanged();

    std::unique_ptr<Parameters::Listener> aboutListener;
    Events::Listener patternListener;
    std::unique_ptr<Parameters::Listener> randomizeBrushListener;
};
} // namespace TQ::GUI::Plugins::Tambrix
