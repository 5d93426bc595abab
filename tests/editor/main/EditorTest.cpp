// The instrument's editor as a whole, in the desktop layout: what it builds,
// its rebuild, its end-of-edit update, the layout limiter, the update banner,
// the save popup, About, the new-lane button, the bottom panel, the master
// module's overlay, the undo and redo buttons and the drum pointers.

#include "../EditorSupport.h"

#include "editor/About.h"
#include "editor/DrumPointer.h"
#include "editor/Editor.h"
#include "editor/EditorRules.h"
#include "editor/LinkSettings.h"
#include "editor/MainView.h"
#include "editor/PopupLnf.h"
#include "editor/SavePopup.h"
#include "editor/UpdateBanner.h"
#include "editor/sound/SoundAreas.h"
#include "editor/toolbar/widgets/ImageButtons.h"
#include "editor/toolbar/widgets/PresetArrows.h"

#include "foundation/links/Links.h"
#include "foundation/threads/Threads.h"
#include "foundation/update/UpdateCheck.h"
#include "gui/base/layout/GlyphFloor.h"
#include "gui/images/Images.h"
#include "gui/skins/Skins.h"
#include "instrument/state/Preferences.h"
#include "instrument/state/State.h"
#include "plugin/undo/UndoManager.h"
#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

using namespace TQ::GUI::Plugins::Tambrix;
using TQ::Audio::Plugins::Tambrix::State;

using namespace TQ::Test::EditorSupport;

namespace
{
// Checks the complete editor one result at a time, from its first layout to its destruction with
// work still queued. Fixture tests reach the view through main(), act by calling a control's own
// callback, setting a parameter or triggering a broadcaster, and pump the message loop where the
// editor answers by polling or posting. Results are read from the holders, the picture map, the
// undo history and the preset files. The version record and the preferences outlive a test, so
// changed values are mostly put back. The plain tests need no fixture: they look at one resource
// or class, or control the editor's lifetime themselves.
class EditorTest : public EditorFixture
{
protected:
    // Looks the view up at each call, because a rebuild deletes the old Main and a reference kept
    // across it would dangle.
    Main& main() { return *dynamic_cast<Main*>(editor->getContentHolder().getComp()); }
};
} // namespace

TEST_F(EditorTest, BuildsTheDesktopViewWithEveryNameDefined)
{
    ASSERT_NE(dynamic_cast<Main*>(editor->getContentHolder().getComp()), nullptr);
    EXPECT_NE(dynamic_cast<TQ::GUI::SVGImage*>(editor->getBackgroundHolder().getComp()), nullptr);
    EXPECT_EQ(editor->getUpdateHolder().getComp(), nullptr);
    // Laid out (by the limiter's first tick): the pattern holder at
    // "SequencerArea" (10, 100, 1731, 687 of 1920 x 1080).
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return !editor->isLayoutPending(); }, 400));
    // The editor is 960 x 540, half the design size: 10 and 100 become 5 and 50, while 865.5 and
    // 343.5 round up to 866 and 344.
    EXPECT_EQ(main().patternHolder.getBounds(), juce::Rectangle<int>(5, 50, 866, 344));
    EXPECT_TRUE(names.empty()) << names.describe();
}

TEST_F(EditorTest, RebuildsKeepSixteenDrumPointersAndOneView)
{
    for (int i = 0; i < 3; ++i)
        editor->rebuild();
    // Each rebuild must replace the registered pointers; if it added its own, three rebuilds would
    // leave 64.
    EXPECT_EQ(countDrumPointers(), 16);
    EXPECT_NE(dynamic_cast<Main*>(editor->getContentHolder().getComp()), nullptr);

    // A picture is composed through the editor: the kick's colour at its centre.
    const auto image = TQ::GUI::ImageMap::getMap().getImage("DrumPointer 0");
    ASSERT_EQ(image.getWidth(), 64);
    const auto centre = image.getPixelAt(26, 35);
    // The kick's red part is 232 in the light skin, so a limit of 200 leaves room for blending at
    // this pixel.
    EXPECT_GT(centre.getRed(), 200) << centre.toDisplayString(true);
}

