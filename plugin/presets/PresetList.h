#pragma once

// Listing and stepping through the documents of one preset class. The preset
// popup shows two trees (getListTree over getFolder and over getUserFolder);
// the arrows step through a preset's flat list of every valid document,
// factory (or developer) documents first and the user's after them.
//
// The list is built on first use and rebuilt only after a save
// (Base::refreshPresetList), so files that appear or vanish meanwhile are
// seen at the next save. The current position is the first entry whose id
// and file name match the preset's id and name.
//
// Threads: message thread. Each file's validity is asked under the
// validator's lock (Validator.h).

#include "plugin/presets/Validator.h"

#include "foundation/files/Tree.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace TQ::Presets
{
class Base;

// The folder's documents that the rule accepts ("*." and the extension), and
// every sub-folder scanned the same way.
Files::Tree getListTree(const Validation::Rule& rule, const juce::File& folder);
Files::Tree getListTree(const Base& preset, const juce::File& folder);

class PresetList
{
public:
    struct Entry
    {
        juce::File file;
        // The document's "id"; empty when it has none or it is not a text.
        juce::String id;
    };

    explicit PresetList(Base& owningPreset) : owner(&owningPreset) {}

    // Lists the valid documents of getFolder, then of getUserFolder, in tree
    // order, reading each one's id.
    void build();
    void clear() { entries.clear(); }

    // The index of the preset's own document, or -1.
    int getCurrentIndex() const;

    Base* owner;
    std::vector<Entry> entries;
};
} // namespace TQ::Presets
