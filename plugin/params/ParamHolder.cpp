#include "plugin/params/ParamHolder.h"

#include <cmath>

namespace TQ
{
namespace
{
// A stored value of any kind as text; numbers written by hand or by another
// back end read as their decimal text.
juce::String asText(const ReflectorValue& v)
{
    switch (v.getKind())
    {
    case ReflectorValue::Kind::String:
        return v.toString();
    case ReflectorValue::Kind::Int:
        return juce::String(v.getInt());
    case ReflectorValue::Kind::Double:
        return juce::String(v.getDouble(), 0);
    case ReflectorValue::Kind::Bool:
        return v.getBool() ? "1" : "0";
    case ReflectorValue::Kind::None:
        break;
    }
    return {};
}
} // namespace

void addParameterText(Reflector& r, const std::string& key, juce::AudioProcessorParameter& p)
{
    if (r.isLoading())
    {
        const auto v = r.read(key);
        if (v.isNone())
            return;
        // JUCE's own parsers read "nan" as a number; such a value is left out.
        const float value = p.getValueForText(asText(v));
        if (std::isfinite(value))
            p.setValue(value);
        return;
    }
    r.write(key, ReflectorValue(p.getText(p.getValue(), 500)));
}
} // namespace TQ

namespace TQ::Audio
{
ParamHolderBase::~ParamHolderBase()
{
    if (!ownedByProcessor)
        delete parameter;
}

bool ParamHolderBase::isIncludedIn(const Reflector& r) const
{
    return r.getOptions().mode == 1 ? includeInState : includeInFiles;
}

void ParamHolderBase::reflectValue(Reflector& r)
{
    if (isIncludedIn(r) && parameter != nullptr)
        addParameterText(r, "Value", *parameter);
}
} // namespace TQ::Audio

namespace TQ::Audio
{
juce::AudioParameterFloat* makeContinuousFloat(const juce::String& id, const juce::String& name, float minimum,
                                               float maximum, float defaultValue)
{
    const auto twoDecimals = [](float v, int length)
    {
        const juce::String text(v, 2);
        return length > 0 ? text.substring(0, length) : text;
    };
    return new juce::AudioParameterFloat(juce::ParameterID(id, 1), name, juce::NormalisableRange<float>(minimum, maximum),
                                         defaultValue,
                                         juce::AudioParameterFloatAttributes().withStringFromValueFunction(twoDecimals));
}
} // namespace TQ::Audio