TEST_F(EditorTest, ScreenFlagChangeRebuildsOnThePoll)
{
    // A new view may take the old one's address: watch the old one go.
    juce::Component::SafePointer<juce::Component> before(editor->getContentHolder().getComp());
    // Gives the poll time to run once with the flag unchanged; a listener that took its first look
    // for a change would rebuild here.
    TQ::Test::pumpFor(30);
    ASSERT_NE(before, nullptr); // building the editor did not call the listener
    // The flag is assigned and no broadcaster is triggered, so only the poll can find the change.
    state.uiFlags.sequencerScreen = !state.uiFlags.sequencerScreen;
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return before == nullptr; }));
    EXPECT_NE(dynamic_cast<Main*>(editor->getContentHolder().getComp()), nullptr);
}

// One call to update must do two things: leave a request with the current loop and notify the
// state's listeners exactly once. Both are read straight after the call, without pumping.
TEST_F(EditorTest, UpdateAsksForARenderAndTellsTheState)
{
    int told = 0;
    TQ::Events::Listener listener(state.changed, [&] { ++told; });
    auto* loop = state.patternListener.getCurrent();
    ASSERT_NE(loop, nullptr);
    editor->update();
    EXPECT_TRUE(loop->hasPendingRequest());
    EXPECT_EQ(told, 1);
}

TEST_F(EditorTest, LastOfRapidResizesIsLaidOutWithinTheInterval)
{
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return !editor->isLayoutPending(); }, 400));
    // A pause longer than the limiter's interval, so that the next resize is laid out immediately
    // and not held back.
    TQ::Test::pumpFor(250);
    const int before = editor->getLayoutPasses();
    editor->setSize(1000, 560);
    EXPECT_EQ(editor->getLayoutPasses(), before + 1);
    // These two fall inside the interval opened by the resize to 1000 x 560, so they only mark a
    // layout as pending.
    editor->setSize(1100, 620);
    editor->setSize(1200, 675);
    EXPECT_EQ(editor->getLayoutPasses(), before + 1);
    EXPECT_TRUE(editor->isLayoutPending());
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return !editor->isLayoutPending(); }, 300));
    // Three resizes cost two passes: the first at once, the second for 1200 x 675 when the
    // interval ends. 1100 x 620 is never laid out.
    EXPECT_EQ(editor->getLayoutPasses(), before + 2);
    EXPECT_EQ(editor->getContentHolder().getBounds(), juce::Rectangle<int>(0, 0, 1200, 675));
}

TEST_F(EditorTest, BannerShowsForANewerVersionAndCloseDismissesIt)
{
    auto& record = TQ::Versions::Servers::get(TQ::Versions::productName);
    record.latest = {1, 6, 3};
    record.dismissed = {};
    record.enable = true;
    // The fields are plain values, so the banner appears only when the listeners are told, and all
    // three must be set by then.
    record.broadcaster.trigger();
    auto* banner = dynamic_cast<OutOfDate*>(editor->getUpdateHolder().getComp());
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->versionLabel.getText(), "The Latest Version is 1.6.3");

    banner->downloadButton.getButton().getToggle().toggle.onClick();
    EXPECT_EQ(launched, juce::StringArray{getLinkSettings().download});
    // Downloading leaves the banner up; only the close button below takes it away.
    EXPECT_NE(editor->getUpdateHolder().getComp(), nullptr);

    banner->closeButton.getButton().getToggle().toggle.onClick();
    EXPECT_EQ(editor->getUpdateHolder().getComp(), nullptr);
    const auto file = TQ::Versions::getVersionFile(TQ::Versions::productName);
    // The dismissal must reach the disk, not just the record. The text is matched with its quotes
    // and the space after the colon, so it also depends on how the file is formatted.
    EXPECT_TRUE(file.loadFileAsString().contains("\"dismissed\": \"1.6.3\"")) << file.loadFileAsString();
}

