/*
 * Adds the song, master and pad parameters to the host's list, each under a text id. The pads are
 * walked three times, so the list holds a main block for each pad, then every pad's mono switch,
 * then every pad's stage switches. The order of the calls is the order in which parameters are
 * added, so new ones placed in the middle shift those that follow.
 */
#include "instrument/state/HostParameters.h"
#include "instrument/state/State.h"

#include "sampler/kit/SamplerState.h"

#include "plugin/processor/ForwardingParameter.h"
#include "plugin/transport/TransportControl.h"

namespace TQ::Audio::Plugins::Tambrix
{
void State::registerHostParameters()
{
    const auto add = [this](ParamHolderBase& holder, const juce::String& id) { params.addForwarded(holder, id); };

    auto& transport = sequencer.live.transport;
    add(transport.swing, "Swing");
    add(transport.swingRef, "SwingRef");

    auto& samplerState = kit.samplerState;
    auto& master = samplerState.params;
    add(master.reverb, "Master-Reverb");
    add(master.delay, "Master-Delay");
    add(master.room, "Master-Room");
    add(master.master, "Master-Master");
    add(master.masterCrush, "Master-MasterCrush");
    add(master.masterComp, "Master-MasterComp");
    add(master.multiOut, "Master-MultiOut");
    add(master.distDrive, "Master-DistDrive");
    add(master.filter.cutoff, "Master-Filter-Cutoff");
    add(master.filter.reso, "Master-Filter-Reso");
    add(master.filter.enable, "Master-Filter-Enable");

    auto& pads = samplerState.pads;
    for (auto& pad : pads.pads)
    {
        // Ids are built from the pad's name at the time of this call, so the pads must already be
        // named, and differently from each other. A pad named "Kick" gives "Kick-Volume" and
        // "Kick-ADSR-Attack".
        const auto prefix = pad.name + "-";
        auto& p = *pad.params;
        add(p.volume, prefix + "Volume");
        add(p.note, prefix + "Note");
        add(p.oneShot, prefix + "OneShot");
        add(p.bitCrush, prefix + "BitCrush");
        add(p.compressor, prefix + "Compressor");
        add(p.layerMix, prefix + "LayerMix");
        add(p.length, prefix + "Length");
        add(p.pan, prefix + "Pan");
        add(p.hipass, prefix + "Hipass");

        const auto adsr = prefix + "ADSR-";
        add(p.adsr.attack, adsr + "Attack");
        add(p.adsr.decay, adsr + "Decay");
        add(p.adsr.sustain, adsr + "Sustain");
        add(p.adsr.release, adsr + "Release");

        const auto pitch = prefix + "Pitch-";
        add(p.pitch.tune, pitch + "Tune");
        add(p.pitch.fine, pitch + "Fine");
        add(p.pitch.allowPitch, pitch + "AllowPitch");
        add(p.pitch.root, pitch + "Root");

        const auto drive = prefix + "Drive-";
        add(p.drive.gain, drive + "Gain");
        add(p.drive.enable, drive + "Enable");

        const auto filter = prefix + "Filter-";
        add(p.filter.cutoff, filter + "Cutoff");
        add(p.filter.reso, filter + "Reso");
        add(p.filter.enable, filter + "Enable");

        const auto aux = prefix + "Aux-";
        // Sends count from 0 but their ids from 1: the first send of "Kick" is "Kick-Aux-Aux1".
        for (int n = 0; n < DrumSampler::AuxParams::numSends; ++n)
            add(p.aux.send(n), aux + "Aux" + juce::String(n + 1));
    }

    // A pass of its own: moving this into the loop above would change the position of nearly every
    // pad parameter.
    for (auto& pad : pads.pads)
        add(pad.params->mono, pad.name + "-Mono");

    for (auto& pad : pads.pads)
    {
        const auto prefix = pad.name + "-";
        auto& enable = pad.params->enable;
        add(enable.hipass, prefix + "HPF-Enable");
        // The underscore keeps this id apart from "Drive-Enable", which the first loop already
        // gave to the separate parameter drive.enable.
        add(enable.drive, prefix + "Drive_Enable");
        add(enable.crush, prefix + "Crush-Enable");
    }
}
} // namespace TQ::Audio::Plugins::Tambrix
