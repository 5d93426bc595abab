/*
 * Keeps one JSON value as the pattern clipboard and fills it by saving a chosen pattern through
 * its normal reflection.
 */
#include "sequencer/patternlist/Patterns.h"

#include "foundation/json/Saver.h"
#include "foundation/singletons/Singleton.h"

namespace TQ::Audio::Plugins::Tambrix
{
nlohmann::json& Patterns::getClipboard()
{
    static Singleton::Holder<nlohmann::json> holder;
    return *holder.get();
}

void Patterns::copyToClipboard(Patterns& list, int index)
{
    // A null entry counts as no pattern, so the earlier clipboard content stays.
    if (index < 0 || index >= list.size() || list.patterns[size_t(index)] == nullptr)
        return;
    Json::Saver saver(ReflectorOptions::file(), {});
    list.patterns[size_t(index)]->reflectNamed(saver);
    getClipboard() = saver.getResult();
}
} // namespace TQ::Audio::Plugins::Tambrix
