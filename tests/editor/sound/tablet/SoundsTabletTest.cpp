// The tablet sound editor and randomizer: the tablet areas in their slots
// with the mono switch on the back widget, the pitch bars empty at their
// centre, the "Placer" panels' outline, and the randomizer's page of eight
// and its "All".

#include "editor/sound/support/SoundSupport.h"

#include "editor/sound/SoundAreas.h"
#include "editor/sound/SoundsBack.h"
#include "editor/sound/randomizer/RandomizerModule.h"
#include "editor/toolbar/widgets/BarFill.h"
#include "editor/toolbar/widgets/ValueBars.h"

#include "gui/skins/Skins.h"
#include "sequencer/random/StepRandomize.h"

namespace
{
using namespace TQ::GUI::Plugins::Tambrix;
using namespace SoundSupport;

// A dynamic_cast gives null for an empty slot as well as for an area of another class, so each
// check covers both. The areas come from the module that build() makes and lays out at 960 x 240.
TEST(TabletSounds, TheTabletAreasFillTheirSlotsAndTheMonoSwitchIsOnTheBack)
{
    ASSERT_TRUE(tablet());
    Fixture f;
    auto& m = f.build();
    EXPECT_NE(dynamic_cast<MobileEnvelopeArea*>(m.envelope.getComp()), nullptr);
    EXPECT_NE(dynamic_cast<MobilePitchArea*>(m.pitch.getComp()), nullptr);
    EXPECT_NE(dynamic_cast<MobileEffectsArea*>(m.effects.getComp()), nullptr);
    EXPECT_NE(dynamic_cast<MobileSendsArea*>(m.sends.getComp()), nullptr);
    auto* volume = dynamic_cast<MobileVolumeArea*>(m.volume.getComp());
    ASSERT_NE(volume, nullptr);
    auto* back = dynamic_cast<MobileSoundsBack*>(m.background.getComp());
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->mono.getBounds().isEmpty());
    // "VolumeArea" is 1695, 86 of the 1920 x 480 module, at half size here.
    EXPECT_EQ(m.volume.getBounds(), juce::Rectangle<int>(848, 43, 112, 196));
    ASSERT_NE(volume->placer, nullptr);
    EXPECT_EQ(volume->placer->getBounds(), volume->getLocalBounds());
    // The outline's colour depends on the skin in force, so the expected value is chosen by the
    // same query.
    EXPECT_EQ(volume->placer->strokeColour, juce::Colour(TQ::GUI::Skins::isDarkMode() ? 0xff232323 : 0xff323262));
    EXPECT_TRUE(f.names.empty()) << f.names.describe();
}

TEST(TabletSounds, ThePitchBarsFillFromTheCentreAndShowNothingAtZero)
{
    Fixture f;
    auto& m = f.build();
    auto* pitch = dynamic_cast<ControlArea*>(m.pitch.getComp());
    for (const char* entry : {"PitchBar", "FineBar"})
    {
        const auto* c = pitch->findControl(entry);
        ASSERT_NE(c, nullptr) << entry;
        auto* bar = dynamic_cast<BipolarPowerBar*>(c->component);
        ASSERT_NE(bar, nullptr) << entry;
        // The fill is calculated from the bar's own kind and the value its connector holds in a
        // fresh state, so the check needs no rendering and doesn't depend on the bar's size on
        // screen.
        const auto fill = BarFill::compute(bar->getKind(), c->connector.getValue(), 100.0f, 140.0f, false);
        EXPECT_TRUE(fill.area.isEmpty()) << entry;
    }
}

TEST(TabletRandomizer, APageHoldsEightInARowAndAllAddsThem)
{
    Fixture f;
    // Built straight over the state's randomizer, without the fixture's build(). Being declared
    // after the fixture, it is destroyed before the root and the state it uses.
    MobileRandomizerModule module(f.state.sequencer.randomizer);
    f.root.addAndMakeVisible(module);
    module.setBounds(0, 0, 960, 60);
    auto& settings = f.state.sequencer.randomizer.stepRandomize;
    auto* page = module.slices.getPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->pads.size(), 8u);
    EXPECT_EQ(page->pads[7]->number, 8);
    EXPECT_EQ(page->pads[0]->getY(), page->pads[7]->getY()) << "one row";
    settings.possibleSlices = {2, 4, 8};
    module.slices.selectAll();
    // The comparison is sensitive to order: 2, 4 and 8 keep their places, and the page's missing
    // numbers 1, 3, 5, 6, 7 are appended without duplicates.
    EXPECT_EQ(settings.possibleSlices, (std::vector<int>{2, 4, 8, 1, 3, 5, 6, 7}));
    // Four steps lead from 1-8 to 33-40, and the two extra ones must leave the page there.
    // Wrapping round would end on 9-16 instead.
    for (int i = 0; i < 6; ++i)
        module.slices.next();
    EXPECT_EQ(module.slices.getPage()->pads.back()->number, 40);
    EXPECT_TRUE(f.names.empty()) << f.names.describe();
}

} // namespace
