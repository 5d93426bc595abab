/*
 * Builds the contents of the licences window and registers a factory for them. Contents stacks the
 * title over a list, the list asks LicenseListDB for its rows, and a SingleLicense row opens its
 * addresses through openExternally. Contents and the rows read the palette when they are
 * constructed, so a later change of skin does not recolour those already made.
 */
#include "gui/licences/LicenceList.h"

#include "gui/base/layout/PlaceInParent.h"
#include "gui/base/opensource/LicencesWindow.h"

#include "foundation/links/Links.h"
#include "gui/images/ImageMaps.h"
#include "gui/skins/Skins.h"

namespace TQ::GUI::OpenSourceLicenses
{
void openExternally(const std::string& address)
{
    GeneralUtils::CurrentBrowserInfo::getInstance()->open(juce::URL(juce::String::fromUTF8(address.c_str())), true);
}

Look Look::get()
{
    // The editor's palette: the light skin's windows and buttons, or the
    // dark skin's; its text colour and lit outline.
    if (Skins::isDarkMode())
        return {juce::Colour(0xff191919), juce::Colour(0xff232323), juce::Colour(0xff4a4a6e), juce::Colour(0xffd7dbf6)};
    return {juce::Colour(0xff282858), juce::Colour(0xff30306a), juce::Colour(0xff6969ac), juce::Colour(0xffd7dbf6)};
}

namespace
{
juce::Font textFont()
{
    return Binaries::StaticFontMap::getTypeface("Montserrat-SemiBold.ttf");
}

class ScrollLook : public juce::LookAndFeel_V4
{
public:
    void apply(const Look& look)
    {
        setColour(juce::ScrollBar::thumbColourId, look.outline);
        setColour(juce::ScrollBar::trackColourId, look.window);
        setColour(juce::ScrollBar::backgroundColourId, look.window);
    }
};
} // namespace

juce::LookAndFeel* LicenseListDB::getLookAndFeel()
{
    // One static object is shared by all lists, so the pointer handed out stays valid for as long
    // as a list uses it. The colours are set again on each call, to follow the current skin.
    static ScrollLook look;
    look.apply(Look::get());
    return &look;
}

// The row keeps a pointer to the entry, not a copy, and the buttons read it when clicked, so the
// entry must outlive the row.
SingleLicense::SingleLicense(const OpenSource::LicenceInfo& entry)
    : info(&entry), nameButton(juce::String::fromUTF8(entry.name.c_str()), [this] { openExternally(info->projectUrl); }),
      licenceButton("License", [this] { openExternally(info->licenceUrl); })
{
    // The row lets clicks through and only its two buttons take them.
    setInterceptsMouseClicks(false, true);
    const auto look = Look::get();
    for (auto* b : {&nameButton, &licenceButton})
    {
        b->backgroundColour = look.surface;
        b->foregroundColour = look.text;
        b->outlineColour = look.outline;
        b->outlineThickness = 1.5f;
        b->cornerSize = 4.0f;
        b->font = textFont();
        b->relativeFontHeight = 0.4f;
        addAndMakeVisible(b);
    }
}

void SingleLicense::resized()
{
    Utils::placeInParent(nameButton, 0.0f, 0.0f, 0.8f, 1.0f);
    Utils::placeInParent(licenceButton, 0.8f, 0.0f, 0.2f, 1.0f);
}

juce::Component* LicenseListDB::createItemComponent(int index)
{
    // The index is not checked: it must be from 0 to getNumItems() - 1, which the loop in
    // Items::rebuild keeps to.
    return new SingleLicense(OpenSource::getLicences()[(size_t) index]);
}

Contents::Contents()
{
    setInterceptsMouseClicks(false, true);
    title.setText("Open Source Licenses", juce::dontSendNotification);
    title.setJustificationType(juce::Justification::centred);
    title.setColour(juce::Label::textColourId, look.text);
    title.setFont(textFont());
    title.fontHeightFactor = 0.6f;
    title.setPaintingIsUnclipped(true);
    addAndMakeVisible(title);
    addAndMakeVisible(list);
    // Comes last because it triggers resized, which places the children within this component. At
    // 400 high the title gets 40 and the list 360, so a row of 0.1 is 36 high.
    setSize(600, 400);
}

void Contents::paint(juce::Graphics& g)
{
    g.fillAll(look.window);
}

void Contents::resized()
{
    Utils::placeInParent(title, 0.0f, 0.0f, 1.0f, 0.1f);
    Utils::placeInParent(list, 0.0f, 0.1f, 1.0f, 0.9f);
}

void install()
{
    setContentsFactory([] { return std::make_unique<Contents>(); });
}
} // namespace TQ::GUI::OpenSourceLicenses
