#pragma once

// The product's preset arrows: the toolkit's arrows (a press loads the next
// or previous document of the preset's list, wrapping, as one undo step) with
// the product's pictures, and the pairs the toolbar, the kit panels and the
// tablet randomizer place by their own layout entries.
//
// Threads: message thread.

#include "gui/presets/PresetControls.h"
#include "gui/widgets/Widget.h"

#include <string>

namespace TQ::GUI::Plugins::Tambrix
{
class NextArrow : public PresetControls::NextButton
{
public:
    explicit NextArrow(Presets::Base& preset);
};

class PreviousArrow : public PresetControls::PrevButton
{
public:
    explicit PreviousArrow(Presets::Base& preset);
};

// Both arrows over one preset, placed by two entries.
class PresetArrowPair : public Widget
{
public:
    PresetArrowPair(Presets::Base& preset, std::string nextEntry, std::string previousEntry);
    void resized() override;

    Presets::Base& preset;
    NextArrow next;
    PreviousArrow previous;

private:
    const std::string nextEntry, previousEntry;
};

// The instrument's preset, in the top toolbar.
struct NextPrevWidget : PresetArrowPair
{
    explicit NextPrevWidget(Presets::Base& p) : PresetArrowPair(p, "NextArrow", "PreviousArrow") {}
};
// A kit (or randomizer) preset; the kit layouts hold the second entry with
// its blank.
struct NextPrevKit : PresetArrowPair
{
    explicit NextPrevKit(Presets::Base& p) : PresetArrowPair(p, "NextKitArrow", "PreviousKit Arrow") {}
};
// The randomizer preset on the tablet.
struct NextPrevRandomizer : PresetArrowPair
{
    explicit NextPrevRandomizer(Presets::Base& p) : PresetArrowPair(p, "RandomizerNextArrow", "RandomizerPrevArrow") {}
};
} // namespace TQ::GUI::Plugins::Tambrix
