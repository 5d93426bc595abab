/*
 * Describes the factory drum kits as recipes and applies them to a sampler preset. A recipe lists
 * the sample layers for each pad by category and display name, and may carry a function that
 * adjusts parameters. applyKit looks the names up in the sample list, assigns the layers, runs the
 * adjustments and then notifies the state's listeners. Names are resolved only at that point, so a
 * misspelt sample throws when its kit is applied, not when the recipes are built.
 */
#include "Kits.h"

#include "sampler/samples/LayerSample.h"
#include "sampler/samples/SampleList.h"

#include <stdexcept>

namespace TQ::PresetGen
{
namespace
{
using Audio::DrumSampler::SamplerState;

// The value is given in the parameter's own range and converted to the 0 to 1 that the host call
// expects. Do not pass an already normalised number: it would be converted twice.
void setNormalised(juce::RangedAudioParameter& p, float value)
{
    p.setValueNotifyingHost(p.convertTo0to1(value));
}

// Returns a position in the category's full list. The search starts at 1, so entry 0 is never
// matched or returned. If two samples share a display name, the first one wins.
int findSample(const juce::String& category, const juce::String& name)
{
    const auto& list = Audio::DrumSampler::Sample::List::getInstance()->getCategory(category);
    for (size_t i = 1; i < list.size(); ++i)
        if (list[i]->getDisplayName() == name)
            return int(i);
    throw std::runtime_error(("no sample \"" + name + "\" in category \"" + category + "\"").toStdString());
}

std::vector<LayerChoice> one(const char* category, const char* name)
{
    return {{category, name}};
}

std::vector<LayerChoice> two(const char* category0, const char* name0, const char* category1, const char* name1)
{
    return {{category0, name0}, {category1, name1}};
}
} // namespace

// The place of an entry in a recipe's list is its pad number, in the order of the Drum enum: bass
// drum 0, snare 1, rim 2, up to the second effect at 15. Inserting or dropping an entry would
// shift every sound after it.
std::vector<KitRecipe> factoryKits()
{
    std::vector<KitRecipe> kits;

    // The instrument's own default kit, for going back to it.
    kits.push_back({"Tambrix Classic", {}});

    kits.push_back(
        {"Punch",
         {two("BD-Body", "Fat", "BD-Hit", "Punchy"), two("Snare-Body", "Fat", "Snare-Hit", "Snappy"),
          one("Rim", "Bright Rim"), one("Clap", "Big"), one("Hat-Closed", "Bright"), one("Hat-Open", "Bright Open"),
          one("Cymbal-Crash", "Fast"), one("Cymbal-Ride", "Bright"), one("Cymbal-Crash", "Splash"),
          one("Tom-Hi", "Punchy Hi"), one("Tom-Mid", "Punchy Mid"), one("Tom-Lo", "Punchy Lo"), one("Shaker", "Fast"),
          one("Triangle", "Bright"), one("FX", "Coin"), one("FX", "Zip")},
         [](SamplerState& s)
         {
             // Pads are addressed by number in the adjustments too: 0 is the bass drum and 1 the
             // snare.
             setNormalised(*s.pads[0].params->compressor, 0.4f);
             setNormalised(*s.pads[1].params->compressor, 0.35f);
             setNormalised(*s.params.masterComp, 0.3f);
         }});

    kits.push_back(
        {"Dirt",
         {two("BD-Body", "Crunch", "BD-Hit", "Dirty"), two("Snare-Body", "Dirty", "Snare-Hit", "Crushed"),
          one("Rim", "Dirty Rim"), one("Clap", "Dirty"), one("Hat-Closed", "Dirty"), one("Hat-Open", "Dirty Open"),
          one("Cymbal-Crash", "Trashy"), one("Cymbal-Ride", "Dirty"), one("Cymbal-Crash", "Wide"),
          one("Tom-Hi", "Dirty Hi"), one("Tom-Mid", "Dirty Mid"), one("Tom-Lo", "Dirty Lo"), one("Shaker", "Grainy"),
          one("Triangle", "Dull"), one("FX", "Bitcrush"), one("FX", "Vinyl")},
         [](SamplerState& s)
         {
             setNormalised(*s.pads[4].params->bitCrush, 0.3f);
             setNormalised(*s.pads[1].params->drive.gain, 4.0f);
             // Setting the gain does not touch this separate switch. It is set directly because 1
             // already is the normalised value for on.
             s.pads[1].params->drive.enable->setValueNotifyingHost(1.0f);
             setNormalised(*s.params.masterCrush, 0.2f);
         }});

    kits.push_back(
        {"Deep Room",
         {two("BD-Body", "Long Boom", "BD-Hit", "Felt"), two("Snare-Body", "Deep", "Snare-Hit", "Loose"),
          one("Rim", "Soft Rim"), one("Clap", "Room"), one("Hat-Closed", "Dark"), one("Hat-Open", "Dark Open"),
          one("Cymbal-Crash", "Big Wash"), one("Cymbal-Ride", "Dark"), one("Cymbal-Crash", "Long"),
          one("Tom-Hi", "Room Hi"), one("Tom-Mid", "Room Mid"), one("Tom-Lo", "Room Lo"), one("Shaker", "Long"),
          one("Triangle", "Big"), one("FX", "Swell"), one("FX", "Reverse Crash")},
         [](SamplerState& s)
         {
             // Room send on the snare and the toms.
             for (int pad : {1, 9, 10, 11})
                 s.pads[pad].params->aux.send(0)->setValueNotifyingHost(0.45f);
             // The -2 is in the tune parameter's own range and goes through the conversion, while
             // the send level above is already a normalised value.
             setNormalised(*s.pads[0].params->pitch.tune, -2.0f);
         }});

    kits.push_back({"Electro",
                    {two("BD-Body", "Electro", "BD-Hit", "Laser Kick"),
                     two("Snare-Body", "Electro Body", "Snare-Hit", "Electro"), one("Rim", "Electro Rim"),
                     one("Clap", "Snappy"), one("Hat-Closed", "Electro"), one("Hat-Open", "Electro Open"),
                     one("Cymbal-Crash", "Electro"), one("Cymbal-Ride", "Electro Ride"), one("Cymbal-Crash", "Metal"),
                     one("Tom-Hi", "Electro Hi"), one("Tom-Mid", "Electro Mid"), one("Tom-Lo", "Electro Lo"),
                     one("Shaker", "Cabasa"), one("Triangle", "Glass"), one("FX", "Robot"), one("FX", "Space")},
                    [](SamplerState& s)
                    {
                        setNormalised(*s.pads[5].params->length, 0.35f);
                        // Zero turns one-shot off for the open hat, pad 5, whose length is set
                        // just before.
                        s.pads[5].params->oneShot->setValueNotifyingHost(0.0f);
                        // The rim and the shaker, pad 12, get values equally far from 0.5 on
                        // opposite sides.
                        setNormalised(*s.pads[2].params->pan, 0.35f);
                        setNormalised(*s.pads[12].params->pan, 0.65f);
                    }});

    return kits;
}

// Overwrites the preset in place. If a sample is not found, the exception leaves the pads before
// it already changed and the name still the old one.
void applyKit(Audio::Plugins::Tambrix::SamplerPreset& kit, const KitRecipe& recipe)
{
    auto& state = kit.samplerState;
    // Stops at the shorter of the two lists. A recipe without pads skips the loop and leaves the
    // layers as they were.
    for (size_t k = 0; k < recipe.pads.size() && k < size_t(state.pads.size()); ++k)
    {
        const auto& layers = recipe.pads[k];
        // An empty entry keeps the pad's present layers instead of clearing them.
        if (layers.empty())
            continue;
        auto& pad = state.pads[int(k)];
        // Must precede the loop, which indexes the layers by their place in the recipe.
        pad.resizeLayers(int(layers.size()));
        for (size_t i = 0; i < layers.size(); ++i)
        {
            auto& layer = pad.layers[i];
            layer.category = layers[i].category;
            Audio::DrumSampler::LayerSample::setFactorySample(layer,
                                                              findSample(layers[i].category, layers[i].sampleName));
        }
    }
    recipe.tweak(state);
    kit.name = recipe.name;
    // Comes last, so listeners find the layers, adjustments and name all in place.
    state.broadcaster.trigger();
}
} // namespace TQ::PresetGen
