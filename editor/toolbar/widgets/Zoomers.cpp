/*
 * Draws and drives one of a scroll state's two zoom values, the axis being fixed at construction.
 * The slider and both step buttons work on that same value.
 */
#include "editor/toolbar/widgets/Zoomers.h"

#include "editor/toolbar/widgets/ValueBars.h"

namespace TQ::GUI::Plugins::Tambrix
{
// Uses h throughout, as horizontal is declared last and still unset here.
Zoomer::Zoomer(Scrolling::State& s, bool h)
    : connector(h ? s.zoomX : s.zoomY), state(s), slider(makeBarSlider(connector, h)),
      listener(connector, [this] { repaint(); }, true), minus(h ? s.zoomX : s.zoomY, -0.05f, "Minus.svg"),
      plus(h ? s.zoomX : s.zoomY, 0.05f, "Plus.svg"), horizontal(h)
{
    addAndMakeVisible(*slider);
    // Added after the slider, which fills the bar and would otherwise cover the buttons.
    addAndMakeVisible(plus);
    addAndMakeVisible(minus);
}

void Zoomer::resized()
{
    slider->setBounds(getLocalBounds());
    place(minus, horizontal ? "ZoomerXMinus" : "ZoomerYMinus");
    place(plus, horizontal ? "ZoomerXPlus" : "ZoomerYPlus");
}

void Zoomer::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto kind = horizontal ? BarFill::Kind::horizontal : BarFill::Kind::vertical;
    BarFill::paint(g, BarFill::compute(kind, connector.getValue(), bounds.getWidth(), bounds.getHeight(), false),
                   bounds);
}
} // namespace TQ::GUI::Plugins::Tambrix
