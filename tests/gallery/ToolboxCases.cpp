// The tablet toolbox bar at the size the tablet main view gives it, three
// times over the editor's background: the drum brush painting the snare, the
// paste brush chosen, and the slicer with count 43 on the pad's last page.

#include "Gallery.h"

#include "editor/mobile/ToolboxBar.h"

#include "gui/skins/SolidFill.h"
#include "instrument/state/State.h"
#include "plugin/sequencer/UIState.h"
#include "support/gui/TestRoot.h"

#include <array>

namespace
{
using namespace TQ;
using namespace TQ::GUI::Plugins::Tambrix;
namespace UI = TQ::Sequencer::UIState;

struct ToolboxPage : GUI::Widget
{
    void parentHierarchyChanged() override
    {
        GUI::Widget::parentHierarchyChanged();
        if (auto* root = dynamic_cast<Test::GUI::TestRoot*>(getParentComponent()); root != nullptr && !built)
        {
            built = true;
            root->load({"ToolBoxBar.json"});
            addAndMakeVisible(background);
            for (auto& s : states)
                s.uiState.getNoteNum = [] { return 1; };
            UI::BrushParam(states[1].uiState).setInt(UI::paste);
            for (std::size_t i = 0; i < bars.size(); ++i)
            {
                bars[i] = std::make_unique<ToolboxBar>(states[i]);
                addAndMakeVisible(*bars[i]);
            }
            resized();
        }
    }

    void resized() override
    {
        background.setBounds(getLocalBounds());
        // The "ToolboxBar" entry in the half-size root.
        for (std::size_t i = 0; i < bars.size(); ++i)
            if (bars[i] != nullptr)
            {
                const auto e = bars[i]->scheme.entry("ToolboxBar");
                bars[i]->setBounds(0, 10 + 60 * int(i), e.width / 2, e.height / 2);
            }
    }

    // After the first ticks: the dot has its colour and every button its picture.
    void prepare()
    {
        auto& pad = bars[2]->slicePad;
        for (int p = 0; p < 4; ++p)
            pad.right();
        pad.resized();
        pad.getShownPage()->holders[6]->pad.button.state.setValueNotifyingHost(1.0f);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(60);
    }

    bool built = false;
    GUI::Generic::SolidFill background{"PluginBack"};
    std::array<Audio::Plugins::Tambrix::State, 3> states;
    std::array<std::unique_ptr<ToolboxBar>, 3> bars;
};

const Gallery::Registrar toolbox{[]
{
    Gallery::Case c;
    c.name = "tablet-toolbox";
    c.make = [] { return std::make_unique<ToolboxPage>(); };
    c.width = 960;
    c.height = 190;
    c.forms = {"tablet"};
    c.prepare = [](juce::Component& page)
    {
        if (auto* p = dynamic_cast<ToolboxPage*>(&page))
            p->prepare();
    };
    return c;
}()};
} // namespace
