/*
 * Fills the parameter lists of pads and layers. Holders and groups are members, built before each
 * constructor body runs, so the bodies only register them; the order of the calls, not of the
 * members, sets the list order. The aux sends are the exception, as their holders are made in a
 * loop.
 */
#include "sampler/kit/PadParams.h"

#include "sampler/samples/RefCounted.h"

namespace TQ::Audio::DrumSampler
{
FilterParams::FilterParams()
{
    add(cutoff);
    add(reso);
    add(enable);
}

DriveParams::DriveParams()
{
    add(gain);
    add(enable);
}

ADSRParams::ADSRParams()
{
    add(attack);
    add(decay);
    add(sustain);
    add(release);
}

PitchParams::PitchParams()
{
    add(tune);
    add(fine);
    add(allowPitch);
    add(root);
}

AuxParams::AuxParams()
{
    for (int i = 0; i < numSends; ++i)
    {
        const auto n = juce::String(i + 1);
        auto& holder = sends[size_t(i)];
        holder.reset();
        // Index 0 becomes "Aux1", labelled "Aux 1". The holder must exist before add dereferences
        // the optional.
        holder.emplace("Aux" + n, "Aux " + n, -100.0f, 0.0f, -12.0f, -100.0f);
        add(*holder);
    }
}

EnableParams::EnableParams()
{
    add(hipass);
    add(drive);
    add(crush);
}

SynthParams::SynthParams()
{
    add(osc);
}

SamplePlaybackParams::SamplePlaybackParams()
{
    add(type);
    add(oneShot);
}

PadParams::PadParams()
{
    add(volume);
    add(note);
    add(oneShot);
    add(bitCrush);
    add(compressor);
    add(layerMix);
    add(length);
    add(pan);
    add(hipass);
    add(mono);

    addList(adsr, "ADSR");
    addList(pitch, "Pitch");
    addList(drive, "Drive");
    addList(filter, "Filter");
    addList(aux, "Aux");
    addList(enable, "Enable");
}

LayerParams::LayerParams()
{
    add(volume);

    addList(sample, "Sample");
    addList(synth, "Synth");
    addList(pitch, "Pitch");
    addList(filter, "Filter");
    addList(aux, "Aux");
    addList(drive, "Drive");
    addList(adsr, "ADSR");
}

void LayerParams::create(std::shared_ptr<LayerParams>& target)
{
    // Only target moves to the new tree; layer copies that shared the old one keep it.
    target = makeCollected<LayerParams>();
}
} // namespace TQ::Audio::DrumSampler
