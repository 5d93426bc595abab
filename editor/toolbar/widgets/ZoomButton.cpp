/*
 * Wires a click to a clamped step: at 0.98, a step of 0.05 gives 1.
 */
#include "editor/toolbar/widgets/ZoomButton.h"

namespace TQ::GUI::Plugins::Tambrix
{
// toggle is initialised before zoom and step, so its callback must not run during construction.
ZoomButton::ZoomButton(Scrolling::ZoomParam& z, float s, const juce::String& imageName)
    : toggle(CallbackFunc([this] { zoom.setValueNotifyingHost(stepped(zoom.getValue(), step)); })), zoom(z), step(s)
{
    const Binaries::Resource picture{imageName, "BinaryData"};
    Buttons::ImageSet set;
    set.on = picture;
    set.off = picture;
    toggle.display.setImages(set);
    addAndMakeVisible(toggle);
}

void ZoomButton::resized()
{
    toggle.setBounds(getLocalBounds());
}
} // namespace TQ::GUI::Plugins::Tambrix
