#pragma once

// The quantize box of the side menu: a small button whose popup sets the grid
// on which a queued pattern switch takes effect while the transport plays.
// The grid lives in the live slots (the audio thread reads it every block),
// is saved with the state and records no undo step.
//
// Threads: message thread; the grid is written by atomic exchange.

#include "gui/buttons/ImageToggle.h"
#include "gui/buttons/TransparentToggle.h"
#include "gui/popups/DropDownMenu.h"
#include "gui/widgets/Widget.h"
#include "sequencer/patternlist/Patterns.h"

namespace TQ::GUI::Plugins::Tambrix
{
namespace QuantizeControl
{
// The action of one popup item: stores the grid, then asks the component's
// editor for its update (the grid is stored also when the component is gone).
CallbackFunc getTimeSigFunc(Audio::Plugins::Tambrix::Patterns& patterns, juce::Component* component, double value);
// The item, ticked while the stored grid is that value.
void addTimeSigItem(juce::PopupMenu& menu, Audio::Plugins::Tambrix::Patterns& patterns, double value,
                    const juce::String& text, juce::Component* component);
} // namespace QuantizeControl

class QBoxButton : public Widget
{
public:
    explicit QBoxButton(Audio::Plugins::Tambrix::Patterns& patterns);
    ~QBoxButton() override;
    void onClick();
    void resized() override;
    bool isMenuOpen() const { return menuOpen; }

    bool menuOpen = false;
    Audio::Plugins::Tambrix::Patterns& patterns;
    Buttons::TransparentToggle quantize;
    Buttons::ImageToggleDisplay display{quantize};
    juce::PopupMenu menu;
    DropDownMenu::Holder menuHolder{*this};
};
} // namespace TQ::GUI::Plugins::Tambrix
