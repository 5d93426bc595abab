/*
 * Checks how the skin name selects dark mode, which pixels solid fills and outlines paint, and
 * where undo steps and updates go from a component. The painting cases render into images and
 * compare single pixels, or whole pictures against a plain drawRect. The undo cases hang
 * components below a TestRoot, whose recorder and update counter show what reached it.
 * Asynchronous helpers take effect once the message loop is pumped, so those cases pump before
 * they look at results.
 */
#include "gui/skins/Skins.h"
#include "gui/skins/SolidFill.h"

#include "gui/base/layout/Layout.h"
#include "gui/base/undo/UndoLookup.h"

#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

using namespace TQ::GUI;
using namespace TQ::Test::GUI;

namespace
{
// The skin is state shared by the whole process, so a changed name must not outlive its scope. The
// old name is saved in the initialiser list, before the body overwrites it, and the destructor
// puts it back even when a test returns early.
struct SkinName
{
    explicit SkinName(const std::string& name) : previous(Skins::getSkin().name) { Skins::getSkin().name = name; }
    ~SkinName() { Skins::getSkin().name = previous; }
    std::string previous;
};
} // namespace

TEST(Skins, OnlyTheExactNameIsDark)
{
    const std::pair<const char*, bool> cases[] = {
        {"DarkMode", true}, {"darkmode", false}, {"DarkMode2", false}, {"", false}, {"Dark", false}};
    for (const auto& [name, dark] : cases)
    {
        SkinName skin(name);
        EXPECT_EQ(Skins::isDarkMode(), dark) << name;
    }
}

TEST(SolidFills, PaintTheirSchemeColourAndOutline)
{
    TestRoot root(std::vector<juce::String>{});
    root.setVisible(true);
    root.base.colors.table.values["Five"] = juce::Colour(0xff050505);

    Generic::SolidFill fill("Five");
    Generic::SolidFill own("");
    Generic::SolidFillStroke stroke("Undefined");
    for (auto* c : std::initializer_list<juce::Component*>{&fill, &own, &stroke})
    {
        root.addAndMakeVisible(*c);
        c->setBounds(0, 0, 40, 40);
    }
    EXPECT_EQ(probe(render(fill), 20, 20).getARGB(), 0xff050505u);
    EXPECT_EQ(probe(render(own), 20, 20).getAlpha(), 0);
    // Setting the member directly is enough: the next render shows it, right up to the last pixel
    // (39, 39) of the 40 x 40 area.
    own.colour = juce::Colour(0xff112233);
    EXPECT_EQ(probe(render(own), 39, 39).getARGB(), 0xff112233u);

    // No colour: only the 2-pixel outline.
    const auto outlined = render(stroke);
    EXPECT_EQ(probe(outlined, 0, 20).getARGB(), 0xff323262u);
    EXPECT_EQ(probe(outlined, 1, 20).getARGB(), 0xff323262u);
    EXPECT_EQ(probe(outlined, 20, 20).getAlpha(), 0);

    {
        // The guard spans both the construction and the rendering of darkStroke. It ends with this
        // block, so lightStroke below is built under the previous name again.
        SkinName dark("DarkMode");
        Plugins::Tambrix::TXSolidFillStroke darkStroke("Undefined");
        root.addAndMakeVisible(darkStroke);
        darkStroke.setBounds(0, 0, 40, 40);
        EXPECT_EQ(probe(render(darkStroke), 39, 20).getARGB(), 0xff232323u);
    }
    Plugins::Tambrix::TXSolidFillStroke lightStroke("Undefined");
    EXPECT_EQ(lightStroke.strokeColour.getARGB(), 0xff323262u);

    // Clicks fall through.
    EXPECT_EQ(root.getComponentAt(20, 20), &root);
}

namespace
{
// The outline as the renderer's drawRect draws it, over the same fill.
struct PlainStroke : juce::Component
{
    // The fill has to come first: a translucent stroke blends with what is already there, so the
    // order decides the colour of the outline.
    void paint(juce::Graphics& g) override
    {
        g.setColour(fill);
        g.fillRect(getLocalBounds().toFloat());
        g.setColour(stroke);
        g.drawRect(getLocalBounds().toFloat(), 2.0f);
    }
    juce::Colour fill, stroke;
};
} // namespace

