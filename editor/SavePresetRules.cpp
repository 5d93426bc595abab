#include "editor/SavePresetRules.h"

#include "plugin/presets/PresetBase.h"

namespace TQ::GUI::Plugins::Tambrix::SavePresetRules
{
Outcome save(Presets::Base& preset, const juce::String& typedCategory, const juce::String& typedName)
{
    // A space typed before or after a name is not part of it (" Sad Kit").
    const auto name = typedName.trim();
    const auto category = typedCategory.trim();
    Outcome outcome;
    if (name.isEmpty())
        return outcome;
    const auto folder = category.isEmpty() ? defaultCategory : category;
    if (!Presets::Base::isSafeName(name) || !Presets::Base::isSafeName(folder))
    {
        outcome.kind = Outcome::refused;
        outcome.message = refusedMessage;
        return outcome;
    }
    outcome.file = preset.getUserFolder().getChildFile(folder).getChildFile(name + ".json");
    if (preset.save(outcome.file))
    {
        outcome.kind = Outcome::saved;
        return outcome;
    }
    outcome.kind = Outcome::failed;
    outcome.message = failedMessage;
    return outcome;
}

CategoryOutcome createCategory(Presets::Base& preset, const juce::String& typedName)
{
    const auto name = typedName.trim();
    CategoryOutcome outcome;
    if (name.isEmpty())
        return outcome;
    if (!Presets::Base::isSafeName(name))
    {
        outcome.accepted = false;
        outcome.message = refusedMessage;
        return outcome;
    }
    const auto folder = preset.getUserFolder().getChildFile(name);
    if (!folder.isDirectory() && !folder.createDirectory().wasOk())
    {
        outcome.accepted = false;
        outcome.message = categoryFailedMessage;
        return outcome;
    }
    outcome.category = name;
    return outcome;
}

juce::StringArray listCategories(Presets::Base& preset)
{
    const auto folder = preset.getUserFolder();
    folder.getChildFile(defaultCategory).createDirectory();
    juce::StringArray names;
    for (const auto& child : folder.findChildFiles(juce::File::findDirectories, false, "*"))
        names.add(child.getFileName());
    return names;
}
} // namespace TQ::GUI::Plugins::Tambrix::SavePresetRules