TEST_F(EditorTest, SavePopupSavesRefusesAndStaysOpenOnFailure)
{
    editor->showSavePresetDialog(state, nullptr);
    auto* popup = dynamic_cast<SavePopup*>(editor->getPopupHolder().getComp());
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->getMain(), nullptr);
    EXPECT_EQ(popup->getMain()->categoryName.getText(), "User");

    // The slash would split the name into a folder and a file, so it is refused and the form stays
    // open.
    popup->getMain()->nameEditor.setText("a/b");
    popup->getMain()->save();
    // Asked of the holder first: if the popup had closed, the popup pointer used on the next line
    // would dangle.
    ASSERT_NE(editor->getPopupHolder().getComp(), nullptr);
    EXPECT_EQ(popup->getMain()->message.getText(), SavePresetRules::refusedMessage);

    popup->getMain()->nameEditor.setText("Groove 1");
    popup->getMain()->save();
    // Called directly, save() closes the popup before it returns. The popup pointer is dead from
    // here on, so only the holder is asked.
    EXPECT_EQ(editor->getPopupHolder().getComp(), nullptr);
    EXPECT_TRUE(state.getUserFolder().getChildFile("User/Groove 1.json").existsAsFile());
}

TEST_F(EditorTest, TheSavePopupTakesTheSkinsColours)
{
    auto* prefs = TQ::Audio::Plugins::Tambrix::Prefs::Preferences::get();
    for (bool dark : {false, true})
    {
        SCOPED_TRACE(dark ? "dark" : "light");
        prefs->darkMode = dark;
        // The preference takes effect at a rebuild, so the order is preference, rebuild, then
        // popup; a popup opened earlier would not show the new skin.
        editor->rebuild();
        editor->showSavePresetDialog(state, nullptr);
        auto* popup = dynamic_cast<SavePopup*>(editor->getPopupHolder().getComp());
        ASSERT_NE(popup, nullptr);
        waitForLayout();
        ASSERT_FALSE(popup->getBounds().isEmpty());
        // Beside the form, on the popup's own face.
        const auto image = popup->createComponentSnapshot(popup->getLocalBounds());
        // One twentieth in from the left and nine tenths down: a popup of 400 x 300 is read at
        // (20, 270).
        const auto face = image.getPixelAt(image.getWidth() / 20, image.getHeight() * 9 / 10);
        EXPECT_EQ(face.getARGB(), dark ? 0xff191919u : 0xff282858u) << face.toDisplayString(true);
        // Closed so that the next pass builds a new popup under its own skin.
        editor->closeSavePopup();
    }
    prefs->darkMode = false;
}

TEST_F(EditorTest, CategoryEntryResultForAClosedPopupDoesNothing)
{
    editor->showSavePresetDialog(state, nullptr);
    auto* popup = dynamic_cast<SavePopup*>(editor->getPopupHolder().getComp());
    popup->showCategory();
    // onEnd only posts its result, so the folder does not exist yet when the popup is closed.
    popup->getCategoryEntry()->onEnd("Fills");
    // Closed by a click outside before the posted result runs.
    editor->closeSavePopup();
    // The posted result runs now and finds its popup gone; it must notice that and create no
    // folder.
    settle();
    EXPECT_FALSE(state.getUserFolder().getChildFile("Fills").exists());
}

TEST_F(EditorTest, AboutOpensWithTheFlagAndItsClicks)
{
    auto& flag = state.params.getDisplayFlag(1);
    auto* about = openAbout(state, main().aboutPopup);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->version.getText(), "Version: 1.6.2");
    waitForLayout();
    // The row can only be measured once the panel has been laid out, hence the wait before it.
    expectSocialsInOneCentredRow(*about);
    // The panel's two buttons read alike: every word capitalised, no more.
    for (auto* button : {&about->visitWebsite, &about->contactUs})
    {
        juce::StringArray words;
        words.addTokens(button->getCaption().getText(), " ", "");
        // Each word is compared with its own first letter in upper case and the rest in lower
        // case, so both "website" and "WEBSITE" would fail against "Website".
        for (const auto& word : words)
            EXPECT_EQ(word, word.substring(0, 1).toUpperCase() + word.substring(1).toLowerCase());
    }

    for (auto& button : about->socials.buttons)
        button->onClick();
    about->visitWebsite.getButton().getToggle().toggle.onClick();
    const auto& s = getLinkSettings();
    // The expected order is that of the buttons array, with the website last because its button is
    // clicked after the loop.
    EXPECT_EQ(launched, (juce::StringArray{s.facebook, s.instagram, s.linkedIn, s.youtube, s.discord,
                                           TQ::Links::getSettings().website}));
    EXPECT_TRUE(flag.getBool());

    // Anywhere else on the panel: closed.
    about->closeArea.onTouch();
    about->closeArea.onClick();
    EXPECT_FALSE(flag.getBool());
    // The click clears the flag at once, but the view removes the panel only when it next follows
    // the flag.
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return main().aboutPopup.getComp() == nullptr; }));
}

