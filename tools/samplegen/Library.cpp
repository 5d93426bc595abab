/*
 * Collects the drum, metal and effect tables into one library, and reads file names back into
 * fields to check their order. parseFields cuts a name into key and value pairs, categoryOf turns
 * those into a group key, and checkOrder compares neighbours within each group, stopping at the
 * first name that does not strictly increase, so a duplicate also counts.
 */
#include "Library.h"

#include "LibraryBuilder.h"

#include <algorithm>

namespace TQ::SampleGen
{
std::vector<LibraryEntry> factoryLibrary()
{
    Builder b;
    addDrums(b);
    addMetals(b);
    addEffects(b);
    return std::move(b.entries);
}

std::map<std::string, std::string> parseFields(const std::string& fileName)
{
    std::map<std::string, std::string> fields;
    const auto stem = fileName.substr(0, fileName.find('.'));
    auto split = [](const std::string& text, char separator)
    {
        std::vector<std::string> parts;
        size_t start = 0;
        while (true)
        {
            const auto end = text.find(separator, start);
            // For the last part end is npos, and substr clamps the oversized count to the end of
            // the text.
            parts.push_back(text.substr(start, end - start));
            if (end == std::string::npos)
                return parts;
            start = end + 1;
        }
    };
    for (const auto& token : split(stem, '_'))
    {
        const auto parts = split(token, '-');
        if (parts.size() != 2)
            continue;
        std::string key = parts[0];
        key.erase(std::remove(key.begin(), key.end(), ' '), key.end());
        fields[key] = parts[1];
    }
    return fields;
}

std::string categoryOf(const std::string& fileName)
{
    auto fields = parseFields(fileName);
    // A missing INST reads as empty, so TYPE-Body alone gives "-Body".
    std::string key = fields["INST"];
    if (!fields["TYPE"].empty())
        key += "-" + fields["TYPE"];
    return key;
}

std::string checkOrder(const std::vector<LibraryEntry>& library)
{
    std::map<std::string, std::vector<std::string>> byCategory;
    for (const auto& e : library)
        byCategory[categoryOf(e.fileName)].push_back(e.fileName);
    for (const auto& [category, names] : byCategory)
        for (size_t i = 1; i < names.size(); ++i)
            if (!(names[i - 1] < names[i]))
                return "category \"" + category + "\": \"" + names[i] + "\" sorts before \"" + names[i - 1] + "\"";
    return {};
}
} // namespace TQ::SampleGen
