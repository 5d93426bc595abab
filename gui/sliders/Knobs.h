#pragma once

// Continuous controls built on the invisible slider: a rotary knob (a picture
// turned between two angles by the value, over a background), vertical and
// horizontal handles over a background picture, the invisible scroll bars of
// the pattern editor and the tempo slider with typed entry (three digits).
//
// Threads: message thread.

#include "gui/labels/CustomLabel.h"
#include "gui/sliders/TransparentSlider.h"
#include "gui/widgets/Widget.h"

#include "foundation/resources/Binaries.h"
#include "plugin/sequencer/ScrollingState.h"

#include <memory>

namespace TQ::GUI
{
class DynamicImage;
class SVGImage;

class RotaryKnobDisplay : public juce::Component
{
public:
    RotaryKnobDisplay(const Parameters::Connector& connector, const Binaries::Resource& image, float startDegrees,
                      float endDegrees);
    ~RotaryKnobDisplay() override;

    void resized() override;

    Parameters::Connector connector;
    std::unique_ptr<DynamicImage> image;
    float angles[2];

private:
    Parameters::Listener paramListener;
};

class RotaryKnob : public juce::Component
{
public:
    RotaryKnob(const Parameters::Connector& connector, const Binaries::Resource& image, float startDegrees,
               float endDegrees);
    void resized() override;

    TransparentSlider slider;
    RotaryKnobDisplay display;
};

class KnobWithBackground : public juce::Component
{
public:
    KnobWithBackground(const Parameters::Connector& connector, const Binaries::Resource& background,
                       const Binaries::Resource& knobImage, float startDegrees, float endDegrees);
    ~KnobWithBackground() override;
    void resized() override;

    std::unique_ptr<DynamicImage> background;
    RotaryKnob knob;
};

class VerticalSliderHandle : public juce::Component
{
public:
    VerticalSliderHandle(const Parameters::Connector& connector, const Binaries::Resource& handle);
    ~VerticalSliderHandle() override;
    void resized() override;

    Parameters::Connector connector;
    std::unique_ptr<DynamicImage> image;
    float handleSize = 0.1f;

private:
    Parameters::Listener listener;
};

class VerticalSliderWithBackground : public juce::Component
{
public:
    VerticalSliderWithBackground(const Parameters::Connector& connector, const Binaries::Resource& background,
                                 const Binaries::Resource& handle);
    ~VerticalSliderWithBackground() override;
    void resized() override;

    std::unique_ptr<SVGImage> background;
    VerticalSliderHandle handle;
    TransparentSlider slider;
};

class HorizontalSliderHandle : public juce::Component
{
public:
    HorizontalSliderHandle(const Parameters::Connector& connector, const Binaries::Resource& handle);
    ~HorizontalSliderHandle() override;
    void resized() override;

    Parameters::Connector connector;
    TransparentSliderHorizontal slider;
    std::unique_ptr<DynamicImage> image;
    float handleSize = 0.1f;

private:
    Parameters::Listener listener;
};

class HorizontalSliderWithBackground : public juce::Component
{
public:
    HorizontalSliderWithBackground(const Parameters::Connector& connector, const Binaries::Resource& background,
                                   const Binaries::Resource& handle);
    ~HorizontalSliderWithBackground() override;
    void resized() override;

    std::unique_ptr<SVGImage> background;
    HorizontalSliderHandle handle;
};

namespace ScrollBars
{
// The owner binds the slider to the state's scroll position of the axis.
class VerticalTransparent : public juce::Component
{
public:
    VerticalTransparent(Scrolling::State& state, juce::Component& thumb);
    void resized() override;

    Scrolling::State& state;
    juce::Component& thumb;
    TransparentSlider slider;

private:
    Events::ValueListenerDetails::Listener<Scrolling::State> stateListener;
};

class HorizontalTransparent : public juce::Component
{
public:
    HorizontalTransparent(Scrolling::State& state, juce::Component& thumb);
    void resized() override;

    Scrolling::State& state;
    juce::Component& thumb;
    TransparentSliderHorizontal slider;

private:
    Events::ValueListenerDetails::Listener<Scrolling::State> stateListener;
};
} // namespace ScrollBars

// A connector that updates the nearest update container of its component
// after every change made through it.
class UpdateParamConnector : public Parameters::UpdatingConnector
{
public:
    UpdateParamConnector(juce::Component& component, const Parameters::Connector& connector);
};

namespace Sliders
{
class BpmSlider : public Widget
{
public:
    explicit BpmSlider(const Parameters::Connector& connector);
    ~BpmSlider() override;

    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void resized() override;

    // Owns an UpdateParamConnector (a copy of the connector itself would
    // lose its update).
    Parameters::Connector connector;
    TransparentSlider slider;
    Labels::Bpm value;
};

// The leading whole number of a text, as C's atol reads it.
juce::String wholeNumberText(const juce::String& text);
} // namespace Sliders
} // namespace TQ::GUI