// A window repaints regions here and there: the outline given only within
// the clip's bounds draws the same pixels as the whole one, placed on whole
// pixels or a fraction off and scaled.
TEST(SolidFills, OutlineThroughAWindowsRegionsIsTheWholeOutline)
{
    TestRoot root(std::vector<juce::String>{});
    root.base.colors.table.values["Five"] = juce::Colour(0xff203040);
    juce::Component parent;
    parent.setBounds(0, 0, 140, 120);
    root.addAndMakeVisible(parent);
    Plugins::Tambrix::TXSolidFillStroke stroke("Five");
    // With an alpha of 0xc0 a pixel stroked twice comes out different from one stroked once, so
    // overlapping pieces at corners or region borders would show up in the comparison.
    stroke.strokeColour = juce::Colour(0xc0d0e0f0);
    PlainStroke plain;
    plain.fill = juce::Colour(0xff203040);
    plain.stroke = stroke.strokeColour;
    juce::RectangleList<int> regions;
    // Against the rectangle from (10, 10) to (110, 90): the first region holds the top-left
    // corner, the second crosses the right edge, the third starts at y = 90, just past the bottom
    // edge, and the fourth crosses the left edge.
    for (const auto r : {juce::Rectangle<int>(0, 0, 30, 30), juce::Rectangle<int>(70, 40, 50, 15),
                         juce::Rectangle<int>(100, 90, 40, 30), juce::Rectangle<int>(5, 70, 10, 10)})
        regions.add(r);
    for (const auto placed :
         {juce::Rectangle<float>(10, 10, 100, 80), juce::Rectangle<float>(10.3f, 9.6f, 100.5f, 80.2f)})
    {
        SCOPED_TRACE(placed.toString());
        std::vector<juce::Image> pictures;
        for (auto* c : std::initializer_list<juce::Component*>{&stroke, &plain})
        {
            parent.addAndMakeVisible(*c);
            Utils::setBoundsExact(*c, placed);
            juce::Image picture(juce::Image::ARGB, 140, 120, true);
            juce::Graphics g(picture);
            g.reduceClipRegion(regions);
            parent.paintEntireComponent(g, true);
            pictures.push_back(picture);
            // Both components take the same place in the same parent, so the first must go before
            // the second is painted, or it would appear in both pictures.
            parent.removeChildComponent(c);
        }
        int largest = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 140; ++x)
            {
                // These pixels are premultiplied, so colour differences in nearly transparent
                // pixels weigh little. The largest difference over all four channels may be one
                // step, which leaves room for rounding.
                const auto a = probe(pictures[0], x, y).getPixelARGB(), b = probe(pictures[1], x, y).getPixelARGB();
                for (const auto [u, v] : {std::pair{a.getAlpha(), b.getAlpha()}, std::pair{a.getRed(), b.getRed()},
                                          std::pair{a.getGreen(), b.getGreen()}, std::pair{a.getBlue(), b.getBlue()}})
                    largest = juce::jmax(largest, std::abs((int) u - (int) v));
            }
        EXPECT_LE(largest, 1);
        // Two blank pictures would also match. Both points lie in the first region, x = 10 on the
        // outline and x = 20 inside it, so they must differ.
        EXPECT_NE(probe(pictures[0], 10, 20), probe(pictures[0], 20, 20)) << "an outline over a fill";
        EXPECT_EQ(probe(pictures[0], 20, 20).getAlpha(), 255);
    }
}

