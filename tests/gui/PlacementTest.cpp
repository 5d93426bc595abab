#include "gui/widgets/Widget.h"

#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace TQ::GUI;
using TQ::Test::GUI::TestRoot;

namespace
{
// A root "Plugin" 1920 x 1080 and the entries the cases place by.
nlohmann::json layout()
{
    return nlohmann::json::parse(R"({
        "Plugin": {"width": 1920, "height": 1080},
        "Centre": {"parent": "Plugin", "x": 550, "y": 300, "width": 800, "height": 520, "placement": "center"},
        "TopLeft": {"parent": "Plugin", "x": 550, "y": 300, "width": 800, "height": 520, "placement": "topLeft"},
        "Stretch": {"parent": "Plugin", "x": 550, "y": 300, "width": 800, "height": 520, "placement": "stretch"},
        "Capital": {"parent": "Plugin", "x": 550, "y": 300, "width": 800, "height": 520, "placement": "Center"},
        "Loop1": {"parent": "Loop2", "x": 0, "y": 0, "width": 10, "height": 10},
        "Loop2": {"parent": "Loop1", "x": 0, "y": 0, "width": 10, "height": 10},
        "BelowLoop": {"parent": "Loop1", "x": 0, "y": 0, "width": 5, "height": 5},
        "Self": {"parent": "Self", "x": 0, "y": 0, "width": 5, "height": 5},
        "Flat": {"parent": "Plugin", "x": 0, "y": 0, "width": 100, "height": 0},
        "UnderFlat": {"parent": "Flat", "x": 0, "y": 0, "width": 10, "height": 10},
        "Orphan": {"parent": "Nowhere", "x": 1, "y": 1, "width": 10, "height": 10},
        "Relative": {"parent": "Plugin", "x": 0, "y": 0, "width": 192, "height": 54, "placement": "stretch"}
    })");
}

struct Placement : ::testing::Test
{
    Placement()
    {
        root.base.dims.table.load(layout());
        root.base.dims.table.resolveAll();
        root.addAndMakeVisible(widget);
        widget.addAndMakeVisible(child);
    }

    TestRoot root{{}};
    Widget widget;
    juce::Component child;
};

void expectBounds(const juce::Component& c, juce::Rectangle<float> expected)
{
    const auto actual = c.getBounds().toFloat().transformedBy(c.getTransform());
    EXPECT_NEAR(actual.getX(), expected.getX(), 1e-3) << c.getBounds().toString();
    EXPECT_NEAR(actual.getY(), expected.getY(), 1e-3);
    EXPECT_NEAR(actual.getWidth(), expected.getWidth(), 1e-3);
    EXPECT_NEAR(actual.getHeight(), expected.getHeight(), 1e-3);
}
} // namespace

TEST_F(Placement, EntriesScaleOntoTheRealParentAndFitByTheirPlacement)
{
    struct Case
    {
        const char* entry;
        int parentW, parentH;
        juce::Rectangle<float> expected;
    };
    const Case cases[] = {
        {"Centre", 960, 540, {275, 150, 400, 260}},
        {"Centre", 1920, 540, {750, 150, 400, 260}},
        {"TopLeft", 1920, 540, {550, 150, 400, 260}},
        {"Stretch", 1920, 540, {550, 150, 800, 260}},
        // Placement names are case-sensitive: anything unknown stretches.
        {"Capital", 1920, 540, {550, 150, 800, 260}},
        // A name no file defines lands beyond the parent's bottom-right corner.
        {"NoSuchEntry", 960, 540, {960, 540, 960, 540}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.entry);
        widget.setSize(c.parentW, c.parentH);
        widget.place(child, c.entry);
        expectBounds(child, c.expected);
    }
    EXPECT_TRUE(child.getTransform().isIdentity() || std::abs(child.getTransform().mat00 - 1.0f) < 1e-6f);
    EXPECT_NE(root.base.dims.table.find("NoSuchEntry"), nullptr);
    // A root has relative values of 1.
    EXPECT_EQ(root.base.dims.table.findOrAdd("Plugin").getRelative(), juce::Rectangle<float>(1, 1, 1, 1));
}

