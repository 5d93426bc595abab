#include "plugin/params/ParamHolder.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <optional>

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

// The text whole as a finite number, nothing else around it.
std::optional<float> plainNumber(const juce::String& text)
{
    const auto utf8 = text.trim().toStdString();
    float x = 0.0f;
    const auto [end, error] = std::from_chars(utf8.data(), utf8.data() + utf8.size(), x);
    if (error != std::errc() || end != utf8.data() + utf8.size() || !std::isfinite(x))
        return std::nullopt;
    return x;
}

// What loading the text sets: the parameter's reading of it, or for a float
// whose reading is that of a plain number, the value that number is.
float proportionForText(juce::AudioProcessorParameter& p, const juce::String& text)
{
    const float reading = p.getValueForText(text);
    if (auto* floating = dynamic_cast<juce::AudioParameterFloat*>(&p); floating != nullptr && std::isfinite(reading))
        if (const auto number = plainNumber(text); number && floating->convertTo0to1(*number) == reading)
            return Audio::exactProportion(*floating, *number, reading);
    return reading;
}

// The display text, or for a float shown as a plain number that does not
// read back as its value, the number with the digits it takes.
juce::String textToSave(juce::AudioProcessorParameter& p)
{
    auto text = p.getText(p.getValue(), 500);
    auto* floating = dynamic_cast<juce::AudioParameterFloat*>(&p);
    if (floating == nullptr || !plainNumber(text))
        return text;
    const float held = floating->get();
    const auto givesHeld = [&](const juce::String& t)
    { return floating->convertFrom0to1(proportionForText(p, t)) == held; };
    if (!std::isfinite(held) || givesHeld(text))
        return text;
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, held);
    if (error != std::errc())
        return text;
    const juce::String exact(buffer, size_t(end - buffer));
    return givesHeld(exact) ? exact : text;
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
        const float value = proportionForText(p, asText(v));
        if (std::isfinite(value))
            p.setValue(value);
        return;
    }
    r.write(key, ReflectorValue(textToSave(p)));
}
} // namespace TQ

namespace TQ::Audio
{
namespace
{
std::atomic<std::uint32_t> writes{0};
} // namespace

std::uint32_t parameterWrites() noexcept
{
    // Acquire: the values read after this are at least those of the writes counted.
    return writes.load(std::memory_order_acquire);
}

void countParameterWrite() noexcept
{
    writes.fetch_add(1, std::memory_order_release);
}

// A normalised value that gives the parameter exactly `held`, near `reading`
// (the parameter's own conversion back), or `reading` when none is found. The
// conversion from 0..1 rises with its argument, so halving finds the place
// when the neighbours do not.
float exactProportion(const juce::AudioParameterFloat& p, float held, float reading)
{
    const auto gives = [&](float n) { return p.convertFrom0to1(n) == held; };
    if (!std::isfinite(held) || !std::isfinite(reading) || gives(reading))
        return reading;

    const auto nearby = [&](float centre, float& found)
    {
        float up = centre, down = centre;
        for (int i = 0; i < 16; ++i)
        {
            up = std::nextafter(up, 1.0f);
            down = std::nextafter(down, 0.0f);
            if (up <= 1.0f && gives(up))
                return found = up, true;
            if (down >= 0.0f && gives(down))
                return found = down, true;
        }
        return false;
    };
    float found = reading;
    if (nearby(juce::jlimit(0.0f, 1.0f, reading), found))
        return found;

    float low = 0.0f, high = 1.0f;
    for (int i = 0; i < 64 && std::nextafter(low, 1.0f) < high; ++i)
    {
        const float middle = low + (high - low) * 0.5f;
        if (p.convertFrom0to1(middle) < held)
            low = middle;
        else
            high = middle;
    }
    if (gives(high))
        return high;
    if (gives(low))
        return low;
    return nearby(high, found) ? found : reading;
}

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
    return new Detail::Counted<juce::AudioParameterFloat>(
        juce::ParameterID(id, 1), name, juce::NormalisableRange<float>(minimum, maximum), defaultValue,
        juce::AudioParameterFloatAttributes().withStringFromValueFunction(twoDecimals));
}
} // namespace TQ::Audio
