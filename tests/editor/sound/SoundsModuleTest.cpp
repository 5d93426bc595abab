// The sound editor's holder and module on the desktop: a new module per
// selected pad (and none for the same pad), its header and colour strip, the
// back widget per skin, the stage overlays and what a click on them reaches,
// and the drum auditioned from the module's free background.

#include "editor/sound/support/SoundSupport.h"

#include "editor/sound/SoundAreas.h"
#include "editor/sound/SoundsBack.h"
#include "editor/toolbar/widgets/Shapes.h"

#include "gui/skins/Skins.h"
#include "sampler/kit/SamplerState.h"

namespace
{
using namespace TQ::GUI::Plugins::Tambrix;
using namespace SoundSupport;
using TQ::Test::GUI::InputDriver;

// Switches the global skin for one scope and puts the old name back at the end, also when a failed
// ASSERT leaves the test early. Declare it before the Fixture: the module is then built under the
// new skin and destroyed before the old one returns.
struct SkinName
{
    explicit SkinName(const std::string& name) : previous(TQ::GUI::Skins::getSkin().name)
    {
        TQ::GUI::Skins::getSkin().name = name;
    }
    ~SkinName() { TQ::GUI::Skins::getSkin().name = previous; }
    // A copy, since a reference to the skin's name would be overwritten by the constructor.
    std::string previous;
};

TEST(SoundsHolder, AnotherPadRebuildsTheModuleWithinAPollAndTheSamePadBuildsNothing)
{
    Fixture f;
    auto* first = &f.build();
    EXPECT_EQ(first->drumIndex, 0);
    EXPECT_EQ(first->header.getText(), "Kick");
    EXPECT_EQ(f.holder->modulesBuilt, 1);

    f.pads().selected.setIntValue(3);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return f.holder->modulesBuilt == 2; }, 1000));
    // Fetched anew because the holder has replaced its module. The pointer first must not be used
    // from here on.
    auto& m = f.module();
    EXPECT_EQ(m.drumIndex, 3);
    EXPECT_EQ(m.header.getText(), f.pad(3).name);
    auto* back = dynamic_cast<SoundsBack*>(m.background.getComp());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->colourStrip.colourId, "ClapColor");
    EXPECT_EQ(m.getBounds(), moduleBounds());

    // Writes the number that is already selected and then gives the holder a poll to react. The
    // count must stay at 2.
    f.pads().selected.setIntValue(3);
    poll();
    EXPECT_EQ(f.holder->modulesBuilt, 2);
    EXPECT_TRUE(f.names.empty()) << f.names.describe();
}

TEST(SoundsHolder, TheBackFollowsTheSkinAndTheDarkDesktopShowsNoGradient)
{
    for (const char* skin : {"light", "dark"})
    {
        SkinName name(std::string(skin) == "dark" ? "DarkMode" : "");
        Fixture f;
        auto& m = f.build();
        // Asked of the skin itself, then used for all the checks: dark needs the dark back and an
        // empty gradient, light needs neither but has a backdrop with a parent.
        const bool dark = TQ::GUI::Skins::isDarkMode();
        auto* back = dynamic_cast<SoundsBack*>(m.background.getComp());
        ASSERT_NE(back, nullptr) << skin;
        EXPECT_EQ(dynamic_cast<DesktopDarkModeSoundsBack*>(back) != nullptr, dark) << skin;
        EXPECT_EQ(back->gradient.getBounds().isEmpty(), dark) << skin;
        // Only the light skin frames the selector with an outline.
        EXPECT_EQ(m.sampleArea.selector.backdrop.getParentComponent() != nullptr, !dark) << skin;
    }
}

// The stages as the settings menu switches them.
struct Stages
{
    // The input of a row: which of the two stages is switched on.
    bool sampler, aux;
    // The cover expected for it. With the sampler off the whole module is covered, and the sends
    // get no cover of their own even when aux is off too.
    bool soundsCovered, auxCovered;
};

