// The whole top toolbar as the main views place it, in the form and skin in
// force: at rest, and on the desktop with the slicer chosen and its slice
// popup open below the strip.

#include "Gallery.h"

#include "editor/toolbar/TopToolbar.h"

#include "foundation/files/DevFolder.h"
#include "instrument/state/State.h"
#include "plugin/sequencer/UIState.h"
#include "plugin/undo/UndoManager.h"
#include "support/gui/TestRoot.h"

namespace
{
using namespace TQ;
using namespace TQ::GUI::Plugins::Tambrix;

void settle(int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(ms);
}

// Loads the toolbar's layout into the root, then builds the toolbar on its
// entry (its children lay themselves out as soon as they join).
struct ToolbarPage : GUI::Widget
{
    explicit ToolbarPage(bool openPopup) : open(openPopup) {}

    void parentHierarchyChanged() override
    {
        GUI::Widget::parentHierarchyChanged();
        auto* root = dynamic_cast<Test::GUI::TestRoot*>(getParentComponent());
        if (root == nullptr || toolbar != nullptr)
            return;
        root->load({DevFolder::isMobileForced() ? "MobileTopToolbar.json" : "TopToolbar.json"});
        // A real history, so that the undo and redo buttons are built.
        root->undo = &history;
        state.uiState.getNoteNum = [] { return 1; };
        // A new slice count closes the popup: it is set before anything polls.
        if (open)
        {
            state.uiState.sliceCount = 3;
            Sequencer::UIState::BrushParam(state.uiState).setInt(Sequencer::UIState::slice);
        }
        toolbar = std::make_unique<TopToolbar>(state);
        root->addAndMakeVisible(*toolbar);
        place(*toolbar, "TopToolbar_Background");
    }
    ~ToolbarPage() override
    {
        if (auto* root =
                toolbar != nullptr ? dynamic_cast<Test::GUI::TestRoot*>(toolbar->getParentComponent()) : nullptr)
        {
            root->removeChildComponent(toolbar.get());
            root->undo = &root->recorder;
        }
    }

    void prepare()
    {
        place(*toolbar, "TopToolbar_Background");
        settle(40);
        if (open)
        {
            state.params.getDisplayFlag(2).setBool(true);
            settle(120);
        }
    }

    bool open;
    Audio::Plugins::Tambrix::State state;
    Undo::Manager history{state};
    std::unique_ptr<TopToolbar> toolbar;
};

Gallery::Case toolbarCase(const char* name, bool open, int height)
{
    Gallery::Case c;
    c.name = name;
    c.make = [open] { return std::make_unique<ToolbarPage>(open); };
    c.width = 960;
    c.height = height;
    if (open)
        c.forms = {"desktop"};
    c.prepare = [](juce::Component& page) { dynamic_cast<ToolbarPage&>(page).prepare(); };
    return c;
}

const Gallery::Registrar atRest{toolbarCase("top-toolbar", false, 60)};
const Gallery::Registrar slicePopup{toolbarCase("top-toolbar-slice-popup", true, 180)};
} // namespace
