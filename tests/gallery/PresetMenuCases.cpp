// The preset button with its menu open, as a click on it opens it inside the
// editor: the menu is a real juce::PopupMenu, a child of the root (the popup
// container) in the editor's popup look, below the button. Showing one needs
// a display (Xvfb): without one the page is skipped.

#include "Gallery.h"

#include "editor/PopupLnf.h"
#include "editor/toolbar/widgets/Captions.h"
#include "gui/popups/PopupContainer.h"
#include "gui/presets/PresetControls.h"
#include "gui/skins/Skins.h"
#include "gui/skins/SolidFill.h"
#include "gui/widgets/Widget.h"
#include "plugin/PresetTestSupport.h"
#include "support/TestSupport.h"

namespace
{
using namespace TQ;
using namespace TQ::GUI;

// A user folder of a few kits in two sub-folders and loose files, under the
// gallery's private home.
juce::File presetFolder()
{
    auto folder = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile("gallery-presets");
    folder.deleteRecursively();
    const auto user = folder.getChildFile("user");
    int number = 0;
    for (const char* path : {"Acoustic/Brushed Jazz.json", "Acoustic/Dry Room.json", "Electronic/Tape 808.json",
                             "Warm Tape.json", "Bright Room.json"})
    {
        ++number;
        Test::writeDocument(user.getChildFile(path), Test::documentJson(juce::String(number), number));
    }
    folder.getChildFile("factory").createDirectory();
    return folder;
}

struct PresetMenuPage : Widget
{
    PresetMenuPage()
    {
        preset.name = "Warm Tape";
        // The product's preset buttons show the name in the control font.
        Plugins::Tambrix::setControlFont(button.name.label);
        button.name.label.setText(preset.name);
        addAndMakeVisible(back);
        addAndMakeVisible(strip);
        addAndMakeVisible(box);
        addAndMakeVisible(button);
    }
    ~PresetMenuPage() override
    {
        // The menu window is the root's child: it goes before the page does.
        juce::PopupMenu::dismissAllActiveMenus();
        Test::pumpFor(50);
    }
    void resized() override
    {
        back.setBounds(getLocalBounds());
        strip.setBounds(0, 0, getWidth(), 56);
        box.setBounds(20, 10, 220, 36);
        button.setBounds(box.getBounds());
    }
    // What a click on the button opens, placed below the button as the click
    // there would place it.
    void openMenu()
    {
        auto& look = Plugins::Tambrix::PopupLnf::get();
        look.applySkin(Skins::isDarkMode());
        auto menu = button.createMenu();
        menu.setLookAndFeel(&look);
        menu.showMenuAsync(juce::PopupMenu::Options()
                               .withParentComponent(PopupContainer::find(&button))
                               .withTargetComponent(&button));
    }

    juce::File folder = presetFolder();
    Test::FolderDocument preset{folder};
    Plugins::Tambrix::TXSolidFillStroke back{"PanelBack"};
    Plugins::Tambrix::TXSolidFillStroke strip{"TopToolbar"};
    Plugins::Tambrix::TXSolidFillStroke box{"SliderBox"};
    PresetControls::Button button{preset};
};

Gallery::Case openPresetMenu()
{
    Gallery::Case c{"open-preset-menu", [] { return std::make_unique<PresetMenuPage>(); }, 480, 540};
    c.needsDisplay = true;
    c.prepare = [](juce::Component& page) { dynamic_cast<PresetMenuPage&>(page).openMenu(); };
    return c;
}

const Gallery::Registrar presetMenu{openPresetMenu()};
} // namespace