TEST(SoundsOverlays, TheSamplerAndAuxStagesCoverTheModuleOrItsSends)
{
    const std::vector<Stages> table{
        {true, true, false, false}, {true, false, false, true}, {false, true, true, false}, {false, false, true, false}};
    Fixture f;
    auto& m = f.build();
    // The flags are atomics that the module watches. The test stores to them directly and waits
    // for the overlays to follow.
    auto& stages = *f.state.kit.samplerState.liveEnable.pointer;
    for (const auto& row : table)
    {
        stages.sampler.store(row.sampler);
        stages.aux.store(row.aux);
        // Both covers are awaited together, because for a moment only one of them may have
        // changed.
        ASSERT_TRUE(TQ::Test::pumpUntil(
            [&] { return m.isSoundsCovered() == row.soundsCovered && m.isAuxCovered() == row.auxCovered; }, 1000))
            << "sampler " << row.sampler << " aux " << row.aux;
    }
    // Off both times: a module built now starts covered.
    f.pads().selected.setIntValue(5);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return f.holder->modulesBuilt == 2; }, 1000));
    // Read straight after the rebuild, with no further wait. The last row of the table left both
    // stages off, so the new module has to take that up on its own.
    EXPECT_TRUE(f.module().isSoundsCovered());
    // The cover begins at 46, below the header, and so leaves the pad's name and the header's
    // switches free.
    EXPECT_EQ(f.module().soundsOverlay.getBounds(), juce::Rectangle<int>(0, 46, 1294, 285));
    stages.sampler.store(true);
    stages.aux.store(true);
}

TEST(SoundsOverlays, AClickOnTheAuxOverlayReachesNoSendControl)
{
    Fixture f;
    auto& m = f.build();
    auto& stages = *f.state.kit.samplerState.liveEnable.pointer;
    stages.aux.store(false);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return m.isAuxCovered(); }, 1000));
    auto* sends = dynamic_cast<ControlArea*>(m.sends.getComp());
    ASSERT_NE(sends, nullptr);
    const auto* room = sends->findControl("RoomSlider");
    ASSERT_NE(room, nullptr);
    // Converted to the module's coordinates, which getComponentAt() expects.
    const auto centre = m.getLocalPoint(room->component, room->component->getLocalBounds().getCentre());
    // getComponentAt() returns the frontmost component that accepts the mouse at that point.
    // Finding the overlay there means that a click cannot get through to the slider underneath.
    EXPECT_NE(dynamic_cast<TQ::GUI::Shapes::BypassModuleOverlay*>(m.getComponentAt(centre)), nullptr);
    // Outside the sends the controls stay reachable.
    auto* effects = dynamic_cast<ControlArea*>(m.effects.getComp());
    const auto* hpf = effects->findControl("HPF");
    const auto hpfCentre = m.getLocalPoint(hpf->component, hpf->component->getLocalBounds().getCentre());
    // The hit may be a child deep inside the control, so the test asks for a descendant and not
    // for the control itself.
    EXPECT_TRUE(hpf->component->isParentOf(m.getComponentAt(hpfCentre)));
    stages.aux.store(true);
}

TEST(SoundsModule, AClickOnFreeBackgroundPlaysTheDrumOnceAndAControlNone)
{
    if (!InputDriver::hasDisplay())
        GTEST_SKIP() << "needs a display";
    Fixture f;
    auto& m = f.build();
    // Drives real mouse input through a window, so it is hit testing that decides who gets the
    // click. Calling a handler directly would not show whether the background or a control
    // receives it.
    InputDriver window(f.root);
    const int note = f.pad(0).params->note->get();

    // The header strip right of the name holds no control.
    window.click({700.0f, 20.0f});
    // The whole list is compared, so a second "on" or a missing "off" fails. Draining also empties
    // the queue, so the check after the next click sees only what that click caused.
    EXPECT_EQ(f.drainQueue(), (std::vector<std::string>{"on " + std::to_string(note), "off " + std::to_string(note)}));

    auto* effects = dynamic_cast<ControlArea*>(m.effects.getComp());
    const auto* hpf = effects->findControl("HPF");
    const auto centre = f.root.getLocalPoint(hpf->component, hpf->component->getLocalBounds().getCentre()).toFloat();
    window.click(centre);
    EXPECT_TRUE(f.drainQueue().empty());
}
} // namespace