// At the smallest size the kit's arrows still draw a glyph of 8 pixels.
TEST_F(EditorTest, TheKitArrowsReadAtTheSmallestSize)
{
    waitForLayout();
    // The glyph sizes below are meant for this height, so the test stops if the fixture ever opens
    // the editor larger.
    ASSERT_EQ(editor->getHeight(), 540);
    auto* kit = findFirst<NextPrevKit>(*editor);
    ASSERT_NE(kit, nullptr);
    for (juce::Component* arrow : {static_cast<juce::Component*>(&kit->next), static_cast<juce::Component*>(&kit->previous)})
    {
        ASSERT_FALSE(arrow->getBounds().isEmpty());
        const auto image = arrow->createComponentSnapshot(arrow->getLocalBounds(), false);
        // Starts as an inverted range: if no pixel qualifies in an image 12 high, the height comes
        // out as -1 - 12 + 1 = -12 and the check fails.
        int top = image.getHeight(), bottom = -1;
        // Pixels with an alpha of 64 or less are skipped, so a faint antialiased edge does not
        // make the glyph look taller. Rows 3 to 10 count as 8.
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt(x, y).getAlpha() > 64)
                {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        EXPECT_GE(bottom - top + 1, 8) << arrow->getBounds().toString();
    }
}

// The strip of steps under the product logo ends where its rules end.
TEST(AboutText, TheStepsSpanExactlyTheRules)
{
    const auto info = TQ::Binaries::getBinaryInfo("AboutText.svg", "BinaryData");
    ASSERT_NE(info.data, nullptr);
    const auto svg = juce::parseXML(juce::String::fromUTF8(info.data, info.size));
    ASSERT_NE(svg, nullptr);
    // Each range starts inverted, so the first coordinate found replaces both ends, and a kind
    // that is missing from the picture fails the checks below.
    float stepsLeft = 1e9f, stepsRight = -1e9f, rulesLeft = 1e9f, rulesRight = -1e9f;
    // Only direct children of the root are visited; shapes nested in a group would not be
    // measured.
    for (auto* e : svg->getChildIterator())
    {
        if (e->hasTagName("rect"))
        {
            stepsLeft = std::min(stepsLeft, (float) e->getDoubleAttribute("x"));
            stepsRight = std::max(stepsRight, (float) (e->getDoubleAttribute("x") + e->getDoubleAttribute("width")));
        }
        else if (e->hasTagName("polyline") || e->hasTagName("path"))
        {
            juce::StringArray points;
            // Splitting at blanks and commas turns "10,5 90,5" into 10, 5, 90, 5, and steps of two
            // then pick the x values 10 and 90. An element without points adds nothing.
            points.addTokens(e->getStringAttribute("points"), " ,", "");
            points.removeEmptyStrings();
            for (int i = 0; i + 1 < points.size(); i += 2)
            {
                rulesLeft = std::min(rulesLeft, points[i].getFloatValue());
                rulesRight = std::max(rulesRight, points[i].getFloatValue());
            }
        }
    }
    ASSERT_LT(rulesLeft, rulesRight) << "no rules found";
    EXPECT_NEAR(stepsLeft, rulesLeft, 1.0f);
    EXPECT_NEAR(stepsRight, rulesRight, 1.0f);
}

