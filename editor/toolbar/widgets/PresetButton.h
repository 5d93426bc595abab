#pragma once

// The product's preset button: the toolkit's button (the preset's name over
// an invisible area whose press opens the preset menu, a second press closes
// it) in the product's caption style. A name wider than the button is cut at
// a letter and ends in "...", so that it never runs over its neighbours. The
// toolbar's main preset, the kit and the randomizer panels use it.
//
// Threads: message thread.

#include "gui/presets/PresetControls.h"

namespace TQ::GUI::Plugins::Tambrix
{
// The text as it fits the width in the font: whole, or shortened with "...".
juce::String fitWithEllipsis(const juce::String& text, const juce::Font& font, float width);

class PresetButton : public PresetControls::Button
{
public:
    explicit PresetButton(Presets::Base& preset);
    ~PresetButton() override;

    void resized() override;
};
} // namespace TQ::GUI::Plugins::Tambrix