namespace
{
// The gestures a host parameter reports, begun and ended.
struct GestureWatch : juce::AudioProcessorParameter::Listener
{
    // Registers itself with the parameter and removes itself in the destructor, so the parameter
    // has to outlive the watch. In the test below it does, because the Fixture is declared first.
    explicit GestureWatch(juce::AudioProcessorParameter& p) : parameter(p) { parameter.addListener(this); }
    ~GestureWatch() override { parameter.removeListener(this); }
    void parameterValueChanged(int, float) override {}
    // Begins minus ends: 1 in the middle of a drag and 0 once it is closed. A missing end stays at
    // 1 and an end sent twice gives -1, so both show up.
    void parameterGestureChanged(int, bool starting) override { open += starting ? 1 : -1; }
    juce::AudioProcessorParameter& parameter;
    int open = 0;
};

TEST(SoundsModule, AnotherPadSelectedInTheMiddleOfADragLeavesNoGestureOpen)
{
    if (!InputDriver::hasDisplay())
        GTEST_SKIP() << "needs a display";
    Fixture f;
    auto& m = f.build();
    InputDriver window(f.root);
    auto* host = f.host("Kick-ADSR-Attack");
    ASSERT_NE(host, nullptr);
    GestureWatch watch(*host);
    auto* envelope = dynamic_cast<ControlArea*>(m.envelope.getComp());
    const auto* attack = envelope->findControl("AttackSlider");
    // Kept as a plain point in root coordinates. The control it comes from is deleted halfway
    // through the drag, and the later mouse events still need the place.
    const auto centre = f.root.getLocalPoint(attack->component, attack->component->getLocalBounds().getCentre()).toFloat();

    window.mouseDown(centre);
    window.mouseDrag(centre + juce::Point<float>(0.0f, -20.0f));
    // Proves that the drag really opened a gesture. Without this, the final 0 would also pass if
    // the mouse had missed the slider.
    EXPECT_EQ(watch.open, 1);
    // A pad played from a MIDI key selects it: the module goes under the mouse.
    f.pads().selected.setIntValue(4);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return f.holder->modulesBuilt == 2; }, 1000));
    // The drag goes on with no module behind it: envelope and attack point to deleted components
    // by now and must not be touched.
    window.mouseDrag(centre + juce::Point<float>(0.0f, -40.0f));
    window.mouseUp(centre + juce::Point<float>(0.0f, -40.0f));
    EXPECT_EQ(watch.open, 0);
    EXPECT_EQ(f.history.getDepth(), 0) << "no transaction left open";
}

TEST(SoundsModule, AClosePostedBeforeItsModuleWentDoesNothing)
{
    auto folder = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("sound-tests");
    folder.createDirectory();
    Fixture f;
    // Loaded before the module is built, so its sample area starts with the view for a user
    // sample, the one with a close button.
    ASSERT_TRUE(f.pad(0).loadAudioFile(juce::URL(writeWav(folder))));
    f.pad(0).playback->broadcaster.trigger();
    auto& m = f.build();
    auto* custom = dynamic_cast<CustomSampleView*>(m.sampleArea.selector.getView());
    ASSERT_NE(custom, nullptr);
    // Only posts the close. Nothing may pump the message loop between here and the change of
    // module, or the close would run while its view still exists.
    custom->closeClicked();
    // The module goes before the posted close runs (as the selection's own
    // poll would do it in the same turn of the loop).
    f.pads().selected.setIntValue(1);
    // Called by hand to rebuild the module at once. Waiting for the poll would run the message
    // loop and let the posted close go first.
    f.holder->selectedListener();
    // Now the posted close gets its turn, with its view gone. The user sample has to stay on pad 0
    // and no "Reset Sample" step may appear.
    TQ::Test::pumpFor(40);
    EXPECT_EQ(getSampleView(f.pad(0)), SampleView::custom);
    EXPECT_TRUE(f.steps().empty());
}
} // namespace

namespace
{
TEST(SoundsModule, TheLevelGlowFollowsTheShownPadOnly)
{
    Fixture f;
    f.pads().selected.setIntValue(3);
    auto& m = f.build();
    auto* back = dynamic_cast<SoundsBack*>(m.background.getComp());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->glow.colourId, "ClapColor");
    f.pad(4).playback->postStrip.set(0.5f, 0.5f);
    // The glow needs this chance to pick up a level. Without it, the zero below would prove
    // nothing.
    poll();
    EXPECT_EQ(back->glow.reader.getLevel(), 0.0f) << "another pad's level";
    f.pad(3).playback->postStrip.set(0.5f, 0.5f);
    // Anything above 0.1 will do, so the test does not depend on how the posted 0.5 is scaled or
    // smoothed on its way to the glow.
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return back->glow.reader.getLevel() > 0.1f; }, 1000));
    EXPECT_EQ(back->glow.getBounds(), juce::Rectangle<int>(0, 43, 233, 240)) << "over the sample section";
}
} // namespace
