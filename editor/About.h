#pragma once

// The About panel: logos, an explanatory picture, the version, buttons to
// the maker's web site and the manual, and five social links. It is shown
// while the about flag is on; a click anywhere but on a button or link flips
// the flag off (and the main view then deletes the panel). Every link opens
// in the system browser; the addresses are settings.
//
// Threads: message thread.

#include "editor/toolbar/widgets/Captions.h"

#include "gui/buttons/ParamToggle.h"
#include "gui/images/Images.h"
#include "gui/widgets/Widget.h"

namespace TQ::Links
{
struct Manager;
}

namespace TQ::GUI::Plugins::Tambrix
{
class Socials : public Widget
{
public:
    Socials();
    ~Socials() override;
    void resized() override;

    struct Link
    {
        const char* picture;
        const char* entry;
        juce::String address;
    };
    // Facebook, Instagram, LinkedIn, YouTube, Discord, from the settings.
    static std::vector<Link> getLinks();

    std::vector<std::unique_ptr<SVGImage>> pictures;
    std::vector<std::unique_ptr<Buttons::TransparentToggle>> buttons;
};

class About : public Widget
{
public:
    About(const Parameters::Connector& aboutFlag, Links::Manager& links);
    ~About() override;
    void resized() override;

    Links::Manager& links;
    Buttons::ParamTransparentToggle closeArea;
    SVGImage background{"AboutBack.svg", "BinaryData"};
    ImageComponent makerLogo{"CorvaneLogo.png"};
    SVGImage productLogo{"TambrixLogo.svg", "BinaryData"};
    SVGImage text{"AboutText.svg", "BinaryData"};
    Socials socials;
    HeaderLabel version;
    RectangleButton visitWebsite;
    RectangleButton contactUs;
};
} // namespace TQ::GUI::Plugins::Tambrix
