/*
 * Fills a sampler state with the starting kit from one table of 16 rows, where the row index is
 * the pad index. Notes and names are written first, then each pad gets an init function, and only
 * then are those functions run to create the layers. The pads announce themselves one by one as
 * they are filled, and the sampler state announces last.
 */
#include "instrument/state/DefaultKit.h"

#include "sampler/samples/FactoryLibrary.h"
#include "sampler/samples/LayerSample.h"
#include "sampler/samples/RefCounted.h"
#include "sampler/samples/SampleList.h"

namespace TQ::Audio::Plugins::Tambrix
{
const std::array<DefaultPad, numDefaultPads>& getDefaultPads()
{
    // Pads that share a category differ by entry: "Crash 1" and "Crash 2" take entries 1 and 2 of
    // "Cymbal-Crash".
    static const std::array<DefaultPad, numDefaultPads> pads{{
        {"Kick", 36, "BD-Body", 1},
        {"Snare", 38, "Snare-Body", 1},
        {"Rim", 37, "Rim", 1},
        {"Clap", 39, "Clap", 1},
        {"Hi Hat Closed", 42, "Hat-Closed", 1},
        {"Hi Hat Open", 46, "Hat-Open", 1},
        {"Crash 1", 49, "Cymbal-Crash", 1},
        {"Ride", 51, "Cymbal-Ride", 1},
        {"Crash 2", 57, "Cymbal-Crash", 2},
        {"Tom Hi", 55, "Tom-Hi", 1},
        {"Tom Mid", 43, "Tom-Mid", 1},
        {"Tom Low", 41, "Tom-Lo", 1},
        {"Shaker", 54, "Shaker", 1},
        {"Triangle", 40, "Triangle", 1},
        {"FX 1", 53, "FX", 1},
        {"FX 2", 56, "FX", 2},
    }};
    return pads;
}

void setDefaultPadNotes(Midi::NoteMapper::State& mapping)
{
    // Record 36 + k belongs to pad k and holds the note that plays it. For k = 4, record 40
    // receives 42, the closed hi-hat's note.
    for (int k = 0; k < numDefaultPads; ++k)
        mapping[36 + k].number.exchange(getDefaultPads()[size_t(k)].note);
}

namespace
{
void setLayer(DrumSampler::Layer& layer, const juce::String& category, int entry)
{
    layer.category = category;
    DrumSampler::LayerSample::setFactorySample(layer, entry);
}
} // namespace

DrumSampler::Pad::InitFunc getPadInit(const juce::String& category, int entry)
{
    // The category and entry are captured by value, because the pad keeps the function after this
    // call has returned.
    return [category, entry](DrumSampler::Pad& pad)
    {
        pad.resizeLayers(1);
        setLayer(pad.layers[0], category, entry);
    };
}

void initKickPad(DrumSampler::Pad& pad)
{
    pad.resizeLayers(2);
    setLayer(pad.layers[0], "BD-Body", 1);
    setLayer(pad.layers[1], "BD-Hit", 1);

    // The body layer plays one fixed kick, whatever the category's order.
    auto& body = pad.layers[0];
    // This replaces the sample that setLayer chose, while the layer keeps its category. The buffer
    // is rebuilt afterwards so that it follows the new sample.
    body.sample.sample.set(makeCollected<DrumSampler::Sample::Binary>(
        Binaries::Resource{DrumSampler::FactoryLibrary::kickBodyFileName, DrumSampler::FactoryLibrary::category}));
    body.sample.rebuildBuffer();
}

void initSnarePad(DrumSampler::Pad& pad)
{
    pad.resizeLayers(2);
    setLayer(pad.layers[0], "Snare-Body", 1);
    setLayer(pad.layers[1], "Snare-Hit", 1);
}

void buildDefaultKit(DrumSampler::SamplerState& sampler)
{
    setDefaultPadNotes(sampler.noteMapping);
    DrumSampler::Sample::List::getInstance();

    auto& pads = sampler.pads;
    pads.resizeTo16();
    for (int k = 0; k < numDefaultPads; ++k)
    {
        // The pad's own parameter gets the record number, not the mapped note: pad 4 gets 40 here
        // although its record holds 42. The parameter takes a normalised value, hence the
        // conversion, and listeners hear nothing when the note is already right.
        auto& note = *pads[k].params->note;
        const int wanted = 36 + k;
        if (note.get() != wanted)
            note.setValueNotifyingHost(note.convertTo0to1(float(wanted)));
        note.defaultNote = wanted;
    }

    for (int k = 0; k < numDefaultPads; ++k)
        pads[k].name = getDefaultPads()[size_t(k)].name;

    pads[0].initPadFunc = initKickPad;
    pads[1].initPadFunc = initSnarePad;
    for (int k = 2; k < numDefaultPads; ++k)
        pads[k].initPadFunc = getPadInit(getDefaultPads()[size_t(k)].category, getDefaultPads()[size_t(k)].entry);

    // Each pad calls its stored function, so the assignments above must come first.
    for (auto& pad : pads.pads)
    {
        pad.initPadFunc(pad);
        pad.playback->broadcaster.trigger();
    }

    sampler.broadcaster.trigger();
}
} // namespace TQ::Audio::Plugins::Tambrix
