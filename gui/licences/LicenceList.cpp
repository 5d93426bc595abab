#include "gui/licences/LicenceList.h"

#include "gui/base/layout/PlaceInParent.h"
#include "gui/base/opensource/LicencesWindow.h"

#include "foundation/links/Links.h"

namespace TQ::GUI::OpenSourceLicenses
{
void openExternally(const std::string& address)
{
    GeneralUtils::CurrentBrowserInfo::getInstance()->open(juce::URL(juce::String::fromUTF8(address.c_str())), true);
}

SingleLicense::SingleLicense(const OpenSource::LicenceInfo& entry)
    : info(&entry), nameButton(juce::String::fromUTF8(entry.name.c_str()), [this] { openExternally(info->projectUrl); }),
      licenceButton("License", [this] { openExternally(info->licenceUrl); })
{
    setInterceptsMouseClicks(false, true);
    for (auto* b : {&nameButton, &licenceButton})
    {
        b->backgroundColour = juce::Colour(0xff232323);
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
    return new SingleLicense(OpenSource::getLicences()[(size_t) index]);
}

Contents::Contents()
{
    setInterceptsMouseClicks(false, true);
    title.setText("Open Source Licenses", juce::dontSendNotification);
    title.setJustificationType(juce::Justification::centred);
    title.setColour(juce::Label::textColourId, juce::Colour(0xffd7dbf6));
    title.fontHeightFactor = 0.6f;
    title.setPaintingIsUnclipped(true);
    addAndMakeVisible(title);
    addAndMakeVisible(list);
    setSize(600, 400);
}

void Contents::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff0f0f0f));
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
