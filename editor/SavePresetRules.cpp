/*
 * Turns what was typed in the save form into files and folders under the preset's user folder.
 * Saving and making a category take the same path: trim, return early on an empty name, build the
 * path through Files::childOf, refuse if that gives back a default juce::File, and only then
 * write. The result travels back in a returned outcome and nothing is kept between calls.
 */
#include "editor/SavePresetRules.h"

#include "plugin/presets/PresetBase.h"

#include "foundation/files/FolderListing.h"
#include "foundation/files/OutsideText.h"

#include <cstring>

namespace TQ::GUI::Plugins::Tambrix::SavePresetRules
{
namespace
{
// A name too long for the file system says so; every other refusal asks for
// a plain name.
juce::String refusalFor(const juce::String& name, const juce::String& category)
{
    // Measures UTF-8 bytes, not characters: 100 characters of three bytes each count as 300.
    const auto tooLong = [](const juce::String& text, std::size_t extra)
    { return std::strlen(Files::repairText(text).toRawUTF8()) + extra > Files::maxNameBytes; };
    // The 5 is the length of ".json", which save appends to the name; a category gets no suffix.
    return tooLong(name, 5) || tooLong(category, 0) ? tooLongMessage : refusedMessage;
}
} // namespace

Outcome save(Presets::Base& preset, const juce::String& typedCategory, const juce::String& typedName)
{
    // A space typed before or after a name is not part of it (" Sad Kit").
    const auto name = typedName.trim();
    const auto category = typedCategory.trim();
    Outcome outcome;
    if (name.isEmpty())
        return outcome;
    const auto folder = category.isEmpty() ? defaultCategory : category;
    const auto categoryFolder = Files::childOf(preset.getUserFolder(), folder);
    const auto file = Files::childOf(categoryFolder, name + ".json");
    // The bare name is tested as well as the path, because the suffix hides some unsafe names:
    // ".." would become "...json".
    if (!Presets::Base::isSafeName(name) || categoryFolder == juce::File() || file == juce::File())
    {
        outcome.kind = Outcome::refused;
        outcome.message = refusalFor(name, folder);
        return outcome;
    }
    // Set before the write, so a failed outcome names its file too.
    outcome.file = file;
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
    // The defaults stand here: accepted, with category "User".
    if (name.isEmpty())
        return outcome;
    const auto folder = Files::childOf(preset.getUserFolder(), name);
    if (folder == juce::File())
    {
        outcome.accepted = false;
        outcome.message = refusalFor(name, {});
        return outcome;
    }
    // A folder that already exists is accepted as it is, so typing an existing category simply
    // picks it.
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
    // Also makes missing parent folders, so this one call covers the user folder itself.
    folder.getChildFile(defaultCategory).createDirectory();
    juce::StringArray names;
    // Only names that can be a category again (none starting with "~").
    for (const auto& child : Files::listFolder(folder, juce::File::findDirectories))
        if (Presets::Base::isSafeName(child.getFileName()))
            names.add(child.getFileName());
    return names;
}
} // namespace TQ::GUI::Plugins::Tambrix::SavePresetRules
