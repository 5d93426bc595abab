/*
 * Keeps one settings object for the process, which loads its file when constructed and saves it
 * when destroyed. Both directions go through reflect, so a property added there is both written
 * and read.
 */
#include "instrument/state/GlobalSettings.h"

#include "foundation/files/Folders.h"
#include "foundation/json/Json.h"
#include "foundation/singletons/Singleton.h"
#include "plugin/presets/PresetBase.h"

#include <algorithm>

namespace TQ::Audio::Plugins::Tambrix
{
// Clamps on every read as well, so a caller gets a valid mode whatever was stored: 7 reads as 2,
// never.
Trigger::Types Trigger::State::get() const
{
    return Types(std::clamp<std::int32_t>(type.load(), onlyWhileStopped, never));
}

GlobalSettings* GlobalSettings::get()
{
    static Singleton::Holder<GlobalSettings> holder;
    return holder.get();
}

juce::File GlobalSettings::getFile()
{
    return Files::getAppDataFolder().getChildFile("Global.json");
}

GlobalSettings::GlobalSettings()
{
    load(getFile());
}

GlobalSettings::~GlobalSettings()
{
    save(getFile());
}

void GlobalSettings::reflect(Reflector& r)
{
    r.addChildWith("Trigger",
                   [this](Reflector& child)
                   {
                       // The local starts with the current mode, which is what a save writes. Only
                       // a load stores it back, clamped, so a file's -1 becomes 0.
                       int type = trigger.type.load();
                       child.addProperty("type", type);
                       if (child.isLoading())
                           trigger.type.store(std::clamp(type, int(Trigger::onlyWhileStopped), int(Trigger::never)));
                   });
}

void GlobalSettings::load(const juce::File& file)
{
    if (!file.existsAsFile())
        return;
    nlohmann::json document;
    Json::readFile(document, file);
    if (Presets::isEmptyDocument(document))
        return;
    Json::load(*this, document, ReflectorOptions::file());
}

bool GlobalSettings::save(const juce::File& file)
{
    return Json::writeFile(Json::save(*this, ReflectorOptions::file()), file);
}
} // namespace TQ::Audio::Plugins::Tambrix
