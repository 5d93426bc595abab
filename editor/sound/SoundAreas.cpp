/*
 * Builds the envelope, pitch, effects, sends and volume panels of one pad, each in a desktop and a
 * tablet form working on largely the same parameters. The constructors pair parameters with layout
 * entries, while ControlArea owns the resulting children and places them. The order of the add
 * calls is also the stacking order, so backgrounds come first and the mute overlay last. The
 * volume panels also watch the solo flags of the whole kit, not just those of their own pad.
 */
#include "editor/sound/SoundAreas.h"

#include "editor/toolbar/widgets/Captions.h"
#include "editor/toolbar/widgets/Shapes.h"
#include "editor/toolbar/widgets/Sliders.h"
#include "editor/toolbar/widgets/ValueBars.h"

#include "gui/meters/MeterBar.h"
#include "gui/skins/SolidFill.h"
#include "sampler/kit/Pads.h"
#include "sampler/kit/SamplerParams.h"

namespace TQ::GUI::Plugins::Tambrix
{
namespace
{
using Connector = Parameters::Connector;

} // namespace

// ---- Desktop knob areas ----

DesktopEnvelopeArea::DesktopEnvelopeArea(Audio::DrumSampler::PadParams& p) : ControlArea(false)
{
    // The arguments after the two entries go on to the widget's constructor behind the connector;
    // here that is the knob's caption.
    addControl<KnobLabel2>(Connector(p.adsr.attack), "AttackSlider", "AttackValue", "Attack");
    // The decay the musician hears is the pad's length; the envelope's own
    // decay stays where the kit set it.
    addControl<KnobLabel2>(Connector(p.length), "DecaySlider", "DecayValue", "Damp");
}

DesktopPitchArea::DesktopPitchArea(Audio::DrumSampler::PadParams& p) : ControlArea(false)
{
    addControl<KnobLabel2>(Connector(p.pitch.tune), "PitchSlider", "PitchValue", "Pitch");
    addControl<KnobLabel2>(Connector(p.pitch.fine), "FineSlider", "FineValue", "Fine");
}

DesktopEffectsArea::DesktopEffectsArea(Audio::DrumSampler::PadParams& p) : ControlArea(false)
{
    addControl<KnobLabel2>(Connector(p.hipass), "HPF", "HPFValue", "HPF");
    addControl<KnobLabel2>(Connector(p.filter.cutoff), "CutoffKnob", "CutoffValue", "Cutoff");
    addControl<KnobLabel2>(Connector(p.filter.reso), "ResoKnob", "ResoValue", "Reso");
    addControl<KnobLabel2>(Connector(p.drive.gain), "DriveKnob", "DriveValue", "Drive");
    addControl<KnobLabel2>(Connector(p.bitCrush), "CrushKnob", "CrushValue", "Crush");
    addControl<KnobLabel2>(Connector(p.compressor), "CompKnob", "CompValue", "Comp");
}

// ---- Tablet bar areas ----

MobileEnvelopeArea::MobileEnvelopeArea(Audio::DrumSampler::PadParams& p) : ControlArea(true)
{
    // The header fills are added before the bars and captions so that they lie behind them.
    add<Generic::SolidFill>("AttackHeader", "SoundsLabelHeader");
    add<Generic::SolidFill>("DampHeader", "SoundsLabelHeader");
    addControl<PowerBar>(Connector(p.adsr.attack), "AttackBar", "AttackValue");
    add<ControlLabel>("AttackLabel", "Attack");
    // Moves the pad's length, as the desktop Damp knob does, and shares that knob's DecayValue
    // entry for the pop-up.
    addControl<PowerBar>(Connector(p.length), "DampBar", "DecayValue");
    add<ControlLabel>("DampLabel", "Damp");
}

MobilePitchArea::MobilePitchArea(Audio::DrumSampler::PadParams& p) : ControlArea(true)
{
    add<Generic::SolidFill>("PitchHeader", "SoundsLabelHeader");
    add<Generic::SolidFill>("FineHeader", "SoundsLabelHeader");
    addControl<BipolarPowerBar>(Connector(p.pitch.tune), "PitchBar", "PitchValue");
    add<ControlLabel>("PitchLabel", "Pitch");
    addControl<BipolarPowerBar>(Connector(p.pitch.fine), "FineBar", "FineValue");
    add<ControlLabel>("FineLabel", "Fine");
}

MobileEffectsArea::MobileEffectsArea(Audio::DrumSampler::PadParams& p) : ControlArea(true)
{
    add<Generic::SolidFill>("FXHeader", "SoundsLabelHeader");
    add<Generic::SolidFill>("FXHeader2", "SoundsLabelHeader");
    // Each row holds the parameter, the bar's entry, the pop-up's entry, the caption's entry and
    // the caption text. Row order sets only the order of adding; positions come from the entries,
    // so Comp standing before Crush does not move either bar.
    const std::array<std::tuple<Connector, const char*, const char*, const char*, const char*>, 6> bars{{
        {Connector(p.hipass), "HPFBar", "HPFValue", "HPFLabel", "HPF"},
        {Connector(p.filter.cutoff), "CutoffBar", "CutoffValue", "CutoffLabel", "Cutoff"},
        {Connector(p.filter.reso), "ResoBar", "ResoValue", "ResoLabel", "Reso"},
        {Connector(p.drive.gain), "DriveBar", "DriveValue", "DriveLabel", "Drive"},
        {Connector(p.compressor), "CompBar", "CompValue", "CompLabel", "Comp"},
        {Connector(p.bitCrush), "CrushBar", "CrushValue", "CrushLabel", "Crush"},
    }};
    for (const auto& [connector, entry, valueEntry, captionEntry, caption] : bars)
    {
        // The first row, for example, makes a bar at HPFBar with its pop-up at HPFValue, then the
        // text HPF at HPFLabel.
        addControl<PowerBar>(connector, entry, valueEntry);
        add<ControlLabel>(captionEntry, caption);
    }
}

// ---- Sends ----

DesktopSendsArea::DesktopSendsArea(Audio::DrumSampler::PadParams& p, Audio::DrumSampler::SamplerParams& kit)
    : ControlArea(false)
{
    addControl<KnobishSlider>(Connector(p.aux.send(0)), "RoomSlider", "RoomSliderValue");
    add<ControlLabel>("RoomLabel", "Room");
    addControl<KnobishSlider>(Connector(p.aux.send(1)), "ReverbSlider", "ReverbSliderValue");
    add<ControlLabel>("ReverbLabel", "Reverb");
    // The third bus is the distortion chain (its return level is the kit's
    // "Delay"); the fourth send has no bus and no control.
    addControl<KnobishSlider>(Connector(p.aux.send(2)), "DriveSlider", "DelaySliderValue");
    add<ControlLabel>("DistLabel", "Dist");
    add<ControlLabel>("GainLabel", "Gain");
    // This one belongs to the kit and not to the pad, so moving it from one pad's panel changes
    // the value that every pad's panel shows.
    addControl<MiniSlider>(Connector(kit.distDrive), "DistGainSlider", "GainSliderValue");
}

MobileSendsArea::MobileSendsArea(Audio::DrumSampler::PadParams& p, Audio::DrumSampler::SamplerParams& kit)
    : ControlArea(true)
{
    add<Generic::SolidFill>("VerbRoomHeader", "SoundsLabelHeader");
    add<Generic::SolidFill>("DistGainHeader", "SoundsLabelHeader");
    addControl<PowerBar>(Connector(p.aux.send(0)), "RoomSlider", "RoomSliderValue");
    add<ControlLabel>("RoomLabel", "Room");
    addControl<PowerBar>(Connector(p.aux.send(1)), "ReverbSlider", "ReverbSliderValue");
    add<ControlLabel>("ReverbLabel", "Reverb");
    // The third send, captioned Dist: its entries say Drive and Delay, so search the layout by
    // those names and not by the caption.
    addControl<PowerBar>(Connector(p.aux.send(2)), "DriveSlider", "DelaySliderValue");
    add<ControlLabel>("DistLabel", "Dist");
    add<ControlLabel>("GainLabel", "Gain");
    addControl<PowerBar>(Connector(kit.distDrive), "DistGainBar", "GainSliderValue");
}

// ---- Volume ----

float AnyPadSoloed::getValue() const
{
    for (int i = 0; i < pads.size(); ++i)
        if (pads[i].playback->solo.load())
            return 1.0f;
    return 0.0f;
}

// Adds no switches itself. Derived constructors call addSwitches and then addMuteOverlay, so that
// the overlay ends up in front of the mute button.
VolumeArea::VolumeArea(Audio::DrumSampler::Pads& p, Audio::DrumSampler::Pad&, bool tablet) : ControlArea(tablet), pads(p)
{
}

VolumeArea::~VolumeArea()
{
    // Removed first, because its callback works on the overlay and the pads reference.
    soloListener.reset();
}

void VolumeArea::addSwitches(Audio::DrumSampler::Pad& pad)
{
    // Both pointers refer to children owned by the area's parts, so they must not be deleted and
    // stay valid as long as the area does.
    solo = &add<SoloButton>("SoloDrum", Connector(pad.playback->solo));
    mute = &add<MuteButton>("MuteDrum", Connector(pad.playback->mute));
}

void VolumeArea::addMuteOverlay()
{
    addAndMakeVisible(muteOverlay);
    // Solo is spread over one flag per pad; AnyPadSoloed turns them into a single value that a
    // parameter listener can follow.
    soloListener = std::make_unique<Parameters::Listener>(Connector(new AnyPadSoloed(pads)), [this] { soloChanged(); },
                                                          true);
}

void VolumeArea::soloChanged()
{
    // The value is either 0 or 1, so 0.5 separates them. Any soloed pad counts, including this
    // one, so the overlay also appears on the panel of the soloed pad itself.
    if (AnyPadSoloed(pads).getValue() > 0.5f)
        muteOverlay.setComp(std::make_unique<Shapes::BypassModuleOverlay>());
    else if (muteOverlay.getComp() != nullptr)
        muteOverlay.clearComp();
}

void VolumeArea::resized()
{
    ControlArea::resized();
    // The overlay is not one of the parts, so the base layout does not reach it. Using the mute
    // button's own entry makes it cover that button exactly.
    place(muteOverlay, "MuteDrum");
}

MonoHolder::MonoHolder(const Parameters::Connector& mono) : button(mono)
{
    addAndMakeVisible(button);
}

void MonoHolder::resized()
{
    place(button, "MonoDrum");
}

DesktopVolumeArea::DesktopVolumeArea(Audio::DrumSampler::Pads& p, Audio::DrumSampler::Pad& pad)
    : VolumeArea(p, pad, false)
{
    // The slider also receives the pad's postStrip, so level control and meter are one widget
    // here; the tablet form uses a bar and a separate meter.
    addControl<SliderMeter>(Connector(pad.params->volume), "VolumeSlider", "VolumeValue", pad.playback->postStrip);
    add<ControlLabel>("VolumeLabel", "Level");
    addControl<Panner>(Connector(pad.params->pan), "PannerBox", "PannerValue");
    add<ControlLabel>("PanL", "L");
    add<ControlLabel>("PanR", "R");
    addSwitches(pad);
    // The holder takes the SampleArea entry and places the button inside itself by MonoDrum, so
    // moving the button means looking at both entries.
    mono = &add<MonoHolder>("SampleArea", Connector(pad.params->mono));
    // Has to stay after addSwitches, or the mute button would be drawn over its overlay.
    addMuteOverlay();
}

MobileVolumeArea::MobileVolumeArea(Audio::DrumSampler::Pads& p, Audio::DrumSampler::Pad& pad)
    : VolumeArea(p, pad, true)
{
    add<Generic::SolidFill>("VolumeHeader", "SoundsLabelHeader");
    auto& level = addControl<PowerBar>(Connector(pad.params->volume), "VolumeSlider", "VolumeValue");
    // The level's text ("-12.00 dB") is the widest of the bars, on the
    // narrowest one: a smaller height keeps it inside.
    level.label.relativeHeight = 0.013f;
    // Reads the same postStrip as the desktop slider, since PowerBar is given only the volume
    // parameter.
    add<Visualizers::MeterBar>("Meter", pad.playback->postStrip);
    add<ControlLabel>("VolumeLabel", "Level");
    addControl<Panner>(Connector(pad.params->pan), "PannerBox", "PannerValue");
    add<ControlLabel>("PanL", "L");
    add<ControlLabel>("PanR", "R");
    // Unlike the desktop form, this one adds no mono button and leaves mono unassigned.
    addSwitches(pad);
    addMuteOverlay();
}
} // namespace TQ::GUI::Plugins::Tambrix
