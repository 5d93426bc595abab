#pragma once

// How an embedded file's resource name is made from its file name, and the
// hash by which the generated lookups find it. Shared by the build-time
// generator (tools/resgen, which has no JUCE) and by the tests, so there is
// exactly one copy of the rules. Standard C++ only.

#include <cstdint>
#include <set>
#include <string>

namespace TQ::Binaries::Naming
{
// Spaces and dots become "_", every other byte that is not an ASCII letter,
// digit or "_" is dropped, and a leading digit gets a "_" in front. A name
// with nothing left (only dropped bytes) becomes "_", so that every file stays
// reachable under a valid identifier.
inline std::string makeResourceName(const std::string& fileName)
{
    std::string result;
    result.reserve(fileName.size() + 1);
    for (const char c : fileName)
    {
        const bool isLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool isDigit = c >= '0' && c <= '9';
        if (c == ' ' || c == '.')
            result += '_';
        else if (isLetter || isDigit || c == '_')
            result += c;
    }
    if (result.empty())
        return "_";
    if (result.front() >= '0' && result.front() <= '9')
        result.insert(result.begin(), '_');
    return result;
}

// h = h * 31 + b over the name's bytes, each byte read as a signed 8-bit value,
// wrapping modulo 2^32. Null and empty names hash to 0.
inline uint32_t hashResourceName(const char* name)
{
    uint32_t hash = 0;
    if (name == nullptr)
        return hash;
    for (; *name != 0; ++name)
        hash = hash * 31u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*name)));
    return hash;
}

// Hands out the resource names of one unit in order: a name already taken by
// an earlier entry gets the smallest number from 2 upwards that makes it
// unique ("VelocityBrush_png2" for the second "VelocityBrush.png").
class UniqueNames
{
public:
    std::string add(const std::string& fileName)
    {
        const auto base = makeResourceName(fileName);
        auto name = base;
        for (int suffix = 2; taken.count(name) != 0; ++suffix)
            name = base + std::to_string(suffix);
        taken.insert(name);
        return name;
    }

private:
    std::set<std::string> taken;
};
} // namespace TQ::Binaries::Naming
