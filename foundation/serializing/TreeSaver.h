#pragma once

#include "foundation/serializing/Reflector.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace TQ::Serializing
{
// Saves into a juce::ValueTree: a child is a child tree whose type is its key,
// a list element a child tree whose type is the element key, a scalar a
// property. Callers turn the finished tree into XML with JUCE:
//     TQ::Serializing::TreeSaver saver({}, "Tree");
//     object.reflect(saver);
//     auto xml = saver.getTree().createXml();
class TreeSaver : public Reflector
{
public:
    TreeSaver(Options reflectorOptions, const juce::String& rootType);
    ~TreeSaver() override;

    bool isLoading() const override { return false; }

    // Appends a new child tree of the key's type (asking twice makes two) and
    // returns its saver, which stays valid until the next getChild call.
    Reflector* getChild(const std::string& key) override;

    void write(const std::string& key, const Value& value) override;

    const juce::ValueTree& getTree() const { return tree; }

private:
    TreeSaver(Options reflectorOptions, juce::ValueTree treeToFill);

    juce::ValueTree tree;
    std::unique_ptr<TreeSaver> currentChild;
};
} // namespace TQ::Serializing
