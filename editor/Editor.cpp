#include "editor/Editor.h"

#include "editor/DrumPointer.h"
#include "editor/EditorRules.h"
#include "editor/MainView.h"
#include "editor/mobile/MobileMain.h"
#include "editor/PopupLnf.h"
#include "editor/SavePopup.h"
#include "editor/UpdateBanner.h"
#include "editor/UpdateBannerRules.h"
#include "editor/mobile/WebDisplayComp.h"

#include "foundation/files/DevFolder.h"
#include "foundation/links/Links.h"
#include "foundation/update/UpdateCheck.h"
#include "gui/base/components/TreePainter.h"
#include "gui/base/layout/Layout.h"
#include "gui/images/Images.h"
#include "gui/skins/Skins.h"
#include "instrument/state/Preferences.h"
#include "instrument/state/State.h"

#include <algorithm>
#include <vector>

namespace TQ::GUI::Plugins::Tambrix
{
namespace
{
// Every editor that exists, oldest first.
std::vector<Editor*>& liveEditors()
{
    static std::vector<Editor*> editors;
    return editors;
}

bool isDark()
{
    return Audio::Plugins::Tambrix::Prefs::Preferences::get()->darkMode;
}
} // namespace

Editor* Editor::getNewest()
{
    auto& editors = liveEditors();
    return editors.empty() ? nullptr : editors.back();
}

Editor::Editor(Audio::Plugins::Tambrix::State& s) : CommercialPlugins::Editor(s), state(s)
{
    liveEditors().push_back(this);

    scaleListner.callback = [this] { ImageMap::getMap().setScale(state.screen->scale); };
    state.screen->broadcaster.add(scaleListner);

    auto& record = Versions::Servers::get(Versions::productName);
    versionListener = std::make_unique<Events::Listener>(record.broadcaster, [this] { versionChanged(); });

    modeJsonListener = std::make_unique<Parameters::Listener>(Parameters::Connector(state.uiFlags.sequencerScreen),
                                                              [this] { rebuild(); });

    if (DevFolder::isMobileForced())
    {
        auto& browserInfo = *GeneralUtils::CurrentBrowserInfo::getInstance();
        // Where no panel can start (a plug-in), links keep to the system browser.
        browserInfo.canShowInApp = [] { return WebDisplayComp::canStart(); };
        linkRebuild.run = [this] { rebuild(); };
        browserLinkListener =
            std::make_unique<Events::Listener>(browserInfo.broadcaster, [this] { linkRebuild.triggerAsyncUpdate(); });
    }

    base.colors.add(getColourFile(isDark(), DevFolder::isMobileForced()));
    base.constants.add("Constants.json");

    for (auto* holder : std::initializer_list<juce::Component*>{&backgroundHolder, &contentHolder, &updateHolder,
                                                                 &popupHolder})
        addAndMakeVisible(*holder);
    // Its tree is deep and has no opaque parts: painted without JUCE's walks
    // for them wherever it is a child (in a host and in the program, the
    // plug-in editor holding it paints it so already). The background picture
    // is left out under the modules' opaque grounds, which a repaint of a glow
    // or a meter would otherwise copy twice.
    auto painter = std::make_unique<TreePainter>(*this);
    painter->setCoveredChild(&backgroundHolder);
    setCachedComponentImage(painter.release());

    rebuild();
    // After the layouts are loaded, so that a banner known already finds its
    // entries.
    versionChanged();
}

Editor::~Editor()
{
    // Listeners first, so that nothing calls into a half-destroyed editor;
    // then the holders with their views, the popup above all.
    browserLinkListener.reset();
    linkRebuild.cancelPendingUpdate();
    modeJsonListener.reset();
    versionListener.reset();
    scaleListner.detach();
    popupHolder.clearComp();
    updateHolder.clearComp();
    contentHolder.clearComp();
    backgroundHolder.clearComp();
    auto& editors = liveEditors();
    editors.erase(std::remove(editors.begin(), editors.end(), this), editors.end());
}

void Editor::rebuild()
{
    const bool dark = isDark();
    const bool tablet = DevFolder::isMobileForced();
    Skins::getSkin().name = dark ? "DarkMode" : "";

    contentHolder.clearComp();
    base.dims.clear();
    for (const auto& file : getLayoutFiles(tablet, state.uiFlags.sequencerScreen))
        base.dims.add(file);

    initDrumPointers();
    ImageMap::getMap().setScale(state.screen->scale);

    ++rebuilds;
    if (tablet && GeneralUtils::CurrentBrowserInfo::getInstance()->inApp)
        contentHolder.setComp(std::make_unique<WebDisplayComp>());
    else if (tablet)
        contentHolder.setComp(std::make_unique<MobileMain>(state));
    else
        contentHolder.setComp(std::make_unique<Main>(state));

    if (dark)
        backgroundHolder.setSolidFill("PluginBack");
    else
        backgroundHolder.setImage("Background.svg");
}

void Editor::initDrumPointers()
{
    auto& map = ImageMap::getMap();
    for (int drum = 0; drum < numDrumPointers; ++drum)
    {
        auto& info = map.entries[getDrumPointerName(drum)];
        info.paint = DrumPointer::makePainter(drum, this);
        // The colours may have changed with the skin: draw again.
        info.image = {};
        info.scale = 0.0f;
    }
}

void Editor::resized()
{
    if (backgroundHolder.getParentComponent() != nullptr)
        Utils::fillParent(backgroundHolder);
    layoutLimiter.call([this] { layoutPass(); });
}

void Editor::layoutPass()
{
    ++layoutPasses;
    if (contentHolder.getParentComponent() != nullptr)
        Utils::fillParent(contentHolder);
    if (updateHolder.getParentComponent() != nullptr)
        Utils::placeWithin(updateHolder, {0.0f, 0.0f}, getLocalBounds().getBottomRight().toFloat(), {0.35f, 0.35f},
                           {0.3f, 0.3f}, Utils::stretchToFit, 1.0);
    if (popupHolder.getParentComponent() != nullptr)
    {
        const auto entry = base.dims.table.findOrAdd("SavePopup");
        entry.applyTo(popupHolder);
    }
}

void Editor::update()
{
    state.requestRender();
    state.changed.trigger();
}

juce::LookAndFeel& Editor::getPopupLookAndFeel()
{
    auto& lnf = PopupLnf::get();
    lnf.applySkin(Skins::isDarkMode());
    return lnf;
}

ToolTips::ValueLabel* Editor::createValueLabel(Parameters::Connector& connector)
{
    return new ToolTips::ValueLabelWithBackground(
        connector, Skins::isDarkMode() ? "DarkModeToolTipBack.svg" : "ToolTipBack.svg", "Montserrat-SemiBold.ttf");
}

void Editor::showSavePresetDialog(Presets::Base& preset, juce::Component*)
{
    popupHolder.setComp(std::make_unique<SavePopup>(preset, [this] { closeSavePopup(); }));
}

void Editor::closeSavePopup()
{
    popupHolder.clearComp();
}

void Editor::versionChanged()
{
    auto& record = Versions::Servers::get(Versions::productName);
    if (UpdateBannerRules::shouldShow(record))
        updateHolder.setComp(std::make_unique<OutOfDate>(record.latest));
    else
        updateHolder.clearComp();
}
} // namespace TQ::GUI::Plugins::Tambrix
