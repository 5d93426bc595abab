#pragma once

// The kit as a document of its own ("product": "Tambrix Kit"): the 16 pads
// with their samples and settings, the master parameters, the pad-to-note
// mapping and, in the full state only, the three stage switches. It has its
// own user and factory folders ("Kits") and factory archive; the kit panel
// steps through, saves and loads it, and the instrument state owns one and
// embeds it in its own document.
//
// Document: the common header plus "Pads" {"Pads": [pad, ...]}, "Params"
// (the master parameter list), "Mapping" {"Mappings": [{"number", "type"},
// ...]} and, in the full state, "LiveEnable" {"sampler", "aux", "master"}.
// Every load first puts pads 0 to 15 back on their default notes, so a
// document without "Mapping" plays the default layout; the kit always keeps
// 16 pads and 128 mapping records whatever a document lists (a shorter list
// loads into the first ones and leaves the rest, a longer one loads its
// first 16 or 128). After a load the sampler state's broadcaster fires, and
// its listener prepares and publishes the pads to the audio thread.
//
// Threads: message thread. A load or save holds the sampler state's
// structure lock, so a host preparing on its own thread never sees the pads
// half loaded.

#include "plugin/presets/PresetBase.h"
#include "sampler/kit/SamplerState.h"

namespace TQ::Audio::Plugins::Tambrix
{
class SamplerPreset : public Presets::Base
{
public:
    // The default kit (DefaultKit.h).
    SamplerPreset();

    juce::File getUserFolder() const override;
    juce::String getProductName() const override;
    FactoryArchive getFactoryArchive() const override;
    juce::File getFactoryFolder() const override;
    void reflectContent(Reflector& r) override;

    DrumSampler::SamplerState samplerState;
};
} // namespace TQ::Audio::Plugins::Tambrix
