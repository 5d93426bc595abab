// The toolbar's transport over the toolbar strip, stopped and playing (the
// swing bar and the tempo at other values), and the main preset button's
// settings menu open below it as a click opens it (needs a display).

#include "Gallery.h"

#include "editor/PopupLnf.h"
#include "editor/toolbar/transport/MainPresetButton.h"
#include "editor/toolbar/transport/TransportArea.h"
#include "editor/toolbar/widgets/Outlines.h"

#include "foundation/files/DevFolder.h"
#include "gui/popups/PopupContainer.h"
#include "gui/skins/Skins.h"
#include "instrument/state/State.h"
#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

namespace
{
using namespace TQ;
using namespace TQ::GUI;
using namespace TQ::GUI::Plugins::Tambrix;

// Loads the toolbar layout of the form into the root before its widgets are
// built (they lay themselves out as soon as they join a parent).
struct ToolbarPage : Widget
{
    void parentHierarchyChanged() override
    {
        Widget::parentHierarchyChanged();
        auto* root = dynamic_cast<Test::GUI::TestRoot*>(getParentComponent());
        if (root == nullptr || built)
            return;
        built = true;
        root->load({DevFolder::isMobileForced() ? "MobileTopToolbar.json" : "TopToolbar.json"});
        addAndMakeVisible(strip);
        build();
        resized();
    }
    virtual void build() = 0;
    virtual void placeContent(juce::Rectangle<int> toolbar) = 0;

    void resized() override
    {
        auto* root = getParentComponent();
        if (!built || root == nullptr)
            return;
        // Where the toolbar places the strip, in the 960 x 540 root.
        const auto r = scheme.entry("TopToolbar_Background").getRelative();
        const float w = (float) root->getWidth(), h = (float) root->getHeight();
        const auto toolbar = juce::Rectangle<float>(r.getX() * w, r.getY() * h, r.getWidth() * w, r.getHeight() * h)
                                 .toNearestInt();
        strip.setBounds(toolbar);
        placeContent(toolbar);
    }

    Audio::Plugins::Tambrix::State state;
    TXSolidFillStroke strip{"TopToolbar"};
    bool built = false;
};

struct TransportPage : ToolbarPage
{
    explicit TransportPage(bool playingToUse) : playing(playingToUse) {}

    void build() override
    {
        auto& transport = state.sequencer.live.transport;
        transport.playing.store(playing);
        transport.tempo.setFloat(playing ? 128.0f : 100.0f);
        if (playing)
            Parameters::Connector(transport.swing).setValueNotifyingHost(0.58f);
        area = std::make_unique<TransportArea>(transport);
        addAndMakeVisible(*area);
    }
    void placeContent(juce::Rectangle<int> toolbar) override
    {
        if (area != nullptr)
            area->setBounds(toolbar);
    }

    bool playing;
    std::unique_ptr<TransportArea> area;
};

struct SettingsMenuPage : ToolbarPage
{
    ~SettingsMenuPage() override
    {
        // The menu window is the root's child: it goes before the page does.
        juce::PopupMenu::dismissAllActiveMenus();
        Test::pumpFor(50);
    }
    void build() override
    {
        button = std::make_unique<MainPresetButton>(state);
        addAndMakeVisible(*button);
    }
    void placeContent(juce::Rectangle<int> toolbar) override
    {
        if (button != nullptr)
            button->setBounds(toolbar.getX() + toolbar.getWidth() * 12 / 100, toolbar.getY() + 4, 220,
                              toolbar.getHeight() - 8);
    }
    // What a click on the name opens, placed below it as the click would.
    void openMenu()
    {
        auto& look = PopupLnf::get();
        look.applySkin(Skins::isDarkMode());
        auto menu = button->createMenu();
        menu.setLookAndFeel(&look);
        menu.showMenuAsync(juce::PopupMenu::Options()
                               .withParentComponent(PopupContainer::find(button.get()))
                               .withTargetComponent(button.get()));
    }

    std::unique_ptr<MainPresetButton> button;
};

Gallery::Case transport(const char* name, bool playing)
{
    return {name, [playing] { return std::make_unique<TransportPage>(playing); }, 960, 70};
}

Gallery::Case settingsMenu()
{
    Gallery::Case c{"toolbar-settings-menu", [] { return std::make_unique<SettingsMenuPage>(); }, 480, 540};
    c.needsDisplay = true;
    c.prepare = [](juce::Component& page) { dynamic_cast<SettingsMenuPage&>(page).openMenu(); };
    return c;
}

const Gallery::Registrar stopped{transport("toolbar-transport", false)};
const Gallery::Registrar playing{transport("toolbar-transport-playing", true)};
const Gallery::Registrar menu{settingsMenu()};
} // namespace
