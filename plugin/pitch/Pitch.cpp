#include "plugin/pitch/Pitch.h"

#include "foundation/files/FileHelpers.h"
#include "foundation/files/Folders.h"
#include "foundation/json/Json.h"
#include "foundation/singletons/Singleton.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace TQ::Pitch
{
Manager::Manager()
{
    nlohmann::json document;
    Json::readFile(document, getFile());
    if (document.is_null() || document.empty())
        return;
    Json::Loader loader(ReflectorOptions::file(), &document);
    reflect(loader);
}

Manager::~Manager()
{
    save();
}

Manager* Manager::getInstance()
{
    static Singleton::Holder<Manager> holder;
    return holder.get();
}

juce::File Manager::getFile()
{
    return Files::getPreferencesFolder().getChildFile("Pitch.json");
}

void Manager::reflect(Reflector& r)
{
    r.addProperty("showNoteNames", showNoteNames);
    r.addProperty("useSharps", useSharps);
    r.addProperty("middleC4", middleC4);
    if (r.isLoading())
        broadcaster.trigger();
}

void Manager::save()
{
    Json::Saver saver(ReflectorOptions::file(), {});
    reflect(saver);
    Files::createFolderIfMissing(getFile().getParentDirectory());
    Json::writeFile(saver.getResult(), getFile());
}

Parameters::Connector Manager::createParam(const Parameters::Connector& c)
{
    return Parameters::Connector(static_cast<Parameters::Parameter*>(new Parameters::UpdatingConnector(c, [this] {
        save();
        broadcaster.trigger();
    })));
}

juce::String getNoteText(int note)
{
    const auto* settings = Manager::getInstance();
    if (!settings->showNoteNames)
        return juce::String(note);
    if (note < 0 || note > 127)
        return {};
    return juce::MidiMessage::getMidiNoteName(note, settings->useSharps, true, settings->middleC4 ? 4 : 3);
}

int parseNoteName(const juce::String& text, bool middleC4, int fallback)
{
    // Typed digits can be any number of them; keep the arithmetic in range.
    const auto toInt = [](juce::int64 v) { return int(juce::jlimit<juce::int64>(-2147483647 - 1, 2147483647, v)); };

    if (text.containsOnly("0123456789"))
        return toInt(text.substring(0, 12).getLargeIntValue());
    // A typed number with spaces around it or a minus sign is still a number
    // (the caller clamps it into its range), not a note without letters.
    const auto trimmed = text.trim();
    const bool negative = trimmed.startsWithChar('-');
    const auto magnitude = negative ? trimmed.substring(1) : trimmed;
    if (magnitude.isNotEmpty() && magnitude.containsOnly("0123456789"))
    {
        const auto v = magnitude.substring(0, 12).getLargeIntValue();
        return toInt(negative ? -v : v);
    }

    juce::String digits;
    juce::String letters;
    for (auto c : text)
        if (c >= '0' && c <= '9')
            digits += juce::juce_wchar(c);
    for (auto c : text.toLowerCase())
        if ((c >= 'a' && c <= 'g') || c == '#')
            letters += juce::juce_wchar(c);

    if (letters.length() < 1 || letters.length() > 2 || letters[0] == '#')
        return fallback;

    static const int semitones[] = {9, 11, 0, 2, 4, 5, 7}; // a … g
    int note = semitones[letters[0] - 'a'];
    if (letters.length() == 2)
    {
        if (letters[1] == 'b')
            note -= 1;
        else if (letters[1] == '#')
            note += 1;
        else
            return fallback;
    }
    // The lowest octaves are written with a minus sign ("C-1" is note 0), so a
    // minus directly before the first digit counts; otherwise the texts that
    // getNoteText and the note parameter write would not read back.
    juce::int64 octave = digits.isEmpty() ? 0 : digits.substring(0, 12).getLargeIntValue();
    const int firstDigit = text.indexOfAnyOf("0123456789");
    if (firstDigit > 0 && text[firstDigit - 1] == '-')
        octave = -octave;
    return toInt(note + 12 * (octave + 2) - (middleC4 ? 12 : 0));
}
} // namespace TQ::Pitch
