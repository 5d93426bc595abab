#pragma once

#include <juce_core/juce_core.h>

namespace TQ::Files
{
// Replaces the file's content with the text, as UTF-8 without a byte-order
// mark and with the text's own line ends, creating missing parent folders.
// The text goes to a temporary file next to the target, which then takes the
// target's place, so a failed write never leaves a half-written or missing
// file behind. Failures are silent.
void writeTextFile(const juce::File& file, const juce::String& text);
} // namespace TQ::Files
