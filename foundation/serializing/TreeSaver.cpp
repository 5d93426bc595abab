/*
 * Builds a value tree as reflect functions run: getChild appends a subtree and returns a saver for
 * it, and write sets a property on the current node.
 */
#include "foundation/serializing/TreeSaver.h"

namespace TQ::Serializing
{
namespace
{
// An empty key is stored under "_". TreeLoader finds nothing for an empty key, so such an entry
// reads back only when "_" is asked for.
juce::Identifier toIdentifier(const std::string& key)
{
    // juce::Identifier refuses empty names.
    return juce::Identifier(key.empty() ? juce::String("_") : juce::String::fromUTF8(key.c_str(), int(key.size())));
}

juce::var toVar(const ReflectorValue& value)
{
    using Kind = ReflectorValue::Kind;
    switch (value.getKind())
    {
    case Kind::Bool:
        return value.getBool();
    case Kind::Int:
        return juce::int64(value.getInt());
    case Kind::Double:
        return value.getDouble();
    case Kind::String:
        return value.toString();
    case Kind::None:
        break;
    }
    // None becomes a void var, which TreeLoader reads as None again.
    return {};
}
} // namespace

TreeSaver::TreeSaver(Options reflectorOptions, const juce::String& rootType)
    : TreeSaver(reflectorOptions, juce::ValueTree(juce::Identifier(rootType.isEmpty() ? juce::String("_") : rootType)))
{
}

TreeSaver::TreeSaver(Options reflectorOptions, juce::ValueTree treeToFill)
    : Reflector(reflectorOptions), tree(std::move(treeToFill))
{
}

TreeSaver::~TreeSaver() = default;

Reflector* TreeSaver::getChild(const std::string& key)
{
    // A ValueTree is a handle to a shared node, so what the child saver writes after the append
    // shows up in this tree too.
    juce::ValueTree child(toIdentifier(key));
    tree.appendChild(child, nullptr);
    currentChild.reset(new TreeSaver(options, child));
    return currentChild.get();
}

void TreeSaver::write(const std::string& key, const Value& value)
{
    tree.setProperty(toIdentifier(key), toVar(value), nullptr);
}
} // namespace TQ::Serializing
