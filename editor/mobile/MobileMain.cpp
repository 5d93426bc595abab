/*
 * Keeps the tablet editor in step with the state: listeners on the sequencer-screen flag, the
 * About flag and the top-view value swap the hosted components. User actions change the state and
 * the listeners then change the view, so a panel is not removed directly by the touch that closes
 * it. The layout cuts the toolbar at the placer and gives the sequence screen the rest.
 */
#include "editor/mobile/MobileMain.h"

#include "editor/About.h"
#include "editor/mobile/MobileScreens.h"
#include "editor/pattern/RightSideMenu.h"
#include "editor/sound/randomizer/RandomizerModule.h"

#include "gui/base/layout/Layout.h"
#include "instrument/state/State.h"

namespace TQ::GUI::Plugins::Tambrix
{
MobileAddonMenus::MobileAddonMenus(Audio::Plugins::Tambrix::State& s) : state(s)
{
    listener = std::make_unique<Events::ValueListenerDetails::Listener<int>>(state.uiFlags.topView,
                                                                              [this] { modeListener(); }, false);
    modeListener();
    addAndMakeVisible(panelHolder);
    // Only the children take clicks; where no panel lies, touches pass through to the screen
    // below.
    setInterceptsMouseClicks(false, true);
}

MobileAddonMenus::~MobileAddonMenus()
{
    // The callback works on panelHolder, so the listener goes first.
    listener.reset();
}

// Read from the type of the hosted component rather than kept in a variable, so the answer cannot
// drift from what the holder contains.
AddonMenuRules::Panel MobileAddonMenus::getHosted() const
{
    auto* comp = panelHolder.getComp();
    if (dynamic_cast<MobileRightSideMenu*>(comp) != nullptr)
        return AddonMenuRules::Panel::patternMenu;
    if (dynamic_cast<MobileRandomizerModule*>(comp) != nullptr)
        return AddonMenuRules::Panel::randomizer;
    return AddonMenuRules::Panel::none;
}

void MobileAddonMenus::modeListener()
{
    using namespace AddonMenuRules;
    const int value = state.uiFlags.topView;
    const auto step = decide(value, getHosted(), panelHolder.isHiding());
    // Only these two steps build a panel. Another step that reaches show below is for a panel
    // already hosted, which is kept and not counted.
    if (step == Step::slideInNew || step == Step::swapAtOnce)
        ++panelsBuilt;
    if (step == Step::hide)
        panelHolder.hide();
    else if (step != Step::nothing)
    {
        // Anything but the pattern menu means the randomizer here, so decide must ask for a panel
        // only when the value has one.
        if (getPanel(value) == Panel::patternMenu)
            panelHolder.show<MobileRightSideMenu>(state);
        else
            panelHolder.show<MobileRandomizerModule>(state.sequencer.randomizer);
    }
    // The entry depends on the top-view value, so a new value needs a new layout even though this
    // component's size is unchanged.
    resized();
}

void MobileAddonMenus::resized()
{
    // Without an entry the holder keeps its last bounds, so a panel on its way out is not moved.
    if (const auto* entry = AddonMenuRules::getEntry(state.uiFlags.topView))
        place(panelHolder, entry);
}

MobileMain::MobileMain(Audio::Plugins::Tambrix::State& s)
    : state(s), toolbar(s), aboutPopup(*this, juce::Colour(0x80000000))
{
    // aboutChanged reads the same flag by the same index; the two must stay equal.
    auto& aboutFlag = state.params.getDisplayFlag(1);
    // A touch outside the panel closes it; the listener then removes it.
    aboutPopup.onClose = [&aboutFlag] { aboutFlag.setValueNotifyingHost(0.0f); };
    menusHost.setComp(std::make_unique<MobileAddonMenus>(state));
    aboutListener = std::make_unique<Parameters::Listener>(Parameters::Connector(aboutFlag),
                                                           [this] { aboutChanged(); }, true);
    modeSwitchListener = std::make_unique<Parameters::Listener>(Parameters::Connector(state.uiFlags.sequencerScreen),
                                                                [this] { modeSwitchChanged(); }, true);
    // Later children lie in front: the screens cover the bars and toolbar, and the popup and menus
    // cover the screens.
    for (auto* c : std::initializer_list<juce::Component*>{&topBar, &bottomBar, &toolbar, &seqSlot, &soundsSlot,
                                                            &aboutPopup, &menusHost, &toolbarPlacer})
        addAndMakeVisible(*c);
}

MobileMain::~MobileMain()
{
    // The listeners go first, so no flag change can call into a half-destroyed view; the About
    // panel is then removed while the members around it still exist.
    modeSwitchListener.reset();
    aboutListener.reset();
    aboutPopup.clearComp();
}

void MobileMain::modeSwitchChanged()
{
    // A screen sent away keeps fading out until it is deleted; one asked
    // back while it fades is faded in again and kept.
    auto sendAway = [](Animated::FadeInOut& slot)
    {
        slot.endAnimation();
        slot.hide();
    };
    if (state.uiFlags.sequencerScreen)
    {
        sendAway(soundsSlot);
        seqSlot.endAnimation();
        seqSlot.show<MobileSeqView>(state);
    }
    else
    {
        soundsSlot.endAnimation();
        soundsSlot.show<MobileSoundsModule>(state);
        sendAway(seqSlot);
    }
}

void MobileMain::aboutChanged()
{
    auto& aboutFlag = state.params.getDisplayFlag(1);
    if (aboutFlag.getBool())
    {
        // A repeated call while the panel is up keeps it instead of building another.
        if (dynamic_cast<About*>(aboutPopup.getComp()) == nullptr)
            aboutPopup.setComp(std::make_unique<About>(Parameters::Connector(aboutFlag), *state.getLinks()));
    }
    else if (aboutPopup.getComp() != nullptr)
        aboutPopup.clearComp();
}

void MobileMain::resized()
{
    // Filling needs a parent, so this is skipped while the host has none.
    if (menusHost.getParentComponent() != nullptr)
        Utils::fillParent(menusHost);
    place(toolbarPlacer, "ToolbarPlacer");
    place(toolbar, "TopToolbar_Background");
    place(soundsSlot, "SoundsView");
    place(aboutPopup, "AboutWindow");
    place(topBar, "DarkBarTop");
    place(bottomBar, "DarkBarBot");
    // The toolbar ends where the placer begins (height 0 when the placer
    // lies above it); the sequence screen takes the rest below it.
    const int top = juce::jmin(toolbarPlacer.getY(), toolbar.getY());
    // With the toolbar placed at 0 with height 120 and the placer at 90, the toolbar becomes 90
    // high; in an editor 800 high the sequence screen then gets 90 to 800.
    toolbar.setBounds(toolbar.getX(), top, toolbar.getWidth(), juce::jmax(0, toolbarPlacer.getY() - top));
    const int seqTop = toolbar.getBottom();
    seqSlot.setBounds(0, seqTop, getWidth(), juce::jmax(0, getHeight() - seqTop));
}
} // namespace TQ::GUI::Plugins::Tambrix
