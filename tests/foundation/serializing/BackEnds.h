#pragma once

// The two reflector back ends behind one small interface, so that codec tests
// run once per back end. The value-tree side goes through XML text, as the
// settings files do.

#include "foundation/json/Json.h"
#include "foundation/serializing/Serializing.h"

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace TQ::Test
{
using ReflectFunction = std::function<void(Reflector&)>;

struct BackEnd
{
    std::string name;

    // Saves with one function and loads the result with another.
    std::function<void(const ReflectFunction& save, const ReflectFunction& load)> roundTrip;

    // Loads from a document whose top level holds the given texts as text
    // values (what the value-tree loader hands out for every property, and
    // what a hand-edited JSON file may hold).
    std::function<void(const std::vector<std::pair<std::string, std::string>>& texts, const ReflectFunction& load)>
        loadTexts;

    // Loads from a document that has nothing at all.
    std::function<void(const ReflectFunction& load)> loadEmpty;
};

// Test names show the back end's name rather than its bytes.
inline void PrintTo(const BackEnd& backEnd, std::ostream* os)
{
    *os << backEnd.name;
}

inline BackEnd jsonBackEnd()
{
    BackEnd b;
    b.name = "Json";
    b.roundTrip = [](const ReflectFunction& save, const ReflectFunction& load)
    {
        Json::Saver saver(ReflectorOptions::file(), "");
        save(saver);
        const auto text = Json::toText(saver.getResult(), 0);
        const auto document = Json::parse(text);
        Json::Loader loader(ReflectorOptions::file(), &document);
        load(loader);
    };
    b.loadTexts = [](const std::vector<std::pair<std::string, std::string>>& texts, const ReflectFunction& load)
    {
        nlohmann::json document = nlohmann::json::object();
        for (const auto& [key, text] : texts)
            document[key] = text;
        Json::Loader loader(ReflectorOptions::file(), &document);
        load(loader);
    };
    b.loadEmpty = [](const ReflectFunction& load)
    {
        const nlohmann::json document = nlohmann::json::object();
        Json::Loader loader(ReflectorOptions::file(), &document);
        load(loader);
    };
    return b;
}

inline BackEnd treeBackEnd()
{
    BackEnd b;
    b.name = "Tree";
    b.roundTrip = [](const ReflectFunction& save, const ReflectFunction& load)
    {
        Serializing::TreeSaver saver(ReflectorOptions::file(), "Tree");
        save(saver);
        const auto xmlText = saver.getTree().toXmlString();
        const auto tree = juce::ValueTree::fromXml(xmlText);
        Serializing::TreeLoader loader(ReflectorOptions::file(), tree);
        load(loader);
    };
    b.loadTexts = [](const std::vector<std::pair<std::string, std::string>>& texts, const ReflectFunction& load)
    {
        juce::ValueTree tree("Tree");
        for (const auto& [key, text] : texts)
            tree.setProperty(juce::Identifier(key), juce::String(text), nullptr);
        Serializing::TreeLoader loader(ReflectorOptions::file(), tree);
        load(loader);
    };
    b.loadEmpty = [](const ReflectFunction& load)
    {
        const juce::ValueTree tree("Tree");
        Serializing::TreeLoader loader(ReflectorOptions::file(), tree);
        load(loader);
    };
    return b;
}

inline std::vector<BackEnd> allBackEnds()
{
    return {jsonBackEnd(), treeBackEnd()};
}
} // namespace TQ::Test
