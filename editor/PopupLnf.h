#pragma once

// The one look of every popup menu shown inside the editor: the skin's
// background with a white rounded outline, a dark inset rectangle behind
// the highlighted item (its text keeps the normal colour) and the control
// typeface at 18 (desktop) or 24 (tablet). Made on first use, deleted at
// shutdown with the other process-wide objects.
//
// Threads: message thread.

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::GUI::Plugins::Tambrix
{
class PopupLnf : public juce::LookAndFeel_V4
{
public:
    static PopupLnf& get();

    // Sets the background and highlighted-text colours of the skin.
    void applySkin(bool darkMode);

    void drawPopupMenuBackground(juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                           bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                           const juce::String& shortcutKeyText, const juce::Drawable* icon,
                           const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;
};
} // namespace TQ::GUI::Plugins::Tambrix
