// The top toolbar as the desktop main view builds it inside the editor: what
// each slot holds, the maker logo that opens and closes About, the save
// button's road into the editor's save popup, and the undo and redo buttons
// that follow whichever history the toolbar is placed under.

#include "../EditorSupport.h"

#include "editor/MainView.h"
#include "editor/SavePopup.h"
#include "editor/toolbar/brushes/BrushesArea.h"
#include "editor/toolbar/support/Clicks.h"

#include "gui/skins/SolidFill.h"

#include <gtest/gtest.h>

using namespace TQ::GUI::Plugins::Tambrix;
using namespace TQ::Test::EditorSupport;
using TQ::Test::Toolbar::clickCentre;

namespace
{
class DesktopToolbar : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        waitForLayout();
    }
    Main& main() { return *dynamic_cast<Main*>(editor->getContentHolder().getComp()); }
    TopToolbar& toolbar() { return main().topToolbar; }
    bool aboutShown() { return dynamic_cast<About*>(main().aboutPopup.getComp()) != nullptr; }
};
} // namespace

TEST_F(DesktopToolbar, HoldsTheDesktopControlsOnItsEntries)
{
    auto& t = toolbar();
    EXPECT_FALSE(t.tablet);
    EXPECT_NE(dynamic_cast<BrushesArea*>(t.brushes.getComp()), nullptr);
    EXPECT_NE(dynamic_cast<CorvaneLogoButton*>(t.logo.getComp()), nullptr);
    EXPECT_NE(dynamic_cast<TambrixLogoButton*>(t.secondLogo.getComp()), nullptr);
    EXPECT_NE(dynamic_cast<TQ::GUI::Generic::SolidFill*>(t.background.getComp()), nullptr);
    for (auto* empty : {&t.presetBack, &t.patternFlag, &t.randomize})
        EXPECT_EQ(empty->getComp(), nullptr);
    ASSERT_NE(t.undoRedo.getContent(), nullptr);
    EXPECT_EQ(&t.undoRedo.getContent()->undo, host.getUndoInterface());

    EXPECT_FLOAT_EQ(t.presetName.name.label.relativeHeight, 0.024f);
    EXPECT_FALSE(t.presetName.debugOutline);
    // The toolbar's entry (10, 12, 1900 x 80 of 1920 x 1080) in the 960 x 540 editor.
    EXPECT_EQ(t.getBounds(), juce::Rectangle<int>(5, 6, 950, 40));
    for (juce::Component* c :
         std::initializer_list<juce::Component*>{&t.logo, &t.secondLogo, &t.savePreset, &t.presetArrows, &t.presetName,
                                                 &t.dividers[0], &t.dividers[1], &t.dividers[2], &t.undoRedo})
        EXPECT_FALSE(seenIn(t, *c).isEmpty()) << c->getName();
    EXPECT_EQ(t.background.getBounds(), t.getLocalBounds());
    EXPECT_EQ(t.brushes.getBounds(), t.getLocalBounds());
    EXPECT_TRUE(names.empty()) << names.describe();
}

// Two clicks on the maker logo open and close About; neither is an undo
// step. The product logo does nothing.
TEST_F(DesktopToolbar, MakerLogoOpensAndClosesAbout)
{
    const int steps = host.undo.getIndex();
    auto& t = toolbar();
    clickCentre(host, *t.logo.getComp());
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return aboutShown(); }));
    EXPECT_TRUE(state.params.getDisplayFlag(1).getBool());
    clickCentre(host, *t.logo.getComp());
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return !aboutShown(); }));
    EXPECT_FALSE(state.params.getDisplayFlag(1).getBool());

    clickCentre(host, *t.secondLogo.getComp());
    settle();
    EXPECT_FALSE(aboutShown());
    EXPECT_EQ(host.undo.getIndex(), steps);
    EXPECT_FALSE(host.undo.canUndo());
}

// The save button opens the editor's own popup for the instrument preset;
// saving there writes the preset under the typed name into its user folder.
TEST_F(DesktopToolbar, SaveOpensTheEditorsPopupForTheInstrumentPreset)
{
    clickCentre(host, toolbar().savePreset);
    auto* popup = dynamic_cast<SavePopup*>(editor->getPopupHolder().getComp());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(&popup->preset, static_cast<TQ::Presets::Base*>(&state));
    ASSERT_NE(popup->getMain(), nullptr);
    popup->getMain()->nameEditor.setText("Toolbar Groove");
    popup->getMain()->save();
    EXPECT_EQ(editor->getPopupHolder().getComp(), nullptr);
    const auto folder = state.getUserFolder();
    EXPECT_FALSE(folder.findChildFiles(juce::File::findFiles, true, "Toolbar Groove.*").isEmpty())
        << folder.getFullPathName();
}

// Taken out of the editor, the toolbar drops its buttons; under another
// history it builds them over that one, and back in the editor over the
// editor's again.
TEST_F(DesktopToolbar, UndoAndRedoAreRebuiltOnTheNewHistory)
{
    auto& t = toolbar();
    auto& view = main();
    view.removeChildComponent(&t);
    EXPECT_EQ(t.undoRedo.getContent(), nullptr);

    TQ::Test::TemporaryHome otherHome;
    TQ::Audio::Plugins::Tambrix::State other;
    Host elsewhere(other);
    elsewhere.addAndMakeVisible(t);
    ASSERT_NE(t.undoRedo.getContent(), nullptr);
    EXPECT_EQ(&t.undoRedo.getContent()->undo, &elsewhere.undo);
    {
        TQ::Undo::ScopedTransaction step(elsewhere.undo, "Tempo");
        other.sequencer.live.transport.tempo.setFloat(140.0f);
        elsewhere.undo.markChanged();
    }
    auto* buttons = t.undoRedo.getContent();
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return buttons->undoButton.getShownName() == "UndoOn.svg"; }));
    buttons->undoButton.getToggle().toggle.onClick();
    EXPECT_TRUE(elsewhere.undo.canRedo());
    EXPECT_FALSE(host.undo.canRedo());

    view.addAndMakeVisible(t);
    view.resized();
    ASSERT_NE(t.undoRedo.getContent(), nullptr);
    EXPECT_EQ(&t.undoRedo.getContent()->undo, host.getUndoInterface());
    EXPECT_TRUE(
        TQ::Test::pumpUntil([&] { return t.undoRedo.getContent()->undoButton.getShownName() == "UndoOff.svg"; }));
}

// The arrows load the next and the previous preset of the list, each one
// undo step; the name shows the preset loaded.
TEST_F(DesktopToolbar, ArrowsLoadTheNextAndPreviousPreset)
{
    state.loadDefault(); // installs the factory presets and loads the first sound
    auto& t = toolbar();
    const auto before = state.name;
    ASSERT_EQ(before, "This is Tambrix");
    const int steps = host.undo.getIndex();
    clickCentre(host, t.presetArrows.next);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return state.name != before; }));
    EXPECT_EQ(host.undo.getIndex(), steps + 1);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return t.presetName.name.label.getText() == state.name; }));
    clickCentre(host, t.presetArrows.previous);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return state.name == before; }));
    EXPECT_EQ(host.undo.getIndex(), steps + 2);
}
