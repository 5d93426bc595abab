/*
 * Shows one axis of the scroll state as a thumb over an invisible slider. A drag writes the
 * position through the slider's connector; the state's listener then calls resized, which reads
 * zoom and position back to place the thumb. Changes made elsewhere reach the thumb by the same
 * path.
 */
#include "editor/pattern/ScrollBars.h"

#include "editor/pattern/PatternViewRules.h"

#include "gui/base/layout/Layout.h"
#include "gui/skins/Skins.h"

namespace TQ::GUI::Plugins::Tambrix
{
ScrollBar::ScrollBar(Scrolling::State& s, bool isHorizontal) : state(s), horizontal(isHorizontal)
{
    auto& position = horizontal ? state.scrollX : state.scrollY;
    if (horizontal)
        slider = std::make_unique<TransparentSliderHorizontal>(Parameters::Connector(position));
    else
        slider = std::make_unique<TransparentSlider>(Parameters::Connector(position));
    const bool dark = Skins::isDarkMode();
    thumb.setImage(horizontal ? (dark ? "DarkModeScrollX.svg" : "ScrollX.svg")
                              : (dark ? "DarkModeScrollY.svg" : "ScrollY.svg"));
    thumb.setInterceptsMouseClicks(false, false);
    bar.addAndMakeVisible(*slider);
    bar.addAndMakeVisible(thumb);
    // The bar takes no clicks itself but passes them to its children, and since the thumb refuses
    // them, a press on the picture reaches the slider.
    bar.setInterceptsMouseClicks(false, true);
    addAndMakeVisible(bar);
    listener = std::make_unique<Events::ValueListenerDetails::Listener<Scrolling::State>>(
        state, [this] { resized(); }, false);
}

ScrollBar::~ScrollBar()
{
    listener.reset();
}

void ScrollBar::resized()
{
    bar.setBounds(getLocalBounds());
    slider->setBounds(bar.getLocalBounds());
    const auto& zoom = horizontal ? state.zoomX : state.zoomY;
    const auto& position = horizontal ? state.scrollX : state.scrollY;
    const auto r = PatternViews::getThumbArea(horizontal, zoom.getFloat(), position.value);
    const float w = float(getWidth()), h = float(getHeight());
    // Fractions become pixels here: x 0.25 and width 0.5 on a 200 pixel bar put the thumb from 50
    // to 150.
    Utils::setBoundsExact(thumb, {r.getX() * w, r.getY() * h, r.getWidth() * w, r.getHeight() * h});
}
} // namespace TQ::GUI::Plugins::Tambrix
