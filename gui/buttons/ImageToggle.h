#pragma once

// The picture layer of toggle-like buttons: six pictures (on and off, each
// normal, hovered and pressed), all children at all times, of which only the
// one for the toggle's value and mouse state is opaque. Missing hover and
// pressed pictures fall back to the normal ones. ImageFuncToggle puts the
// pictures under their toggle; ImageToggle binds it to a bool parameter.
//
// Threads: message thread.

#include "gui/buttons/ParamToggle.h"

#include "foundation/resources/Binaries.h"

#include <array>
#include <memory>
#include <vector>

namespace TQ::GUI
{
class DynamicImage;
}

namespace TQ::GUI::Buttons
{
struct ImageSet
{
    Binaries::Resource on, off, onHover, offHover, onPressed, offPressed;
};

// The picture slot of a mouse state (0 normal, 1 hover, 2 pressed) and value.
int stateIndexOf(int mouseState, bool value);

class ImageToggleDisplay : public juce::Component
{
public:
    explicit ImageToggleDisplay(TransparentToggle& toggle);
    ~ImageToggleDisplay() override;

    void setImages(const ImageSet& set);
    // Centred without stretching, for the pictures now and to come.
    void centreImages();

    void resized() override;

    int getStateIndex() const { return stateIndex; }
    DynamicImage* getImage(int slot) const;
    const std::array<Binaries::Resource, 6>& getResources() const { return resources; }

    int placement = juce::RectanglePlacement::stretchToFit;

private:
    void update();
    void applyAlpha();

    std::array<Binaries::Resource, 6> resources;
    std::vector<std::unique_ptr<DynamicImage>> images;
    int stateIndex = 1;
    TransparentToggle& toggle;
    Events::Listener listener;
};

class ImageFuncToggle : public juce::Component
{
public:
    explicit ImageFuncToggle(const CallbackFunc& onClick);

    void resized() override;

    TransparentToggle toggle;
    ImageToggleDisplay display{toggle};
};

class ImageToggle : public ImageFuncToggle
{
public:
    explicit ImageToggle(const Parameters::Connector& connector);

private:
    ParamToggleConnector paramConnector;
};
} // namespace TQ::GUI::Buttons
