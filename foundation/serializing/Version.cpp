#include "foundation/serializing/Version.h"

#include <climits>

namespace TQ
{
namespace
{
// Reads a part the way C's atol does (leading blanks, an optional sign, then
// digits up to the first other character), but saturates instead of
// overflowing, since version texts come from files and host states.
int readPart(const juce::String& token)
{
    auto p = token.toRawUTF8();
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;

    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = (*p++ == '-');

    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
    {
        value = value * 10 + (*p - '0');
        if (value > (long long) INT_MAX + 1)
            value = (long long) INT_MAX + 1;
    }

    if (negative)
        return (int) -value;
    return value > INT_MAX ? INT_MAX : (int) value;
}
} // namespace

Version Version::fromString(const juce::String& text)
{
    juce::StringArray tokens;
    tokens.addTokens(text, ".", "");

    Version v;
    if (tokens.size() > 0)
        v.major = readPart(tokens[0]);
    if (tokens.size() > 1)
        v.minor = readPart(tokens[1]);
    if (tokens.size() > 2)
        v.patch = readPart(tokens[2]);
    return v;
}

juce::String Version::toString() const
{
    return juce::String(major) + "." + juce::String(minor) + "." + juce::String(patch);
}
} // namespace TQ