TEST_F(EditorTest, NewLaneGoesOnTopOfTheEditedPatternAsOneStep)
{
    auto& patterns = state.sequencer.patterns;
    auto& live = *state.sequencer.live.slots.live;
    // -1 can never be an index and 99 is past the end of any list shorter than 100, so
    // getEditedPatternIndex has to turn both into one that exists.
    for (const int requested : {99, -1})
    {
        live.requested = requested;
        const int index = getEditedPatternIndex(live, patterns.size());
        auto& lanes = patterns.patterns[std::size_t(index)]->container.lanes;
        const auto lanesBefore = lanes.size();
        // The address identifies the lane that was on top; finding it at index 1 later shows that
        // the new one went in before it and not at the end.
        const auto* firstBefore = lanes[0].get();
        const int stepsBefore = host.undo.getIndex();
        main().newLane.getToggle().toggle.onClick();
        // The lane is added by posted work, so the counts are only right after the loop has run.
        settle();
        ASSERT_EQ(lanes.size(), lanesBefore + 1);
        EXPECT_EQ(lanes[1].get(), firstBefore); // the new lane went on top
        EXPECT_EQ(host.undo.getIndex(), stepsBefore + 1);
        EXPECT_EQ(host.undo.getHistory()[std::size_t(host.undo.getIndex())].name, "Add Lane");
        host.undo.undo();
        // Looked up through the patterns again and not through lanes, so the check also holds if
        // undo put another container in place.
        EXPECT_EQ(patterns.patterns[std::size_t(index)]->container.lanes.size(), lanesBefore);
    }
}

TEST_F(EditorTest, BottomPanelIsRebuiltOnlyWhenItsKindChanges)
{
    auto& m = main();
    // Taken as a starting value, since the panel was already built at least once with the editor.
    const int built = m.bottomPanelsBuilt;
    TQ::Sequencer::UIState::BrushParam brush(state.uiState);
    // These brush values all belong to the sound panel, so moving between them must leave the
    // count alone. Each gets its own 30 ms, or the poll might see only the last.
    for (const int b : {1, 2, 5, 0})
    {
        brush.setInt(b);
        TQ::Test::pumpFor(30);
    }
    EXPECT_EQ(m.bottomPanelsBuilt, built);
    // Brush 8 belongs to the randomizer, so this is the first change of kind and costs exactly one
    // build.
    brush.setInt(8);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return m.bottomPanel == BottomPanel::randomizer; }));
    EXPECT_EQ(m.bottomPanelsBuilt, built + 1);
    brush.setInt(0);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return m.bottomPanel == BottomPanel::sounds; }));
}

TEST_F(EditorTest, MasterOverlayFollowsTheStages)
{
    auto& stages = *state.kit.samplerState.liveEnable.pointer;
    // The two stage switches and the result they should give. The four cases are the whole truth
    // table: the overlay shows only when the sampler is on and the master off.
    struct Case
    {
        bool sampler, master, dimmed;
    };
    for (const auto c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false},
                         Case{false, true, false}})
    {
        // Storing the switches notifies nobody; the overlay is brought up to date by the trigger,
        // within the call.
        stages.sampler.store(c.sampler);
        stages.master.store(c.master);
        state.overlays.broadcaster.trigger();
        EXPECT_EQ(main().masterModule.overlay.getComp() != nullptr, c.dimmed) << c.sampler << c.master;
    }
}

TEST_F(EditorTest, UndoButtonsFollowTheHistory)
{
    auto* widget = main().topToolbar.undoRedo.getContent();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->undoButton.getShownName(), "UndoOff.svg");
    main().newLane.getToggle().toggle.onClick();
    settle();
    // The picture follows the history by polling. Waiting for it also makes sure that the button
    // has heard of the step before it is pressed.
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return widget->undoButton.getShownName() == "UndoOn.svg"; }));
    widget->undoButton.getToggle().toggle.onTouch();
    widget->undoButton.getToggle().toggle.onClick();
    // Redo lighting up proves that the press really undid the lane and kept the step in the
    // history.
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return widget->redoButton.getShownName() == "RedoOn.svg"; }));
}

TEST(UndoComp, EmptyWithoutAHolderAndRebuiltOnReparenting)
{
    // Declared before its parents and so destroyed after them; each parent lets go of it without
    // deleting it.
    TQ::GUI::UndoComp<UndoRedoWidget> frame;
    juce::Component plain;
    plain.addAndMakeVisible(frame);
    EXPECT_EQ(frame.getContent(), nullptr);

    // The do-nothing interface makes no undo parameter: still empty.
    struct Dummy : juce::Component, TQ::Undo::DummyHolder
    {
    } dummy;
    dummy.addAndMakeVisible(frame);
    EXPECT_EQ(frame.getContent(), nullptr);

    TQ::Test::TemporaryHome home;
    State state;
    Host a(state), b(state);
    a.addAndMakeVisible(frame);
    auto* first = frame.getContent();
    ASSERT_NE(first, nullptr);
    // Adding the frame to b also takes it out of a, so the widget has to change hosts in one call.
    b.addAndMakeVisible(frame);
    EXPECT_NE(frame.getContent(), nullptr);
    // A widget still tied to a would pass the null check too; the address shows that this one
    // works on b's history.
    EXPECT_EQ(&frame.getContent()->undo, b.getUndoInterface());
}