TEST_F(Placement, LoopsAndFlatParentsLeaveTheChildWhereItWas)
{
    widget.setSize(960, 540);
    for (const char* name : {"Loop1", "Loop2", "BelowLoop", "Self", "UnderFlat", "Orphan"})
    {
        SCOPED_TRACE(name);
        child.setBounds(1, 2, 3, 4);
        widget.place(child, name);
        EXPECT_EQ(child.getBounds(), juce::Rectangle<int>(1, 2, 3, 4));
        EXPECT_FALSE(root.base.dims.table.findOrAdd(name).placeable);
    }

    // A flat parent: no division by zero reaches the child; a parent later
    // given a size gives the child proper values after the next resolution.
    auto& orphanParent = root.base.dims.table.findOrAdd("Nowhere");
    orphanParent = {"Plugin", "", 0, 0, 100, 100};
    root.base.dims.table.resolveAll();
    widget.place(child, "Orphan");
    // (1, 1, 10, 10) of 100 x 100, scaled onto the 960 x 540 widget.
    expectBounds(child, {9.6f, 5.4f, 96.0f, 54.0f});
}

TEST_F(Placement, ComponentsWithoutAParentOrAreaAreUntouched)
{
    juce::Component loose;
    loose.setBounds(1, 2, 3, 4);
    root.base.dims.table.findOrAdd("Centre").applyTo(loose);
    EXPECT_EQ(loose.getBounds(), juce::Rectangle<int>(1, 2, 3, 4));

    widget.setSize(0, 540);
    child.setBounds(1, 2, 3, 4);
    widget.place(child, "Centre");
    EXPECT_EQ(child.getBounds(), juce::Rectangle<int>(1, 2, 3, 4));

    // Not a number never reaches setBounds.
    Utils::placeWithin(child, {0, 0}, {100, 100}, {std::nanf(""), 0}, {1, 1}, 64, 1.0);
    Utils::setBoundsExact(child, {0, 0, INFINITY, 10});
    EXPECT_EQ(child.getBounds(), juce::Rectangle<int>(1, 2, 3, 4));
}

TEST(SetBoundsExact, RoundsToEvenAndCoversTheFloatRectangle)
{
    juce::Component c;
    Utils::setBoundsExact(c, {10.25f, 3.5f, 100.6f, 20.5f});
    EXPECT_EQ(c.getBounds(), juce::Rectangle<int>(10, 4, 101, 20));
    EXPECT_NEAR(c.getTransform().mat00, 100.6f / 101.0f, 1e-6);
    EXPECT_NEAR(c.getTransform().mat11, 20.5f / 20.0f, 1e-6);
    expectBounds(c, {10.25f, 3.5f, 100.6f, 20.5f});

    // Below half a pixel wide: plain bounds, transform kept.
    const auto before = c.getTransform();
    Utils::setBoundsExact(c, {5.0f, 5.0f, 0.4f, 10.0f});
    EXPECT_EQ(c.getBounds().getWidth(), 0);
    EXPECT_EQ(c.getTransform().mat00, before.mat00);
}

TEST_F(Placement, RelativePlacementIsSizedByTheReferenceAndCentred)
{
    // Reference 1000 x 800 (the root), parent 300 x 100, relative (0, 0, 0.1, 0.05).
    root.setSize(1000, 800);
    widget.setSize(300, 100);
    widget.placeRelative(child, "Relative");
    expectBounds(child, {100, 30, 100, 40});
}

TEST(DrawTextRelative, FontHeightFollowsTheReference)
{
    TestRoot root{{}};
    root.setSize(1920, 1080);
    juce::Component label;
    root.addAndMakeVisible(label);
    label.setSize(200, 40);
    juce::Image image(juce::Image::ARGB, 200, 40, true);
    juce::Graphics g(image);
    Utils::drawTextRelative(g, "Swing", label, juce::Justification::centred, 0.02f);
    EXPECT_NEAR(g.getCurrentFont().getHeight(), 21.6f, 1e-4);
}

