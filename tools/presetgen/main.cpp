// Writes the factory archives the program embeds: "FactoryPresets.zip"
// (the tutorial and the other factory grooves), "FactoryKits.zip" and
// "RandomizerPresets.zip". Every document is built through the program's own
// state, kit and randomizer classes, so its header, version and sample names
// are those the program writes itself.
//
// Usage: tambrix_presetgen <output folder>

#include "Archive.h"
#include "Grooves.h"
#include "Kits.h"
#include "Randomizers.h"

#include "instrument/state/State.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <map>
#include <stdexcept>

namespace TQ::PresetGen
{
namespace
{
constexpr auto file = ReflectorOptions::file();

// Ids stay the same from build to build, so the preset lists find the
// installed documents again.
juce::String factoryId(const juce::String& kind, const juce::String& name)
{
    // "kit" with "Tambrix Classic" gives "factory-kit-tambrix-classic". Two names of one kind that
    // differ only in case, or in a space against a hyphen, would get the same id, and renaming a
    // preset changes its id.
    return "factory-" + kind + "-" + name.toLowerCase().replaceCharacter(' ', '-');
}

void setPlainValue(juce::RangedAudioParameter& p, float value)
{
    // The host-facing setter takes a normalised 0 to 1 value, so the plain value goes through the
    // parameter's own range first.
    p.setValueNotifyingHost(p.convertTo0to1(value));
}

// Adds each kit to the archive and also returns the documents by recipe name, because writeGrooves
// loads its kits from this map.
std::map<juce::String, nlohmann::json> writeKits(Archive& archive)
{
    std::map<juce::String, nlohmann::json> documents;
    for (const auto& recipe : factoryKits())
    {
        Audio::Plugins::Tambrix::SamplerPreset kit;
        applyKit(kit, recipe);
        kit.id = factoryId("kit", recipe.name);
        auto document = kit.toJson(file);
        // A document that fails validation throws, which ends the run in main before any archive's
        // writeTo is reached.
        if (!kit.validate(document))
            throw std::runtime_error(("kit \"" + recipe.name + "\" does not validate").toStdString());
        // The archive has to get the document before the next line moves it into the map.
        archive.add(recipe.name + ".json", document);
        documents[recipe.name] = std::move(document);
    }
    return documents;
}

void writeRandomizers(Archive& archive)
{
    for (const auto& recipe : factoryRandomizers())
    {
        Audio::Plugins::Tambrix::Randomizer::Preset preset;
        preset.stepRandomize = recipe.settings;
        preset.name = recipe.name;
        preset.id = factoryId("randomizer", recipe.name);
        auto document = preset.toJson(file);
        if (!preset.validate(document))
            throw std::runtime_error(("randomizer \"" + recipe.name + "\" does not validate").toStdString());
        archive.add(recipe.name + ".json", document);
    }
}

void writeGrooves(Archive& archive, const std::map<juce::String, nlohmann::json>& kits)
{
    for (const auto& groove : factoryGrooves())
    {
        Audio::Plugins::Tambrix::State state;
        // A groove that names no kit plays on "Tambrix Classic", so factoryKits must keep a recipe
        // of exactly that name while such grooves exist.
        const auto kitName = groove.kit.isEmpty() ? juce::String("Tambrix Classic") : groove.kit;
        const auto kit = kits.find(kitName);
        if (kit == kits.end())
            throw std::runtime_error(("no factory kit \"" + kitName + "\"").toStdString());
        state.kit.loadFromJson(kit->second, file);

        auto& sequencer = state.sequencer;
        auto& patterns = sequencer.patterns;
        // Patterns are only added at the end, never removed: a state that starts with one pattern
        // and a groove of three gets two insertions, while surplus patterns would stay. The loop
        // below relies on there being at least as many patterns as the groove has.
        while (patterns.size() < int(groove.patterns.size()))
            patterns.insertPattern(patterns.size());
        for (size_t i = 0; i < groove.patterns.size(); ++i)
        {
            auto& pattern = *patterns.patterns[i];
            pattern.name = groove.patterns[i].first;
            writePattern(pattern, groove.patterns[i].second);
        }

        auto& transport = sequencer.live.transport;
        transport.tempo.setFloat(groove.bpm);
        setPlainValue(*transport.swing, float(groove.swing));
        transport.swingRef->setValueNotifyingHost(transport.swingRef->convertTo0to1(float(groove.swingRef)));

        state.name = groove.name;
        state.id = factoryId("preset", groove.name);
        auto document = state.toJson(file);
        if (!state.validate(document))
            throw std::runtime_error(("preset \"" + groove.name + "\" does not validate").toStdString());
        archive.add(groove.folder + "/" + groove.name + ".json", document);
    }
}
} // namespace
} // namespace TQ::PresetGen

// Exits with 0 on success, 1 when building or writing throws, and 2 when the argument count is
// wrong.
int main(int argc, char** argv)
{
    using namespace TQ::PresetGen;
    if (argc != 2)
    {
        std::cerr << "usage: tambrix_presetgen <output folder>\n";
        return 2;
    }

    int result = 0;
    {
        // JUCE has to be up before any state, kit or parameter object exists and stay up until
        // they are gone. The inner block ends its lifetime after everything in the try block has
        // been destroyed.
        juce::ScopedJuceInitialiser_GUI juce;
        try
        {
            // A relative argument is resolved against the working directory; an absolute path is
            // taken as it is.
            const juce::File out(juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]));
            if (!out.createDirectory())
                throw std::runtime_error("cannot create the output folder");

            // All three archives are filled before the first one is written, so an error in a
            // recipe is raised before writeTo touches the output. The kits come before the
            // grooves, which need their documents.
            Archive presets, kits, randomizers;
            const auto kitDocuments = writeKits(kits);
            writeRandomizers(randomizers);
            writeGrooves(presets, kitDocuments);

            presets.writeTo(out.getChildFile("FactoryPresets.zip"));
            kits.writeTo(out.getChildFile("FactoryKits.zip"));
            randomizers.writeTo(out.getChildFile("RandomizerPresets.zip"));
        }
        catch (const std::exception& e)
        {
            std::cerr << "tambrix_presetgen: " << e.what() << "\n";
            result = 1;
        }
    }
    return result;
}
