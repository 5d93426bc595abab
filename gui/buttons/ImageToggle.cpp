/*
 * Shows one of six stacked pictures according to a toggle's value and mouse state. The toggle's
 * broadcaster leads to update, which gets a slot from stateIndexOf and, if it changed, has
 * applyAlpha make that picture opaque and the others transparent. In ImageFuncToggle the display
 * lies beneath the toggle and ignores the mouse, so clicks reach the toggle.
 */
#include "gui/buttons/ImageToggle.h"

#include "gui/base/layout/PlaceInParent.h"
#include "gui/images/Images.h"

namespace TQ::GUI::Buttons
{
int stateIndexOf(int mouseState, bool value)
{
    // Slots run on, off, on pressed, off pressed, on hover, off hover, and setImages must fill
    // them in that order. A hovered toggle that is on gives 4.
    switch (mouseState)
    {
    case 0: return value ? 0 : 1;
    case 1: return value ? 4 : 5;
    case 2: return value ? 2 : 3;
    // An unknown mouse state shows the normal off picture, whatever the value.
    default: return 1;
    }
}

ImageToggleDisplay::ImageToggleDisplay(TransparentToggle& t)
    : toggle(t), listener(t.broadcaster, [this] { update(); }, true)
{
    setInterceptsMouseClicks(false, false);
}

ImageToggleDisplay::~ImageToggleDisplay()
{
    // Detached first, so no update arrives while the display is being destroyed.
    listener.detach();
}

DynamicImage* ImageToggleDisplay::getImage(int slot) const
{
    // Null for a slot out of range, and for every slot before setImages has run.
    return slot >= 0 && slot < (int) images.size() ? images[(size_t) slot].get() : nullptr;
}

void ImageToggleDisplay::update()
{
    const int index = stateIndexOf(toggle.mouseState, toggle.getValue());
    if (index == stateIndex)
        return;
    stateIndex = index;
    applyAlpha();
    resized();
}

void ImageToggleDisplay::applyAlpha()
{
    for (int i = 0; i < (int) images.size(); ++i)
    {
        if (images[(size_t) i] == nullptr)
            continue;
        const float alpha = i == stateIndex ? 1.0f : 0.0f;
        if (images[(size_t) i]->getAlpha() != alpha)
            images[(size_t) i]->setAlpha(alpha);
    }
}

void ImageToggleDisplay::setImages(const ImageSet& set)
{
    auto on = set.on, off = set.off, onHover = set.onHover, offHover = set.offHover, onPressed = set.onPressed,
         offPressed = set.offPressed;
    // The order of these fallbacks matters. With only on and off given, onHover becomes on and
    // offHover then takes onHover, so hovering over an off button shows the on picture.
    if (onHover.name.isEmpty())
        onHover = on;
    if (offHover.name.isEmpty())
        offHover = onHover;
    if (onPressed.name.isEmpty())
        onPressed = on;
    if (offPressed.name.isEmpty())
        offPressed = off;
    resources = {on, off, onPressed, offPressed, onHover, offHover};

    images.resize(6);
    // A name that is not embedded warns once, however many entries fall back
    // to it; its other entries are made empty (they would show nothing anyway).
    std::vector<juce::String> missing;
    // This is also the stacking order, since later children lie in front: pressed pictures at the
    // back, hover pictures at the front.
    for (int slot : {2, 3, 0, 1, 4, 5})
    {
        auto resource = resources[(size_t) slot];
        if (resource.name.isNotEmpty() && !Binaries::exists(resource))
        {
            // If a missing on picture also serves slots 0 and 4 through the fallbacks, slot 2
            // keeps the name and those two are emptied. Only the local copy is cleared, so
            // getResources still gives the name.
            if (std::find(missing.begin(), missing.end(), resource.name) != missing.end())
                resource = {};
            else
                missing.push_back(resource.name);
        }
        auto image = std::make_unique<DynamicImage>(resource, Utils::stretchToFit);
        images[(size_t) slot] = std::move(image);
        addAndMakeVisible(*images[(size_t) slot]);
    }
    // The pictures were created stretched; this applies a centring asked for before they existed.
    for (auto& image : images)
        image->setPlacement(placement);
    applyAlpha();
    // New pictures have no bounds yet, and the display's own size has not changed to trigger this.
    resized();
}

void ImageToggleDisplay::centreImages()
{
    placement = juce::RectanglePlacement::centred;
    for (auto& image : images)
        if (image != nullptr)
            image->setPlacement(placement);
}

void ImageToggleDisplay::resized()
{
    for (auto* child : getChildren())
        Utils::fillParent(*child);
}

ImageFuncToggle::ImageFuncToggle(const CallbackFunc& onClick) : toggle(onClick)
{
    // Added before the toggle, so that the toggle lies in front.
    addAndMakeVisible(display);
    addAndMakeVisible(toggle);
}

void ImageFuncToggle::resized()
{
    for (auto* child : getChildren())
        Utils::fillParent(*child);
}

ImageToggle::ImageToggle(const Parameters::Connector& connector)
    : ImageFuncToggle(CallbackFunc()), paramConnector(connector, toggle)
{
}

void TransparentToggleHolder::centreImages()
{
    // The lambda calls itself through this variable, which it captures by reference, so it must
    // not be used after this method returns.
    std::function<void(juce::Component&)> visit = [&visit](juce::Component& c) {
        if (auto* display = dynamic_cast<ImageToggleDisplay*>(&c))
        {
            display->centreImages();
            display->repaint();
        }
        for (auto* child : c.getChildren())
            visit(*child);
    };
    visit(*this);
}
} // namespace TQ::GUI::Buttons
