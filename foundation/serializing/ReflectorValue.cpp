/*
 * Reads the variant without converting between kinds: a getter of another type falls back to zero
 * or empty, so an Int 3 gives 0.0 from getDouble.
 */
#include "foundation/serializing/ReflectorValue.h"

namespace TQ
{
bool ReflectorValue::getBool() const
{
    const auto* b = std::get_if<bool>(&payload);
    return b != nullptr && *b;
}

std::int64_t ReflectorValue::getInt() const
{
    const auto* i = std::get_if<std::int64_t>(&payload);
    return i != nullptr ? *i : 0;
}

double ReflectorValue::getDouble() const
{
    const auto* d = std::get_if<double>(&payload);
    return d != nullptr ? *d : 0.0;
}

const std::string& ReflectorValue::getString() const
{
    // Static because a reference is returned, which must outlive the call.
    static const std::string empty;
    const auto* s = std::get_if<std::string>(&payload);
    return s != nullptr ? *s : empty;
}

juce::String ReflectorValue::toString() const
{
    const auto& s = getString();
    return juce::String::fromUTF8(s.c_str(), int(s.size()));
}
} // namespace TQ
