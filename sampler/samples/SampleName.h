#pragma once

// The factory samples' file names say what they are: fields joined by "_",
// each a key and a value joined by "-", then the extension, as in
// SRC-Tbx_INST-Snare_TYPE-Body_KIT-1_NAME-Classic Body.flac. Keys met: "SRC"
// (source), "INST" (instrument), "TYPE" (type within it), "KIT" and "NAME".

#include <juce_core/juce_core.h>

#include <map>

namespace TQ::Audio::DrumSampler
{
using SampleFields = std::map<juce::String, juce::String>;

// The fields of the name up to its first ".". A token that does not split
// into exactly two parts is ignored; spaces are removed from keys; a later
// key overwrites an earlier one.
SampleFields parseSampleName(const juce::String& name);

// The value of a field; empty when the name has no such field.
juce::String getSampleField(const SampleFields& fields, const char* key);

// The catalogue key of a factory sample: its "INST", followed by "-" and
// its "TYPE" when that is not empty.
juce::String getSampleCategory(const SampleFields& fields);
} // namespace TQ::Audio::DrumSampler
