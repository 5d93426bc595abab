#include "gui/presets/PresetControls.h"

#include "gui/base/layout/Layout.h"

namespace TQ::GUI::PresetControls
{
namespace
{
void placeIn(juce::Component& c, juce::Component& parent, float x, float y, float w, float h)
{
    Utils::placeWithin(c, {0, 0}, {(float) parent.getWidth(), (float) parent.getHeight()}, {x, y}, {w, h},
                       Utils::stretchToFit, 1.0);
}
} // namespace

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
    area.setAlpha(0.0f);
    area.onTouch = [this] {
        SafePointer<Button> self(this);
        auto menu = createMenu();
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
    placeIn(name, *this, 0, 0, 1, 1);
    placeIn(area, *this, 0, 0, 1, 1);
}

ArrowButtonBase::ArrowButtonBase(Presets::Base& p, const CallbackFunc& action) : preset(p), toggle(action)
{
    toggle.clickOnDown = true;
    addAndMakeVisible(display);
    addAndMakeVisible(toggle);
}

void ArrowButtonBase::resized()
{
    placeIn(toggle, *this, 0, 0, 1, 1);
    const float margin = (1.0f - imageScale) / 2.0f;
    placeIn(display, *this, margin, margin, imageScale, imageScale);
}

NextButton::NextButton(Presets::Base& p) : ArrowButtonBase(p, CallbackFunc())
{
    toggle.onClick = [this] { stepPreset(preset, this, 1); };
}

PrevButton::PrevButton(Presets::Base& p) : ArrowButtonBase(p, CallbackFunc())
{
    toggle.onClick = [this] { stepPreset(preset, this, -1); };
}
} // namespace TQ::GUI::PresetControls