// The outline helper against drawRect through a window's regions, for the
// thicknesses the widgets use, at the scales a window paints with.
TEST(SolidFills, OutlineWithinTheClipIsDrawRectsOutline)
{
    struct Case
    {
        float thickness, scale;
        juce::Rectangle<float> placed;
    };
    // The third case is the tight one: at thickness 3 the top and bottom bands need 6 units, but
    // the rectangle is only 5 high, so they overlap.
    const Case cases[] = {{2.0f, 1.0f, {10, 10, 100, 80}},
                          {3.0f, 1.0f, {10, 10, 100, 80}},
                          {3.0f, 2.0f, {10.5f, 9.5f, 60, 5}},
                          {2.0f, 1.25f, {10.3f, 9.6f, 90.5f, 70.2f}}};
    juce::RectangleList<int> regions;
    for (const auto r : {juce::Rectangle<int>(0, 0, 30, 30), juce::Rectangle<int>(70, 40, 50, 15),
                         juce::Rectangle<int>(100, 90, 40, 30), juce::Rectangle<int>(5, 70, 10, 12)})
        regions.add(r);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.thickness) + " at " + juce::String(c.scale) + " " + c.placed.toString());
        std::vector<juce::Image> pictures;
        for (const bool helper : {true, false})
        {
            juce::Image picture(juce::Image::ARGB, 300, 260, true);
            juce::Graphics g(picture);
            // The clip is set before the scale is added, so the regions stay in picture pixels
            // while the outline alone is scaled.
            g.reduceClipRegion(regions);
            g.addTransform(juce::AffineTransform::scale(c.scale));
            g.setColour(juce::Colour(0xc0d0e0f0));
            if (helper)
                Generic::drawOutlineWithinClip(g, c.placed, c.thickness);
            else
                g.drawRect(c.placed, c.thickness);
            pictures.push_back(picture);
        }
        int largest = 0, drawn = 0;
        for (int y = 0; y < 260; ++y)
            for (int x = 0; x < 300; ++x)
            {
                const auto a = probe(pictures[0], x, y).getPixelARGB(), b = probe(pictures[1], x, y).getPixelARGB();
                // Counts painted pixels in the drawRect picture, so that a case whose regions miss
                // the outline fails instead of matching trivially.
                drawn += b.getAlpha() != 0;
                for (const auto [u, v] : {std::pair{a.getAlpha(), b.getAlpha()}, std::pair{a.getRed(), b.getRed()},
                                          std::pair{a.getGreen(), b.getGreen()}, std::pair{a.getBlue(), b.getBlue()}})
                    largest = juce::jmax(largest, std::abs((int) u - (int) v));
            }
        EXPECT_LE(largest, 1);
        EXPECT_GT(drawn, 0) << "the regions meet the outline";
    }
}

namespace
{
struct ItsOwnContainer : juce::Component, UpdateContainer
{
    void update() override { ++updates; }
    int updates = 0;
};

struct HolderComp : juce::Component, TQ::Undo::Holder
{
    // Points into this component, so the interface is valid only as long as the component lives.
    TQ::Undo::Interface* getUndoInterface() override { return &undo; }
    RecordingUndo undo;
};

struct DummyComp : juce::Component, TQ::Undo::DummyHolder
{
};
} // namespace

TEST(UndoHelpers, StepsGoToTheNearestHolderAndUpdatesToTheNearestContainer)
{
    TestRoot root(std::vector<juce::String>{});
    juce::Component widget;
    root.addAndMakeVisible(widget);
    // One step makes one whole transaction on the recorder, begin, mark and a named end, followed
    // by a single update of the root.
    TQ::Undo::addUndoStep(&widget, "Add Bar");
    EXPECT_EQ(root.recorder.steps, (std::vector<std::string>{"Add Bar"}));
    EXPECT_EQ(root.recorder.calls, (std::vector<std::string>{"begin", "mark", "end Add Bar"}));
    EXPECT_EQ(root.updates, 1);

    // A dummy holder in between cuts the history off.
    DummyComp dummy;
    root.addAndMakeVisible(dummy);
    juce::Component inner;
    dummy.addAndMakeVisible(inner);
    TQ::Undo::addUndoStep(&inner, "Hidden");
    EXPECT_EQ(root.recorder.steps.size(), 1u);

    // A holder is not its own history; a container is its own container.
    HolderComp lonely;
    // The search starts above the component, and lonely has no parent, so it ends at the shared
    // do-nothing interface. Comparing addresses proves it is that very object.
    EXPECT_EQ(&TQ::Undo::getInterface(&lonely), &TQ::Undo::getDoNothingInterface());
    ItsOwnContainer self;
    root.addAndMakeVisible(self);
    TQ::Undo::addUndoStep(&self, "Self");
    EXPECT_EQ(self.updates, 1);

    // Without a parent: no update, the step goes nowhere.
    ItsOwnContainer orphan;
    TQ::Undo::addUndoStep(&orphan, "Nowhere");
    // Unlike self above, being a container does not help here: outside any parent even its own
    // update is skipped.
    EXPECT_EQ(orphan.updates, 0);
}

