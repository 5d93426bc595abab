#pragma once

// The step-randomizer preset: the randomizer's settings as a document of
// their own ("product": "Tambrix Step Randomizer"), with its own user and
// factory folders ("Step Randomizer") and factory archive. The randomizer
// screens step through, save and load it; the instrument state owns one and
// embeds it in its own document.
//
// Document: the common header and {"Randomize": {the settings}}. Inside a
// present "velocityRange" a missing "start" or "end" reads as 0 (the end is
// then raised to the start), so a range is never half the old one and half
// the document's.
//
// Threads: message thread.

#include "plugin/presets/PresetBase.h"
#include "sequencer/random/StepRandomize.h"

namespace TQ::Audio::Plugins::Tambrix::Randomizer
{
class Preset : public Presets::Base
{
public:
    juce::File getUserFolder() const override;
    juce::String getProductName() const override;
    FactoryArchive getFactoryArchive() const override;
    juce::File getFactoryFolder() const override;
    void reflectContent(Reflector& r) override;

    Sequencer::Modifiers::StepRandomize stepRandomize;
};
} // namespace TQ::Audio::Plugins::Tambrix::Randomizer
