/*
 * Translates between a JUCE parameter's normalised value and the integers, texts and menu entries
 * that widgets work with. The general adaptor finds int and choice parameters by a cast and leaves
 * the integer and menu operations of other kinds to Parameter; the choice adaptor already knows
 * its type and skips the cast. Both use the same free functions for choices, so wrapping and menu
 * order agree. One flag per adaptor, kept current by JUCE's gesture callback, tells whether a
 * gesture is open.
 */
#include "plugin/parameters/AudioParamForwarder.h"

#include <cmath>

namespace TQ::Parameters
{
namespace
{
int roundedIndex(const juce::AudioParameterChoice& p)
{
    return juce::roundToInt(float(p.getIndex()));
}

// A parameter of a single value (one choice, or an int range of one number)
// has a range whose start is its end; JUCE's own conversion would then divide
// by zero, so such a parameter always sits at 0.
float normalisedOf(const juce::RangedAudioParameter& p, float value)
{
    // Snapping first brings a value outside the range to its nearest end: in a range of 1 to 8, 12
    // becomes 8 and so 1.0.
    return toNormalised(p.getNormalisableRange(), p.getNormalisableRange().snapToLegalValue(value));
}
} // namespace

AudioParamForwarderBase::AudioParamForwarderBase(juce::AudioProcessorParameter& p) : ForwarderBase(p)
{
    p.addListener(this);
}

AudioParamForwarderBase::~AudioParamForwarderBase()
{
    // Without this the parameter would go on calling a destroyed listener.
    forwarded->removeListener(this);
}

float AudioParamForwarderBase::getValue() const
{
    const float v = forwarded->getValue();
    // NaN reads as 0, so that it does not spread into the callers' rounding and comparisons.
    return std::isnan(v) ? 0.0f : v;
}

void AudioParamForwarderBase::setValue(float x)
{
    forwarded->setValue(x);
}

void AudioParamForwarderBase::setInt(int i)
{
    if (auto* intParam = dynamic_cast<juce::AudioParameterInt*>(forwarded))
    {
        // An unchanged value is not sent to the host. Unlike a choice, an int does not wrap: past
        // the top of its range it stays at the top.
        if (i != intParam->get())
            intParam->setValueNotifyingHost(normalisedOf(*intParam, float(i)));
        return;
    }
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*>(forwarded))
    {
        setChoiceIndex(*choice, i);
        return;
    }
    Parameter::setInt(i);
}

juce::String AudioParamForwarderBase::getName() const
{
    return forwarded->getName(30);
}

juce::String AudioParamForwarderBase::getText(float x) const
{
    return forwarded->getText(x, 30);
}

juce::String AudioParamForwarderBase::getCurrentValueAsText() const
{
    return forwarded->getCurrentValueAsText();
}

void AudioParamForwarderBase::setValueFromText(const juce::String& text)
{
    // JUCE's own parsers read "nan" as a number: such a text changes nothing.
    const float value = forwarded->getValueForText(text);
    // Infinite values are turned away as well.
    if (std::isfinite(value))
        forwarded->setValueNotifyingHost(value);
}

void AudioParamForwarderBase::setValueNotifyingHost(float x)
{
    forwarded->setValueNotifyingHost(x);
}

MenuItems::Item AudioParamForwarderBase::getMenuChoices()
{
    if (auto* intParam = dynamic_cast<juce::AudioParameterInt*>(forwarded))
        return getMenuChoicesFor(*intParam);
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*>(forwarded))
        return getChoiceMenuFor(*choice);
    return Parameter::getMenuChoices();
}

int AudioParamForwarderBase::getInt() const
{
    // AudioParameterInt::get() is already its value rounded to nearest.
    if (auto* intParam = dynamic_cast<const juce::AudioParameterInt*>(forwarded))
        return intParam->get();
    if (auto* choice = dynamic_cast<const juce::AudioParameterChoice*>(forwarded))
        return roundedIndex(*choice);
    return Parameter::getInt();
}

