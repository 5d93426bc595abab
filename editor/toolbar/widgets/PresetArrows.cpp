/*
 * Gives the toolkit's preset arrows their own pictures and pairs them over one preset. The pair
 * keeps a reference, so the preset must outlive it.
 */
#include "editor/toolbar/widgets/PresetArrows.h"

#include "editor/toolbar/widgets/ImageButtons.h"

namespace TQ::GUI::Plugins::Tambrix
{
NextArrow::NextArrow(Presets::Base& p) : NextButton(p)
{
    display.setImages(getImageSet(*ButtonSkins::find("NextArrow")));
}

PreviousArrow::PreviousArrow(Presets::Base& p) : PrevButton(p)
{
    display.setImages(getImageSet(*ButtonSkins::find("PreviousArrow")));
}

PresetArrowPair::PresetArrowPair(Presets::Base& p, std::string nextName, std::string previousName)
    : preset(p), next(p), previous(p), nextEntry(std::move(nextName)), previousEntry(std::move(previousName))
{
    addAndMakeVisible(next);
    addAndMakeVisible(previous);
}

void PresetArrowPair::resized()
{
    // The entry names come from the constructor, which lets the derived pairs share this layout
    // and differ only in two strings.
    place(next, nextEntry);
    place(previous, previousEntry);
}
} // namespace TQ::GUI::Plugins::Tambrix
