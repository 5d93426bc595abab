#pragma once

#include "foundation/serializing/Reflector.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace TQ::Serializing
{
// Loads from a juce::ValueTree, usually one made from an XML file:
//     TQ::Serializing::TreeLoader loader({}, juce::ValueTree::fromXml(xmlText));
//     object.reflect(loader);
// Every property reads as text (XML keeps nothing else), which the property
// functions parse back; a bool saved as true reads "1". The loader keeps one
// child at a time: a getChild that finds its child, and every getChildAt,
// replaces the previous one.
class TreeLoader : public Reflector
{
public:
    TreeLoader(Options reflectorOptions, const juce::ValueTree& treeToRead);
    ~TreeLoader() override;

    bool isLoading() const override { return true; }

    // The first child tree whose type is the key; null when there is none (the
    // previous child then stays usable).
    Reflector* getChild(const std::string& key) override;

    // The child tree at the index; outside the children an invalid tree, which
    // reads nothing and has no children.
    Reflector* getChildAt(int index) override;

    Value read(const std::string& key) const override;
    std::string getChildKey(int index) const override;
    int getNumChildren() const override;

private:
    juce::ValueTree tree;
    std::unique_ptr<TreeLoader> currentChild;
};
} // namespace TQ::Serializing
