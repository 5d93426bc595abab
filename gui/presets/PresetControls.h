#pragma once

// The three controls every kind of preset is browsed with: a button showing
// the preset's name that opens the preset menu (a second press closes it),
// and arrows that load the next or previous document at the press.
//
// Threads: message thread.

#include "gui/buttons/ImageToggle.h"
#include "gui/labels/CustomLabel.h"
#include "gui/popups/DropDownMenu.h"
#include "gui/presets/PresetMenu.h"
#include "gui/widgets/Widget.h"

namespace TQ::GUI::PresetControls
{
class Name : public juce::Component
{
public:
    explicit Name(Presets::Base& preset);
    void resized() override;

    Presets::Base& preset;
    DynamicLabel label;
};

class Button : public Widget
{
public:
    explicit Button(Presets::Base& preset);

    void resized() override;
    virtual juce::PopupMenu createMenu();

    std::function<juce::PopupMenu()> customMenu;
    Presets::Base& preset;
    Name name;
    Buttons::Transparent area;
    DropDownMenu::Holder holder{*this};
};

class ArrowButtonBase : public Widget
{
public:
    ArrowButtonBase(Presets::Base& preset, const CallbackFunc& action);
    void resized() override;

    Presets::Base& preset;
    Buttons::TransparentToggle toggle;
    Buttons::ImageToggleDisplay display{toggle};
    float imageScale = 0.3f;
};

class NextButton : public ArrowButtonBase
{
public:
    explicit NextButton(Presets::Base& preset);
};

class PrevButton : public ArrowButtonBase
{
public:
    explicit PrevButton(Presets::Base& preset);
};
} // namespace TQ::GUI::PresetControls
