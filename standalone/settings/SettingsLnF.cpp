/*
 * Supplies one shared look and feel that paints several widget backgrounds in a single colour and
 * draws text in an embedded font. Each construction is counted.
 */
#include "standalone/settings/SettingsLnF.h"

#include "foundation/singletons/Singleton.h"
#include "gui/images/ImageMaps.h"

#include <atomic>

namespace TQ::GUI::Standalone
{
namespace
{
std::atomic<int> made{0};
}

SettingsLnF::SettingsLnF()
{
    ++made;
    // Only these colour ids are overridden; the rest keep the LookAndFeel_V4 defaults.
    for (int id : {(int) juce::ListBox::backgroundColourId, (int) juce::TextButton::buttonColourId, (int) juce::Label::backgroundColourId,
                   (int) juce::ComboBox::backgroundColourId, (int) juce::PopupMenu::backgroundColourId})
        setColour(id, juce::Colour(background));
}

SettingsLnF* SettingsLnF::getInstance()
{
    // The function-local static delays construction until the first call; later calls return the
    // same object.
    static Singleton::Holder<SettingsLnF> holder;
    return holder.get();
}

int SettingsLnF::getNumMade()
{
    return made.load();
}

juce::Font SettingsLnF::getFont()
{
    return Binaries::StaticFontMap::getTypeface("Montserrat-SemiBold.ttf", "BinaryData");
}
} // namespace TQ::GUI::Standalone
