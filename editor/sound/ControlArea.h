#pragma once

// The sound and randomizer panels: the sound editor of the selected pad
// (SoundsModuleHolder, which rebuilds a SoundsModule whenever the kit selects
// another pad) and, while the randomize brush is in effect, the randomizer
// screen (randomizer/). The sound editor is a sample area over a back widget
// with five control areas (envelope, pitch, effects, sends, volume); every
// area is a ControlArea: its children are owned here and placed by layout
// entries, each control with the pop-up of its value.
//
// Threads: message thread. Controls reach the audio thread through their
// parameters' atomics; solo and mute through the pad's atomic flags.

#include "gui/skins/SolidFill.h"
#include "gui/tooltips/ToolTips.h"
#include "gui/widgets/Widget.h"
#include "plugin/parameters/Connector.h"

#include <memory>
#include <string>
#include <vector>

namespace TQ::GUI::Plugins::Tambrix
{
// Places the label's pop-up at the entry, read as shares of its parent entry
// (the editor for "Plugin" entries), inside whatever holds the pop-up while it
// shows; from then on showing the value lays the owner out again instead of
// the label choosing its own place.
void placeValuePopup(Widget& owner, ToolTips::Label& label, const std::string& entry);

class ControlArea : public Widget
{
    // Declared first: the value labels below listen to these children and
    // go before them.
    struct Part
    {
        std::unique_ptr<juce::Component> component;
        std::string entry;
    };
    std::vector<Part> parts;

public:
    // One control: what it moves, and the entries of the control and its
    // value pop-up.
    struct Control
    {
        juce::Component* component = nullptr;
        Parameters::Connector connector;
        std::unique_ptr<ToolTips::Label> value;
        std::string entry, valueEntry;
    };

    void resized() override;

    // The control placed by the entry, or null.
    const Control* findControl(const std::string& entry) const;

    std::vector<Control> controls;
    // The tablet areas' panel, stretched over the whole area beneath the rest.
    std::unique_ptr<TXSolidFillStroke> placer;

protected:
    explicit ControlArea(bool withPlacer);

    // A child placed by the entry (or not placed, for an empty one), added
    // visible in the order of the calls.
    template <class C, class... Args> C& add(const std::string& entry, Args&&... args)
    {
        auto owned = std::make_unique<C>(std::forward<Args>(args)...);
        auto& c = *owned;
        addAndMakeVisible(c);
        parts.push_back({std::move(owned), entry});
        return c;
    }

    // A control over the parameter, made from the connector and the further
    // arguments, with its value label.
    template <class C, class... Args>
    C& addControl(const Parameters::Connector& connector, const std::string& entry, const std::string& valueEntry,
                  Args&&... args)
    {
        auto& c = add<C>(entry, connector, std::forward<Args>(args)...);
        Control control{&c, connector, std::make_unique<ToolTips::Label>(c, connector), entry, valueEntry};
        control.value->placedByParent = true;
        controls.push_back(std::move(control));
        return c;
    }

};
} // namespace TQ::GUI::Plugins::Tambrix
