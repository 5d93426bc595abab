#pragma once

#include <juce_core/juce_core.h>

namespace TQ::SvgGen
{
// Writes the kit panel's drum pads: the pad faces in each skin (rest,
// selected, hover), the note editor's background and one icon per drum
// type; false when one cannot be written.
bool writePadPictures(const juce::File& folder);
} // namespace TQ::SvgGen
