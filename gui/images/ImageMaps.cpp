/*
 * Decodes embedded images and fonts on first request and answers later ones from process-wide
 * maps, and shows resource warnings. The static getters work on the single instance kept by a
 * Singleton::Holder, not on an object of the caller.
 */
#include "gui/images/ImageMaps.h"

#include "foundation/singletons/Singleton.h"

namespace TQ::Binaries
{
namespace
{
StaticImageMap& imageMap()
{
    static Singleton::Holder<StaticImageMap> holder;
    return *holder.get();
}

StaticFontMap& fontMap()
{
    static Singleton::Holder<StaticFontMap> holder;
    return *holder.get();
}
} // namespace

juce::Image StaticImageMap::getImage(const BinaryInfo& info)
{
    // Creates a null entry for a new key; the reference stays valid because std::map does not move
    // its elements.
    auto& entry = imageMap().images[info.data];
    if (entry.isValid())
        return entry;
    if (info.data == nullptr || info.size <= 4)
        return entry = {};
    entry = juce::ImageFileFormat::loadFrom(info.data, (size_t) info.size);
    return entry;
}

juce::Font StaticFontMap::getTypeface(const juce::String& fileName, const juce::String& category)
{
    auto& entry = fontMap().fonts[fileName + "-" + category];
    if (entry == nullptr)
    {
        const auto info = getBinaryInfo(fileName, category);
        juce::Typeface::Ptr typeface;
        if (info.data != nullptr && info.size > 0)
            typeface = juce::Typeface::createSystemTypefaceFor(info.data, (size_t) info.size);
        // A fallback font is stored too, so unlike an image, a failed font is not tried again.
        entry = std::make_unique<juce::Font>(typeface != nullptr ? juce::Font(typeface) : juce::Font());
    }
    return *entry;
}
} // namespace TQ::Binaries

namespace TQ::GUI
{
namespace
{
ResourceWarningPresenter& presenter()
{
    static ResourceWarningPresenter p;
    return p;
}
} // namespace

void setResourceWarningPresenter(ResourceWarningPresenter p) { presenter() = std::move(p); }

void showResourceWarning(const juce::String& text)
{
    // A presenter replaces the box entirely.
    if (presenter())
    {
        presenter()(text);
        return;
    }
    juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::WarningIcon, "Warning", text);
}
} // namespace TQ::GUI
