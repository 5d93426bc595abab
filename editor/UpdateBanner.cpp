/*
 * Lays out the update banner and handles its two buttons. Neither button touches the banner
 * object: closing goes to the shared update record and downloading opens the browser. The banner's
 * owner is expected to react to the record's broadcast.
 */
#include "editor/UpdateBanner.h"

#include "editor/LinkSettings.h"
#include "editor/UpdateBannerRules.h"
#include "gui/images/ImageMaps.h"

#include "foundation/links/Links.h"
#include "foundation/update/UpdateCheck.h"
#include "gui/base/layout/Layout.h"
#include "gui/helpers/Helpers.h"
#include "gui/skins/Skins.h"

namespace TQ::GUI::Plugins::Tambrix
{
OutOfDate::OutOfDate(const Version& latest)
    : versionLabel(UpdateBannerRules::getVersionText(latest)),
      // The toggle under the caption may be deleted by its own click.
      closeButton("Close", [] { dismiss(); })
{
    if (Skins::isDarkMode())
        background.strokeColour = juce::Colour(0xff232323);
    for (auto* c : std::initializer_list<juce::Component*>{&background, &versionLabel, &downloadButton, &logo,
                                                            &availableLabel, &closeButton})
        addAndMakeVisible(*c);
}

OutOfDate::~OutOfDate() = default;

void OutOfDate::resized()
{
    // The background takes the whole banner, while the other parts follow their layout entries.
    Utils::fillParent(background);
    place(versionLabel, "UpdateVersion");
    place(downloadButton, "DownloadUpdate");
    place(availableLabel, "UpdateAvailable");
    place(closeButton, "CloseUpdate");
    place(logo, "UpdatePromptLogo");
}

void OutOfDate::dismiss()
{
    // Static because the broadcast that follows may delete the banner; no member may be used after
    // this call.
    Versions::Servers::get(Versions::productName).dismiss();
}

void OutOfDate::download()
{
    // The link settings are read at the click, not when the banner is built.
    GeneralUtils::CurrentBrowserInfo::getInstance()->open(juce::URL(getLinkSettings().download), true);
}
} // namespace TQ::GUI::Plugins::Tambrix
