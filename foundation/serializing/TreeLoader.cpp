/*
 * Walks a value tree for reflect functions: the child getters wrap a subtree in a new loader with
 * the same options, and read hands properties on as text.
 */
#include "foundation/serializing/TreeLoader.h"

namespace TQ::Serializing
{
TreeLoader::TreeLoader(Options reflectorOptions, const juce::ValueTree& treeToRead)
    : Reflector(reflectorOptions), tree(treeToRead)
{
}

TreeLoader::~TreeLoader() = default;

Reflector* TreeLoader::getChild(const std::string& key)
{
    if (key.empty() || !tree.isValid())
        return nullptr;

    auto child = tree.getChildWithName(juce::Identifier(juce::String::fromUTF8(key.c_str(), int(key.size()))));
    if (!child.isValid())
        return nullptr;

    // Destroys the previous child loader and any loader nested in it, so pointers from earlier
    // calls dangle. A failed lookup has returned before this.
    currentChild = std::make_unique<TreeLoader>(options, child);
    return currentChild.get();
}

Reflector* TreeLoader::getChildAt(int index)
{
    // ValueTree::getChild gives an invalid tree outside its children.
    currentChild = std::make_unique<TreeLoader>(options, tree.getChild(index));
    return currentChild.get();
}

ReflectorValue TreeLoader::read(const std::string& key) const
{
    if (key.empty() || !tree.isValid())
        return {};

    const auto* property =
        tree.getPropertyPointer(juce::Identifier(juce::String::fromUTF8(key.c_str(), int(key.size()))));
    // Kinds without a usable text form count as a missing key and give None.
    if (property == nullptr || property->isVoid() || property->isUndefined() || property->isMethod() ||
        property->isBinaryData())
        return {};

    // The kind is String whatever was stored: an int 5 arrives as "5", and getInt on it gives 0
    // until the text is parsed.
    return ReflectorValue(property->toString());
}

std::string TreeLoader::getChildKey(int index) const
{
    const auto child = tree.getChild(index);
    return child.isValid() ? child.getType().toString().toStdString() : std::string();
}

int TreeLoader::getNumChildren() const
{
    return tree.getNumChildren();
}
} // namespace TQ::Serializing
