/*
 * Splits a file name into fields and builds the catalogue key from two of them.
 */
#include "sampler/samples/SampleName.h"

namespace TQ::Audio::DrumSampler
{
SampleFields parseSampleName(const juce::String& name)
{
    SampleFields fields;
    juce::StringArray tokens;
    tokens.addTokens(name.upToFirstOccurrenceOf(".", false, false), "_", "\"");
    for (const auto& token : tokens)
    {
        juce::StringArray parts;
        parts.addTokens(token, "-", "\"");
        // A value with a "-" of its own makes three parts, so "NAME-Warm-Up" is dropped whole.
        if (parts.size() == 2)
            fields[parts[0].removeCharacters(" ")] = parts[1];
    }
    return fields;
}

juce::String getSampleField(const SampleFields& fields, const char* key)
{
    const auto it = fields.find(key);
    return it != fields.end() ? it->second : juce::String();
}

juce::String getSampleCategory(const SampleFields& fields)
{
    auto key = getSampleField(fields, "INST");
    const auto type = getSampleField(fields, "TYPE");
    // "INST-BD" with "TYPE-Body" gives "BD-Body"; without a type the key is just "BD".
    if (type.isNotEmpty())
        key += "-" + type;
    return key;
}
} // namespace TQ::Audio::DrumSampler
