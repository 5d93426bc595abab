// The desktop randomizer screen over the state's randomizer settings: edits
// record nothing, a section's switch and its overlay agree, the page arrows
// stop at the ends and build a page only on a change, a stored page out of
// range, "All" and "Clear" of slices and drums, the velocity ends pushing
// each other, the starting texts, and the preset's name and arrows.

#include "editor/sound/support/SoundSupport.h"

#include "editor/sound/randomizer/RandomizerModule.h"

#include "instrument/presets/RandomizerPreset.h"
#include "sequencer/random/StepRandomize.h"

namespace
{
using namespace TQ::GUI::Plugins::Tambrix;
using namespace SoundSupport;

// Calls the mouse handlers directly with a point at (2, 2), so no window is needed and no hit test
// takes place. A component lying on top would not stop this click.
void click(TQ::GUI::Buttons::TransparentToggle& t)
{
    t.mouseEnter(TQ::Test::mouseAt(t, 2, 2));
    t.mouseDown(TQ::Test::mouseAt(t, 2, 2, TQ::Test::left()));
    t.mouseUp(TQ::Test::mouseAt(t, 2, 2));
}

void click(ImageButton& b)
{
    click(b.getToggle().toggle);
}

// Even state indices count as lit, so 0 and 2 are lit while 1 and 3 are not. The index is the one
// the display last took, so a test that has just changed the settings must poll before asking.
bool lit(RandomizerNumPad& pad)
{
    return pad.toggle.display.getStateIndex() % 2 == 0;
}

// Places the module over the randomizer of the fixture's own state, so a test can act on the
// screen and read the result from settings(), or the other way round. TearDown drops the module
// while the root and the state it refers to still exist.
struct Randomizer : ::testing::Test, Fixture
{
    void SetUp() override
    {
        module = std::make_unique<RandomizerModule>(state.sequencer.randomizer);
        root.addAndMakeVisible(*module);
        module->setBounds(moduleBounds());
    }
    void TearDown() override { module.reset(); }
    // The live object, not a copy: a write through it changes the settings under the module
    // without passing through any control.
    TQ::Sequencer::Modifiers::StepRandomize& settings() { return state.sequencer.randomizer.stepRandomize; }
    // Reads the page that is shown now. With nine pads to a page, page n holds n * 9 + 1 to n * 9
    // + 9.
    std::vector<int> pageNumbers()
    {
        std::vector<int> numbers;
        for (auto& pad : module->slices.getPage()->pads)
            numbers.push_back(pad->number);
        return numbers;
    }
    std::unique_ptr<RandomizerModule> module;
};

TEST_F(Randomizer, EditsRecordNothingAndEachSwitchAgreesWithItsOverlay)
{
    // References only, so one loop can work the real switch, overlay and setting of each section.
    struct Section
    {
        ToggleOnOff& toggle;
        TQ::GUI::Shapes::BypassModuleComponent& overlay;
        bool& flag;
    };
    auto& m = *module;
    const std::vector<Section> sections{{m.slices.toggle, m.sliceOverlay, settings().slice},
                                        {m.steps.toggle, m.stepOverlay, settings().noteOnOff},
                                        {m.drums.toggle, m.drumOverlay, settings().noteNumbers},
                                        {m.velocity.toggle, m.velocityOverlay, settings().velocity}};
    for (const auto& s : sections)
    {
        // No overlay at first and a flag that is false after one click: each section has to start
        // switched on for both to hold.
        EXPECT_FALSE(s.overlay.isShowingOverlay());
        click(s.toggle);
        EXPECT_FALSE(s.flag);
        // The flag changes within the click, but the overlay follows later, so it gets up to a
        // second of message loop.
        ASSERT_TRUE(TQ::Test::pumpUntil([&] { return s.overlay.isShowingOverlay(); }, 1000));
        // The switch stays reachable beside its overlay.
        EXPECT_FALSE(m.getLocalArea(&s.toggle, s.toggle.getLocalBounds()).intersects(s.overlay.getBounds()));
    }
    // More edits of other kinds, so that the empty history below speaks for the slice, drum and
    // step controls as well as for the four switches.
    m.slices.selectAll();
    m.drums.clear();
    click(m.steps.fillEmpty);
    EXPECT_TRUE(settings().onlyFillEmpty);
    EXPECT_TRUE(steps().empty()) << "the screen is its own do-nothing history";
    EXPECT_TRUE(names.empty()) << names.describe();
}

TEST_F(Randomizer, ThePageArrowsStopAtTheEndsAndBuildOnlyOnAChange)
{
    auto& s = module->slices;
    EXPECT_EQ(pageNumbers(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The count is taken as a baseline because showing the first page has already built something.
    // Only the differences from it matter below.
    const int built = s.pagesBuilt;
    click(s.prevArrow);
    EXPECT_EQ(settings().currentPage, 0);
    EXPECT_EQ(s.pagesBuilt, built) << "page 0 has no previous";
    // Two clicks more than there are pages left: the first four go to 1, 2, 3 and 4, the last two
    // must neither move nor build. That gives built + 4, and page 4 starts at 4 * 9 + 1 = 37.
    for (int i = 0; i < 6; ++i)
        click(s.nextArrow);
    EXPECT_EQ(settings().currentPage, 4);
    EXPECT_EQ(s.pagesBuilt, built + 4);
    EXPECT_EQ(pageNumbers().front(), 37);
    EXPECT_EQ(pageNumbers().back(), 45);
}

TEST_F(Randomizer, AStoredPageOutOfRangeShowsTheNearestPage)
{
    for (int stored : {7, -3})
    {
        // Must be stored before the area is constructed, since it is the starting page that is
        // under test. 7 lies past the last page, 4, and -3 lies before the first, 0.
        settings().currentPage = stored;
        SliceRandomizerArea area(settings());
        const int expected = stored > 0 ? 4 : 0;
        EXPECT_EQ(area.getPage()->pads.front()->number, expected * 9 + 1) << stored;
        // Emptied first so that the front entry is one that selectAll() added. It shows that the
        // edit uses the same page as the display: 37 for a stored 7, 1 for a stored -3.
        settings().possibleSlices.clear();
        area.selectAll();
        EXPECT_EQ(settings().possibleSlices.front(), expected * 9 + 1) << stored;
        // The step counts from the page shown, not from the stored number: -3 shows page 0 and
        // goes to 1, while 7 shows page 4 and has nowhere further to go.
        area.next();
        EXPECT_EQ(settings().currentPage, stored > 0 ? 4 : 1) << stored;
    }
}

TEST_F(Randomizer, AllAndClearOfSlicesAndDrums)
{
    settings().possibleSlices = {2, 4, 8};
    module->slices.selectAll();
    // Slices already chosen keep their place and are not added twice. The missing ones of the
    // shown page follow in ascending order, so 2, 4, 8 is followed by 1, 3, 5, 6, 7, 9.
    EXPECT_EQ(settings().possibleSlices, (std::vector<int>{2, 4, 8, 1, 3, 5, 6, 7, 9}));
    poll();
    for (auto& pad : module->slices.getPage()->pads)
        EXPECT_TRUE(lit(*pad)) << pad->number;
    // Moves the stored page away from the chosen slices, which are all on page 0. A clear limited
    // to the current page would leave them behind.
    settings().currentPage = 3;
    module->slices.clear();
    EXPECT_TRUE(settings().possibleSlices.empty()) << "every page";
    poll();
    for (auto& pad : module->slices.getPage()->pads)
        EXPECT_FALSE(lit(*pad)) << pad->number;

    settings().possibleNotes = {5, 2};
    click(module->drums.allButton.getButton());
    // Unlike the slices, the drums do not keep the earlier order: 5, 2 becomes the plain run from
    // 0 to 15.
    EXPECT_EQ(settings().possibleNotes, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    click(module->drums.clearButton.getButton());
    EXPECT_TRUE(settings().possibleNotes.empty());
}

TEST_F(Randomizer, TheVelocityEndsPushEachOtherAndTheControlsStartInTheMiddle)
{
    auto& v = module->velocity;
    EXPECT_EQ(v.minimum.connector.getCurrentValueAsText(), "0");
    EXPECT_EQ(v.maximum.connector.getCurrentValueAsText(), "127");
    // Brings the maximum down to 80 so that the minimum has something to push. Raising the minimum
    // to 127 then has to take the maximum along.
    v.maximum.connector.setValueNotifyingHost(80.0f / 127.0f);
    v.minimum.connector.setValueNotifyingHost(1.0f);
    EXPECT_EQ(v.minimum.connector.getCurrentValueAsText(), "127");
    EXPECT_EQ(v.maximum.connector.getCurrentValueAsText(), "127");
    // Half of 127 is 63.5, which reads as 63. The minimum still stands at 127 from the step
    // before, so it has to come down as well.
    v.maximum.connector.setValueNotifyingHost(0.5f);
    EXPECT_EQ(v.maximum.connector.getCurrentValueAsText(), "63");
    EXPECT_EQ(v.minimum.connector.getCurrentValueAsText(), "63") << "pulled down with the end";

    EXPECT_EQ(module->steps.chance.connector.getCurrentValueAsText(), "50%");
    EXPECT_EQ(settings().createSpacingParam().getCurrentValueAsText(), "0%");
}

TEST_F(Randomizer, ThePresetArrowsStepThroughThePresetsAndTheNameFollows)
{
    auto& preset = state.sequencer.randomizer;
    // Two presets are saved and the list is refreshed before the click, so that the arrow has
    // entries to step to.
    for (const char* name : {"One", "Two"})
        ASSERT_TRUE(preset.save(preset.getUserFile(name)));
    preset.refreshPresetList();
    const auto before = preset.name;
    click(module->presetNavigation.next.toggle);
    // Two separate waits: first the preset itself changes its name, then the label catches up with
    // it.
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return preset.name != before; }, 2000));
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return module->presetName.name.label.getText() == preset.name; }, 1000));
    EXPECT_TRUE(steps().empty());
}
} // namespace

namespace
{
TEST_F(Randomizer, SettingsMadeHereSurviveAnUndoOfAnotherStep)
{
    // A step recorded elsewhere, then edits on this screen, then its undo.
    state.kit.samplerState.pads[0].name = "Boom";
    history.beginTransaction();
    history.markChanged();
    history.endTransaction("Rename");
    // These edits come after the transaction has ended, so they belong to no step. Undoing
    // "Rename" must not take the settings back to what they were when it was recorded.
    click(module->drums.allButton.getButton());
    click(module->velocity.toggle);
    settings().possibleSlices = {3};
    history.undo();
    EXPECT_EQ(settings().possibleNotes.size(), 16u);
    EXPECT_FALSE(settings().velocity);
    EXPECT_EQ(settings().possibleSlices, (std::vector<int>{3}));
    // Redo is checked as well, because bringing back the whole state as it stood at the end of the
    // step would lose the later edits just as an undo could.
    history.redo();
    EXPECT_EQ(settings().possibleSlices, (std::vector<int>{3}));
    EXPECT_EQ(state.kit.samplerState.pads[0].name, "Boom") << "the step itself was redone";
}
} // namespace