// What a layout file may say: coordinates far beyond any screen or a chain of
// parents deeper than any panel nests drop the whole file; loops and other
// odd but bounded entries load (and are left unplaced).
TEST(LayoutBounds, FilesBeyondTheBoundsAreRefused)
{
    const auto entryWith = [](const char* key, nlohmann::json value)
    {
        auto doc = layout();
        doc["Centre"][key] = std::move(value);
        return doc;
    };
    const auto chain = [](int depth)
    {
        auto doc = nlohmann::json::object();
        doc["Plugin"] = {{"width", 1920}, {"height", 1080}};
        for (int i = 0; i < depth; ++i)
            doc["C" + std::to_string(i)] = {{"parent", i == 0 ? std::string("Plugin") : "C" + std::to_string(i - 1)},
                                            {"width", 1900}, {"height", 1000}};
        return doc;
    };
    const struct
    {
        const char* what;
        nlohmann::json document;
        bool refused;
    } cases[] = {
        {"shipped shape", layout(), false},
        {"INT_MAX", entryWith("x", 2147483647), true},
        {"INT_MIN", entryWith("width", -2147483647 - 1), true},
        {"2^29", entryWith("height", 1 << 29), true},
        {"a string holding INT_MAX", entryWith("y", "2147483647"), true},
        {"a huge float", entryWith("x", 1e300), true},
        {"the bound itself", entryWith("x", Dimensions::maxCoordinate), false},
        {"a string that is no number", entryWith("x", "wide"), false},
        {"a chain at the depth limit", chain(Dimensions::maxChainDepth), false},
        {"a chain one deeper", chain(Dimensions::maxChainDepth + 1), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Dimensions::Container::whyRefused(c.document).empty(), !c.refused) << c.what;

    // The reproducer as a developer folder holds it: 300 parents deep.
    juce::MemoryBlock bytes;
    ASSERT_TRUE(juce::File(TAMBRIX_SOURCE_DIR)
                    .getChildFile("tests/fixtures/damaged/layout-chain-of-300-parents.json")
                    .loadFileAsData(bytes));
    const auto files = nlohmann::json::parse(bytes.toString().toStdString());
    EXPECT_FALSE(Dimensions::Container::whyRefused(files.at("Main.json")).empty());
}

// Resolution visits each entry once, also through long chains that JUCE's
// own table never holds: every link still measures against its parent.
TEST(LayoutBounds, LongChainsResolveToTheirParents)
{
    Dimensions::Container table;
    auto doc = nlohmann::json::object();
    doc["Plugin"] = {{"width", 1920}, {"height", 1080}};
    const int depth = 3000;
    for (int i = 0; i < depth; ++i)
        doc["C" + std::to_string(i)] = {{"parent", i == 0 ? std::string("Plugin") : "C" + std::to_string(i - 1)},
                                        {"x", 10}, {"width", 1920 / 2}, {"height", 1080}};
    doc["Loop1"] = {{"parent", "Loop2"}, {"width", 1}, {"height", 1}};
    doc["Loop2"] = {{"parent", "Loop1"}, {"width", 1}, {"height", 1}};
    doc["UnderLoop"] = {{"parent", "Loop1"}, {"width", 1}, {"height", 1}};
    table.load(doc);
    table.resolveAll();
    const auto* last = table.find("C" + std::to_string(depth - 1));
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->placeable);
    EXPECT_FLOAT_EQ(last->getRelative().getX(), 10.0f / 960.0f);
    EXPECT_FLOAT_EQ(last->getRelative().getWidth(), 1.0f);
    EXPECT_FLOAT_EQ(table.find("C0")->getRelative().getWidth(), 0.5f);
    for (const auto* name : {"Loop1", "Loop2", "UnderLoop"})
        EXPECT_FALSE(table.find(name)->placeable) << name;

    // One entry alone resolves its chain too.
    auto& lone = table.findOrAddQuietly("Lone");
    lone.parent = "C5";
    lone.width = 480;
    table.resolve(lone);
    EXPECT_TRUE(lone.placeable);
    EXPECT_FLOAT_EQ(lone.getRelative().getWidth(), 0.5f);
}

