/*
 * Shows the mobile view: a toolbar, a screen that holds the sound editor, the About popup and a
 * layer of add-on menus over them. The popup follows the about flag. The menu layer follows
 * topView: AddonMenuRules decides the step from that value, the panel now hosted and whether it is
 * hiding. Positions come from layout entries, but the toolbar's height is worked out from where
 * the placer begins.
 */
#include "editor/MobileMain.h"

#include "editor/About.h"
#include "editor/sound/SoundsModule.h"
#include "editor/sound/randomizer/RandomizerModule.h"

#include "instrument/state/State.h"

namespace TQ::GUI::Plugins::Tambrix
{
namespace
{
// A type of its own, so that getHosted() can tell this panel from others by a cast.
struct PatternMenuPanel : Placeholder
{
    PatternMenuPanel() : Placeholder("RightSideMenu", "RightSideMenu") {}
};
} // namespace

MobileAddonMenus::MobileAddonMenus(Audio::Plugins::Tambrix::State& s) : state(s)
{
    listener = std::make_unique<Events::ValueListenerDetails::Listener<int>>(state.uiFlags.topView,
                                                                              [this] { modeListener(); }, false);
    // Applies the view already set, without waiting for a change.
    modeListener();
    addAndMakeVisible(panelHolder);
    // The layer fills the whole view, in front of the toolbar and screen, so clicks beside a panel
    // must fall through to them.
    setInterceptsMouseClicks(false, true);
}

MobileAddonMenus::~MobileAddonMenus()
{
    listener.reset();
}

// Reads the answer from the hosted component itself, so there is no second record to keep in step;
// an empty holder gives none.
AddonMenuRules::Panel MobileAddonMenus::getHosted() const
{
    auto* comp = panelHolder.getComp();
    if (dynamic_cast<PatternMenuPanel*>(comp) != nullptr)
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
    // Only these two steps count as a new panel, though every step other than hide and nothing
    // reaches show() below.
    if (step == Step::slideInNew || step == Step::swapAtOnce)
        ++panelsBuilt;
    if (step == Step::hide)
        panelHolder.hide();
    else if (step != Step::nothing)
    {
        if (getPanel(value) == Panel::patternMenu)
            panelHolder.show<PatternMenuPanel>();
        else
            panelHolder.show<MobileRandomizerModule>(state.sequencer.randomizer);
    }
    resized();
}

// The entry goes with topView, so modeListener() runs this after each change. When there is no
// entry, the holder keeps its last bounds.
void MobileAddonMenus::resized()
{
    if (const auto* entry = AddonMenuRules::getEntry(state.uiFlags.topView))
        place(panelHolder, entry);
}

MobileMain::MobileMain(Audio::Plugins::Tambrix::State& s) : state(s), toolbar(s), aboutPopup(*this, juce::Colour(0x80000000))
{
    auto& aboutFlag = state.params.getDisplayFlag(1);
    aboutPopup.onClose = [&aboutFlag] { aboutFlag.setValueNotifyingHost(0.0f); };
    aboutListener = std::make_unique<Parameters::Listener>(
        Parameters::Connector(aboutFlag),
        [this, &aboutFlag]
        {
            if (!aboutFlag.getBool())
                aboutPopup.clearComp();
            else if (dynamic_cast<About*>(aboutPopup.getComp()) == nullptr)
                aboutPopup.setComp(std::make_unique<About>(Parameters::Connector(aboutFlag), *state.getLinks()));
        },
        true);
    addonMenusHolder.setComp(std::make_unique<MobileAddonMenus>(state));
    // The sounds screen's sound editor; the editor is rebuilt when the
    // screen changes.
    if (!state.uiFlags.sequencerScreen)
        soundsHolder.setComp(std::make_unique<SoundsModuleHolder>(state));
    soundsHolder.setInterceptsMouseClicks(false, true);
    screen.addAndMakeVisible(soundsHolder);
    for (auto* c : std::initializer_list<juce::Component*>{&toolbar, &screen, &aboutPopup, &addonMenusHolder,
                                                            &toolbarPlacer})
        addAndMakeVisible(*c);
}

MobileMain::~MobileMain()
{
    soundsHolder.clearComp();
    aboutListener.reset();
    aboutPopup.clearComp();
}

void MobileMain::resized()
{
    if (addonMenusHolder.getParentComponent() != nullptr)
        Utils::fillParent(addonMenusHolder);
    place(toolbarPlacer, "ToolbarPlacer");
    place(toolbar, "TopToolbar_Background");
    // The toolbar ends where the placer begins; the screen below starts there.
    const int top = juce::jmin(toolbarPlacer.getY(), toolbar.getY());
    // With the placer at y 60 and the toolbar at y 0, the toolbar becomes 60 high. With the placer
    // at 0 and the toolbar at 10, it starts at 0 with height 0.
    toolbar.setBounds(toolbar.getX(), top, toolbar.getWidth(), juce::jmax(0, toolbarPlacer.getY() - top));
    place(screen, "SoundsView");
    screen.place(soundsHolder, "SoundsModule");
    place(aboutPopup, "AboutWindow");
}
} // namespace TQ::GUI::Plugins::Tambrix
