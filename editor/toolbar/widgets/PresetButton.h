#pragma once

// The product's preset button: the toolkit's button (the preset's name over
// an invisible area whose press opens the preset menu, a second press closes
// it) in the product's caption style. The toolbar's main preset, the kit and
// the randomizer panels use it.
//
// Threads: message thread.

#include "gui/presets/PresetControls.h"

namespace TQ::GUI::Plugins::Tambrix
{
class PresetButton : public PresetControls::Button
{
public:
    explicit PresetButton(Presets::Base& preset);
    ~PresetButton() override;
};
} // namespace TQ::GUI::Plugins::Tambrix
