#pragma once

// Every sound setting of a pad and of each of its sample layers, as
// parameter trees: a pad's PadParams holds its level, note, pan, envelope,
// pitch, drive, filter, high-pass, bit crush, compressor, four aux sends and
// stage switches; a layer's LayerParams the layer's own groups. The voices
// read them on the audio thread, the host sees the pad's ones under IDs made
// from the pad's name, and the pad document saves the pad's tree (a layer's
// is never saved).
//
// Each group is a ParamList that owns its holders as members and lists its
// own parameters as entries and its groups as named sub-lists, in the orders
// below; reflection walks the sub-lists, then the entries.
//
// Threads: the trees are built on the message thread before any audio-thread
// copy of the pad exists and never change shape afterwards; the values are
// JUCE's atomics, written by the editor, the host and loading, read by the
// audio thread.

#include "plugin/params/ParamList.h"
#include "plugin/params/ValueParameters.h"

#include <array>
#include <memory>
#include <optional>

namespace TQ::Audio::DrumSampler
{
// "Cutoff" 10 Hz to 20 kHz (2 kHz at half travel, default 20 kHz), "Reso"
// 0.1 to 2.5 (0.8), "Enable" (on).
class FilterParams : public ParamList
{
public:
    FilterParams();

    ParamHolder<FreqParameter> cutoff{"Cutoff", "Cutoff", 10.0f, 20000.0f, 2000.0f, 20000.0f};
    ParamHolder<juce::AudioParameterFloat> reso{"Reso", "Reso", 0.1f, 2.5f, 0.8f};
    ParamHolder<juce::AudioParameterBool> enable{"Enable", "Enable", true};
};

// "Gain" 0 to 24 dB as a gain (12 dB at half travel, default 0 dB),
// "Enable" (off). The pad chain's drive stage is switched by the Enable
// group's "DriveEnable"; this "Enable" is a parameter of its own.
class DriveParams : public ParamList
{
public:
    DriveParams();

    ParamHolder<VolumeParameter> gain{"Gain", "Gain", 0.0f, 24.0f, 12.0f, 0.0f};
    ParamHolder<juce::AudioParameterBool> enable{"Enable", "Enable", false};
};

// The envelope, each 0 to 1: "Attack" 0, "Decay" 1, "Sustain" 1, "Release" 0.03.
class ADSRParams : public ParamList
{
public:
    ADSRParams();

    ParamHolder<juce::AudioParameterFloat> attack{"Attack", "Attack", 0.0f, 1.0f, 0.0f};
    ParamHolder<juce::AudioParameterFloat> decay{"Decay", "Decay", 0.0f, 1.0f, 1.0f};
    ParamHolder<juce::AudioParameterFloat> sustain{"Sustain", "Sustain", 0.0f, 1.0f, 1.0f};
    ParamHolder<juce::AudioParameterFloat> release{"Release", "Release", 0.0f, 1.0f, 0.03f};
};

// "Tune" -12 to 12 semitones, "Fine" -100 to 100 cents, "AllowPitch" (off),
// "Root" note 0 to 127 (36).
class PitchParams : public ParamList
{
public:
    PitchParams();

    ParamHolder<juce::AudioParameterBool> allowPitch{"AllowPitch", "Allow Pitch", false};
    ParamHolder<juce::AudioParameterInt> root{"Root", "Root", 0, 127, 36};
    ParamHolder<juce::AudioParameterInt> tune{"Tune", "Tune", -12, 12, 0};
    ParamHolder<juce::AudioParameterFloat> fine{"Fine", "Fine", -100.0f, 100.0f, 0.0f};
};

// The send levels of aux buses 1 to 4, "Aux1" to "Aux4": gains 0 to 1 shown
// as percent, -12 dB at half travel, silent by default.
class AuxParams : public ParamList
{
public:
    static constexpr int numSends = 4;

    AuxParams();

    ParamHolder<PercentVolumeParam>& send(int index) { return *sends[size_t(index)]; }

    std::array<std::optional<ParamHolder<PercentVolumeParam>>, numSends> sends;
};

// The pad chain's stage switches, all on.
class EnableParams : public ParamList
{
public:
    EnableParams();

    ParamHolder<juce::AudioParameterBool> hipass{"HipassEnable", "Hipass Enable", true};
    ParamHolder<juce::AudioParameterBool> drive{"DriveEnable", "Drive Enable", true};
    ParamHolder<juce::AudioParameterBool> crush{"CrushEnable", "Crush Enable", true};
};

// A layer's oscillator shape: "OSC" "Sine" or "Square".
class SynthParams : public ParamList
{
public:
    SynthParams();

    ParamHolder<juce::AudioParameterChoice> osc{"OSC", "OSC", juce::StringArray{"Sine", "Square"}, 0};
};

// What a layer plays, "Type" "Synth" or "Sample" (default), and "OneShot".
class SamplePlaybackParams : public ParamList
{
public:
    SamplePlaybackParams();

    ParamHolder<juce::AudioParameterBool> oneShot{"OneShot", "One Shot", true};
    ParamHolder<juce::AudioParameterChoice> type{"Type", "Type", juce::StringArray{"Synth", "Sample"}, 1};
};

class PadParams : public ParamList
{
public:
    PadParams();

    FilterParams filter;
    DriveParams drive;
    ADSRParams adsr;
    PitchParams pitch;
    AuxParams aux;
    EnableParams enable;

    ParamHolder<juce::AudioParameterFloat> layerMix{"LayerMix", "LayerMix", 0.0f, 1.0f, 0.5f};
    ParamHolder<juce::AudioParameterFloat> length{"Length", "Length", 0.0f, 1.0f, 0.0f};
    ParamHolder<FreqParameter> hipass{"Hipass", "Hipass", 1.0f, 3000.0f, 400.0f, 1.0f};
    ParamHolder<juce::AudioParameterFloat> bitCrush{"BitCrush", "BitCrush", 0.0f, 1.0f, 0.0f};
    ParamHolder<juce::AudioParameterFloat> compressor{"Compressor", "Compressor", 0.0f, 1.0f, 0.0f};
    ParamHolder<juce::AudioParameterFloat> pan{"Pan", "Pan", 0.0f, 1.0f, 0.5f};
    // +6 dB at full travel, -12 dB at half travel, 0 dB by default.
    ParamHolder<VolumeParameter> volume{"Volume", "Volume", -100.0f, 6.0f, -12.0f, 0.0f};
    // -1 (no note) until the pad list or the kit gives the pad its note.
    ParamHolder<NoteParameter> note{"Note", "Note", 0, 127, -1};
    ParamHolder<juce::AudioParameterBool> oneShot{"OneShot", "One Shot", true};
    ParamHolder<juce::AudioParameterBool> mono{"Mono", "Mono", false};
};

class LayerParams : public ParamList
{
public:
    LayerParams();

    // A new tree into target (releasing the previous one), handed to the
    // garbage collector.
    static void create(std::shared_ptr<LayerParams>& target);

    SynthParams synth;
    SamplePlaybackParams sample;
    PitchParams pitch;
    ADSRParams adsr;
    AuxParams aux;
    FilterParams filter;
    DriveParams drive;

    // The layer's share of the pad's "LayerMix"; 0 dB at half travel, so the
    // mapping is nearly linear. Written by the processor every block.
    ParamHolder<VolumeParameter> volume{"Volume", "Volume", -100.0f, 6.0f, 0.0f, 0.0f};
};
} // namespace TQ::Audio::DrumSampler
