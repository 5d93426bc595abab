/*
 * Builds the control that suits a host parameter and carries values both ways between the two. A
 * user's edit goes from the widget to the parameter with host notification. The way back runs
 * through each display's listener, whose callback sets the widget with dontSendNotification, so
 * that a refresh is not taken for a new edit. The knob adds one piece of state, the dragging flag,
 * which decides who leads: the mouse during a drag, the parameter otherwise.
 */
#include "plugin/generic/ParamDisplays.h"

#include <cmath>

namespace TQ::GUI::GenericEditor
{
std::unique_ptr<juce::Component> createDisplay(juce::AudioProcessorParameter& p)
{
    const int steps = p.getNumSteps();
    if (steps == 2 || p.isBoolean())
        return std::make_unique<SwitchDisplay>(p);

    const auto strings = p.getAllValueStrings();
    // The counts may be one apart: five strings with 4, 5 or 6 steps give a drop-down, with 7
    // steps a knob. The 64-bit difference cannot overflow, whatever step count is reported.
    if (!strings.isEmpty() && std::abs((long long) strings.size() - (long long) steps) < 2)
        return std::make_unique<ChoiceDisplay>(p);

    return std::make_unique<SliderDisplay>(p);
}

SwitchDisplay::SwitchDisplay(juce::AudioProcessorParameter& p)
    : connector(p), listener(
                        connector,
                        [this]
                        {
                            // Exactly 0.5 shows as off.
                            const bool isOn = connector.getValue() > 0.5f;
                            on.setToggleState(isOn, juce::dontSendNotification);
                            off.setToggleState(!isOn, juce::dontSendNotification);
                        },
                        true)
{
    on.setButtonText(connector.getText(1.0f));
    off.setButtonText(connector.getText(0.0f));
    // A click only writes the parameter. The buttons do not toggle themselves; the listener lights
    // the right one from the value the parameter then has.
    on.onClick = [this] { connector.setValueNotifyingHost(1.0f); };
    off.onClick = [this] { connector.setValueNotifyingHost(0.0f); };
    addAndMakeVisible(on);
    addAndMakeVisible(off);
}

void SwitchDisplay::resized()
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    juce::FlexBox flex;
    flex.flexDirection = juce::FlexBox::Direction::column;
    flex.justifyContent = juce::FlexBox::JustifyContent::center;
    flex.alignItems = juce::FlexBox::AlignItems::stretch;
    // The shares of the children add up to 1, so they fill the height: two buttons in 100 pixels
    // get 50 each.
    const float grow = 1.0f / (float) getNumChildComponents();
    for (auto* child : getChildren())
        flex.items.add(juce::FlexItem(*child).withFlex(grow, 1.0f));
    flex.performLayout(getLocalBounds());
}

ChoiceDisplay::ChoiceDisplay(juce::AudioProcessorParameter& p)
    : parameter(p), steps(p.getNumSteps()), strings(p.getAllValueStrings()),
      listener(
          Parameters::Connector(p), [this] { showValue(); }, false)
{
    // IDs start at 1 because a ComboBox uses ID 0 for "nothing selected".
    for (int i = 0; i < strings.size(); ++i)
        box.addItem(strings[i], i + 1);
    showValue();
    box.onChange = [this] { picked(); };
    addAndMakeVisible(box);
}

int ChoiceDisplay::idForValue(float normalised) const
{
    // A single step has nowhere to go but the first item.
    if (steps < 2)
        return 1;
    // With 5 steps, 0.6 becomes 0.6 * 4 = 2.4, rounds to step 2 and gives ID 3. picked() does the
    // reverse.
    return (int) std::lround(normalised * (float) (steps - 1)) + 1;
}

void ChoiceDisplay::showValue()
{
    box.setSelectedId(idForValue(parameter.getValue()), juce::dontSendNotification);
}

void ChoiceDisplay::picked()
{
    const int id = box.getSelectedId();
    // ID 0 means that no item is selected, so there is no step to send.
    if (id <= 0)
        return;
    parameter.beginChangeGesture();
    // ID 3 of 5 steps gives 2 / 4 = 0.5. The test for fewer than two steps keeps a single step
    // from dividing by zero.
    parameter.setValueNotifyingHost(steps < 2 ? 0.0f : (float) (id - 1) / (float) (steps - 1));
    parameter.endChangeGesture();
}

