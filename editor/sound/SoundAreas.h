#pragma once

// The five control areas of the sound editor for one pad, each in a desktop
// form (knobs) and a tablet form (value bars): envelope ("Attack", and
// "Damp", which sets the pad's length), pitch, effects, the aux sends with
// the kit's distortion drive, and the volume area with level meter, pan,
// solo, mute and (desktop) mono.
//
// Threads: message thread.

#include "editor/sound/ControlArea.h"

#include "editor/toolbar/widgets/ImageButtons.h"

#include "gui/base/components/OptionalComp.h"
#include "plugin/parameters/ParamListener.h"

#include <memory>

namespace TQ::Audio::DrumSampler
{
class Pad;
class Pads;
class PadParams;
class SamplerParams;
}

namespace TQ::GUI::Plugins::Tambrix
{
struct DesktopEnvelopeArea : ControlArea
{
    explicit DesktopEnvelopeArea(Audio::DrumSampler::PadParams& params);
};
struct DesktopPitchArea : ControlArea
{
    explicit DesktopPitchArea(Audio::DrumSampler::PadParams& params);
};
struct DesktopEffectsArea : ControlArea
{
    explicit DesktopEffectsArea(Audio::DrumSampler::PadParams& params);
};
struct MobileEnvelopeArea : ControlArea
{
    explicit MobileEnvelopeArea(Audio::DrumSampler::PadParams& params);
};
struct MobilePitchArea : ControlArea
{
    explicit MobilePitchArea(Audio::DrumSampler::PadParams& params);
};
struct MobileEffectsArea : ControlArea
{
    explicit MobileEffectsArea(Audio::DrumSampler::PadParams& params);
};
struct DesktopSendsArea : ControlArea
{
    DesktopSendsArea(Audio::DrumSampler::PadParams& params, Audio::DrumSampler::SamplerParams& kit);
};
struct MobileSendsArea : ControlArea
{
    MobileSendsArea(Audio::DrumSampler::PadParams& params, Audio::DrumSampler::SamplerParams& kit);
};

// Reads 1 while any pad of the kit is soloed; the volume areas dim their
// mute switch with it, since the processor then ignores every mute flag.
class AnyPadSoloed : public Parameters::DefaultGesture
{
public:
    explicit AnyPadSoloed(Audio::DrumSampler::Pads& pads) : pads(pads) {}
    float getValue() const override;
    void setValueNotifyingHost(float) override {}
    float getDefaultValue() const override { return 0.0f; }

private:
    Audio::DrumSampler::Pads& pads;
};

class VolumeArea : public ControlArea
{
public:
    ~VolumeArea() override;
    void resized() override;

    bool isMuteDimmed() const { return muteOverlay.getComp() != nullptr; }

    SoloButton* solo = nullptr;
    MuteButton* mute = nullptr;
    OptionalComp muteOverlay;

protected:
    VolumeArea(Audio::DrumSampler::Pads& pads, Audio::DrumSampler::Pad& pad, bool tablet);
    // The solo and mute switches, in the order of the other children.
    void addSwitches(Audio::DrumSampler::Pad& pad);
    // The mute switch's overlay above everything, following the kit's solo
    // flags from now on.
    void addMuteOverlay();

private:
    void soloChanged();

    Audio::DrumSampler::Pads& pads;
    std::unique_ptr<Parameters::Listener> soloListener;
};

// The desktop's mono switch sits in the module header, right of solo and
// mute, in a holder of its own ("SampleArea").
struct MonoHolder : Widget
{
    explicit MonoHolder(const Parameters::Connector& mono);
    void resized() override;

    MonoButton button;
};

struct DesktopVolumeArea : VolumeArea
{
    DesktopVolumeArea(Audio::DrumSampler::Pads& pads, Audio::DrumSampler::Pad& pad);
    MonoHolder* mono = nullptr;
};

struct MobileVolumeArea : VolumeArea
{
    MobileVolumeArea(Audio::DrumSampler::Pads& pads, Audio::DrumSampler::Pad& pad);
};
} // namespace TQ::GUI::Plugins::Tambrix
