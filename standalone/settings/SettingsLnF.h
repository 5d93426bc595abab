#pragma once

// The look of the "Audio/MIDI Settings" window: the program's dark blue
// behind lists, buttons, labels, boxes and menus, and every text in the
// embedded Montserrat SemiBold. One process-wide instance, made when the
// window first opens and kept until shutdown.
//
// Threads: message thread.

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::GUI::Standalone
{
class SettingsLnF : public juce::LookAndFeel_V4
{
public:
    static constexpr juce::uint32 background = 0xff282858;

    SettingsLnF();

    static SettingsLnF* getInstance();
    // How many were made in this process.
    static int getNumMade();

    juce::Font getTextButtonFont(juce::TextButton&, int) override { return getFont(); }
    juce::Font getPopupMenuFont() override { return getFont(); }
    juce::Font getComboBoxFont(juce::ComboBox&) override { return getFont(); }
    juce::Font getLabelFont(juce::Label&) override { return getFont(); }

    // Montserrat SemiBold at the font map's own height.
    static juce::Font getFont();
};
} // namespace TQ::GUI::Standalone
