// The instrument's editor: the whole editor at its default and its full
// size, About, both faces of the save popup, the update banner, the master
// module with its bypass overlay, the tablet's web panel and the sixteen drum
// pointers.

#include "EditorPage.h"
#include "Gallery.h"

#include "editor/DrumPointer.h"
#include "editor/Editor.h"
#include "editor/EditorRules.h"
#include "editor/MainView.h"
#include "editor/SavePopup.h"

#include "foundation/links/Links.h"
#include "foundation/update/UpdateCheck.h"
#include "gui/images/Images.h"
#include "gui/skins/Skins.h"
#include "instrument/state/State.h"

namespace
{
using namespace TQ::GUI::Plugins::Tambrix;
using TQ::Gallery::EditorPage;
using TQ::Gallery::grow;

// Registers pages that hold the whole editor, each brought to one view before the runner draws it.
// A case built here makes a fresh EditorPage; its prepare step sizes root and page, runs an
// optional hook that changes the view, then settles the layout. Hooks work on the page's own state
// and editor, or on the shared update entry, which isn't part of the page. The web panel and the
// pointers have page types of their own.
TQ::Gallery::Case editorCase(const char* name, int w, int h, std::function<void(EditorPage&)> then = {})
{
    TQ::Gallery::Case c{name, [] { return std::make_unique<EditorPage>(); }, w, h};
    c.prepare = [w, h, then](juce::Component& page)
    {
        auto& p = dynamic_cast<EditorPage&>(page);
        // The 1920x1080 case needs the root enlarged as well as the page, and the hook then finds
        // the editor at its final size.
        grow(page, w, h);
        if (then)
            then(p);
        // Comes after the hook so that its changes are laid out too; settle also runs the message
        // loop for 4 * 60 + 250 = 490 ms, which lets queued updates arrive before the picture is
        // taken.
        p.settle();
    };
    return c;
}

const TQ::Gallery::Registrar small{editorCase("editor-960x540", 960, 540)};
const TQ::Gallery::Registrar large{editorCase("editor-1920x1080", 1920, 1080)};
const TQ::Gallery::Registrar about{editorCase("editor-about", 960, 540, [](EditorPage& p)
                                              { p.state.params.getDisplayFlag(1).setValueNotifyingHost(1.0f); })};
const TQ::Gallery::Registrar save{editorCase("editor-save-popup", 960, 540, [](EditorPage& p)
                                             { p.editor->showSavePresetDialog(p.state, nullptr); })};
const TQ::Gallery::Registrar category{editorCase("editor-save-category", 960, 540,
                                                 [](EditorPage& p)
                                                 {
                                                     // The dialog has to be open first: the next step
                                                     // takes what the popup holder holds and needs it to
                                                     // be a SavePopup.
                                                     p.editor->showSavePresetDialog(p.state, nullptr);
                                                     dynamic_cast<SavePopup*>(p.editor->getPopupHolder().getComp())
                                                         ->showCategory();
                                                 })};
const TQ::Gallery::Registrar banner{editorCase("editor-update-banner", 960, 540,
                                               [](EditorPage&)
                                               {
                                                   auto& r = TQ::Versions::Servers::get(TQ::Versions::productName);
                                                   r.latest = {1, 7, 0};
                                                   r.dismissed = {};
                                                   r.enable = true;
                                                   r.broadcaster.trigger();
                                               })};
const TQ::Gallery::Registrar overlay{editorCase("editor-master-overlay", 960, 540,
                                                [](EditorPage& p)
                                                {
                                                    auto& r = TQ::Versions::Servers::get(TQ::Versions::productName);
                                                    // The banner case, registered just above, left its
                                                    // version in this shared entry; clearing it keeps
                                                    // that version out of this picture.
                                                    r.latest = {};
                                                    r.broadcaster.trigger();
                                                    p.state.kit.samplerState.liveEnable.pointer->master.store(false);
                                                    p.state.overlays.broadcaster.trigger();
                                                })};

// The tablet's web panel. No page process starts in the gallery, so the page
// area shows what lies under it; the case is about the Close button.
struct WebPanelPage : EditorPage
{
    WebPanelPage()
    {
        auto& info = *TQ::GeneralUtils::CurrentBrowserInfo::getInstance();
        info.currentAddress = juce::URL("https://corvane.example/tambrix");
        info.inApp = true;
        // The base constructor built the editor before the address and the flag were set, so it is
        // built again to take them in.
        editor->rebuild();
    }
    // The browser info is a singleton and outlives the page; a flag left on would reach the pages
    // made after this one.
    ~WebPanelPage() override { TQ::GeneralUtils::CurrentBrowserInfo::getInstance()->inApp = false; }
};

TQ::Gallery::Case webPanelCase()
{
    TQ::Gallery::Case c{"editor-web-panel", [] { return std::make_unique<WebPanelPage>(); }, 960, 540};
    c.forms = {"tablet"};
    c.prepare = [](juce::Component& page)
    {
        grow(page, 960, 540);
        dynamic_cast<EditorPage&>(page).settle();
    };
    return c;
}
const TQ::Gallery::Registrar webPanel{webPanelCase()};

// The sixteen pointers as the image map draws them, in a row of eight by two.
struct Pointers : juce::Component
{
    Pointers()
    {
        TQ::Audio::Plugins::Tambrix::Prefs::Preferences::get()->darkMode = TQ::GUI::Skins::isDarkMode();
        editor = std::make_unique<Editor>(state);
        addChildComponent(*editor);
    }
    ~Pointers() override
    {
        // The editor goes first, while the preference still has the value it was built with.
        editor.reset();
        TQ::Audio::Plugins::Tambrix::Prefs::Preferences::get()->darkMode = false;
    }
    void paint(juce::Graphics& g) override
    {
        g.fillAll(juce::Colour(TQ::GUI::Skins::isDarkMode() ? 0xff191919 : 0xff282858));
        auto& map = TQ::GUI::ImageMap::getMap();
        for (int i = 0; i < numDrumPointers; ++i)
        {
            auto& info = map.entries[getDrumPointerName(i)];
            // Rendered at the device scale, so the 2x picture gets an image with twice the pixels
            // for the same 48-unit box.
            const auto image = info.render(g.getInternalContext().getPhysicalPixelScaleFactor());
            // Integer division picks the row: i = 13 gives column 5, row 1, so x = 20 + 5 * 56 =
            // 300 and y = 20 + 80 = 100.
            g.drawImage(image, juce::Rectangle<float>(20.0f + (i % 8) * 56.0f, 20.0f + (i / 8) * 80.0f, 48.0f, 48.0f));
        }
    }
    TQ::Audio::Plugins::Tambrix::State state;
    std::unique_ptr<Editor> editor;
};
const TQ::Gallery::Registrar pointers{{"editor-drum-pointers", [] { return std::make_unique<Pointers>(); }, 480, 180}};
} // namespace
