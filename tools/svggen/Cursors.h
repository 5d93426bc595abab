#pragma once

#include <juce_core/juce_core.h>

namespace TQ::SvgGen
{
// Writes the step display's brush cursors as PNG files (cursorPictures() of
// Styles.h); false when one cannot be written.
bool writeCursorPictures(const juce::File& folder);
} // namespace TQ::SvgGen
