/*
 * Connects the name button and the arrows to the preset functions. Pressing the button builds a
 * menu and gives it to the button's Holder, while an arrow calls stepPreset() with itself as the
 * component for the undo step. In both controls an invisible click area lies over the visible part
 * and takes the mouse.
 */
#include "gui/presets/PresetControls.h"

#include <algorithm>
#include <map>

#include "gui/base/layout/PlaceInParent.h"
#include "gui/base/layout/GlyphFloor.h"

namespace TQ::GUI::PresetControls
{
Name::Name(Presets::Base& p) : preset(p), label(p.name)
{
    label.relativeHeight = 0.4f;
    label.justification = juce::Justification::centred;
    setInterceptsMouseClicks(false, false);
    addAndMakeVisible(label);
}

void Name::resized()
{
    label.setBounds(getLocalBounds());
}

Button::Button(Presets::Base& p) : preset(p), name(p)
{
    // Full transparency hides the area but doesn't stop it from receiving clicks.
    area.setAlpha(0.0f);
    area.onTouch = [this] {
        SafePointer<Button> self(this);
        auto menu = createMenu();
        // customMenu is outside code and may delete this button, so holder is touched only after
        // the check.
        if (self != nullptr)
            holder.show(menu, {});
    };
    addAndMakeVisible(name);
    addAndMakeVisible(area);
}

juce::PopupMenu Button::createMenu()
{
    if (customMenu)
        return customMenu();
    return createPresetPopup(preset, this);
}

void Button::resized()
{
    Utils::placeInParent(name, 0, 0, 1, 1);
    Utils::placeInParent(area, 0, 0, 1, 1);
}

ArrowButtonBase::ArrowButtonBase(Presets::Base& p, const CallbackFunc& action) : preset(p), toggle(action)
{
    toggle.clickOnDown = true;
    addAndMakeVisible(display);
    addAndMakeVisible(toggle);
}

void ArrowButtonBase::resized()
{
    Utils::placeInParent(toggle, 0, 0, 1, 1);
    // The margin centres the image: a scale of 0.3 leaves 0.35 of the button on either side.
    const float margin = (1.0f - imageScale) / 2.0f;
    Utils::placeInParent(display, margin, margin, imageScale, imageScale);
    // In a small window the arrow would be too small to read: it grows,
    // centred, until its glyph reaches the glyph floor, as far as the button
    // holds the glyph.
    const auto shown = display.getBoundsInParent().toFloat();
    const float scale = Utils::getGlyphFloorScale(shown, Utils::getGlyphShape(display.getResources()[1]), false,
                                                  getLocalBounds().toFloat());
    if (scale > 1.0f)
        Utils::setBoundsExact(display, Utils::scaledAboutCentre(shown, scale));
}

NextButton::NextButton(Presets::Base& p) : ArrowButtonBase(p, CallbackFunc())
{
    // The base gets an empty action and the real one is set here, when the base's toggle and
    // preset exist.
    toggle.onClick = [this] { stepPreset(preset, this, 1); };
}

PrevButton::PrevButton(Presets::Base& p) : ArrowButtonBase(p, CallbackFunc())
{
    toggle.onClick = [this] { stepPreset(preset, this, -1); };
}
} // namespace TQ::GUI::PresetControls
