/*
 * Collects what a reflect function writes and assembles it into JSON on request. Scalars go
 * straight into this saver's value, while children stay separate savers until produce merges them
 * recursively, each placing its own result in its parent. Producing changes no saver, so a result
 * can be taken more than once.
 */
#include "foundation/json/Saver.h"

namespace TQ::Json
{
namespace
{
// None gives null, so writing it still creates the member.
nlohmann::json toJson(const ReflectorValue& value)
{
    using Kind = ReflectorValue::Kind;
    switch (value.getKind())
    {
    case Kind::Bool:
        return value.getBool();
    case Kind::Int:
        return value.getInt();
    case Kind::Double:
        return value.getDouble();
    case Kind::String:
        return value.getString();
    case Kind::None:
        break;
    }
    return nullptr;
}
} // namespace

Saver::Saver(Options reflectorOptions, const juce::String& keyInParent)
    : Reflector(reflectorOptions), key(keyInParent.toStdString())
{
}

Saver::~Saver()
{
    children.clear();
}

Reflector* Saver::getChild(const std::string& childKey)
{
    children.push_back(
        std::make_unique<Saver>(options, juce::String::fromUTF8(childKey.c_str(), int(childKey.size()))));
    return children.back().get();
}

Reflector* Saver::addArrayChild(const std::string&)
{
    // Runs for each element, yet loses no earlier ones: they live in children, not in value.
    value = nlohmann::json::array();
    return getChild({});
}

void Saver::write(const std::string& memberKey, const Value& v)
{
    // Only null (which becomes an object) and objects take members; the JSON
    // library refuses the rest, and such a write has no effect.
    if (value.is_null() || value.is_object())
        value[memberKey] = toJson(v);
}

// Writing a = 1 here and c = 2 in a child b gives {"a":1,"b":{"c":2}}.
void Saver::produce(nlohmann::json& out) const
{
    out = value;
    for (const auto& child : children)
    {
        nlohmann::json childResult;
        child->produce(childResult);
        child->putInto(out, std::move(childResult));
    }
}

void Saver::putInto(nlohmann::json& parent, nlohmann::json&& result) const
{
    // An array takes results in the order the children were made and ignores their keys.
    if (parent.is_array())
        parent.push_back(std::move(result));
    else if (parent.is_null() || parent.is_object())
        parent[key] = std::move(result);
    // A string, number or bool cannot hold members: this result is lost.
}

void Saver::writeTo(nlohmann::json& out, nlohmann::json* parent) const
{
    produce(out);
    // A copy is passed because putInto moves from its argument, and out must keep the result.
    if (parent != nullptr)
        putInto(*parent, nlohmann::json(out));
}

nlohmann::json Saver::getResult() const
{
    nlohmann::json result;
    produce(result);
    return result;
}
} // namespace TQ::Json
