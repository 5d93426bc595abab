// The tablet toolbox bar by touch in a real window: which brush each button
// selects and shows, the slice pager's counts and page ends, the drum dot's
// colour, and where the shipped layout puts every button.

#include "editor/mobile/ToolboxBar.h"

#include "foundation/files/DevFolder.h"
#include "instrument/state/State.h"
#include "plugin/sequencer/UIState.h"
#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace TQ::GUI::Plugins::Tambrix;
using TQ::Test::GUI::InputDriver;
namespace UI = TQ::Sequencer::UIState;

namespace
{
// The tablet skin's faces of a lit and an unlit brush picture.
const juce::Colour litFace{0xff6969ac};
const juce::Colour restFace{0xff30306a};

struct Button
{
    const char* name;
    juce::Component* comp;
    TQ::GUI::Buttons::ImageToggleDisplay* display;
    int brush;
};

class ToolboxBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TQ::DevFolder::isMobileForced());
        if (!InputDriver::hasDisplay())
            GTEST_SKIP() << "needs a display";
        auto files = TQ::Test::GUI::defaultAssetFiles();
        files.push_back("ToolBoxBar.json");
        root = std::make_unique<TQ::Test::GUI::TestRoot>(files);
        addBar();
        driver = std::make_unique<InputDriver>(*root);
    }

    // At the "ToolboxBar" entry's size in the half-size root, at its bottom.
    void addBar()
    {
        bar = std::make_unique<ToolboxBar>(state);
        root->addAndMakeVisible(*bar);
        const auto e = bar->scheme.entry("ToolboxBar");
        bar->setBounds(0, 540 - e.height / 2, e.width / 2, e.height / 2);
    }

    void TearDown() override
    {
        driver.reset();
        bar.reset();
        root.reset();
    }

    std::vector<Button> buttons()
    {
        auto& b = *bar;
        return {{"drum", &b.drumBrush, &b.drumBrush.button.image.display, UI::drum},
                {"fill", &b.fillBrush, &b.fillBrush.toggle.display, UI::fill},
                {"velocity", &b.velocityBrush, &b.velocityBrush.button.image.display, UI::velocity},
                {"slicer", &b.slicerBrush, &b.slicerBrush.button.image.display, UI::slice},
                {"mirror", &b.mirrorBrush, &b.mirrorBrush.toggle.display, UI::mirror},
                {"copy", &b.copyBrush, &b.copyBrush.toggle.display, UI::copy},
                {"paste", &b.pasteBrush, &b.pasteBrush.toggle.display, UI::paste}};
    }

    void tap(juce::Component& c)
    {
        const auto p = root->getLocalArea(c.getParentComponent(), c.getBounds()).getCentre().toFloat();
        driver->touchDown(p);
        driver->touchUp(p);
        // A lifted finger leaves no pointer behind, as a tablet's touch source
        // moves off the screen; the buttons then show their normal pictures.
        driver->mouseMove(juce::MouseInputSource::offscreenMousePos);
    }

    // The buttons whose display shows an on picture (even slots).
    std::vector<std::string> shownLit()
    {
        std::vector<std::string> lit;
        for (const auto& b : buttons())
            if (b.display->getStateIndex() % 2 == 0)
                lit.push_back(b.name);
        return lit;
    }

    // The buttons whose face is painted lit, probed beside the glyph.
    std::vector<std::string> paintedLit()
    {
        const auto image = TQ::Test::GUI::render(*root);
        std::vector<std::string> lit;
        for (const auto& b : buttons())
        {
            const auto r = root->getLocalArea(b.comp->getParentComponent(), b.comp->getBounds());
            const auto c = TQ::Test::GUI::probe(image, r.getX() + r.getWidth() / 10, r.getCentreY());
            EXPECT_TRUE(TQ::Test::GUI::near(c, litFace, 6) || TQ::Test::GUI::near(c, restFace, 6))
                << b.name << " face " << c.toDisplayString(true);
            if (TQ::Test::GUI::near(c, litFace, 6))
                lit.push_back(b.name);
        }
        return lit;
    }

    bool waitLit(const std::vector<std::string>& want)
    {
        return TQ::Test::pumpUntil([&] { return shownLit() == want; }, 2000);
    }

    std::vector<int> litPads()
    {
        std::vector<int> lit;
        for (auto& h : bar->slicePad.getShownPage()->holders)
            if (h->pad.button.image.display.getStateIndex() % 2 == 0)
                lit.push_back(h->pad.number);
        return lit;
    }

    TQ::Audio::Plugins::Tambrix::State state;
    std::unique_ptr<TQ::Test::GUI::TestRoot> root;
    std::unique_ptr<ToolboxBar> bar;
    std::unique_ptr<InputDriver> driver;
};