void ChoiceDisplay::resized()
{
    auto area = getLocalBounds();
    area.removeFromLeft(juce::jmin(8, area.getWidth()));
    // The margins take 10 pixels above and below, so 21 is the smallest height that leaves the box
    // a row; anything lower collapses it to zero height.
    if (area.getHeight() < 21)
        area.setHeight(0);
    else
        area = area.reduced(0, 10);
    box.setBounds(area);
}

ParamLabel::ParamLabel(const Parameters::Connector& c)
    : connector(c),
      listener(
          connector, [this] { setText(connector.getCurrentValueAsText(), juce::dontSendNotification); }, true)
{
    // A single click does nothing, a double click edits, and losing the focus keeps the typed
    // text.
    setEditable(false, true, false);
    setBorderSize({1, 1, 1, 1});
    setJustificationType(juce::Justification::centred);
    setFont(juce::Font(10.0f));
}

juce::TextEditor* ParamLabel::createEditorComponent()
{
    auto* editor = juce::Label::createEditorComponent();
    editor->setJustification(juce::Justification::centred);
    return editor;
}

void ParamLabel::textWasEdited()
{
    connector.setValueFromText(getText());
}

// The listener is the last member, so it is built after the slider and the flag its callback uses,
// and destroyed before them.
SliderDisplay::SliderDisplay(juce::AudioProcessorParameter& p)
    : connector(p), label(connector), listener(
                                          connector,
                                          [this]
                                          {
                                              // During a drag the parameter follows the knob;
                                              // writing its value back then could pull the knob
                                              // away from the mouse.
                                              if (!dragging)
                                                  slider.setValue(connector.getValue(), juce::dontSendNotification);
                                          },
                                          true)
{
    const int steps = connector.getNumSteps();
    // An interval of 0 lets the knob move freely. Five steps give 1 / 4, so it stops at 0, 0.25,
    // 0.5, 0.75 and 1.
    const double interval = steps == Parameters::Parameter::continuousSteps || steps < 2 ? 0.0 : 1.0 / (steps - 1);

    slider.setSliderStyle(juce::Slider::RotaryVerticalDrag);
    slider.setTextBoxStyle(juce::Slider::NoTextBox, true, 1, 1);
    slider.setRange(0.0, 1.0, interval);
    // The modifier makes Alt with a single click the reset. The display keeps double clicks to
    // itself, so they never reach the slider's own reset.
    slider.setDoubleClickReturnValue(true, connector.getDefaultValue(), juce::ModifierKeys::altModifier);
    slider.setScrollWheelEnabled(false);
    slider.setValue(connector.getValue(), juce::dontSendNotification);
    slider.onValueChange = [this] { sliderMoved(); };

    // Both children let the mouse through to the display, which passes the events on to the slider
    // itself.
    slider.setInterceptsMouseClicks(false, false);
    label.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(slider);
    addAndMakeVisible(label);
}

void SliderDisplay::sliderMoved()
{
    const auto value = (float) slider.getValue();
    if (value == connector.getValue())
        return;
    // In a drag mouseDown has already opened the gesture. A change from elsewhere gets a short
    // gesture of its own.
    if (!dragging)
        connector.beginGesture();
    connector.setValueNotifyingHost(value);
    if (!dragging)
        connector.endGesture();
}

void SliderDisplay::resized()
{
    slider.setBounds(getLocalBounds());
    label.setBounds(getLocalBounds());
}

void SliderDisplay::mouseDown(const juce::MouseEvent& e)
{
    // The flag and the gesture must come before the slider sees the event: an Alt-click changes
    // the value inside that call, and sliderMoved would otherwise open a second gesture.
    dragging = true;
    connector.beginGesture();
    slider.mouseDown(e.getEventRelativeTo(&slider));
}

void SliderDisplay::mouseDrag(const juce::MouseEvent& e)
{
    if (slider.isEnabled())
        slider.mouseDrag(e.getEventRelativeTo(&slider));
}

void SliderDisplay::mouseUp(const juce::MouseEvent& e)
{
    // The slider finishes first, so that a last change still falls within the open gesture.
    slider.mouseUp(e.getEventRelativeTo(&slider));
    dragging = false;
    connector.endGesture();
}

void SliderDisplay::mouseDoubleClick(const juce::MouseEvent&)
{
    // The label lets clicks through and never sees the double click, so its editor is opened from
    // here.
    label.showEditor();
}
} // namespace TQ::GUI::GenericEditor