int AudioParamForwarderBase::getNumSteps() const
{
    return forwarded->getNumSteps();
}

float AudioParamForwarderBase::getDefaultValue() const
{
    return forwarded->getDefaultValue();
}

void AudioParamForwarderBase::beginGesture()
{
    // Only the call that turns the flag on reaches JUCE. This is no counter: after two begins, the
    // first end closes the gesture.
    if (!gestureActive.exchange(true))
        forwarded->beginChangeGesture();
}

void AudioParamForwarderBase::endGesture()
{
    // An end with no gesture open does nothing, which keeps JUCE's begin and end calls paired.
    if (gestureActive.exchange(false))
        forwarded->endChangeGesture();
}

// Keeps the same object as the base class does, under its concrete type.
AudioChoiceForwarder::AudioChoiceForwarder(juce::AudioParameterChoice& p) : AudioParamForwarderBase(p), choice(&p)
{
}

void AudioChoiceForwarder::setInt(int i)
{
    setChoiceIndex(*choice, i);
}

MenuItems::Item AudioChoiceForwarder::getMenuChoices()
{
    return getChoiceMenuFor(*choice);
}

int AudioChoiceForwarder::getInt() const
{
    return roundedIndex(*choice);
}

juce::String AudioChoiceForwarder::getChoiceText(int i) const
{
    if (i < 0 || i >= choice->choices.size())
        return {};
    return choice->choices[i];
}

MenuItems::Item getMenuChoicesFor(juce::AudioParameterInt& p)
{
    MenuItems::Item menu;
    menu.kind = MenuItems::Item::subMenu;
    const auto& range = p.getNormalisableRange();
    const int start = int(range.start);
    // An end below the start counts as the start, so the menu has at least one entry.
    const int top = std::max(int(range.end), start);
    for (int v = top; v >= start; --v)
    {
        MenuItems::Item item;
        item.text = juce::String(v);
        // Evaluated when asked, so the mark follows the current value. The entries hold p by
        // reference, so the menu must not outlive the parameter.
        item.isSelected = [&p, v] { return p.get() == v; };
        item.func = [&p, v]
        {
            if (v != p.get())
                p.setValueNotifyingHost(normalisedOf(p, float(v)));
        };
        item.undoable = true;
        menu.children.push_back(std::move(item));
    }
    return menu;
}

MenuItems::Item createMenuChoiceFor(juce::AudioParameterChoice& p, int index, const juce::String& text)
{
    MenuItems::Item item;
    item.text = text;
    item.isSelected = [&p, index] { return roundedIndex(p) == index; };
    item.func = [&p, index]
    {
        // Picking the choice already set still opens and closes a gesture, but sends no value. The
        // index is used as given, without the wrapping of setChoiceIndex.
        p.beginChangeGesture();
        if (index != p.getIndex())
            p.setValueNotifyingHost(toNormalised(p.getNormalisableRange(), float(index)));
        p.endChangeGesture();
    };
    item.undoable = true;
    return item;
}

MenuItems::Item getChoiceMenuFor(juce::AudioParameterChoice& p)
{
    MenuItems::Item menu;
    menu.kind = MenuItems::Item::subMenu;
    for (int i = p.choices.size() - 1; i >= 0; --i)
        menu.children.push_back(createMenuChoiceFor(p, i, p.choices[i]));
    return menu;
}

void setChoiceIndex(juce::AudioParameterChoice& p, int index)
{
    // An empty choice list gives 0 here, so that every index ends up as 0 instead of -1.
    const int last = std::max(p.choices.size() - 1, 0);
    // This jumps to the other end and is not a modulo: with four choices, 4 and 9 both give 0, and
    // -1 and -5 both give 3. A caller can therefore step by one in either direction without
    // checking the ends.
    if (index > last)
        index = 0;
    else if (index < 0)
        index = last;
    p.setValueNotifyingHost(toNormalised(p.getNormalisableRange(), float(index)));
}
} // namespace TQ::Parameters
