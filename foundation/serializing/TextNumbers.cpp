#include "foundation/serializing/TextNumbers.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace TQ::Serializing
{
namespace
{
bool isBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skips white space and an optional sign; returns whether the sign was minus.
bool skipBlanksAndSign(std::string_view text, std::size_t& pos)
{
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;

    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    return negative;
}
} // namespace

bool parseInt32(std::string_view text, int& result)
{
    std::size_t pos = 0;
    const bool negative = skipBlanksAndSign(text, pos);

    if (pos >= text.size() || !isDigit(text[pos]))
        return false;

    // Keep reading past the range so that "99999999999" fails rather than
    // giving a prefix of it.
    constexpr std::int64_t limit = std::int64_t(1) << 31;
    std::int64_t magnitude = 0;
    bool outOfRange = false;
    for (; pos < text.size() && isDigit(text[pos]); ++pos)
    {
        if (!outOfRange)
        {
            magnitude = magnitude * 10 + (text[pos] - '0');
            outOfRange = magnitude > limit;
        }
    }

    if (outOfRange || (!negative && magnitude == limit))
        return false;

    result = int(negative ? -magnitude : magnitude);
    return true;
}

bool parseDouble(std::string_view text, double& result)
{
    std::size_t pos = 0;
    const bool negative = skipBlanksAndSign(text, pos);

    // A number starts with a digit or a point followed by a digit; this keeps
    // out "inf", "nan", a second sign and the like.
    const bool startsNumber =
        pos < text.size() &&
        (isDigit(text[pos]) || (text[pos] == '.' && pos + 1 < text.size() && isDigit(text[pos + 1])));
    if (!startsNumber)
        return false;

    double value = 0.0;
    const auto* begin = text.data() + pos;
    const auto outcome = std::from_chars(begin, text.data() + text.size(), value, std::chars_format::general);
    if (outcome.ec != std::errc())
        return false;

    result = negative ? -value : value;
    return true;
}
} // namespace TQ::Serializing
