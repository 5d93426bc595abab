#include "editor/mobile/WebDisplayComp.h"

#include "foundation/links/Links.h"
#include "gui/base/layout/Layout.h"

#include <dlfcn.h>

namespace TQ::GUI::Plugins::Tambrix
{
namespace
{
void close()
{
    // Nothing of the panel is used after the trigger: the rebuild that
    // follows deletes it.
    auto* info = GeneralUtils::CurrentBrowserInfo::getInstance();
    info->inApp = false;
    info->broadcaster.trigger();
}

bool librariesLoad()
{
    // The names JUCE opens itself. Kept open: loading them starts threads of
    // theirs, which would run on in unmapped code after a close, and JUCE
    // opens them again for the page anyway.
    return dlopen("libgtk-3.so", RTLD_LAZY | RTLD_GLOBAL) != nullptr &&
           dlopen("libwebkit2gtk-4.0.so", RTLD_LAZY | RTLD_GLOBAL) != nullptr;
}
} // namespace

bool WebDisplayComp::canStart()
{
    if (!juce::JUCEApplicationBase::isStandaloneApp())
        return false;
    static const bool libraries = librariesLoad();
    return libraries;
}

WebDisplayComp::Browser::Browser() : juce::WebBrowserComponent(juce::WebBrowserComponent::Options{}) {}

void WebDisplayComp::Browser::pageFinishedLoading(const juce::String& url)
{
    finished = url;
}

WebDisplayComp::WebDisplayComp() : closeButton("Close", [] { close(); })
{
    const auto opened = GeneralUtils::CurrentBrowserInfo::getInstance()->currentAddress.toString(true);
    if (canStart())
    {
        browser = std::make_unique<Browser>();
        addAndMakeVisible(*browser);
    }
    addAndMakeVisible(closeButton);

    // The address is ours, but only a page may reach the browser.
    if (Links::isPageAddress(opened))
        address = opened;
    if (browser != nullptr && address.isNotEmpty())
        browser->goToURL(address);
}

WebDisplayComp::~WebDisplayComp() = default;

void WebDisplayComp::resized()
{
    const auto size = getLocalBounds().getBottomRight().toFloat();
    Utils::placeWithin(closeButton, {0.0f, 0.0f}, size, {0.3f, 0.0f}, {0.5f, 0.1f}, juce::RectanglePlacement::centred,
                       16.0 / 9.0);
    if (browser != nullptr)
        Utils::placeWithin(*browser, {0.0f, 0.0f}, size, {0.0f, 0.1f}, {1.0f, 0.9f}, Utils::stretchToFit, 1.0);
}
} // namespace TQ::GUI::Plugins::Tambrix
