/*
 * Feeds randomly damaged JSON text to the randomizer and kit presets and checks that loading
 * survives it with the state still in range. damagedCopies turns the saved text of a valid preset
 * into a repeatable series of broken ones, and each copy is parsed and loaded while QuietLog keeps
 * the logger silent. The results of the load calls are not checked: a document may be refused or
 * partly taken, as long as the invariants hold afterwards.
 */
#include "instrument/presets/RandomizerPreset.h"
#include "instrument/presets/SamplerPreset.h"

#include "foundation/json/Json.h"
#include "foundation/logging/Logger.h"

#include <gtest/gtest.h>

using namespace TQ;

namespace
{
// Damaged copies of a valid document's text: bytes changed, dropped or
// repeated at random, seeded so a failure can be repeated.
std::vector<std::string> damagedCopies(const std::string& text, int count)
{
    // The fixed seed gives the same copies for the same text. All copies draw from this one
    // generator, so an added or removed draw changes every later copy as well.
    juce::Random random(1234);
    std::vector<std::string> copies;
    for (int i = 0; i < count; ++i)
    {
        auto copy = text;
        // One to four edits. Erasing can use up the text, and nextInt needs a limit above 0, hence
        // the check for an empty copy.
        for (int edits = 1 + random.nextInt(4); edits > 0 && !copy.empty(); --edits)
        {
            const auto at = size_t(random.nextInt(int(copy.size())));
            switch (random.nextInt(3))
            {
            case 0:
                // Any byte value may come out, including zero, invalid UTF-8 or the byte that was
                // there before.
                copy[at] = char(random.nextInt(256));
                break;
            case 1:
                // Asks for 1 to 8 bytes; erase stops at the end of the text by itself.
                copy.erase(at, size_t(1 + random.nextInt(8)));
                break;
            default:
                // Repeats up to 11 bytes in place: in "abcdef", position 2 with length 3 gives
                // "abcdecdef". Length 0 changes nothing, so a copy can equal the original.
                copy.insert(at, copy.substr(at, size_t(random.nextInt(12))));
                break;
            }
        }
        copies.push_back(std::move(copy));
    }
    return copies;
}

// Swallows the load errors the damaged documents cause.
struct QuietLog
{
    // The current logger function is saved before the body replaces it. The new one captures this,
    // so the object must stay where it is while installed; the destructor puts the old one back
    // before sink is destroyed.
    QuietLog() : saved(Logging::getLoggerFunction())
    {
        Logging::getLoggerFunction() = [this]() -> juce::Logger& { return sink; };
    }
    ~QuietLog() { Logging::getLoggerFunction() = saved; }

    struct Sink : juce::Logger
    {
        void logMessage(const juce::String&) override {}
    } sink;
    Logging::LoggerFunction saved;
};
} // namespace

TEST(DocumentFuzz, DamagedRandomizerDocumentsNeverCrashAndKeepTheRangeValid)
{
    Audio::Plugins::Tambrix::Randomizer::Preset source;
    source.stepRandomize.possibleNotes = {1, 5, 9};
    const auto text = Json::toText(source.toJson(ReflectorOptions::file()), 4);
    const auto file = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile("Fuzz.json");

    QuietLog quiet;
    for (const auto& copy : damagedCopies(text, 400))
    {
        Audio::Plugins::Tambrix::Randomizer::Preset preset;
        // The same bytes go in twice, as parsed text and then through a file, into one preset. The
        // second load therefore also runs on whatever the first one left behind.
        preset.loadFromJson(Json::parse(copy), ReflectorOptions::file());
        file.replaceWithData(copy.data(), copy.size());
        preset.loadFromFile(file, false);
        const auto& s = preset.stepRandomize;
        // Together these demand 0 <= start <= end <= 1. A NaN at either end fails too, because
        // comparisons with NaN are false.
        ASSERT_LE(s.velocityRange.getStart(), s.velocityRange.getEnd());
        ASSERT_GE(s.velocityRange.getStart(), 0.0f);
        ASSERT_LE(s.velocityRange.getEnd(), 1.0f);
    }
}

TEST(DocumentFuzz, DamagedKitDocumentsNeverCrashAndKeepSixteenPads)
{
    Audio::Plugins::Tambrix::SamplerPreset source;
    const auto text = Json::toText(source.toJson(ReflectorOptions::hostState()), -1);

    QuietLog quiet;
    // One kit takes all 200 documents in turn, unlike the randomizer test with its new preset per
    // copy, so leftovers of earlier damage are part of what is tested.
    Audio::Plugins::Tambrix::SamplerPreset kit;
    for (const auto& copy : damagedCopies(text, 200))
    {
        kit.loadFromJson(Json::parse(copy), ReflectorOptions::hostState());
        ASSERT_EQ(kit.samplerState.pads.size(), 16);
        // Every note must still map to a valid note, whatever numbers the damaged text contained.
        for (int note = 0; note < 128; ++note)
            ASSERT_TRUE(kit.samplerState.noteMapping[note].number.load() >= 0 &&
                        kit.samplerState.noteMapping[note].number.load() <= 127);
    }
}
