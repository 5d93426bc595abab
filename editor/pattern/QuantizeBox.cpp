/*
 * Offers the quantize grids in a popup and stores the chosen one in the live slots. Each click
 * builds the menu anew from the table of choices and sets menuOpen, which the toggle reports as
 * its value, so the display can follow the menu. The item's action and the closing callback both
 * hold weak pointers to the component, as either may run after it is gone.
 */
#include "editor/pattern/QuantizeBox.h"

#include "editor/pattern/PatternViewRules.h"

#include "gui/base/undo/UndoLookup.h"
#include "sequencer/playback/LiveSlots.h"

namespace TQ::GUI::Plugins::Tambrix
{
namespace QuantizeControl
{
CallbackFunc getTimeSigFunc(Audio::Plugins::Tambrix::Patterns& patterns, juce::Component* component, double value)
{
    // The action keeps this raw pointer and not the pattern list, so the live slots must outlive
    // any menu that carries it.
    auto* live = patterns.live;
    juce::Component::SafePointer<juce::Component> weak(component);
    return [live, weak, value]
    {
        if (live != nullptr)
            live->quantize.exchange(value);
        if (auto* c = weak.getComponent())
            if (auto* container = findUpdateContainer(c))
                container->update();
    };
}

void addTimeSigItem(juce::PopupMenu& menu, Audio::Plugins::Tambrix::Patterns& patterns, double value,
                    const juce::String& text, juce::Component* component)
{
    // Without live slots the grid reads as 0, which equals none of the offered choices, so no item
    // is ticked.
    const double stored = patterns.live != nullptr ? patterns.live->quantize.load() : 0.0;
    juce::PopupMenu::Item item(text);
    item.setTicked(PatternViews::isQuantizeChoice(stored, value));
    item.setAction(getTimeSigFunc(patterns, component, value));
    menu.addItem(item);
}
} // namespace QuantizeControl

QBoxButton::QBoxButton(Audio::Plugins::Tambrix::Patterns& p) : patterns(p), quantize([this] { onClick(); })
{
    quantize.getValue = [this] { return menuOpen; };
    addAndMakeVisible(display);
    addAndMakeVisible(quantize);
    const Binaries::Resource on{"QOn.svg"}, off{"QOff.svg"};
    display.setImages({on, off, on, Binaries::Resource{"QHover.svg"}, on, off});
}

QBoxButton::~QBoxButton()
{
    // Closes every active JUCE popup menu, not just the one this button opened.
    juce::PopupMenu::dismissAllActiveMenus();
}

void QBoxButton::onClick()
{
    juce::PopupMenu popup;
    for (const auto& choice : PatternViews::getQuantizeChoices())
        QuantizeControl::addTimeSigItem(popup, patterns, choice.beats, choice.text, this);
    menu = popup;
    menu.setLookAndFeel(&getLookAndFeel());
    menuOpen = true;
    // The flag is set before the trigger because listeners read it through getValue.
    quantize.broadcaster.trigger();
    juce::Component::SafePointer<QBoxButton> self(this);
    menuHolder.show(menu, [self] {
        if (self == nullptr)
            return;
        self->menuOpen = false;
        self->quantize.broadcaster.trigger();
    });
}

void QBoxButton::resized()
{
    quantize.setBounds(getLocalBounds());
    display.setBounds(getLocalBounds());
}
} // namespace TQ::GUI::Plugins::Tambrix