TEST(UndoHelpers, AsyncActionRecordsOneStepAfterTheAction)
{
    TestRoot root(std::vector<juce::String>{});
    juce::Component widget;
    root.addAndMakeVisible(widget);
    std::vector<std::string> order;
    // The action notes how many steps exist while it runs; "action 0" therefore proves that the
    // step is recorded afterwards. The lambda captures locals by reference, so they must live
    // until the loop has been pumped.
    TQ::Undo::performAsyncAction(&widget, "Add Bar", [&] { order.push_back("action " + std::to_string(root.recorder.steps.size())); });
    EXPECT_TRUE(order.empty());
    TQ::Test::pumpUntil([&] { return root.updates == 1; });
    EXPECT_EQ(order, (std::vector<std::string>{"action 0"}));
    EXPECT_EQ(root.recorder.steps, (std::vector<std::string>{"Add Bar"}));

    int ran = 0;
    TQ::GUI::Utils::triggerUpdateAsync(&widget);
    TQ::GUI::Utils::triggerUpdateAsync(&widget, [&] { ++ran; });
    // One update came from the action above and one from each of the two requests, 1 + 2 = 3:
    // requests made back to back are not merged. Only the second carries a callback, hence ran is
    // 1.
    TQ::Test::pumpUntil([&] { return root.updates == 3; });
    EXPECT_EQ(ran, 1);
}

// The editor closed between the request and the job: nothing dangles (run
// under AddressSanitizer in the sanitizer tree).
TEST(UndoHelpers, JobsOfAClosedRootDoNothing)
{
    int ran = 0;
    {
        auto root = std::make_unique<TestRoot>(std::vector<juce::String>{});
        auto widget = std::make_unique<juce::Component>();
        root->addAndMakeVisible(*widget);
        TQ::Undo::performAsyncAction(widget.get(), "Gone", [&] { ++ran; });
        TQ::GUI::Utils::triggerUpdateAsync(widget.get(), [&] { ++ran; });
        TQ::GUI::Utils::triggerUpdateAsync(widget.get());
        // Nothing has been pumped yet, so all three jobs are still pending when their widget and
        // then the root are destroyed. They meet the message loop at the first pump, in the next
        // block.
        widget.reset();
        root.reset();
    }
    {
        // The widget stays, the root with its history and container goes.
        auto root = std::make_unique<TestRoot>(std::vector<juce::String>{});
        juce::Component widget;
        root->addAndMakeVisible(widget);
        TQ::Undo::performAsyncAction(&widget, "Orphaned", [&] { ++ran; });
        TQ::GUI::Utils::triggerUpdateAsync(&widget);
        // Destroying the root leaves the widget alive but without a parent, so the pending action
        // still has its component while the recorder and the update container are gone.
        root.reset();
        TQ::Test::pumpFor(50);
        EXPECT_EQ(ran, 1); // the action ran, the step and update did not
    }
    // A second pump, now that the last widget is gone too, catches any job that would still run
    // late; the count has to stay at 1.
    TQ::Test::pumpFor(50);
    EXPECT_EQ(ran, 1);
}

// Compares addresses: repeated calls must hand out the same shared object, not equal copies.
TEST(UndoHelpers, PlainLookAndFeelIsOne)
{
    EXPECT_EQ(&getPlainLookAndFeel(), &getPlainLookAndFeel());
}
