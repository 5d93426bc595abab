/*
 * Keeps one process-wide preferences object in step with its file. The first get() constructs it,
 * which loads the file; the dark-mode control writes it back on each change, and the destructor
 * writes it once more. Loading and saving both go through reflect, so a value added there is
 * stored and read alike.
 */
#include "instrument/state/Preferences.h"

#include "plugin/parameters/Kinds.h"
#include "plugin/presets/PresetBase.h"

#include "foundation/files/Folders.h"
#include "foundation/json/Json.h"
#include "foundation/singletons/Singleton.h"

namespace TQ::Audio::Plugins::Tambrix::Prefs
{
Preferences* Preferences::get()
{
    static Singleton::Holder<Preferences> holder;
    return holder.get();
}

Preferences::Preferences()
{
    load(getFile());
}

Preferences::~Preferences()
{
    save(*this);
}

void Preferences::reflect(Reflector& r)
{
    r.addProperty("darkMode", darkMode);
}

void Preferences::load(const juce::File& file)
{
    nlohmann::json document;
    Json::readFile(document, file);
    if (!Presets::isEmptyDocument(document))
        Json::load(*this, document, ReflectorOptions::file());
}

juce::File getFile()
{
    return Files::getPreferencesFolder().getChildFile("Prefs.json");
}

bool save(Preferences& preferences)
{
    return Json::writeFile(Json::save(preferences, ReflectorOptions::file()), getFile());
}

Parameters::Connector getDarkModeParam(const CallbackFunc& rebuild)
{
    // The getter fetches the singleton at each call, so the parameter holds no pointer to it.
    const std::function<bool()> getter = [] { return Preferences::get()->darkMode; };
    return Parameters::Connector(new Parameters::BoolFunc(getter,
                                                          [rebuild](bool on)
                                                          {
                                                              auto* preferences = Preferences::get();
                                                              preferences->darkMode = on;
                                                              save(*preferences);
                                                              // Comes last: the container holding this control is
                                                              // to be rebuilt from the preference, so the new
                                                              // value must already be stored.
                                                              rebuild();
                                                          }));
}
} // namespace TQ::Audio::Plugins::Tambrix::Prefs