// Each button selects its brush and alone is lit, shown and painted; a second
// touch on the lit button keeps it (nothing on this bar turns a brush off).
TEST_F(ToolboxBarTest, EachButtonSelectsItsBrushAndIsTheOnlyOneLit)
{
    for (const auto& b : buttons())
    {
        for (int touch = 0; touch < 2; ++touch)
        {
            tap(*b.comp);
            EXPECT_EQ(state.uiState.getBrush(), b.brush) << b.name << ", touch " << touch;
            EXPECT_EQ(state.uiState.getCurrentMode(), b.brush) << b.name;
            ASSERT_TRUE(waitLit({b.name})) << b.name << ", touch " << touch;
        }
        EXPECT_EQ(paintedLit(), std::vector<std::string>{b.name});
    }
    EXPECT_TRUE(root->recorder.calls.empty()) << "choosing a brush is no undo step";
    EXPECT_EQ(state.uiState.sliceCount, 1) << "only the pads change the count";
}

TEST_F(ToolboxBarTest, BrushesWithoutAButtonLightNone)
{
    for (int brush : {int(UI::rotateRight), int(UI::rotateLeft), int(UI::randomize)})
    {
        tap(bar->copyBrush);
        ASSERT_TRUE(waitLit({"copy"}));
        UI::BrushParam(state.uiState).setInt(brush);
        EXPECT_TRUE(waitLit({})) << "brush " << brush;
        EXPECT_TRUE(paintedLit().empty()) << "brush " << brush;
    }
}

// The pads stay dark under every other brush although a count is stored;
// the slicer lights the stored count's pad. The last page's 43 to 45 are
// stored as they are and select the slicer; the arrows stop at both ends
// without building a page again.
TEST_F(ToolboxBarTest, TheSlicePadPagesToFortyFiveAndLightsOnlyUnderTheSlicer)
{
    auto& pad = bar->slicePad;
    state.uiState.sliceCount = 3;
    tap(bar->fillBrush);
    ASSERT_TRUE(waitLit({"fill"}));
    ASSERT_TRUE(TQ::Test::GUI::pumpTicks(3));
    EXPECT_TRUE(litPads().empty());

    tap(bar->slicerBrush);
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return litPads() == std::vector<int>{3}; }, 2000));

    auto* first = pad.getShownPage();
    tap(pad.prevArrow);
    EXPECT_EQ(pad.getShownPage(), first) << "no page before the first";
    for (int p = 1; p <= 4; ++p)
        tap(pad.nextArrow);
    ASSERT_EQ(pad.getPage(), 4);
    auto* last = pad.getShownPage();
    tap(pad.nextArrow);
    EXPECT_EQ(pad.getShownPage(), last) << "no page after the last";

    for (int count : {43, 44, 45})
    {
        tap(bar->drumBrush);
        ASSERT_TRUE(waitLit({"drum"}));
        auto& holder = *last->holders[std::size_t(count - 37)];
        ASSERT_EQ(holder.pad.number, count);
        tap(holder.pad);
        EXPECT_EQ(state.uiState.sliceCount, count) << "stored unclamped";
        EXPECT_EQ(state.uiState.getBrush(), UI::slice);
        EXPECT_TRUE(waitLit({"slicer"})) << count;
        EXPECT_TRUE(TQ::Test::pumpUntil([&] { return litPads() == std::vector<int>{count}; }, 2000)) << count;
    }

    for (int p = 0; p < 5; ++p)
        tap(pad.prevArrow);
    EXPECT_EQ(pad.getPage(), 0);
    EXPECT_EQ(pad.getShownPage()->holders.front()->pad.number, 1);
    EXPECT_TRUE(root->recorder.calls.empty());
}

