#include "editor/toolbar/widgets/Zoomers.h"

namespace TQ::GUI::Plugins::Tambrix
{
namespace
{
std::unique_ptr<TransparentSlider> makeSlider(const Parameters::Connector& c, bool horizontal)
{
    if (horizontal)
        return std::make_unique<TransparentSliderHorizontal>(c);
    return std::make_unique<TransparentSlider>(c);
}
} // namespace

Zoomer::Zoomer(Scrolling::State& s, bool h)
    : connector(h ? s.zoomX : s.zoomY), state(s), slider(makeSlider(connector, h)),
      listener(connector, [this] { repaint(); }, true), minus(h ? s.zoomX : s.zoomY, -0.05f, "Minus.svg"),
      plus(h ? s.zoomX : s.zoomY, 0.05f, "Plus.svg"), horizontal(h)
{
    addAndMakeVisible(*slider);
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
