#pragma once

// The settings text of the processor state ("filterstate"): JUCE's base-64
// form, the decimal byte count, a ".", then JUCE's own base-64 digits.
//
// JUCE's decoder sizes the block from the count before it reads a digit, so a
// count the digits cannot carry (or a negative one, which wraps) would
// allocate whatever it claims. decodeState refuses such text.

#include <juce_core/juce_core.h>

namespace TQ::Standalone::StateText
{
juce::String encode(const juce::MemoryBlock& block);

// False, and the block untouched, unless the text is a plain decimal count
// that its digits can carry, followed by the digits.
bool decode(const juce::String& text, juce::MemoryBlock& block);
} // namespace TQ::Standalone::StateText
