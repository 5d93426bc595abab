#pragma once

// A scanned folder tree, as the preset menus are built from it: the files of a
// folder that match a wildcard (and pass an optional filter) and every
// sub-folder, scanned the same way. Siblings are sorted by full path ignoring
// case, files and folders together (upper-cased characters compared one by
// one, so "Ab.json" comes before "A_b.json").
//
// A directory link that leads back to a folder of the tree above it is listed
// without children instead of being scanned again, so a link loop cannot make
// the tree endless. Copies are deep.
//
// Threads: none of its own; build and use it on one thread.

#include "foundation/threads/CallbackFunc.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

namespace TQ::Files
{
class Tree
{
public:
    using Filter = std::function<bool(const juce::File&)>;

    Tree() = default;
    Tree(const juce::File& file, const juce::String& wildcard, Filter filter);

    // The files of the tree: the direct ones, and with `recursive` those of
    // the sub-folders in place, depth first in sorted order.
    std::vector<juce::File> collectFiles(bool recursive) const;

    // Called once by the constructor when the node is complete.
    CallbackFunc update;
    juce::File file;
    juce::String wildcard;
    Filter filter;
    std::vector<Tree> children;

private:
    Tree(const juce::File& file, const juce::String& wildcard, Filter filter, std::vector<juce::String>& chain);
    void scan(std::vector<juce::String>& chain);
};
} // namespace TQ::Files
