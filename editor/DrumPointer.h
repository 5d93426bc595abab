#pragma once

// The pictures of the drum brush's mouse pointer: for each drum a circle in
// the drum's colour under an arrow, painted into the image map's entries
// "DrumPointer 0" … "DrumPointer 15". A picture is composed at sixteen times
// its size inside an editor (whose scheme gives the colour and the layout
// entries "Pointer", "DrumPointer" and "ArrowPointer") and drawn scaled down.
//
// The image map outlives editors, so a painter never keeps its editor: it
// paints through it while it exists, else through the newest editor, else
// paints nothing.
//
// Threads: message thread.

#include "gui/images/Images.h"
#include "gui/widgets/Widget.h"

#include <functional>

namespace TQ::GUI::Plugins::Tambrix
{
class Editor;

class DrumPointer : public Widget
{
public:
    explicit DrumPointer(int drum);
    ~DrumPointer() override;
    void resized() override;

    // The paint function of the drum's image-map entry.
    static std::function<void(juce::Graphics&, const juce::Rectangle<float>&)> makePainter(int drum, Editor* editor);

private:
    struct Circle : juce::Component
    {
        explicit Circle(Widget& owner) : widget(owner) { setInterceptsMouseClicks(false, false); }
        void paint(juce::Graphics& g) override;
        Widget& widget;
        std::string colourId;
    };

    SVGImage arrow{"JustArrow.svg", "BinaryData"};
    Circle circle{*this};
};
} // namespace TQ::GUI::Plugins::Tambrix
