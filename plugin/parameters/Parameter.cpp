#include "plugin/parameters/Parameter.h"

#include <cmath>

namespace TQ::Parameters
{
juce::String defaultNumberText(double value)
{
    // juce::String with 0 decimal places streams the double with the
    // stream's default (%g-like, six significant digits) format.
    return juce::String(value, 0);
}

double numberFromText(const juce::String& text)
{
    const double value = text.getDoubleValue();
    return std::isfinite(value) ? value : 0.0;
}

float toNormalised(const juce::NormalisableRange<float>& range, float value)
{
    if (!(range.end > range.start))
        return 0.0f;
    return range.convertTo0to1(value);
}

float fromNormalised(const juce::NormalisableRange<float>& range, float proportion)
{
    if (!(range.end > range.start))
        return range.start;
    return range.convertFrom0to1(proportion);
}

void Parameter::setValue(float normalised)
{
    setValueNotifyingHost(normalised);
}

void Parameter::setInt(int i)
{
    setFloat(float(i));
}

void Parameter::setBool(bool b)
{
    setValueNotifyingHost(b ? 1.0f : 0.0f);
}

void Parameter::setFloat(float x)
{
    setValue(x);
}

void Parameter::serialize(Reflector& r)
{
    if (r.isLoading())
    {
        juce::String text;
        r.addProperty("value", text);
        setValueFromText(text);
        return;
    }
    auto text = getCurrentValueAsText();
    r.addProperty("value", text);
}

juce::String Parameter::getName() const
{
    return {};
}

juce::String Parameter::getText(float) const
{
    return defaultNumberText(getValue());
}

juce::String Parameter::getCurrentValueAsText() const
{
    return defaultNumberText(getFloat());
}

juce::String Parameter::getTextForStep(int i) const
{
    if (!isDiscrete())
        return {};
    // A discrete kind reporting no steps has no step texts to divide into.
    const int steps = getNumSteps();
    return getText(steps > 0 ? float(i) / float(steps) : 0.0f);
}

void Parameter::setValueFromText(const juce::String& text)
{
    setFloat(float(numberFromText(text)));
}

MenuItems::Item Parameter::getMenuChoices()
{
    MenuItems::Item menu;
    menu.kind = MenuItems::Item::subMenu;
    if (!isDiscrete())
        return menu;

    const int steps = getNumSteps();
    for (int i = 0; i < steps; ++i)
    {
        MenuItems::Item item;
        item.text = getTextForStep(i);
        item.isSelected = [this, i] { return getInt() == i; };
        item.func = [this, i]
        {
            beginGesture();
            setInt(i);
            endGesture();
        };
        menu.children.push_back(std::move(item));
    }
    return menu;
}

float Parameter::getFloat() const
{
    return getValue();
}

int Parameter::getInt() const
{
    return int(getFloat());
}

bool Parameter::getBool() const
{
    return getValue() > 0.5f;
}

bool Parameter::isUndoable() const
{
    return false;
}

bool Parameter::isDiscrete() const
{
    return false;
}

int Parameter::getNumSteps() const
{
    return continuousSteps;
}

float Parameter::getDefaultValue() const
{
    return 0.0f;
}

bool Parameter::isGestureActive() const
{
    return false;
}

void Parameter::beginGesture()
{
}

void Parameter::endGesture()
{
}

void setRecursiveFunc(MenuItems::Item& item, const CallbackFunc& f)
{
    item.func = chainFunctions(item.func, f);
    for (auto& child : item.children)
        setRecursiveFunc(child, f);
}

float IntLike::getValue() const
{
    return toNormalised(getRange(), float(getIntValue()));
}

void IntLike::setValueNotifyingHost(float normalised)
{
    setInt(int(fromNormalised(getRange(), normalised)));
}

juce::String IntLike::getText(float normalised) const
{
    return getTextForStep(int(fromNormalised(getRange(), normalised)));
}

int IntLike::getNumSteps() const
{
    const auto range = getRange();
    return int(std::max(range.end, range.start) - range.start);
}

juce::NormalisableRange<float> IntLike::getRange() const
{
    return {0.0f, 16.0f, 1.0f, 1.0f, false};
}

std::vector<std::string> IntLike::getChoiceTexts() const
{
    const auto range = getRange();
    const int first = int(range.start);
    const int last = int(std::max(range.end, range.start));
    std::vector<std::string> texts;
    for (int v = first; v < last; ++v)
        texts.push_back(std::to_string(v));
    return texts;
}
} // namespace TQ::Parameters
