// The toolbar's brushes area at the size the editor gives it, over the
// toolbar's background: at rest (drum brush, snare selected) and with the
// slicer chosen and its slice popup open. The tablet form shows the lone
// randomize brush that the tablet toolbar places.

#include "Gallery.h"

#include "editor/toolbar/brushes/BrushesArea.h"

#include "foundation/files/DevFolder.h"
#include "gui/skins/SolidFill.h"
#include "instrument/state/State.h"
#include "plugin/sequencer/UIState.h"
#include "support/gui/TestRoot.h"

namespace
{
using namespace TQ;
using namespace TQ::GUI::Plugins::Tambrix;
namespace UI = TQ::Sequencer::UIState;

void settle(int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(ms);
}

struct BrushesPage : GUI::Widget
{
    explicit BrushesPage(bool openPopup) : open(openPopup) {}

    void parentHierarchyChanged() override
    {
        GUI::Widget::parentHierarchyChanged();
        if (auto* root = dynamic_cast<Test::GUI::TestRoot*>(getParentComponent()); root != nullptr && !built)
        {
            built = true;
            const bool tablet = DevFolder::isMobileForced();
            root->load({tablet ? "MobileTopToolbar.json" : "TopToolbar.json"});
            state.uiState.getNoteNum = [] { return 1; };
            addAndMakeVisible(background);
            if (tablet)
            {
                randomize = std::make_unique<RandomizeBrush>(state.uiState);
                addAndMakeVisible(strip);
                strip.addAndMakeVisible(*randomize);
            }
            else
            {
                if (open)
                {
                    state.uiState.sliceCount = 3;
                    UI::BrushParam(state.uiState).setInt(UI::slice);
                }
                area = std::make_unique<BrushesArea>(state);
                addAndMakeVisible(*area);
            }
            resized();
        }
    }

    void resized() override
    {
        // The toolbar's background entry in the 960 x 540 root.
        const juce::Rectangle<int> toolbar{5, 6, 950, DevFolder::isMobileForced() ? 50 : 40};
        background.setBounds(toolbar);
        if (area != nullptr)
            area->setBounds(toolbar);
        if (randomize != nullptr)
        {
            strip.setBounds(toolbar);
            strip.place(*randomize, "MobileRandomizeBrush");
        }
    }

    // After the first ticks: the dot has its colour, the popup its place.
    void prepare()
    {
        settle(40);
        if (open && area != nullptr)
        {
            state.params.getDisplayFlag(2).setBool(true);
            settle(120);
        }
    }

    bool open;
    bool built = false;
    Audio::Plugins::Tambrix::State state;
    GUI::Generic::SolidFill background{"TopToolbarBackground"};
    GUI::Widget strip;
    std::unique_ptr<BrushesArea> area;
    std::unique_ptr<RandomizeBrush> randomize;
};

Gallery::Case brushesCase(const char* name, bool open)
{
    Gallery::Case c;
    c.name = name;
    c.make = [open] { return std::make_unique<BrushesPage>(open); };
    c.width = 960;
    c.height = 180;
    c.prepare = [](juce::Component& page)
    {
        if (auto* p = dynamic_cast<BrushesPage*>(&page))
            p->prepare();
    };
    return c;
}

const Gallery::Registrar atRest{brushesCase("toolbar-brushes", false)};
const Gallery::Registrar slicePopup{brushesCase("toolbar-brushes-slice-popup", true)};
} // namespace
