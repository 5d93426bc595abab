/*
 * Works out the editor's default and minimum sizes, with the tablet variant reading its default
 * from a file on each call.
 */
#include "instrument/state/ScreenStates.h"

#include "plugin/presets/PresetBase.h"

#include "foundation/files/DevFolder.h"
#include "foundation/json/Json.h"

#include <algorithm>

namespace TQ::Audio::Plugins::Tambrix
{
Dimensions<int> ScreenState::getMinimumSize() const
{
    const auto d = getDefaultSize();
    // Taken side by side: a default of 800 x 600 gives a minimum of 800 x 540.
    return {std::min(d.width, smallestLegible.width), std::min(d.height, smallestLegible.height)};
}

juce::File MobileScreenState::getSizeFile()
{
    return DevFolder::getFolder().getChildFile("Size.json");
}

bool MobileScreenState::hasFixedSize() const
{
    return getSizeFile().existsAsFile();
}

Dimensions<int> MobileScreenState::getDefaultSize() const
{
    Dimensions<int> size = ScreenState::getDefaultSize();
    nlohmann::json document;
    Json::readFile(document, getSizeFile());
    if (Presets::isEmptyDocument(document))
        return size;

    Json::Loader loader(ReflectorOptions::file(), &document);
    Screen::reflectDimensions(size, loader);
    // Each side is limited on its own, so the ratio can change: 20000 x 1000 becomes 8192 x 1000.
    size.width = std::clamp(size.width, minimumDimension, maximumDimension);
    size.height = std::clamp(size.height, minimumDimension, maximumDimension);
    return size;
}
} // namespace TQ::Audio::Plugins::Tambrix
