// The desktop control areas of the selected pad: every control against the
// parameter and host ID it moves and the text it starts with, the value
// pop-ups at their entries, solo and mute on the pad's atomics and the mute
// switch dimmed while any pad of the kit is soloed.

#include "editor/sound/support/SoundSupport.h"

#include "editor/sound/SoundAreas.h"

namespace
{
using namespace TQ::GUI::Plugins::Tambrix;
using namespace SoundSupport;

// One control to check: area picks the slot of the module, entry finds the control inside it, and
// text is compared before the test moves anything.
struct Row
{
    const char* area;
    const char* entry;
    const char* hostId; // after the pad's name, or the kit's own
    const char* text;   // at its default
};

// An unknown name throws from at(), while a slot that is empty or holds another kind of component
// gives null. The pointer belongs to the module and is good only until the module is rebuilt.
ControlArea* areaOf(SoundsModule& m, const std::string& name)
{
    const std::map<std::string, TQ::GUI::OptionalComp*> slots{{"envelope", &m.envelope}, {"pitch", &m.pitch},
                                                     {"effects", &m.effects},   {"sends", &m.sends},
                                                     {"volume", &m.volume}};
    return dynamic_cast<ControlArea*>(slots.at(name)->getComp());
}

TEST(SoundAreas, EachControlMovesItsHostParameterAndStartsAtItsDefaultText)
{
    const std::vector<Row> table{
        {"envelope", "AttackSlider", "Snare-ADSR-Attack", "0.00"},
        // "Damp" is the pad's length, not the envelope's decay.
        {"envelope", "DecaySlider", "Snare-Length", "0.00"},
        {"pitch", "PitchSlider", "Snare-Pitch-Tune", "0"},
        {"pitch", "FineSlider", "Snare-Pitch-Fine", "0.00"},
        {"effects", "HPF", "Snare-Hipass", "1 Hz"},
        {"effects", "CutoffKnob", "Snare-Filter-Cutoff", "20.00 kHz"},
        {"effects", "ResoKnob", "Snare-Filter-Reso", "0.80"},
        {"effects", "DriveKnob", "Snare-Drive-Gain", "0.00 dB"},
        {"effects", "CrushKnob", "Snare-BitCrush", "0.00"},
        {"effects", "CompKnob", "Snare-Compressor", "0.00"},
        {"sends", "RoomSlider", "Snare-Aux-Aux1", "0%"},
        {"sends", "ReverbSlider", "Snare-Aux-Aux2", "0%"},
        {"sends", "DriveSlider", "Snare-Aux-Aux3", "0%"},
        {"sends", "DistGainSlider", "Master-DistDrive", "0.50"},
        {"volume", "VolumeSlider", "Snare-Volume", "0.00 dB"},
        {"volume", "PannerBox", "Snare-Pan", "0.50"},
    };
    Fixture f;
    // Selected before the build, so the first module is already the one for pad 1 and the IDs in
    // the table start with "Snare".
    f.pads().selected.setIntValue(1);
    auto& m = f.build();
    ASSERT_EQ(m.drumIndex, 1);
    std::size_t controls = 0;
    for (const auto& row : table)
    {
        auto* area = areaOf(m, row.area);
        ASSERT_NE(area, nullptr) << row.area;
        const auto* c = area->findControl(row.entry);
        ASSERT_NE(c, nullptr) << row.entry;
        // Has to come before the write below, as the default text is gone once the control has
        // moved.
        EXPECT_EQ(c->connector.getCurrentValueAsText(), juce::String(row.text)) << row.entry;
        auto* host = f.host(row.hostId);
        ASSERT_NE(host, nullptr) << row.hostId;
        // findControl() hands out a const control, and moving its connector needs a mutable one.
        auto& connector = const_cast<TQ::Parameters::Connector&>(c->connector);
        connector.beginGesture();
        // The value is normalised, so 0.75 suits every row whatever its unit. The tolerance of
        // 0.02 below leaves room for a parameter that rounds to a step near it.
        connector.setValueNotifyingHost(0.75f);
        connector.endGesture();
        EXPECT_NEAR(host->getValue(), 0.75f, 0.02f) << row.entry << " moves " << row.hostId;
    }
    // Adds up the controls that the areas really hold and compares them with the 16 rows. A
    // control added to an area without a row here fails the test, so the table stays complete.
    for (const char* name : {"envelope", "pitch", "effects", "sends", "volume"})
        controls += areaOf(m, name)->controls.size();
    EXPECT_EQ(controls, table.size()) << "the fourth send and the envelope's decay have no control";
    // By now "DecaySlider" has been moved to 0.75. If it were tied to the envelope's decay, that
    // parameter would no longer read 1.
    EXPECT_FLOAT_EQ(f.pad(1).params->adsr.decay->get(), 1.0f) << "Damp left the decay alone";
    EXPECT_FLOAT_EQ(f.host("Snare-Aux-Aux4")->getValue(), 0.0f);
}

TEST(SoundAreas, AValuePopupShowsAtItsEntryOverTheEditor)
{
    Fixture f;
    auto& m = f.build();
    auto* effects = areaOf(m, "effects");
    auto* c = const_cast<ControlArea::Control*>(effects->findControl("CutoffKnob"));
    c->value->showValueLabel();
    auto& popup = c->value->getPopup();
    // Checked first because the parent is dereferenced just below. It is also the component whose
    // size the expected place is scaled to.
    ASSERT_NE(popup.getParentComponent(), nullptr);
    // "CutoffValue" is 1110, 790, 120 x 60 of the 1920 x 1080 editor.
    const auto& root = *popup.getParentComponent();
    // The layout entry is scaled to the real size of the editor: at a width of 960, 1110 would
    // become 555. One pixel of tolerance covers the rounding to whole pixels.
    EXPECT_NEAR(popup.getX(), 1110.0 / 1920.0 * root.getWidth(), 1.0);
    EXPECT_NEAR(popup.getY(), 790.0 / 1080.0 * root.getHeight(), 1.0);
    EXPECT_NEAR(popup.getWidth(), 120.0 / 1920.0 * root.getWidth(), 1.0);
    EXPECT_TRUE(f.names.empty()) << f.names.describe();
}

TEST(SoundAreas, SoloAndMuteWriteThePadsFlagsAndAnySoloDimsTheMuteSwitch)
{
    Fixture f;
    f.pads().selected.setIntValue(2);
    auto& m = f.build();
    auto* volume = dynamic_cast<VolumeArea*>(m.volume.getComp());
    ASSERT_NE(volume, nullptr);
    // Calls the handlers of the toggle itself, so the click works even when the dimming overlay
    // lies over the button.
    auto click = [](ImageButton& b)
    {
        auto& t = b.getToggle().toggle;
        t.mouseEnter(TQ::Test::mouseAt(t, 2, 2));
        t.mouseDown(TQ::Test::mouseAt(t, 2, 2, TQ::Test::left()));
        t.mouseUp(TQ::Test::mouseAt(t, 2, 2));
    };
    click(*volume->mute);
    EXPECT_TRUE(f.pad(2).playback->mute.load());
    // The pad's own mute is no reason to dim the switch. Only a solo is, as the steps below show.
    EXPECT_FALSE(volume->isMuteDimmed());

    // Another pad soloed: this pad's mute no longer counts.
    f.pad(7).playback->solo.store(true);
    // The solo flag was stored directly on the other pad and no control was clicked, so the area
    // has to notice the change by itself. Hence the wait, here and after each later change.
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return volume->isMuteDimmed(); }, 1000));
    f.pad(7).playback->solo.store(false);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return !volume->isMuteDimmed(); }, 1000));

    // A solo of the shown pad dims its mute switch just as one of another pad does. The second
    // click further down takes it off again.
    click(*volume->solo);
    EXPECT_TRUE(f.pad(2).playback->solo.load());
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return volume->isMuteDimmed(); }, 1000));
    EXPECT_EQ(volume->muteOverlay.getBounds(), volume->mute->getBounds());
    click(*volume->solo);
    EXPECT_FALSE(f.pad(2).playback->solo.load());
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return !volume->isMuteDimmed(); }, 1000));
}

TEST(SoundAreas, TheMonoSwitchSitsInTheHeaderRightOfSoloAndMute)
{
    Fixture f;
    auto& m = f.build();
    auto* volume = dynamic_cast<DesktopVolumeArea*>(m.volume.getComp());
    ASSERT_NE(volume, nullptr);
    // The button's bounds are relative to the mono component, so they are converted to the volume
    // area's coordinates before they are compared with solo and mute.
    const auto mono = volume->getLocalArea(volume->mono, volume->mono->button.getBounds());
    EXPECT_EQ(mono, juce::Rectangle<int>(100, 10, 19, 21));
    EXPECT_FALSE(mono.intersects(volume->solo->getBounds()));
    EXPECT_FALSE(mono.intersects(volume->mute->getBounds()));
    // The bottom edge is 10 + 21 = 31, well above the 46 where the header ends.
    EXPECT_LT(mono.getBottom(), 46) << "inside the header";
}
} // namespace
