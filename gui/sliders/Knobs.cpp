/*
 * The knobs, handles and scroll bars pair an invisible slider bound to the parameter with a
 * picture that follows the value. The picture does not ask the slider: a parameter or State
 * listener calls resized(), which works out the angle or place afresh from the current value.
 * Layout code here therefore runs on value changes as well as on size changes, and must give the
 * same result however often it is called. The tempo slider instead pairs its slider with a text
 * label, both on one connector that updates the surrounding container.
 */
#include "gui/sliders/Knobs.h"

#include "gui/base/layout/PlaceInParent.h"
#include "gui/base/undo/UndoLookup.h"
#include "gui/images/Images.h"

#include <cstdlib>

namespace TQ::GUI
{
RotaryKnobDisplay::RotaryKnobDisplay(const Parameters::Connector& c, const Binaries::Resource& picture, float start,
                                     float end)
    : connector(c), image(std::make_unique<DynamicImage>(picture, juce::RectanglePlacement::centred)),
      angles{start, end}, paramListener(c, [this] { resized(); })
{
    setInterceptsMouseClicks(false, false);
    addAndMakeVisible(*image);
}

RotaryKnobDisplay::~RotaryKnobDisplay() = default;

void RotaryKnobDisplay::resized()
{
    // The rotation below is appended to the image's current transform, so without this reset every
    // value change would add to the previous turn.
    image->setTransform({});
    Utils::fillWithChildren(*this);
    const auto b = image->getBounds();
    if (b.getWidth() < 1 || b.getHeight() < 1)
        return;
    // The value runs linearly between the angles, in degrees: from -135 to 135, a value of 0.75
    // gives 67.5, then converted to radians.
    const float radians = (angles[0] + (angles[1] - angles[0]) * connector.getValue()) * 0.017453292f;
    // The pivot is the centre of the image in this component's coordinates, because JUCE applies a
    // component's transform after its position.
    const float px = (float) b.getX() + (float) b.getWidth() * 0.5f;
    const float py = (float) b.getY() + (float) b.getHeight() * 0.5f;
    image->setTransform(image->getTransform().followedBy(juce::AffineTransform::rotation(radians, px, py)));
}

// The display lies over the slider but lets clicks through, so the slider still gets the drags.
RotaryKnob::RotaryKnob(const Parameters::Connector& c, const Binaries::Resource& picture, float start, float end)
    : slider(c), display(c, picture, start, end)
{
    addAndMakeVisible(slider);
    addAndMakeVisible(display);
}

void RotaryKnob::resized()
{
    Utils::fillWithChildren(*this);
}

KnobWithBackground::KnobWithBackground(const Parameters::Connector& c, const Binaries::Resource& back,
                                       const Binaries::Resource& knobImage, float start, float end)
    : background(std::make_unique<DynamicImage>(back, Utils::stretchToFit)), knob(c, knobImage, start, end)
{
    background->setInterceptsMouseClicks(false, false);
    addAndMakeVisible(*background);
    addAndMakeVisible(knob);
}

KnobWithBackground::~KnobWithBackground() = default;

void KnobWithBackground::resized()
{
    Utils::fillWithChildren(*this);
}

VerticalSliderHandle::VerticalSliderHandle(const Parameters::Connector& c, const Binaries::Resource& handle)
    : connector(c), image(std::make_unique<DynamicImage>(handle, Utils::stretchToFit)),
      listener(c, [this] { resized(); })
{
    setInterceptsMouseClicks(false, false);
    addAndMakeVisible(*image);
}

VerticalSliderHandle::~VerticalSliderHandle() = default;

void VerticalSliderHandle::resized()
{
    const float v = connector.getValue();
    // The handle travels over the height it leaves free, and y grows downwards, hence 1 - v. With
    // handleSize 0.1, a value of 1 puts its top at 0, 0.25 at 0.675 and 0 at 0.9, where it just
    // touches the bottom.
    Utils::placeInParent(*image, 0.0f, (1.0f - handleSize) * (1.0f - v), 1.0f, handleSize);
}

VerticalSliderWithBackground::VerticalSliderWithBackground(const Parameters::Connector& c,
                                                           const Binaries::Resource& back,
                                                           const Binaries::Resource& handleImage)
    : background(std::make_unique<SVGImage>(back)), handle(c, handleImage), slider(c)
{
    slider.setSliderStyle(juce::Slider::LinearVertical);
    // A press does not jump the value: drags are relative, so Shift is finer.
    slider.setSliderSnapsToMousePosition(false);
    // The component itself takes no clicks but its children may; background and handle decline
    // them too, which leaves the slider.
    setInterceptsMouseClicks(false, true);
    background->setInterceptsMouseClicks(false, false);
    addAndMakeVisible(*background);
    addAndMakeVisible(handle);
    addAndMakeVisible(slider);
}

VerticalSliderWithBackground::~VerticalSliderWithBackground() = default;

void VerticalSliderWithBackground::resized()
{
    Utils::fillWithChildren(*this);
}

HorizontalSliderHandle::HorizontalSliderHandle(const Parameters::Connector& c, const Binaries::Resource& handle)
    : connector(c), slider(c), image(std::make_unique<DynamicImage>(handle, Utils::stretchToFit)),
      listener(c, [this] { resized(); })
{
    image->setInterceptsMouseClicks(false, false);
    addAndMakeVisible(*image);
    addAndMakeVisible(slider);
}

HorizontalSliderHandle::~HorizontalSliderHandle() = default;

void HorizontalSliderHandle::resized()
{
    slider.setBounds(getLocalBounds());
    // Left to right needs no inversion: with handleSize 0.1, a value of 0.25 puts the left edge at
    // 0.225.
    Utils::placeInParent(*image, (1.0f - handleSize) * connector.getValue(), 0.0f, handleSize, 1.0f);
}

HorizontalSliderWithBackground::HorizontalSliderWithBackground(const Parameters::Connector& c,
                                                               const Binaries::Resource& back,
                                                               const Binaries::Resource& handleImage)
    : background(std::make_unique<SVGImage>(back)), handle(c, handleImage)
{
    background->setInterceptsMouseClicks(false, false);
    addAndMakeVisible(*background);
    addAndMakeVisible(handle);
}

HorizontalSliderWithBackground::~HorizontalSliderWithBackground() = default;

void HorizontalSliderWithBackground::resized()
{
    Utils::fillWithChildren(*this);
}

namespace ScrollBars
{
namespace
{
// The part of the content in view, as a fraction of the bar. The zoom value maps 0 to a factor of
// 1 and 1 to the maximum: with maximum 5, a value of 0.5 is a factor of 3 and a share of 1/3. At
// value 0 the thumb fills the bar.
float thumbShare(const Scrolling::ZoomParam& zoom)
{
    return 1.0f / ((zoom.maximum - 1.0f) * zoom.value + 1.0f);
}
} // namespace

VerticalTransparent::VerticalTransparent(Scrolling::State& s, juce::Component& t)
    : state(s), thumb(t), slider(Parameters::Connector(s.scrollY)), stateListener(s, [this] { resized(); }, false)
{
    addAndMakeVisible(slider);
}

void VerticalTransparent::resized()
{
    slider.setBounds(getLocalBounds());
    // The thumb belongs to the caller and may not be in a parent yet; until then just the slider
    // is laid out.
    if (thumb.getParentComponent() != nullptr)
    {
        const float share = thumbShare(state.zoomY);
        // Scroll value 1 is the top: with a share of 1/3, scrollY 0.25 puts the thumb's top at 2/3
        // * 0.75 = 0.5.
        Utils::placeInParent(thumb, 0.0f, (1.0f - share) * (1.0f - state.scrollY.value), 1.0f, share);
    }
}

HorizontalTransparent::HorizontalTransparent(Scrolling::State& s, juce::Component& t)
    : state(s), thumb(t), slider(Parameters::Connector(s.scrollX)), stateListener(s, [this] { resized(); }, false)
{
    addAndMakeVisible(slider);
}

void HorizontalTransparent::resized()
{
    slider.setBounds(getLocalBounds());
    if (thumb.getParentComponent() != nullptr)
    {
        const float share = thumbShare(state.zoomX);
        // Here scroll value 0 is the left end: with a share of 1/3, scrollX 0.75 puts the thumb's
        // left edge at 0.5.
        Utils::placeInParent(thumb, (1.0f - share) * state.scrollX.value, 0.0f, share, 1.0f);
    }
}
} // namespace ScrollBars

// The SafePointer turns null when the component is deleted, so a change made after that does
// nothing. The container is looked up at each change, so moving the component to another parent is
// followed.
UpdateParamConnector::UpdateParamConnector(juce::Component& component, const Parameters::Connector& c)
    : Parameters::UpdatingConnector(c, [target = juce::Component::SafePointer<juce::Component>(&component)] {
          if (target == nullptr || target->getParentComponent() == nullptr)
              return;
          if (auto* container = findUpdateContainer(target.getComponent()))
              container->update();
      })
{
}

namespace Sliders
{
juce::String wholeNumberText(const juce::String& text)
{
    // Parsing stops at the first character that does not fit: "128.7" gives "128", and text with
    // no leading number gives "0".
    return juce::String((juce::int64) std::atol(text.toRawUTF8()));
}

// Slider and label are both built from the member connector, not from c, so changes made through
// either also update the container.
BpmSlider::BpmSlider(const Parameters::Connector& c)
    : connector(new UpdateParamConnector(*this, c)), slider(connector), value(connector)
{
    slider.setMouseCursor(juce::MouseCursor::UpDownResizeCursor);
    // Brings double-clicks on the slider to mouseDoubleClick, which opens the text editor.
    slider.addMouseListener(this, false);
    value.getTextFunc = [this](float) { return wholeNumberText(connector.getCurrentValueAsText()); };
    value.createEditorFunc = [this] {
        auto* editor = value.createEditor();
        // The editor takes ownership of the filter. It checks form, not range: up to three digits,
        // so 0 and 999 can both be typed.
        editor->setInputFilter(new juce::TextEditor::LengthAndCharacterRestriction(3, "0123456789"), true);
        return editor;
    };
    value.relativeHeight = 0.025f;
    value.colour = juce::Colours::white;
    // Comes after getTextFunc is set, so that the first text shown is already a whole number.
    value.updateText();
    addAndMakeVisible(slider);
    addAndMakeVisible(value);
}

BpmSlider::~BpmSlider()
{
    // Undoes the constructor's addMouseListener while the slider still exists.
    slider.removeMouseListener(this);
}

void BpmSlider::mouseDoubleClick(const juce::MouseEvent&)
{
    value.showTextEditor();
}

void BpmSlider::resized()
{
    Utils::fillWithChildren(*this);
}
} // namespace Sliders
} // namespace TQ::GUI
