// A developer's machine: the folder <Desktop>/"CorvaneDev" holds the markers
// "Mobile.txt" and "MultiSeq.txt" and a "Presets" folder. The markers are
// read once per process, so this executable creates them before anything
// asks (every case's fixture does, and ctest runs each case on its own).

#include "instrument/state/ScreenStates.h"
#include "instrument/state/State.h"

#include "sequencer/playback/LiveSlots.h"

#include "foundation/files/DevFolder.h"
#include "foundation/files/Folders.h"

#include <gtest/gtest.h>

using namespace TQ::Audio::Plugins::Tambrix;

namespace
{
struct DeveloperMachine : ::testing::Test
{
    void SetUp() override
    {
        const auto dev = TQ::DevFolder::getFolder();
        ASSERT_TRUE(dev.getChildFile("Presets").createDirectory().wasOk());
        for (const char* marker : {"Mobile.txt", "MultiSeq.txt"})
            ASSERT_TRUE(dev.getChildFile(marker).replaceWithText("on"));
        ASSERT_TRUE(TQ::DevFolder::isMobileForced());
    }
};
} // namespace

TEST_F(DeveloperMachine, TheStateTakesTheTabletScreenAndTheQuickGuide)
{
    State state;
    auto* mobile = dynamic_cast<MobileScreenState*>(state.screen.get());
    ASSERT_NE(mobile, nullptr);
    EXPECT_EQ(state.screen->dimensions.width, -1);
    EXPECT_EQ(state.screen->dimensions.height, -1);
    EXPECT_EQ(state.getLinks()->getHelpLink(), TQ::GUI::Plugins::Tambrix::LinksManager::getAddresses().quickGuide);
}

TEST_F(DeveloperMachine, NewLiveRecordsChainThePatterns)
{
    EXPECT_TRUE(TQ::Sequencer::LiveSlots::create()->multiSeq);
    State state;
    EXPECT_TRUE(state.sequencer.live.slots.live->multiSeq);
}

// The lists read the developer folder's product folders; a default load
// creates them and the user folders but installs and deletes nothing.
TEST_F(DeveloperMachine, DocumentsComeFromTheDeveloperFolderAndNothingIsInstalled)
{
    const auto presets = TQ::DevFolder::getFolder().getChildFile("Presets");
    const auto documents = TQ::Files::getDocumentsFolder();
    const auto appData = TQ::Files::getAppDataFolder();
    const auto stray = appData.getChildFile("Kits").getChildFile("Mine.json");
    ASSERT_TRUE(stray.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE(stray.replaceWithText("{}"));

    State state;
    state.loadDefault();

    struct Expected
    {
        TQ::Presets::Base& preset;
        const char* product;
        const char* userFolder;
        const char* factoryFolder;
    };
    for (const auto& e : {Expected{state, "Tambrix", "Presets", "Presets"},
                          Expected{state.kit, "Tambrix Kit", "Kits", "Kits"},
                          Expected{state.sequencer.randomizer, "Tambrix Step Randomizer", "Step Randomizer",
                                   "Step Randomizer"}})
    {
        SCOPED_TRACE(e.product);
        EXPECT_EQ(e.preset.getFolder(), presets.getChildFile(e.product));
        EXPECT_TRUE(e.preset.getFolder().isDirectory());
        EXPECT_EQ(e.preset.getUserFolder(), documents.getChildFile(e.userFolder));
        EXPECT_TRUE(e.preset.getUserFolder().isDirectory());
        EXPECT_EQ(e.preset.getFactoryFolder(), appData.getChildFile(e.factoryFolder));
        EXPECT_FALSE(e.preset.getFactoryFolder().getChildFile("Version.json").exists());
        EXPECT_EQ(e.preset.getFolder().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
    }
    EXPECT_TRUE(stray.existsAsFile()) << "the factory folder is left as it was";
    EXPECT_EQ(state.name, "Init") << "no tutorial was installed to load";
}
