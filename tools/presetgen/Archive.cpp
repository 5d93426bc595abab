/*
 * Holds each document as already formatted text, so later changes to the JSON do not reach the
 * archive, and zips it all in one go.
 */
#include "Archive.h"

#include <stdexcept>

namespace TQ::PresetGen
{
void Archive::add(const juce::String& path, const nlohmann::json& document)
{
    entries.emplace_back(path, document.dump(4));
}

void Archive::writeTo(const juce::File& file) const
{
    // juce::Time counts months from 0, so the second argument means January.
    const juce::Time stamp(2026, 0, 1, 0, 0);
    juce::ZipFile::Builder builder;
    for (const auto& [path, text] : entries)
        builder.addEntry(new juce::MemoryInputStream(text.data(), text.size(), true), 9, path, stamp);

    // FileOutputStream would append to an existing archive.
    file.deleteFile();
    juce::FileOutputStream out(file);
    if (!out.openedOk() || !builder.writeToStream(out, nullptr))
        throw std::runtime_error(("cannot write " + file.getFullPathName()).toStdString());
}
} // namespace TQ::PresetGen