// The dot shows the drum the brush paints, and nothing outside 0 to 15. The
// colour files define every drum's colour, drum 8's included.
TEST_F(ToolboxBarTest, TheDrumDotTakesTheColourOfTheDrum)
{
    int drum = 0;
    state.uiState.getNoteNum = [&drum] { return drum; };
    ToolboxBar fresh{state};
    EXPECT_EQ(fresh.drumBrush.dot.getColourId(), "") << "clear until the first tick";

    struct Case
    {
        int drum;
        std::string id;
    };
    for (const auto& c : std::vector<Case>{{0, "KickColor"}, {8, "Crash2Color"}, {15, "FX2Color"}, {-1, ""}, {16, ""}})
    {
        drum = c.drum;
        auto& dot = bar->drumBrush.dot;
        ASSERT_TRUE(TQ::Test::pumpUntil([&] { return dot.getColourId() == c.id; }, 2000))
            << "drum " << c.drum << " shows " << dot.getColourId();
        const auto image = TQ::Test::GUI::render(*root);
        const auto centre = root->getLocalArea(&bar->drumBrush, dot.getBounds()).getCentre();
        const auto seen = TQ::Test::GUI::probe(image, centre.x, centre.y);
        if (c.id.empty())
            EXPECT_TRUE(TQ::Test::GUI::near(seen, juce::Colour(0xff282858), 8)) << "the socket shows through";
        else
            EXPECT_TRUE(TQ::Test::GUI::near(seen, bar->scheme.colour(c.id)))
                << c.id << " " << seen.toDisplayString(true);
    }
}

TEST_F(ToolboxBarTest, TheShippedLayoutReadsDrumFillVelocitySlicerPadMirrorCopyPaste)
{
    TQ::Test::GUI::NameRecorder names;
    bar->resized();
    std::vector<std::pair<int, std::string>> byX;
    for (const auto& b : buttons())
        byX.push_back({b.comp->getX(), b.name});
    byX.push_back({bar->slicePad.getX(), "pad"});
    std::sort(byX.begin(), byX.end());
    std::vector<std::string> order;
    for (const auto& [x, name] : byX)
        order.push_back(name);
    EXPECT_EQ(order, (std::vector<std::string>{"drum", "fill", "velocity", "slicer", "pad", "mirror", "copy", "paste"}));

    for (int i = 0; i + 1 < bar->getNumChildComponents(); ++i)
        for (int j = i + 1; j < bar->getNumChildComponents(); ++j)
            EXPECT_FALSE(bar->getChildComponent(i)->getBounds().intersects(bar->getChildComponent(j)->getBounds()))
                << i << " and " << j << " overlap";
    for (auto* child : bar->getChildren())
        EXPECT_TRUE(bar->getLocalBounds().contains(child->getBounds())) << child->getBounds().toString();
    // Half the design: the drum brush at (20, 22, 150, 55), its dot at
    // (100, 9, 35, 36) of it.
    const auto halfOf = [](juce::Rectangle<int> seen, juce::Rectangle<float> design)
    {
        const auto want = design * 0.5f;
        return std::abs(seen.getX() - want.getX()) <= 1 && std::abs(seen.getY() - want.getY()) <= 1
               && std::abs(seen.getWidth() - want.getWidth()) <= 1 && std::abs(seen.getHeight() - want.getHeight()) <= 1;
    };
    EXPECT_TRUE(halfOf(bar->drumBrush.getBounds(), {20, 22, 150, 55})) << bar->drumBrush.getBounds().toString();
    EXPECT_TRUE(halfOf(bar->drumBrush.dot.getBounds(), {100, 9, 35, 36})) << bar->drumBrush.dot.getBounds().toString();
    EXPECT_TRUE(names.empty()) << names.describe();
}
} // namespace

namespace
{
// The sequence screen goes (a screen switch) while a finger is still on one
// of the bar's buttons: the lift reaches nothing that is gone, selects
// nothing and leaves no transaction open.
TEST_F(ToolboxBarTest, GoneWhileAFingerIsDownLeavesNothingBehind)
{
    for (int target = 0; target < 2; ++target)
    {
        if (bar == nullptr)
            addBar();
        juce::Component& c = target == 0 ? static_cast<juce::Component&>(bar->pasteBrush) : bar->slicePad.nextArrow;
        const auto p = root->getLocalArea(c.getParentComponent(), c.getBounds()).getCentre().toFloat();
        driver->touchDown(p);
        bar.reset();
        driver->touchUp(p);
        ASSERT_TRUE(TQ::Test::GUI::pumpTicks(2));
        EXPECT_EQ(state.uiState.getBrush(), UI::drum) << target;
        EXPECT_EQ(root->recorder.openTransactions, 0) << target;
    }
}
} // namespace
