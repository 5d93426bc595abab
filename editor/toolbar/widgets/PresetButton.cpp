#include "editor/toolbar/widgets/PresetButton.h"

#include "editor/toolbar/widgets/Captions.h"

#include "gui/base/layout/Layout.h"

namespace TQ::GUI::Plugins::Tambrix
{
juce::String fitWithEllipsis(const juce::String& text, const juce::Font& font, float width)
{
    if (font.getStringWidthFloat(text) <= width)
        return text;
    const juce::String dots("...");
    auto shortened = text;
    while (shortened.isNotEmpty() && font.getStringWidthFloat(shortened.trimEnd() + dots) > width)
        shortened = shortened.dropLastCharacters(1);
    return shortened.trimEnd() + dots;
}

PresetButton::PresetButton(Presets::Base& p) : PresetControls::Button(p)
{
    setControlFont(name.label);
    // The label paints unclipped: the name is fitted to the button instead.
    name.label.textFunc = [this](const juce::String& text)
    {
        const auto& label = name.label;
        if (label.getWidth() <= 0)
            return text;
        const auto height = Utils::getTextHeight(label, label.relativeHeight);
        return fitWithEllipsis(text, label.font.withHeight(height), float(label.getWidth()));
    };
}

// A menu left open would outlive the button it belongs to: its choices
// would load without an undo step and its second press could not close it.
PresetButton::~PresetButton()
{
    if (holder.isShowing)
        juce::PopupMenu::dismissAllActiveMenus();
}

void PresetButton::resized()
{
    PresetControls::Button::resized();
    name.label.setText(name.label.getText()); // fitted again to the new width
}
} // namespace TQ::GUI::Plugins::Tambrix
