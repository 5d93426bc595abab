#pragma once

// A picture toggle showing one of six pictures per state, for the editor's
// buttons whose pictures are named by the view rather than by a row of the
// product's button skins.
//
// Threads: message thread.

#include "gui/buttons/ParamToggle.h"
#include "gui/buttons/TransparentToggle.h"
#include "gui/images/Images.h"

#include "editor/EditorLooks.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace TQ::GUI::Plugins::Tambrix
{
// An invisible toggle under one of six pictures (on, off, on-hover,
// off-hover, on-pressed, off-pressed; an empty name falls back to the
// normal picture of the same value, then to the other value's).
class PictureToggle : public juce::Component
{
public:
    explicit PictureToggle(const CallbackFunc& onClick);
    ~PictureToggle() override;

    void setImages(const PictureNames& names);
    // Binds the toggle to a boolean parameter: one gesture and undo step per
    // click for an undoable one; the picture follows the parameter.
    void bind(const Parameters::Connector& connector);
    void resized() override;
    // The picture name shown now.
    juce::String getShownName() const { return shown; }
    void refresh();

    Buttons::TransparentToggle toggle;

private:
    std::array<juce::String, 6> names;
    juce::String shown;
    std::unique_ptr<SVGImage> picture;
    std::unique_ptr<Buttons::ParamToggleConnector> connector;
    Events::Listener stateListener;
};
} // namespace TQ::GUI::Plugins::Tambrix
