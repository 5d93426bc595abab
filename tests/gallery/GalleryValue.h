#pragma once

// A parameter that only holds a value, for pages that show controls at fixed
// values; the page says how its value reads as text.

#include "plugin/parameters/Parameter.h"

namespace TQ::Gallery
{
struct Value : Parameters::DefaultGesture
{
    using Text = juce::String (*)(float);
    Value(float v, Text text) : value(v), toText(text) {}
    float getValue() const override { return value; }
    void setValueNotifyingHost(float v) override { value = v; }
    juce::String getCurrentValueAsText() const override { return toText(value); }
    float value;
    Text toText;
};
} // namespace TQ::Gallery
