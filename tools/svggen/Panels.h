#pragma once

#include <juce_core/juce_core.h>

namespace TQ::SvgGen
{
// Writes the editor's panels and one-off pictures (background, about panel,
// popups, social glyphs, the master slider, the drum pointer's arrow) into
// `folder`; false when one cannot be written.
bool writePanelPictures(const juce::File& folder);
} // namespace TQ::SvgGen
