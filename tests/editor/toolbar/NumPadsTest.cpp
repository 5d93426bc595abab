// The number pads and slice pickers through their real toggles, clicked where
// a musician clicks (on the number's text), with the effect read from the
// instrument state: the slice count, the brush, the slice popup flag and the
// undo record.

#include "editor/toolbar/widgets/NumPads.h"

#include "editor/toolbar/support/Clicks.h"

#include "gui/ControlsSupport.h"
#include "instrument/state/State.h"
#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

namespace
{
using namespace TQ::GUI::Plugins::Tambrix;
using TQ::Test::GUI::TestRoot;
namespace UI = TQ::Sequencer::UIState;

// The root loads only the assets it is given, so a test whose widgets look up entries in a
// particular layout names that file here. The default list is copied and stays as it is.
std::vector<juce::String> withLayout(const char* file)
{
    auto files = TQ::Test::GUI::defaultAssetFiles();
    files.push_back(file);
    return files;
}

using TQ::Test::Toolbar::clickAt;
using TQ::Test::Toolbar::clickCentre;

// The picture shown is an on picture (even slots of the image set).
bool shownLit(NumPad& pad)
{
    return pad.button.image.display.getStateIndex() % 2 == 0;
}

// Returns every lit pad in the order given, so comparing with a single number also proves that all
// the others are dark. It runs the message loop itself; callers need no wait after a click.
std::vector<int> litNumbers(const std::vector<NumPad*>& pads)
{
    TQ::Test::pumpFor(30); // the pictures follow on the 10 ms poll
    std::vector<int> lit;
    for (auto* pad : pads)
        if (shownLit(*pad))
            lit.push_back(pad->number);
    return lit;
}

// The pointers lead into the page's own holders and are valid only as long as that page exists.
std::vector<NumPad*> padsOf(SliceNumPadPage& page)
{
    std::vector<NumPad*> pads;
    for (auto& h : page.holders)
        pads.push_back(&h->pad);
    return pads;
}

std::vector<int> numbersOf(SliceNumPadPage& page)
{
    std::vector<int> n;
    for (auto* pad : padsOf(page))
        n.push_back(pad->number);
    return n;
}

// A missing or unreadable file gives an empty value, and a lookup in that is empty as well. The
// callers' isObject() checks therefore fail cleanly instead of crashing.
juce::var readAsset(const juce::String& folder, const juce::String& file)
{
    return juce::JSON::parse(
        juce::File(TAMBRIX_SOURCE_DIR).getChildFile("resources/BinaryData").getChildFile(folder).getChildFile(file));
}

TEST(NumPadAssets, TheLayoutEntriesAndTheBackgroundColourTheyLookUp)
{
    struct Entry
    {
        const char* file;
        const char* name;
        const char* parent;
        int x, y, w, h;
    };
    std::vector<Entry> entries{
        {"ToolBoxBar.json", "SliceNumpad", "ToolboxBar", 685, 5, 690, 85},
        {"ToolBoxBar.json", "NumPadSize", "SliceNumpad", 100, 15, 500, 56},
        {"ToolBoxBar.json", "PrevSlicePage", "SliceNumpad", 10, 15, 50, 56},
        {"ToolBoxBar.json", "NextSlicePage", "SliceNumpad", 630, 15, 50, 56},
        {"MobileRandomizerModule.json", "RandomizerNumPad", "RandomizerModule", 200, 0, 1500, 120},
    };
    // The entries keep bare character pointers, so the strings behind them must stay alive through
    // the check loop. Names put together on the fly would be gone by then.
    static const std::string names[] = {"NumPad1", "NumPad2", "NumPad3", "NumPad4", "NumPad5",
                                        "NumPad6", "NumPad7", "NumPad8", "NumPad9"};
    // Three columns 60 apart and three rows 80 apart. NumPad6 has i = 5, so column 2 and row 1: x
    // is 10 + 120 = 130 and y is 10 + 80 = 90.
    for (int i = 0; i < 9; ++i)
        entries.push_back(
            {"TopToolbar.json", names[i].c_str(), "SlicePopUp", 10 + 60 * (i % 3), 10 + 80 * (i / 3), 50, 70});
    for (const auto& e : entries)
    {
        // Takes a copy, because the parsed document is a temporary that ends with this statement.
        const auto entry = readAsset("layouts", e.file)[e.name];
        ASSERT_TRUE(entry.isObject()) << e.file << " " << e.name;
        EXPECT_EQ(entry["parent"].toString(), juce::String(e.parent)) << e.name;
        EXPECT_EQ(std::vector<int>({entry["x"], entry["y"], entry["width"], entry["height"]}),
                  std::vector<int>({e.x, e.y, e.w, e.h}))
            << e.name;
    }
    for (const char* colours : {"Colors.json", "DarkModeColors.json", "MobileColors.json"})
        EXPECT_TRUE(readAsset("colours", colours)["NumPadBackground"].isObject()) << colours;
}

TEST(NumPadBase, ShowsTheNumberInDecimalWithAMinusSign)
{
    for (auto [number, text] : {std::pair{-12, "-12"}, {0, "0"}, {7, "7"}, {45, "45"}})
    {
        NumPadBase pad(number);
        EXPECT_EQ(pad.label.getShownText(), juce::String(text)) << number;
        EXPECT_FLOAT_EQ(pad.label.relativeHeight, 0.02f);
        // Both start as true, so the expectation below holds only if the label really reported
        // false for itself and its children. Clicks on the text thus reach the button under it.
        bool self = true, children = true;
        pad.label.getInterceptsMouseClicks(self, children);
        EXPECT_FALSE(self || children);
    }
}

// The order of the members matters: they are destroyed in reverse, so the popup goes before the
// root it sits in and the state it is connected to.
struct DesktopPopup : ::testing::Test
{
    TQ::Audio::Plugins::Tambrix::State state;
    TestRoot root{withLayout("TopToolbar.json")};
    std::unique_ptr<SliceNumPad> popup;
    std::vector<NumPad*> pads;