TEST(EditorTeardown, WithPopupBannerAndPostedWorkIsClean)
{
    TQ::Test::TemporaryHome home;
    State state;
    Host host(state);
    // Held by pointer so that it can be destroyed in mid-test, while the host and the state live
    // on.
    auto editor = std::make_unique<Editor>(state);
    host.addAndMakeVisible(*editor);
    auto& record = TQ::Versions::Servers::get(TQ::Versions::productName);
    record.latest = {9, 0, 0};
    record.dismissed = {};
    record.enable = true;
    record.broadcaster.trigger();
    editor->showSavePresetDialog(state, nullptr);
    auto* popup = dynamic_cast<SavePopup*>(editor->getPopupHolder().getComp());
    popup->showCategory();
    // Leaves a category result in the queue; the lane click and the update below add more work,
    // all of it outstanding when the editor goes.
    popup->getCategoryEntry()->onEnd("Late");
    dynamic_cast<Main*>(editor->getContentHolder().getComp())->newLane.getToggle().toggle.onClick();
    editor->update();
    editor.reset();
    // The queued callbacks run now, after their editor is gone, and must not touch it.
    settle();
    record.latest = {};
    record.broadcaster.trigger();

    // A drum pointer painted after its editor went paints nothing.
    TQ::GUI::ImageMap::getMap().entries["DrumPointer 3"].image = {};
    const auto image = TQ::GUI::ImageMap::getMap().getImage("DrumPointer 3");
    // Either outcome passes: no image at all counts as alpha 0, and a valid one must be
    // transparent at this pixel.
    EXPECT_EQ(image.isValid() ? image.getPixelAt(26, 35).getAlpha() : 0, 0);
}

TEST(PopupLnf, DrawsTheSkinsLook)
{
    auto& lnf = PopupLnf::get();
    lnf.applySkin(true);
    juce::Image image(juce::Image::ARGB, 100, 60, true);
    {
        // The inner scope ends the Graphics object before the pixels are read, so pending drawing
        // is finished by then.
        juce::Graphics g(image);
        lnf.drawPopupMenuBackground(g, 100, 60);
        // The flags say: no separator, active, highlighted, not ticked, no submenu. The item
        // covers rows 20 to 43.
        lnf.drawPopupMenuItem(g, {0, 20, 100, 24}, false, true, true, false, false, "Item", {}, nullptr, nullptr);
    }
    EXPECT_EQ(image.getPixelAt(50, 5), juce::Colour(0xff191919));
    EXPECT_EQ(image.getPixelAt(0, 30).getRed(), 255); // the white outline
    EXPECT_EQ(image.getPixelAt(4, 24), juce::Colour(0xff141428)); // the inset highlight
    // Row 21 belongs to the item but still shows the background, while row 24 is highlighted, so
    // the inset is more than one row and at most four.
    EXPECT_EQ(image.getPixelAt(50, 21), juce::Colour(0xff191919)); // outside the inset
    EXPECT_EQ(image.getPixelAt(2, 10).getRed(), 255); // three pixels wide
    EXPECT_EQ(lnf.getPopupMenuFont().getHeight(), 18.0f);
    // A highlighted item that is inactive shows no rectangle.
    {
        juce::Graphics g(image);
        lnf.drawPopupMenuItem(g, {0, 0, 100, 20}, false, false, true, false, false, "Off", {}, nullptr, nullptr);
    }
    // Four pixels in and four down from the item's corner, the same offset at which the active
    // item showed its highlight.
    EXPECT_EQ(image.getPixelAt(4, 4), juce::Colour(0xff191919));
    // The object is shared through get(), so it is set back to the light skin, and that switch is
    // checked as well.
    lnf.applySkin(false);
    EXPECT_EQ(lnf.findColour(juce::PopupMenu::backgroundColourId), juce::Colour(0xff282858));
}

