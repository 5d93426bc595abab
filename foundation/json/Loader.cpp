/*
 * Presents a JSON tree to a reflect function as nested readers, each holding a pointer to one node
 * of the caller's tree. Lookups by key search the node directly, while lookups by position go
 * through memberAt, which serves both arrays and objects. A null or unsuitable node reads as
 * having no children and no values.
 */
#include "foundation/json/Loader.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace TQ::Json
{
Loader::Loader(Options reflectorOptions, const nlohmann::json* node) : Reflector(reflectorOptions), value(node) {}

Loader::~Loader() = default;

Reflector* Loader::getChild(const std::string& key)
{
    if (value == nullptr || !value->is_object())
        return nullptr;

    const auto found = value->find(key);
    if (found == value->end())
        return nullptr;

    // Each call adds a loader, even for a repeated key. Holding them by unique_ptr keeps pointers
    // returned earlier valid when the vector grows.
    keyChildren.push_back(std::make_unique<Loader>(options, &*found));
    return keyChildren.back().get();
}

const nlohmann::json* Loader::memberAt(int index, std::string* keyOut) const
{
    if (value == nullptr || index < 0)
        return nullptr;

    if (value->is_array())
    {
        if (std::size_t(index) >= value->size())
            return nullptr;
        return &(*value)[std::size_t(index)];
    }

    if (!value->is_object() || std::size_t(index) >= value->size())
        return nullptr;

    // Object iterators only step one member at a time. Going from index 3 to 5 takes two steps;
    // going back from 5 to 2 starts again at the beginning. The cache changes even in const calls,
    // so one loader must not be used by two threads at once.
    if (cachedIndex >= 0 && cachedIndex <= index)
        std::advance(cachedMember, index - cachedIndex);
    else
        cachedMember = std::next(value->cbegin(), index);
    cachedIndex = index;

    if (keyOut != nullptr)
        *keyOut = cachedMember.key();
    return &cachedMember.value();
}

Reflector* Loader::getChildAt(int index)
{
    const auto* element = memberAt(index, nullptr);
    // Dropped even when the index is out of range, so the previous child pointer is dead after any
    // call.
    indexChild.reset();
    if (element == nullptr)
        return nullptr;
    indexChild = std::make_unique<Loader>(options, element);
    return indexChild.get();
}

ReflectorValue Loader::read(const std::string& key) const
{
    if (value == nullptr || !value->is_object())
        return {};

    const auto found = value->find(key);
    if (found == value->end())
        return {};

    switch (found->type())
    {
    case nlohmann::json::value_t::boolean:
        return ReflectorValue(found->get<bool>());
    case nlohmann::json::value_t::number_integer:
        return ReflectorValue(found->get<std::int64_t>());
    // Parsed non-negative integers have this type, so a plain 5 also passes here;
    // 18446744073709551615 reads as -1.
    case nlohmann::json::value_t::number_unsigned:
        // An unsigned above the signed range keeps its 64 bits.
        return ReflectorValue(std::int64_t(found->get<std::uint64_t>()));
    case nlohmann::json::value_t::number_float:
        return ReflectorValue(found->get<double>());
    case nlohmann::json::value_t::string:
        return ReflectorValue(found->get_ref<const std::string&>());
    default:
        break;
    }
    return {};
}

std::string Loader::getChildKey(int index) const
{
    if (value == nullptr || !value->is_object())
        return {};
    std::string key;
    return memberAt(index, &key) != nullptr ? key : std::string();
}

int Loader::getNumChildren() const
{
    // The type test matters because the library gives a string, number or bool a size of 1.
    if (value == nullptr || !(value->is_object() || value->is_array()))
        return 0;
    return int(std::min<std::size_t>(value->size(), std::size_t(std::numeric_limits<int>::max())));
}
} // namespace TQ::Json