    void SetUp() override
    {
        state.uiState.sliceCount = 3;
        popup = std::make_unique<SliceNumPad>(TQ::Parameters::Connector(state.uiState.sliceParam));
        root.addAndMakeVisible(*popup);
        // Holds the pad grid with a margin of 10 all round: the last column ends at 10 + 120 + 50
        // = 180 and the last row at 10 + 160 + 70 = 240.
        popup->setBounds(20, 20, 190, 250);
        for (auto& p : popup->pads)
            pads.push_back(p.get());
    }
};

TEST_F(DesktopPopup, NinePadsInThreeRowsTheChosenCountLit)
{
    ASSERT_EQ(pads.size(), 9u);
    for (int i = 0; i < 9; ++i)
    {
        const auto b = pads[std::size_t(i)]->getBounds();
        EXPECT_EQ(pads[std::size_t(i)]->number, i + 1);
        EXPECT_EQ(b, juce::Rectangle<int>(10 + 60 * (i % 3), 10 + 80 * (i / 3), 50, 70)) << i + 1;
    }
    EXPECT_EQ(litNumbers(pads), std::vector<int>{3});
}

TEST_F(DesktopPopup, AClickOnTheTextSetsTheCountAndClosesThePopupOneAlreadyChosenKeepsItOpen)
{
    auto& flag = state.params.getDisplayFlag(2);
    TQ::Test::pumpFor(40); // past the state's own reaction to the count set up
    flag.setBool(true);
    TQ::Test::pumpFor(40);

    // Already chosen: nothing changes, so the popup stays.
    auto* hit = clickCentre(root, pads[2]->label);
    EXPECT_EQ(hit, &pads[2]->button.image.toggle) << "the number's text lets the click through";
    // Time for a wrong reaction to show; checked straight after the click, the flag would be true
    // in any case.
    TQ::Test::pumpFor(40);
    EXPECT_EQ(state.uiState.sliceCount, 3);
    EXPECT_TRUE(flag.getBool());

    // Index 6 is the pad with number 7. The count changes within the click itself, while the
    // popup's flag follows later in the message loop and has to be waited for.
    clickCentre(root, pads[6]->label);
    EXPECT_EQ(state.uiState.sliceCount, 7);
    EXPECT_EQ(state.uiState.getBrush(), UI::drum) << "the popup's pads change only the count";
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return !flag.getBool(); }, 500)) << "a new count closes the popup";
    EXPECT_EQ(litNumbers(pads), std::vector<int>{7});
    EXPECT_TRUE(root.recorder.calls.empty()) << "the slice count records no undo step";
}

