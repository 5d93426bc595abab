/*
 * Answers validity questions from a map keyed by full path alone, so the rule that comes with a
 * path's first question decides the answer kept for it. The overloads taking a preset fetch its
 * rule and join the same route; the ask forms add the lock.
 */
#include "plugin/presets/Validator.h"

#include "plugin/presets/PresetBase.h"

#include "foundation/json/JsonText.h"
#include "foundation/singletons/Singleton.h"

namespace TQ::Presets::Validation
{
Validator& Validator::getInstance()
{
    static Singleton::Holder<Validator> holder;
    return *holder.get();
}

bool Validator::isValid(const Rule& rule, const juce::File& file)
{
    auto& record = records[file.getFullPathName()];
    if (!record.tested)
    {
        // Case-sensitive and without the dot; a mismatch leaves the record's default, false, as
        // the answer.
        if (file.getFileExtension().fromFirstOccurrenceOf(".", false, false) == rule.extension)
        {
            nlohmann::json document;
            Json::readFile(document, file);
            record.valid = rule.check && rule.check(document);
        }
        // Set last, so an exception from the check leaves the path untested.
        record.tested = true;
    }
    return record.valid;
}

bool Validator::isValid(const Base& preset, const juce::File& file)
{
    return isValid(preset.getValidationRule(), file);
}

bool Validator::ask(const Rule& rule, const juce::File& file)
{
    const juce::ScopedLock sl(lock);
    return isValid(rule, file);
}

bool Validator::ask(const Base& preset, const juce::File& file)
{
    const juce::ScopedLock sl(lock);
    return isValid(preset, file);
}

void Validator::forget(const juce::File& file)
{
    const juce::ScopedLock sl(lock);
    records.erase(file.getFullPathName());
}
} // namespace TQ::Presets::Validation
