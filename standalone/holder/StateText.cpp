/*
 * Turns the processor state into settings text and back, checking the byte count against the
 * digits present before JUCE's decoder allocates anything.
 */
#include "standalone/holder/StateText.h"

namespace TQ::Standalone::StateText
{
juce::String encode(const juce::MemoryBlock& block)
{
    return block.toBase64Encoding();
}

bool decode(const juce::String& text, juce::MemoryBlock& block)
{
    const int dot = text.indexOfChar('.');
    // Ten digits hold any int and cannot overflow the 64-bit sum.
    if (dot <= 0 || dot > 10)
        return false;
    juce::int64 count = 0;
    for (int i = 0; i < dot; ++i)
    {
        const auto c = text[i];
        if (c < '0' || c > '9')
            return false;
        count = count * 10 + (c - '0');
    }
    // The characters JUCE's decoder reads as digits, six bits each.
    juce::int64 digits = 0;
    for (auto p = text.getCharPointer() + dot + 1; !p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c >= '+' && c <= 'z')
            ++digits;
    }
    // Adding 7 rounds up to whole bytes: four digits carry 24 bits, so a count of 3 passes (24
    // against 31) and 4 is refused (32).
    if (count > std::numeric_limits<int>::max() || count * 8 > digits * 6 + 7)
        return false;
    juce::MemoryBlock decoded;
    if (!decoded.fromBase64Encoding(text))
        return false;
    block = std::move(decoded);
    return true;
}
} // namespace TQ::Standalone::StateText
