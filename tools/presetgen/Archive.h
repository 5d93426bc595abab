#pragma once

// A zip archive of JSON documents, written the same way on every build: the
// entries in the order added, each with one fixed time stamp.

#include <juce_core/juce_core.h>
#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

namespace TQ::PresetGen
{
class Archive
{
public:
    // The document under its path inside the archive ("Tutorial/x.json"),
    // written with an indent of 4 as the program writes its own files.
    void add(const juce::String& path, const nlohmann::json& document);

    // Throws std::runtime_error when the file cannot be written.
    void writeTo(const juce::File& file) const;

private:
    std::vector<std::pair<juce::String, std::string>> entries;
};
} // namespace TQ::PresetGen