struct TabletPager : ::testing::Test
{
    TQ::Audio::Plugins::Tambrix::State state;
    TestRoot root{withLayout("ToolBoxBar.json")};
    std::unique_ptr<MobileSliceNumPad> pager;

    void SetUp() override
    {
        pager = std::make_unique<MobileSliceNumPad>(state.uiState);
        root.addAndMakeVisible(*pager);
        // The size of the SliceNumpad entry in ToolBoxBar.json, so the entries placed inside it
        // apply without scaling.
        pager->setBounds(0, 100, 690, 85);
    }
    // Asks the pager each time, as paging changes the answer. A reference kept across a turn still
    // means the earlier page, which the tests use to see whether a page was replaced.
    SliceNumPadPage& page() { return *pager->getShownPage(); }
};

TEST_F(TabletPager, PagesOfNineFrom1To45StoppingAtTheEndsWithoutARebuild)
{
    ASSERT_NE(pager->getShownPage(), nullptr);
    EXPECT_EQ(pager->getPage(), 0);
    EXPECT_EQ(numbersOf(page()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    auto* first = &page();
    clickCentre(root, pager->prevArrow);
    EXPECT_EQ(&page(), first) << "no page before the first";

    // Page p holds 9p + 1 to 9p + 9, counted from page 0: page 1 starts at 10 and page 4 ends at
    // 45.
    for (int p = 1; p <= 4; ++p)
    {
        clickCentre(root, pager->nextArrow);
        EXPECT_EQ(pager->getPage(), p);
        EXPECT_EQ(numbersOf(page()).front(), 9 * p + 1);
        EXPECT_EQ(numbersOf(page()).back(), 9 * p + 9);
    }
    auto* last = &page();
    clickCentre(root, pager->nextArrow);
    EXPECT_EQ(&page(), last) << "no page after the last";
    EXPECT_EQ(numbersOf(page()).back(), 45);

    clickCentre(root, pager->prevArrow);
    EXPECT_EQ(pager->getPage(), 3);
    EXPECT_EQ(numbersOf(page()).front(), 28);
}

TEST_F(TabletPager, PadsAreUnlitOutsideTheSlicerAndAClickSelectsIt)
{
    state.uiState.sliceCount = 4; // stored, but the drum brush is in effect
    const auto pads = padsOf(page());
    EXPECT_TRUE(litNumbers(pads).empty());

    clickCentre(root, pads[4]->label);
    EXPECT_EQ(state.uiState.sliceCount, 5);
    // Unlike the desktop popup, which leaves the brush alone, a pad here also selects the slicer.
    // This is why the pager is given the whole UI state and not just the count.
    EXPECT_EQ(state.uiState.getBrush(), UI::slice);
    EXPECT_EQ(state.uiState.getCurrentMode(), UI::slice);
    EXPECT_EQ(litNumbers(pads), std::vector<int>{5});

    state.uiState.setBrush(UI::velocity);
    state.uiState.setMode(UI::velocity);
    EXPECT_TRUE(litNumbers(pads).empty()) << "another brush in effect: all dark, the count kept";
    EXPECT_EQ(state.uiState.sliceCount, 5);
    EXPECT_TRUE(root.recorder.calls.empty());
}

TEST_F(TabletPager, EachCellPlacesItsPadByTheSizeEntry)
{
    auto& holder = *page().holders[0];
    // The nine cells share 80 percent of the width: 690 * 0.8 / 9 is about 61.3. The size entry's
    // x 100 and width 500 then shrink by the ratio of cell to full width, to about 8.9 and 44.4.
    // The tolerance of 1 allows for rounding to whole pixels, while the height of 56 is taken over
    // unscaled.
    const float cell = 690.0f * 0.8f / 9.0f;
    EXPECT_NEAR(holder.getWidth(), cell, 1.0);
    EXPECT_EQ(holder.getHeight(), 85);
    EXPECT_NEAR(holder.pad.getX(), cell * 100.0f / 690.0f, 1.0);
    EXPECT_NEAR(holder.pad.getWidth(), cell * 500.0f / 690.0f, 1.0);
    EXPECT_EQ(holder.pad.getHeight(), 56);
    EXPECT_EQ(holder.label.getParentComponent(), nullptr) << "the holder's own caption is not shown";
}

TEST(RandomizerNumPad, FlipsItsBoolOneUndoStepOnlyWhenUndoable)
{
    TestRoot root;
    for (bool undoable : {false, true})
    {
        // The root is shared by both passes, so steps from an earlier one must not count for the
        // next.
        root.recorder.steps.clear();
        TQ::Test::Log log;
        TQ::Test::LoggingParam param(log, "Slices 3", undoable);
        RandomizerNumPad pad(TQ::Parameters::Connector(param), 3);
        root.addAndMakeVisible(pad);
        pad.setBounds(0, 0, 60, 60);
        clickCentre(root, pad.label);
        EXPECT_FLOAT_EQ(param.value, 1.0f);
        TQ::Test::pumpFor(30);
        EXPECT_EQ(pad.toggle.display.getStateIndex() % 2, 0) << "lit while true";
        clickCentre(root, pad.label);
        EXPECT_FLOAT_EQ(param.value, 0.0f);
        // Two clicks, on and off again, give two steps with the parameter's name, or none at all
        // when it is not undoable.
        EXPECT_EQ(root.recorder.steps,
                  undoable ? (std::vector<std::string>{"Slices 3", "Slices 3"}) : std::vector<std::string>{});
        // In both cases each transaction and gesture that a click began must also have been ended.
        EXPECT_EQ(root.recorder.openTransactions, 0);
        EXPECT_FALSE(param.gesture);
    }
}

TEST(NumDropDown, ShowsTheCountAndAnyClickOnItTogglesThePopupFlag)
{
    TQ::Audio::Plugins::Tambrix::State state;
    state.uiState.sliceCount = 12;
    // The same flag that the desktop popup's pads clear when a new count is chosen.
    auto& flag = state.params.getDisplayFlag(2);
    TestRoot root;
    NumDropDown drop(TQ::Parameters::Connector(state.uiState.sliceParam), TQ::Parameters::Connector(flag));
    root.addAndMakeVisible(drop);
    drop.setBounds(0, 0, 200, 200);
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return drop.label.getShownText() == "12"; }, 500))
        << drop.label.getShownText();
    EXPECT_EQ(drop.toggle.getBounds(), juce::Rectangle<int>(0, 0, 100, 60));

    EXPECT_EQ(clickCentre(root, drop.label), &drop.toggle);
    EXPECT_TRUE(flag.getBool());
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return drop.arrow.getStateIndex() % 2 == 0; }, 500)) << "arrow on";
    // The arrow, like the number, passes the click on to the one toggle beneath, so this second
    // click switches the flag back off.
    EXPECT_EQ(clickCentre(root, drop.arrow), &drop.toggle);
    EXPECT_FALSE(flag.getBool());
}
} // namespace
