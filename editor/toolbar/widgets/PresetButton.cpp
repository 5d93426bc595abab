#include "editor/toolbar/widgets/PresetButton.h"

#include "editor/toolbar/widgets/Captions.h"

namespace TQ::GUI::Plugins::Tambrix
{
PresetButton::PresetButton(Presets::Base& p) : PresetControls::Button(p)
{
    setControlFont(name.label);
}

// A menu left open would outlive the button it belongs to: its choices
// would load without an undo step and its second press could not close it.
PresetButton::~PresetButton()
{
    if (holder.isShowing)
        juce::PopupMenu::dismissAllActiveMenus();
}
} // namespace TQ::GUI::Plugins::Tambrix
