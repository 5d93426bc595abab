#pragma once

#include <juce_core/juce_core.h>

namespace TQ::SvgGen
{
// Writes the product's and the maker's word marks ("TambrixLogo.svg",
// "CorvaneLogo.png", "CorvaneMobileLogo.svg"), lettered in the embedded
// Montserrat from `fontFolder` and written as outlines, so that they need no
// font where they are shown; false when a font or a file fails.
bool writeLogos(const juce::File& folder, const juce::File& fontFolder);
} // namespace TQ::SvgGen
