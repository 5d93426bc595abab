#pragma once

// The editor's content in the tablet layout: the top toolbar over one of two
// screens that fade into each other (the sequence screen while the state's
// screen flag is set, the sounds screen otherwise), the add-on menus (the
// bars and patterns menu or the randomizer sliding in from above, following
// the state's top-view value) and the About popup.
//
// Threads: message thread.

#include "editor/AddonMenuRules.h"
#include "editor/toolbar/TopToolbar.h"

#include "foundation/events/ValueListener.h"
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
class MobileAddonMenus : public Widget
{
public:
    explicit MobileAddonMenus(Audio::Plugins::Tambrix::State& state);
    ~MobileAddonMenus() override;
    void resized() override;

    void modeListener();
    AddonMenuRules::Panel getHosted() const;

    Audio::Plugins::Tambrix::State& state;
    Animated::Slide panelHolder{3, 2, 0.08f};
    // Panels built so far; for seeing that a panel is kept.
    int panelsBuilt = 0;

private:
    std::unique_ptr<Events::ValueListenerDetails::Listener<int>> listener;
};

class MobileMain : public Widget
{
public:
    explicit MobileMain(Audio::Plugins::Tambrix::State& state);
    ~MobileMain() override;
    void resized() override;

    // Shows the screen the flag asks for and sends the other away.
    void modeSwitchChanged();
    void aboutChanged();

    Audio::Plugins::Tambrix::State& state;
    // Never given a child: its top edge is where the toolbar is cut off.
    OptionalComp toolbarPlacer;
    TopToolbar toolbar;
    Generic::SolidFill topBar{"Bar1"};
    Generic::SolidFill bottomBar{"Bar2"};
    Animated::FadeInOut seqSlot{0.08f};
    Animated::FadeInOut soundsSlot{0.08f};
    OptionalComp menusHost;
    PopupComp aboutPopup;

private:
    std::unique_ptr<Parameters::Listener> aboutListener;
    std::unique_ptr<Parameters::Listener> modeSwitchListener;
};
} // namespace TQ::GUI::Plugins::Tambrix
