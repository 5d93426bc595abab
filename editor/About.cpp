/*
 * Builds the panel's pictures and buttons in the constructors and gives them their bounds in
 * resized, by layout entry name. The social links come from one list, read at construction and
 * again at each layout; a link's position in it ties together its picture, its button and its
 * entry. Clicks that pass through the pictures end at the close area underneath.
 */
#include "editor/About.h"

#include "editor/LinkSettings.h"

#include "foundation/links/Links.h"
#include "foundation/serializing/Version.h"
#include "gui/base/layout/Layout.h"
#include "plugin/presets/PresetBase.h"

namespace TQ::GUI::Plugins::Tambrix
{
std::vector<Socials::Link> Socials::getLinks()
{
    const auto& s = getLinkSettings();
    return {{"Facebook.svg", "Facebook", s.facebook},
            {"Instagram.svg", "Instagram", s.instagram},
            {"LinkedIn.svg", "LinkedIn", s.linkedIn},
            {"Youtube.svg", "Youtube", s.youtube},
            {"discord.svg", "Discord", s.discord}};
}

Socials::Socials()
{
    for (const auto& link : getLinks())
    {
        // Copied so that the button's callback owns its address: link refers into a temporary list
        // that is gone once the loop ends.
        const auto address = link.address;
        buttons.push_back(std::make_unique<Buttons::TransparentToggle>(
            [address] { GeneralUtils::CurrentBrowserInfo::getInstance()->open(juce::URL(address), true); }));
        pictures.push_back(std::make_unique<SVGImage>(link.picture, "BinaryData"));
        pictures.back()->setInterceptsMouseClicks(false, false);
        // The tablet's boxes are not the icons' shape.
        pictures.back()->setPlacement(juce::RectanglePlacement::centred);
    }
    // Added before the buttons, so each transparent button lies over its picture and gets the
    // clicks.
    for (auto& p : pictures)
        addAndMakeVisible(*p);
    for (auto& b : buttons)
        addAndMakeVisible(*b);
}

Socials::~Socials() = default;

void Socials::resized()
{
    const auto links = getLinks();
    // Indexes both vectors by the list's positions, so getLinks must return as many links, in the
    // same order, as when the constructor ran; a longer list would read past their ends.
    for (std::size_t i = 0; i < links.size(); ++i)
    {
        place(*pictures[i], links[i].entry);
        place(*buttons[i], links[i].entry);
    }
}

About::About(const Parameters::Connector& aboutFlag, Links::Manager& l)
    : links(l), closeArea(aboutFlag), version("Version: " + Presets::Base::programVersion.toString()),
      // Both captions in one case; in capitals the longer one would fill its
      // button to the edges.
      visitWebsite("Visit Website", [] { Links::openWebsite(); }), contactUs("Manual", [this] { links.openManual(); })
{
    // The order is the stacking order, back to front: closeArea comes first so that the buttons
    // and links added later get their clicks before it.
    for (auto* c : std::initializer_list<juce::Component*>{&closeArea, &background, &makerLogo, &version, &text,
                                                            &productLogo, &visitWebsite, &socials, &contactUs})
        addAndMakeVisible(*c);
    // The background fills the whole panel above closeArea; if it took clicks, closeArea would get
    // none.
    for (auto* picture : std::initializer_list<juce::Component*>{&background, &makerLogo, &text, &productLogo})
        picture->setInterceptsMouseClicks(false, false);
    makerLogo.placement = juce::RectanglePlacement::centred;
    productLogo.setPlacement(juce::RectanglePlacement::centred);
    text.setPlacement(juce::RectanglePlacement::centred);
}

About::~About() = default;

void About::resized()
{
    Utils::fillParent(closeArea);
    Utils::fillParent(background);
    place(makerLogo, "AboutCorvaneLogo");
    place(productLogo, "AboutTambrixLogo");
    place(version, "AlphaBuild");
    place(text, "About");
    place(visitWebsite, "AboutWebsiteButton");
    place(socials, "AboutSocials");
    place(contactUs, "ContactUs");
}
} // namespace TQ::GUI::Plugins::Tambrix
