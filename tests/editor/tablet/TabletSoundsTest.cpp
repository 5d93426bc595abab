// The tablet main view's two sound panels: the sounds screen holds the
// selected pad's sound editor, and the randomizer slides in as the add-on
// panel of the top view 0.

#include "editor/EditorRules.h"
#include "editor/mobile/MobileMain.h"
#include "editor/mobile/MobileScreens.h"
#include "editor/sound/SoundsModule.h"
#include "editor/sound/randomizer/RandomizerModule.h"

#include "instrument/state/State.h"
#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

namespace
{
using namespace TQ::GUI::Plugins::Tambrix;

TEST(TabletMain, TheSoundsScreenHoldsTheSoundEditorAndTheRandomizerSlidesInAsItsPanel)
{
    TQ::Test::TemporaryHome home;
    TQ::Audio::Plugins::Tambrix::State state;
    TQ::Test::GUI::TestRoot root{TQ::Test::GUI::defaultAssetFiles()};
    root.load(getLayoutFiles(true, false));
    state.uiFlags.sequencerScreen = false;
    state.uiFlags.topView = 0;
    MobileMain main(state);
    root.addAndMakeVisible(main);
    main.setBounds(root.getLocalBounds());
    auto* screen = dynamic_cast<MobileSoundsModule*>(main.soundsSlot.getComp());
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->soundsHolder.getModule(), nullptr);
    auto* menus = dynamic_cast<MobileAddonMenus*>(main.menusHost.getComp());
    ASSERT_NE(menus, nullptr);
    EXPECT_NE(dynamic_cast<MobileRandomizerModule*>(menus->panelHolder.getComp()), nullptr);
}
} // namespace
