// The desktop main view's bottom panel: the selected pad's sound editor, the
// randomizer screen while the randomize brush is in effect, and the sound
// editor again after it.

#include "editor/EditorRules.h"
#include "editor/MainView.h"
#include "editor/sound/SoundsModule.h"
#include "editor/sound/randomizer/RandomizerModule.h"

#include "instrument/state/State.h"
#include "plugin/sequencer/UIState.h"
#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

namespace
{
using namespace TQ::GUI::Plugins::Tambrix;

// Appends the layout files to the default asset files, so the defaults stay at the front of the
// list.
std::vector<juce::String> desktopFiles()
{
    auto files = TQ::Test::GUI::defaultAssetFiles();
    for (const auto& f : getLayoutFiles(false, false))
        files.push_back(f);
    return files;
}

TEST(MainSounds, TheRandomizeBrushShowsTheRandomizerInPlaceOfTheSoundEditor)
{
    // Locals are destroyed in reverse order: main goes first, then the root that holds it and the
    // state it was built on, and the temporary home last.
    TQ::Test::TemporaryHome home;
    TQ::Audio::Plugins::Tambrix::State state;
    TQ::Test::GUI::TestRoot root{desktopFiles()};
    Main main(state);
    root.addAndMakeVisible(main);
    main.setBounds(root.getLocalBounds());
    EXPECT_NE(dynamic_cast<SoundsModuleHolder*>(main.soundHolder.getComp()), nullptr);

    TQ::Sequencer::UIState::BrushParam brush(state.uiState);
    brush.setInt(8);
    // Waits for the swap instead of expecting it right after setInt; a timeout ends the test here,
    // before the null pointer could be dereferenced below.
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return dynamic_cast<RandomizerModule*>(main.soundHolder.getComp()) != nullptr; }, 500));
    auto* randomizer = dynamic_cast<RandomizerModule*>(main.soundHolder.getComp());
    // Compares addresses, so a screen working on a copy of the settings would fail.
    EXPECT_EQ(&randomizer->settings, &state.sequencer.randomizer.stepRandomize);
    brush.setInt(0);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return dynamic_cast<SoundsModuleHolder*>(main.soundHolder.getComp()) != nullptr; }, 500));
    // Three builds: the sound editor at the start, the randomizer for brush 8, the sound editor
    // again for brush 0. An extra rebuild in between would raise the count.
    EXPECT_EQ(main.bottomPanelsBuilt, 3);
}
} // namespace
