#pragma once

// The panels behind the sound editor's controls: the module ground, header,
// section boxes, the gradient, the drum's colour strip and the pad's level
// glow over the sample section. The light desktop outlines its sections, the
// dark one fills them plainly and shows no gradient; the tablet back also
// carries the pad's mono switch. Chosen once, when the module is built.
//
// Threads: message thread.

#include "editor/toolbar/kit/PadAudition.h"
#include "editor/toolbar/widgets/ImageButtons.h"

#include "gui/images/Images.h"
#include "gui/images/TileCache.h"
#include "gui/skins/SolidFill.h"
#include "gui/widgets/Widget.h"

#include <memory>
#include <utility>
#include <vector>

namespace TQ::Audio::DrumSampler
{
class Pad;
}

namespace TQ::GUI::Plugins::Tambrix
{
class SoundsBack : public Widget
{
public:
    void resized() override;

    // Under the glow, which repaints all the time while the pad sounds: the
    // section panels, the gradient and the colour strip, copied from tiles.
    CachedPanels panels;
    SVGImage gradient{"GradientLayer.svg", "BinaryData"};
    Generic::SolidFill colourStrip;
    PadMeter glow;

protected:
    SoundsBack(Audio::DrumSampler::Pad& pad, int drumIndex);

    // A section panel by its colour id, placed by the entry of the same name
    // unless another is given.
    juce::Component& section(std::unique_ptr<juce::Component> panel, const std::string& entry);
    // The panels in the order given, then the parts above them.
    void addInOrder(std::initializer_list<juce::Component*> panelsInOrder,
                    std::initializer_list<juce::Component*> above);

    std::vector<std::pair<std::unique_ptr<juce::Component>, std::string>> sections;
    bool gradientShown = true;
};

// Both desktop skins: one layout, the gradient only in the light skin.
class DesktopSoundsBackBase : public SoundsBack
{
protected:
    DesktopSoundsBackBase(Audio::DrumSampler::Pad& pad, int drumIndex, bool outlined);
};

struct DesktopSoundsBack : DesktopSoundsBackBase
{
    DesktopSoundsBack(Audio::DrumSampler::Pad& pad, int drumIndex) : DesktopSoundsBackBase(pad, drumIndex, true) {}
};

struct DesktopDarkModeSoundsBack : DesktopSoundsBackBase
{
    DesktopDarkModeSoundsBack(Audio::DrumSampler::Pad& pad, int drumIndex)
        : DesktopSoundsBackBase(pad, drumIndex, false)
    {
    }
};

class MobileSoundsBack : public SoundsBack
{
public:
    MobileSoundsBack(Audio::DrumSampler::Pad& pad, int drumIndex);
    void resized() override;

    MonoButton mono;
};
} // namespace TQ::GUI::Plugins::Tambrix