namespace
{
// The glyph of the picture an image button draws now, in editor pixels.
float glyphOf(juce::Component& editor, ImageButton& button)
{
    auto& display = button.getDisplay();
    const auto& pictures = display.getResources();
    // The second picture counts when it has a name, otherwise the first one does, so the list must
    // hold at least two entries.
    const auto& shown = pictures[1].name.isNotEmpty() ? pictures[1] : pictures[0];
    // The display's area is converted to the editor's coordinates first, so the result does not
    // depend on how deeply the button is nested.
    return TQ::GUI::Utils::getGlyphSize(editor.getLocalArea(&display, display.getLocalBounds().toFloat()),
                                        TQ::GUI::Utils::getGlyphShape(shown),
                                        display.placement == juce::RectanglePlacement::centred);
}

// Walks the tree depth first. A hidden button is not passed to f, but its children are still
// visited, and only a component's own visible flag counts, not that of its parents.
void forEachButton(juce::Component& c, const std::function<void(ImageButton&)>& f)
{
    if (auto* button = dynamic_cast<ImageButton*>(&c); button != nullptr && button->isVisible())
        f(*button);
    for (auto* child : c.getChildren())
        forEachButton(*child, f);
}
} // namespace

// At the smallest size the glyphs that were drawn too small to read reach the
// floor (the sound module's arrows as far as their selector holds them).
TEST_F(EditorTest, SmallGlyphsGrowToTheFloorAtTheSmallestSize)
{
    waitForLayout();
    ASSERT_EQ(editor->getHeight(), 540);
    std::map<std::string, int> seen;
    forEachButton(*editor,
                  [&](ImageButton& button)
                  {
                      const std::string name = button.getSkin().className;
                      const bool arrow = name == "NextArrowGeneric" || name == "PreviousArrowGeneric";
                      if (name != "SaveButton" && !arrow)
                          return;
                      // Counted because a class name that matches nothing would skip every size
                      // check and let the test pass.
                      ++seen[name];
                      // The floor is 8 pixels; 7.99 allows for float rounding, and 7.5 for arrows
                      // that their selector holds slightly below it.
                      EXPECT_GE(glyphOf(*editor, button), arrow ? 7.5f : 7.99f)
                          << name << " " << button.getBoundsInParent().toString();
                  });
    // The toolbar's and the kit's save pictures, and the arrows.
    EXPECT_EQ(seen["SaveButton"], 2);
    EXPECT_GE(seen["NextArrowGeneric"], 2);

    // The sound header's solo, mute and mono and the randomize brush read
    // through their glyphs, in the boxes their row shares.
    std::map<std::string, float> header;
    forEachButton(*editor,
                  [&](ImageButton& button)
                  {
                      const std::string name = button.getSkin().className;
                      // Solo and mute count only inside a VolumeArea, so buttons of the same class
                      // elsewhere cannot stand in for those of the header.
                      const bool inHeader = button.findParentComponentOfClass<VolumeArea>() != nullptr;
                      if ((inHeader && (name == "SoloButton" || name == "MuteButton")) || name == "MonoButton"
                          || name == "RandomizeBrush")
                          header[name] = glyphOf(*editor, button);
                  });
    for (const auto* name : {"SoloButton", "MuteButton", "MonoButton", "RandomizeBrush"})
    {
        // The map keeps one size per class name, the last one visited, so a count of 1 means that
        // at least one such button was found.
        ASSERT_EQ(header.count(name), 1u) << name << " not shown";
        EXPECT_GE(header[name], 7.99f) << name;
    }

    // Opened only now, so that its buttons cannot change the counts taken above.
    editor->showSavePresetDialog(state, nullptr);
    auto* popup = dynamic_cast<SavePopup*>(editor->getPopupHolder().getComp());
    ASSERT_NE(popup, nullptr);
    waitForLayout();
    ASSERT_NE(popup->getMain(), nullptr);
    EXPECT_GE(glyphOf(*editor, popup->getMain()->categoryDropdownArrow), 7.99f);
}
