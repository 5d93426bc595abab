/*
 * Turns a preset class's folders into trees and into a flat list for stepping. build collects both
 * trees through the owner's validation rule and reads each accepted file's id, which
 * getCurrentIndex then compares with the owner's.
 */
#include "plugin/presets/PresetList.h"

#include "plugin/presets/Initializer.h"
#include "plugin/presets/PresetBase.h"

#include "foundation/json/JsonText.h"

namespace TQ::Presets
{
// The filter holds its own copies of the rule and folder. A rule from getValidationRule still
// points at its preset, though, so that preset must outlive the filter's use.
Files::Tree getListTree(const Validation::Rule& rule, const juce::File& folder)
{
    // The installer's own record of what it installed is not a preset; testing
    // it would only log a load error at every start.
    return Files::Tree(folder, "*." + rule.extension,
                       [rule, folder](const juce::File& f)
                       {
                           if (f.getParentDirectory() == folder && f.getFileName() == Initializer::versionFileName)
                               return false;
                           return Validation::Validator::getInstance().ask(rule, f);
                       });
}

Files::Tree getListTree(const Base& preset, const juce::File& folder)
{
    return getListTree(preset.getValidationRule(), folder);
}

// Appends to entries, so a rebuild has to call clear first or each document would be listed twice.
void PresetList::build()
{
    const auto rule = owner->getValidationRule();
    auto files = getListTree(rule, owner->getFolder()).collectFiles(true);
    const auto user = getListTree(rule, owner->getUserFolder()).collectFiles(true);
    files.insert(files.end(), user.begin(), user.end());

    entries.reserve(entries.size() + files.size());
    auto& validator = Validation::Validator::getInstance();
    for (const auto& file : files)
    {
        if (!validator.ask(rule, file))
            continue;
        nlohmann::json document;
        Json::readFile(document, file);
        juce::String id;
        if (document.is_object())
            if (const auto found = document.find("id"); found != document.end() && found->is_string())
                id = juce::String::fromUTF8(found->get_ref<const std::string&>().c_str());
        entries.push_back({file, id});
    }
}

int PresetList::getCurrentIndex() const
{
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].id == owner->id && entries[i].file.getFileNameWithoutExtension() == owner->name)
            return int(i);
    return -1;
}
} // namespace TQ::Presets
