#pragma once

// Layout entries: named design rectangles {parent, x, y, width, height,
// placement} in the design coordinates of their parent entry (the editor's
// root "Plugin" is 1920 x 1080). Resolving an entry links its four relative
// values to the parent entry's width and height, so that an entry overwritten
// in place by a later load moves its children too.
//
// An entry that cannot be placed (its parent chain loops, or an ancestor has
// no width or height) is marked so by resolution, and its children are left
// where they are instead of being given NaN or infinite bounds. Resolution
// visits each entry once per pass, however long the chains.
//
// Layout files come from the developer folder too, so a file is read only
// within bounds (whyRefused): coordinates far beyond any screen, or a parent
// chain deeper than any panel nests, drop the whole file.
//
// Threads: message thread.

#include "gui/base/layout/Layout.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace TQ::GUI::Dimensions
{
class Container;

// What a layout file may say: design coordinates are around 2000 for the
// whole editor, so these are far beyond any screen.
inline constexpr std::int64_t maxCoordinate = 1'000'000;
inline constexpr int maxChainDepth = 64;
// A child is at most this many times its parent's size (or offset).
inline constexpr float maxRatio = 10'000.0f;

// The flags of a placement name; exact and case-sensitive, anything unknown
// (and the empty text) is stretch.
int parsePlacement(const std::string& placement);
// Whether the name is one of the placement names (the empty text counts: it
// means stretch).
bool isKnownPlacement(const std::string& placement);

struct Entry
{
    // A numerator over the width or height of another entry of the table
    // (referenced, not copied); without one it reads 1.0.
    struct Ratio
    {
        std::int32_t numerator = 0;
        const std::int32_t* denominator = nullptr;

        float get() const;
    };

    std::string parent;
    std::string placement;
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    Ratio relX, relY, relWidth, relHeight;
    // False when resolution found a loop in the parent chain or an ancestor
    // of zero width or height.
    bool placeable = true;
    // The resolution pass that last resolved this entry.
    std::uint64_t resolvedInPass = 0;

    // Links the Ratios to the parent entry (found or added blank), resolving
    // the parent first.
    void resolve(Container& table);

    // The four relative values: x / parent width and so on, 1.0 each for a
    // root.
    juce::Rectangle<float> getRelative() const;
    Placement getPlacement() const;

    // Places the component in its parent by this entry; nothing without a
    // parent or for an entry that cannot be placed.
    void applyTo(juce::Component& component) const;

    // Reads one member of a layout file: "parent", "x", "y", "width",
    // "height", "placement", each only when present.
    void load(const nlohmann::json& member);
};

class Container
{
public:
    // The entry of that name; a missing name is added blank (and reported to
    // the missing-name observer).
    Entry& findOrAdd(const std::string& name);
    // Without reporting: for loading and resolving.
    Entry& findOrAddQuietly(const std::string& name) { return entries[name]; }
    const Entry* find(const std::string& name) const;

    // Every member of an object document is one entry; anything else adds
    // nothing.
    void load(const nlohmann::json& document);
    // Why a layout document may not be loaded, or an empty text: a
    // coordinate beyond maxCoordinate (as a number or a string holding one),
    // a number that is not finite, or a parent chain within the document
    // deeper than maxChainDepth.
    static std::string whyRefused(const nlohmann::json& document);
    // Overwrites (or adds) every entry of the other table here; the
    // Ratios are left for the next resolveAll.
    void mergeFrom(const Container& other);
    void resolveAll();
    // Resolves the entry and the chain above it, in a pass of its own.
    void resolve(Entry& entry);
    void clear() { entries.clear(); }

    std::unordered_map<std::string, Entry>& getEntries() { return entries; }
    const std::unordered_map<std::string, Entry>& getEntries() const { return entries; }

private:
    void resolveInPass(Entry& entry);

    // unordered_map nodes never move, so Ratios may point into entries.
    std::unordered_map<std::string, Entry> entries;
    std::uint64_t pass = 0;
};
} // namespace TQ::GUI::Dimensions
