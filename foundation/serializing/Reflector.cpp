/*
 * Implements the typed property functions on top of a back end's untyped read and write. Each one
 * asks isLoading first: a saver writes the field as a value and returns, while a loader reads a
 * value and converts it to the field's type. Numbers and bools go through the three load helpers,
 * which accept several kinds, whereas text and version fields accept text only. A helper returns
 * false only when there is no value, and the field then keeps what it had.
 */
#include "foundation/serializing/Reflector.h"

#include "foundation/serializing/TextNumbers.h"

#include <cmath>
#include <limits>

namespace TQ
{
namespace
{
using Kind = ReflectorValue::Kind;

// Integer conversions of a loaded value for int-like fields. Values of
// another kind than the field's only come from hand-edited files; they are
// converted numerically where that is unambiguous.
bool loadInteger(const ReflectorValue& v, std::int64_t& result)
{
    switch (v.getKind())
    {
    case Kind::Int:
        result = v.getInt();
        return true;
    case Kind::Bool:
        result = v.getBool() ? 1 : 0;
        return true;
    case Kind::Double:
    {
        const auto d = v.getDouble();
        // The cast drops the fraction, so the bounds lie just outside the int range: 2147483647.9
        // still fits and gives 2147483647. NaN, infinities and anything beyond become 0, since
        // casting a double that the integer type cannot hold is undefined.
        const bool fits = std::isfinite(d) && d > -2147483649.0 && d < 2147483648.0;
        result = fits ? std::int64_t(d) : 0;
        return true;
    }
    case Kind::String:
    {
        int parsed = 0;
        // Text that does not parse still counts as loaded, so the field is overwritten with 0
        // rather than kept.
        result = Serializing::parseInt32(v.getString(), parsed) ? parsed : 0;
        return true;
    }
    case Kind::None:
        break;
    }
    return false;
}

bool loadFloating(const ReflectorValue& v, double& result)
{
    switch (v.getKind())
    {
    case Kind::Double:
        result = v.getDouble();
        return true;
    case Kind::Int:
        result = double(v.getInt());
        return true;
    case Kind::Bool:
        result = v.getBool() ? 1.0 : 0.0;
        return true;
    case Kind::String:
        // Resets the result, so that nothing a failed parse may have left there reaches the field.
        if (!Serializing::parseDouble(v.getString(), result))
            result = 0.0;
        return true;
    case Kind::None:
        break;
    }
    return false;
}

bool loadBool(const ReflectorValue& v, bool& result)
{
    switch (v.getKind())
    {
    case Kind::Bool:
        result = v.getBool();
        return true;
    case Kind::Int:
        // Only positive numbers count as true, unlike a C++ conversion: -1 loads as false.
        result = v.getInt() > 0;
        return true;
    case Kind::Double:
        result = v.getDouble() > 0.0;
        return true;
    case Kind::String:
    {
        int parsed = 0;
        result = Serializing::parseInt32(v.getString(), parsed) && parsed > 0;
        return true;
    }
    case Kind::None:
        break;
    }
    return false;
}
} // namespace

Reflector* ReflectorBase::addArrayChild(const std::string& elementKey)
{
    // By default a list element is an ordinary child under the element key, so every element asks
    // for the same key. A back end whose getChild returns the existing child for a repeated key
    // has to override this.
    return getChild(elementKey);
}

void Reflector::addProperty(const std::string& key, juce::String& value)
{
    if (!isLoading())
    {
        write(key, Value(value));
        return;
    }
    // Text fields take text only; a number or bool under a text key is left
    // alone rather than guessed at.
    const auto v = read(key);
    if (v.getKind() == Kind::String)
        value = v.toString();
}

void Reflector::addProperty(const std::string& key, std::string& value)
{
    if (!isLoading())
    {
        write(key, Value(value));
        return;
    }
    const auto v = read(key);
    if (v.getKind() == Kind::String)
        value = v.getString();
}

void Reflector::addProperty(const std::string& key, bool& value)
{
    if (!isLoading())
    {
        write(key, Value(value));
        return;
    }
    // Loading goes through a local, so the field is assigned only once a value has been found.
    bool loaded = false;
    if (loadBool(read(key), loaded))
        value = loaded;
}

void Reflector::addProperty(const std::string& key, std::atomic<bool>& value)
{
    if (!isLoading())
    {
        write(key, Value(value.load()));
        return;
    }
    bool loaded = false;
    if (loadBool(read(key), loaded))
        value.exchange(loaded);
}

void Reflector::addProperty(const std::string& key, int& value)
{
    if (!isLoading())
    {
        write(key, Value(value));
        return;
    }
    std::int64_t loaded = 0;
    if (loadInteger(read(key), loaded))
        value = int(std::uint32_t(std::uint64_t(loaded))); // the low 32 bits
}

void Reflector::addProperty(const std::string& key, std::uint8_t& value)
{
    if (!isLoading())
    {
        write(key, Value(int(value)));
        return;
    }
    std::int64_t loaded = 0;
    // Values outside 0 to 255 wrap instead of being clamped: 300 loads as 44 and -1 as 255.
    if (loadInteger(read(key), loaded))
        value = std::uint8_t(std::uint64_t(loaded)); // the low 8 bits
}

void Reflector::addProperty(const std::string& key, float& value)
{
    if (!isLoading())
    {
        write(key, Value(double(value)));
        return;
    }
    double loaded = 0.0;
    // Narrowing to float may round a stored double; a value that was saved from a float comes back
    // unchanged.
    if (loadFloating(read(key), loaded))
        value = float(loaded);
}

void Reflector::addProperty(const std::string& key, double& value)
{
    if (!isLoading())
    {
        write(key, Value(value));
        return;
    }
    double loaded = 0.0;
    if (loadFloating(read(key), loaded))
        value = loaded;
}

void Reflector::addProperty(const std::string& key, Version& value)
{
    if (!isLoading())
    {
        write(key, Value(value.toString()));
        return;
    }
    const auto v = read(key);
    if (v.getKind() == Kind::String)
        value = Version::fromString(v.toString());
}

namespace Serializing
{
void reflectFile(juce::File& file, Reflector& r)
{
    juce::String path;
    if (!r.isLoading())
        path = file.getFullPathName();
    // When loading, path is still empty here and stays so if the key is missing or holds no text,
    // and the file below is then replaced by an empty one.
    r.addProperty("path", path);
    if (r.isLoading())
        file = juce::File(path);
}

void reflectValue(int& value, Reflector& r)
{
    r.addProperty("value", value);
}

void reflectText(juce::String& text, Reflector& r)
{
    r.addProperty("text", text);
}
} // namespace Serializing
} // namespace TQ
