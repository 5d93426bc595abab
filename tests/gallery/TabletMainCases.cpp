// The tablet main view inside the whole editor: the sequence and the sounds
// screen at a 16:9 device size and at a 4:3 one given by "Size.json", and the
// sequence screen with the add-on band, About or the kit's save popup open.
// Every fade and slide is stepped to its end before the picture is taken.

#include "EditorPage.h"
#include "Gallery.h"

#include "editor/mobile/MobileMain.h"

#include "foundation/files/DevFolder.h"
#include "instrument/state/ScreenStates.h"

#include <functional>

namespace
{
using namespace TQ::GUI::Plugins::Tambrix;
using TQ::Gallery::EditorPage;

// The developer folder's "Size.json" for as long as the page lives; none
// when the size is empty.
struct SizeFile
{
    explicit SizeFile(juce::Point<int> size)
    {
        if (size.isOrigin())
            return;
        TQ::DevFolder::getFolder().createDirectory();
        TQ::Audio::Plugins::Tambrix::MobileScreenState::getSizeFile().replaceWithText(
            "{\"width\": " + juce::String(size.x) + ", \"height\": " + juce::String(size.y) + "}");
    }
    ~SizeFile() { TQ::Audio::Plugins::Tambrix::MobileScreenState::getSizeFile().deleteFile(); }
};

struct TabletPage : SizeFile, EditorPage
{
    TabletPage(juce::Point<int> size, bool sequenceScreen) : SizeFile(size)
    {
        state.uiFlags.sequencerScreen = sequenceScreen;
    }

    // Steps every fade of the main view and every slide of its add-on band
    // to the end.
    void finishAnimations()
    {
        auto* main = view<MobileMain>();
        if (main == nullptr)
            return;
        auto* menus = dynamic_cast<MobileAddonMenus*>(main->menusHost.getComp());
        for (int i = 0; i < 100; ++i)
        {
            bool running = main->seqSlot.advance();
            running = main->soundsSlot.advance() || running;
            running = (menus != nullptr && menus->panelHolder.advance()) || running;
            if (!running)
                break;
        }
    }
};

TQ::Gallery::Case tabletCase(const char* name, int w, int h, bool sequenceScreen, bool sizeFile,
                             std::function<void(TabletPage&)> then = {})
{
    const juce::Point<int> size = sizeFile ? juce::Point<int>(w, h) : juce::Point<int>();
    TQ::Gallery::Case c{name, [size, sequenceScreen] { return std::make_unique<TabletPage>(size, sequenceScreen); },
                        w, h};
    c.forms = {"tablet"};
    c.prepare = [w, h, then](juce::Component& page)
    {
        auto& p = dynamic_cast<TabletPage&>(page);
        TQ::Gallery::grow(page, w, h);
        // The screen flag set before the editor saw it rebuilds the content.
        p.settle();
        if (then)
            then(p);
        p.settle();
        p.finishAnimations();
        p.settle();
    };
    return c;
}

const TQ::Gallery::Registrar sequence{tabletCase("tablet-sequence-1920x1080", 1920, 1080, true, false)};
const TQ::Gallery::Registrar sounds{tabletCase("tablet-sounds-1920x1080", 1920, 1080, false, false)};
const TQ::Gallery::Registrar sequence43{tabletCase("tablet-sequence-4x3", 1024, 768, true, true)};
const TQ::Gallery::Registrar sounds43{tabletCase("tablet-sounds-4x3", 1024, 768, false, true)};
const TQ::Gallery::Registrar band{tabletCase("tablet-addon-band", 1920, 1080, true, false,
                                             [](TabletPage& p) { p.state.uiFlags.topView = 1; })};
const TQ::Gallery::Registrar about{tabletCase("tablet-about", 1920, 1080, true, false, [](TabletPage& p)
                                              { p.state.params.getDisplayFlag(1).setValueNotifyingHost(1.0f); })};
const TQ::Gallery::Registrar kitSave{tabletCase("tablet-kit-save-popup", 1920, 1080, false, false, [](TabletPage& p)
                                                { p.editor->showSavePresetDialog(p.state.kit, nullptr); })};
} // namespace
