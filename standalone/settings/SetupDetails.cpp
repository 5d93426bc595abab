/*
 * Holds the text and bit rules for channel pairs, as free functions that keep no state.
 */
#include "standalone/settings/SetupDetails.h"

namespace TQ::GUI::Standalone::Settings
{
juce::String pairName(const juce::String& a, const juce::String& b)
{
    juce::String common;
    for (int j = 0; j < a.length(); ++j)
        if (a.substring(0, j).equalsIgnoreCase(b.substring(0, j)))
            common = a.substring(0, j);
    // Cuts the shared prefix back to a space so numbers stay whole: "Input 11" and "Input 12"
    // share "Input 1", cut to "Input ", giving "Input 11 + 12".
    while (common.isNotEmpty() && !juce::CharacterFunctions::isWhitespace(common.getLastCharacter()))
        common = common.dropLastCharacters(1);
    return a.trim() + " + " + b.substring(common.length()).trim();
}

void toggleBit(juce::BigInteger& bits, int index, int minimum, int maximum)
{
    const int n = bits.countNumberOfSetBits();
    if (bits[index])
    {
        if (n > minimum)
            bits.setBit(index, false);
        return;
    }
    if (n >= maximum && n > 0)
    {
        const int lowest = bits.findNextSetBit(0);
        // With a maximum of 2, switching on bit 3 in {0, 1} gives {1, 3}; switching on bit 0 in
        // {2, 3} gives {0, 2}.
        bits.setBit(index > lowest ? lowest : bits.getHighestBit(), false);
    }
    bits.setBit(index, true);
}
} // namespace TQ::GUI::Standalone::Settings
