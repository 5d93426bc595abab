/*
 * Turns untrusted text into a JSON tree and a tree back into text, reporting failure as a null
 * value, the text "null" or false rather than by throwing. The parse overloads for strings end in
 * the one that takes a size, which cuts the text at a zero byte, checks its nesting and only then
 * runs the parser; readFile goes the same way.
 */
#include "foundation/json/JsonText.h"

#include "foundation/files/FileHelpers.h"

#include <cstring>
#include <string_view>

namespace TQ::Json
{
namespace
{
// A cheap scan for the nesting depth, skipping strings; the parser itself has
// no limit.
bool nestingWithinLimit(std::string_view text)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (inString)
        {
            // The escaped character is skipped, so in "\"[" the inner quote does not end the
            // string and the bracket is not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
        {
            // 512 open levels pass; the 513th opener ends the scan. Stray closers can take the
            // depth below zero, but the parser rejects such text at the first of them.
            if (++depth > maxNestingDepth)
                return false;
        }
        else if (c == ']' || c == '}')
            --depth;
    }
    return true;
}
} // namespace

nlohmann::json parse(const char* utf8, std::size_t sizeInBytes)
{
    if (utf8 == nullptr)
        return nullptr;

    const auto* zero = static_cast<const char*>(std::memchr(utf8, 0, sizeInBytes));
    const std::string_view text(utf8, zero != nullptr ? std::size_t(zero - utf8) : sizeInBytes);

    if (!nestingWithinLimit(text))
        return nullptr;

    try
    {
        // The last argument turns parse exceptions off: a syntax error comes back as a discarded
        // value, which must not reach callers.
        auto result = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        if (result.is_discarded())
            return nullptr;
        return result;
    }
    catch (...)
    {
        return nullptr;
    }
}

nlohmann::json parse(const char* utf8)
{
    return utf8 != nullptr ? parse(utf8, std::strlen(utf8)) : nlohmann::json();
}

nlohmann::json parse(const std::string& utf8)
{
    return parse(utf8.data(), utf8.size());
}

nlohmann::json parse(const juce::String& text)
{
    return parse(text.toRawUTF8());
}

void readFile(nlohmann::json& out, const juce::File& file)
{
    juce::MemoryBlock content;
    // Either branch assigns out, so no earlier content survives a failed read.
    if (file.existsAsFile() && file.loadFileAsData(content))
        out = parse(static_cast<const char*>(content.getData()), content.getSize());
    else
        out = nullptr;
}

bool writeFile(const nlohmann::json& value, const juce::File& file)
{
    const auto text = toText(value, 4);
    return Files::writeTextFile(file, juce::String::fromUTF8(text.data(), int(text.size())));
}

std::string toText(const nlohmann::json& value, int indent)
{
    try
    {
        return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    catch (...)
    {
        return "null";
    }
}
} // namespace TQ::Json
