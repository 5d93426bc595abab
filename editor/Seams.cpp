/*
 * Shows a toggle's state by swapping a single picture that lies behind it. Changes of the toggle's
 * state, the names or the binding end in refresh, which picks a name and rebuilds the picture only
 * when that name differs from the one shown.
 */
#include "editor/Seams.h"

#include "foundation/files/DevFolder.h"
#include "gui/base/layout/Layout.h"
#include "gui/images/ImageMaps.h"

namespace TQ::GUI::Plugins::Tambrix
{
PictureToggle::PictureToggle(const CallbackFunc& onClick) : toggle(onClick)
{
    addAndMakeVisible(toggle);
    stateListener.callback = [this] { refresh(); };
    toggle.broadcaster.add(stateListener);
}

PictureToggle::~PictureToggle()
{
    // Detached before the connector goes, so that nothing the toggle broadcasts during teardown
    // reaches refresh.
    stateListener.detach();
    connector.reset();
}

void PictureToggle::setImages(const PictureNames& given)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = given[i];
    refresh();
}

void PictureToggle::bind(const Parameters::Connector& c)
{
    toggle.getValue = [c] { return c.getBool(); };
    connector = std::make_unique<Buttons::ParamToggleConnector>(c, toggle);
    refresh();
}

void PictureToggle::resized()
{
    toggle.setBounds(getLocalBounds());
    if (picture != nullptr)
        picture->setBounds(getLocalBounds());
}

void PictureToggle::refresh()
{
    const int value = toggle.getValue() ? 0 : 1;
    const int state = juce::jlimit(0, 2, toggle.mouseState);
    // Two names per mouse state, on before off: hover (1) with the toggle off (1) gives index 3,
    // the off-hover picture.
    juce::String name = names[std::size_t(state * 2 + value)];
    if (name.isEmpty())
        name = names[std::size_t(value)];
    if (name.isEmpty())
        name = names[std::size_t(1 - value)];
    if (name == shown)
        return;
    shown = name;
    picture.reset();
    if (name.isNotEmpty())
    {
        picture = std::make_unique<SVGImage>(name, "BinaryData");
        picture->setInterceptsMouseClicks(false, false);
        // Index 0 puts the picture at the back, behind the toggle.
        addAndMakeVisible(*picture, 0);
        picture->setBounds(getLocalBounds());
    }
}
} // namespace TQ::GUI::Plugins::Tambrix