// Placement far beyond any screen is clipped before it reaches JUCE's
// integer rectangles, and the result paints.
TEST(SetBoundsExact, HugeRectanglesAreClippedToThePlacementLimits)
{
    struct Filled : juce::Component
    {
        Filled() { setOpaque(true); } // its parent's paint excludes it: JUCE's clip region meets its bounds
        void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::red); }
    };
    juce::Component parent;
    Filled child;
    parent.setSize(200, 100);
    parent.addAndMakeVisible(child);
    const float big = 3.0e9f;
    for (const auto& r : {juce::Rectangle<float>(-big, -big, 2.0f * big, 2.0f * big),
                          juce::Rectangle<float>(0.0f, 0.0f, 5.4e8f, 5.4e8f),
                          juce::Rectangle<float>(2147483647.0f, 10.0f, 10.0f, 10.0f),
                          juce::Rectangle<float>(-2147483648.0f, -2147483648.0f, 4.0e9f, 20.0f)})
    {
        SCOPED_TRACE(r.toString());
        Utils::setBoundsExact(child, r);
        const auto placed = child.getBoundsInParent();
        EXPECT_LE(std::abs((double) placed.getX()), (double) Utils::maxPlacedCoordinate + 1.0);
        EXPECT_LE(std::abs((double) placed.getRight()), (double) Utils::maxPlacedCoordinate + 1.0);
        EXPECT_LE(std::abs((double) placed.getBottom()), (double) Utils::maxPlacedCoordinate + 1.0);
        juce::Image image(juce::Image::ARGB, 200, 100, true);
        juce::Graphics g(image);
        parent.paintEntireComponent(g, false);
    }
}

// In the smallest window a caption designed at 1920 x 1080 would read at
// 8 pixels: it is raised to the floor, and only there.
TEST(DrawTextRelative, SmallWindowsKeepTheTextAtTheFloor)
{
    TestRoot root{{}};
    juce::Component label;
    root.addAndMakeVisible(label);
    label.setSize(200, 40);
    const struct
    {
        int referenceHeight;
        float relative, expected;
    } cases[] = {{540, 0.015f, 9.0f}, {540, 0.02f, 10.8f}, {1080, 0.015f, 16.2f}, {270, 0.03f, 9.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.referenceHeight) + " x " + juce::String(c.relative));
        root.setSize(c.referenceHeight * 16 / 9, c.referenceHeight);
        juce::Image image(juce::Image::ARGB, 200, 40, true);
        juce::Graphics g(image);
        Utils::drawTextRelative(g, "Swing", label, juce::Justification::centred, c.relative);
        EXPECT_NEAR(g.getCurrentFont().getHeight(), c.expected, 1e-4);
    }
    EXPECT_EQ(Utils::getTextHeight(label, 0.0f), 0.0f) << "no text stays no text";
}

// A value wider than its label lost its last letters ("20.00 kH"): it is
// squeezed, then made smaller down to the floor, and every glyph is drawn.
// A text that fits keeps its font.
TEST(DrawTextRelative, TooWideTextsFitWholeAndTextsThatFitStayAsTheyAre)
{
    const juce::Font base(16.0f);
    const juce::String text = "20.00 kHz";
    const auto natural = base.getStringWidthFloat(text);
    const struct
    {
        float width;
        bool squeezed, smaller;
    } cases[] = {{natural + 4.0f, false, false}, {natural * 0.92f, true, false}, {natural * 0.6f, true, true},
                 {natural * 0.3f, true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.width);
        const auto font = Utils::fitTextToWidth(base, text, c.width);
        EXPECT_EQ(font.getHorizontalScale() < 1.0f, c.squeezed);
        EXPECT_EQ(font.getHeight() < 16.0f, c.smaller);
        EXPECT_GE(font.getHeight(), Utils::minimumTextHeight);
        EXPECT_GE(font.getHorizontalScale(), Utils::lastTextSqueeze - 1e-4f);
        if (c.width >= natural * 0.5f)
        {
            // What drawText lays out: a glyph past the width is dropped.
            juce::GlyphArrangement glyphs;
            glyphs.addCurtailedLineOfText(font, text, 0.0f, 0.0f, c.width, false);
            EXPECT_EQ(glyphs.getNumGlyphs(), text.length());
        }
    }

    // Through the label: the font drawn is the fitted one.
    TestRoot root{{}};
    root.setSize(960, 540);
    juce::Component label;
    root.addAndMakeVisible(label);
    label.setSize(30, 20);
    juce::Image image(juce::Image::ARGB, 30, 20, true);
    juce::Graphics g(image);
    Utils::drawTextRelative(g, text, label, juce::Justification::centred, 0.03f);
    juce::GlyphArrangement glyphs;
    glyphs.addCurtailedLineOfText(g.getCurrentFont(), text, 0.0f, 0.0f, 30.0f, false);
    EXPECT_EQ(glyphs.getNumGlyphs(), text.length());
}
