#include "gui/base/components/TreePainter.h"

#include "support/gui/RepaintRecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using TQ::GUI::TreePainter;

namespace
{
struct Painted : juce::Component
{
    std::function<void(juce::Graphics&)> draw, drawOver;
    void paint(juce::Graphics& g) override
    {
        if (draw)
            draw(g);
    }
    void paintOverChildren(juce::Graphics& g) override
    {
        if (drawOver)
            drawOver(g);
    }
};

// A cached image that paints something its owner does not, so that a
// child painted around it shows.
struct Stamp : juce::CachedComponentImage
{
    explicit Stamp(juce::Component& o) : owner(o) {}
    void paint(juce::Graphics& g) override
    {
        g.setColour(juce::Colours::orange.withAlpha(0.75f));
        g.fillEllipse(owner.getLocalBounds().toFloat());
    }
    bool invalidateAll() override { return true; }
    bool invalidate(const juce::Rectangle<int>&) override { return true; }
    void releaseResources() override {}
    juce::Component& owner;
};

std::function<void(juce::Graphics&)> fill(juce::Colour colour)
{
    return [colour](juce::Graphics& g) { g.fillAll(colour); };
}

// The root and all it holds, as a window paints them, at `scale` and within
// `clip` (all of it when empty).
juce::Image renderRoot(juce::Component& root, float scale, const juce::RectangleList<int>& clip)
{
    juce::Image image(juce::Image::ARGB, juce::roundToInt((float) root.getWidth() * scale),
                      juce::roundToInt((float) root.getHeight() * scale), true, juce::SoftwareImageType());
    juce::Graphics g(image);
    g.addTransform(juce::AffineTransform::scale(scale));
    if (!clip.isEmpty())
        g.reduceClipRegion(clip);
    root.paintEntireComponent(g, true);
    return image;
}

// A tree with every case the painter follows, under a root that paints
// nothing: `subject` is painted by JUCE, or by its TreePainter.
struct Tree
{
    juce::GlowEffect glow; // outlives the parts that use it
    juce::Component root;
    Painted subject;
    std::vector<std::unique_ptr<Painted>> parts;

    Painted& add(juce::Component& parent, juce::Rectangle<int> bounds, std::function<void(juce::Graphics&)> draw)
    {
        auto& part = *parts.emplace_back(std::make_unique<Painted>());
        part.draw = std::move(draw);
        part.setBounds(bounds);
        parent.addAndMakeVisible(part);
        return part;
    }

    Tree()
    {
        root.setBounds(0, 0, 200, 150);
        subject.setBounds(5, 5, 190, 140);
        root.addAndMakeVisible(subject);
        subject.draw = [](juce::Graphics& g)
        {
            g.setGradientFill(juce::ColourGradient(juce::Colours::navy, 0, 0, juce::Colours::teal, 190, 140, false));
            g.fillRoundedRectangle(2.0f, 2.0f, 186.0f, 136.0f, 9.0f);
        };
        // Over the children: a frame across all of them.
        subject.drawOver = [](juce::Graphics& g)
        {
            g.setColour(juce::Colours::white.withAlpha(0.6f));
            g.drawEllipse(20.0f, 15.0f, 150.0f, 110.0f, 3.0f);
        };

        auto& translucent = add(subject, {10, 10, 60, 40}, fill(juce::Colours::red));
        translucent.setAlpha(0.45f);
        add(translucent, {20, 10, 30, 20}, fill(juce::Colours::yellow));
        add(translucent, {5, 25, 20, 10}, fill(juce::Colours::lime));
        add(subject, {15, 60, 30, 30}, fill(juce::Colours::pink)).setAlpha(0.0f);

        auto& turned = add(subject, {80, 10, 50, 30}, fill(juce::Colours::green.withAlpha(0.8f)));
        turned.setTransform(juce::AffineTransform::rotation(0.4f, 105.0f, 25.0f));
        add(turned, {10, 5, 20, 20}, fill(juce::Colours::cyan));

        // Unclipped: draws past its bounds; one leaf, one with a child.
        add(subject, {140, 10, 20, 20},
            [](juce::Graphics& g)
            {
                g.setColour(juce::Colours::magenta);
                g.drawLine(-15.0f, -5.0f, 40.0f, 35.0f, 4.0f);
            })
            .setPaintingIsUnclipped(true);
        auto& unclipped = add(subject, {150, 40, 25, 25},
                              [](juce::Graphics& g)
                              {
                                  g.setColour(juce::Colours::gold);
                                  g.fillEllipse(-8.0f, -8.0f, 41.0f, 41.0f);
                              });
        unclipped.setPaintingIsUnclipped(true);
        add(unclipped, {5, 5, 10, 10}, fill(juce::Colours::black));

        // Under a later opaque sibling, partly.
        add(subject, {60, 50, 40, 40}, fill(juce::Colours::violet));
        auto& opaque = add(subject, {80, 60, 45, 35}, fill(juce::Colours::olive));
        opaque.setOpaque(true);
        add(opaque, {10, 10, 20, 12}, fill(juce::Colours::white.withAlpha(0.5f)));

        add(subject, {10, 100, 170, 30}, fill(juce::Colours::red)).setVisible(false);

        auto& glowing = add(subject, {130, 80, 40, 40}, fill(juce::Colours::transparentBlack));
        glowing.setComponentEffect(&glow);
        glow.setGlowProperties(4.0f, juce::Colours::yellow);
        add(glowing, {10, 10, 20, 20}, fill(juce::Colours::blue));

        auto& stamped = add(subject, {20, 95, 50, 35}, fill(juce::Colours::brown));
        stamped.setCachedComponentImage(new Stamp(stamped));
        add(stamped, {0, 0, 10, 10}, fill(juce::Colours::red));
    }

    juce::Image render(float scale, const juce::RectangleList<int>& clip) { return renderRoot(root, scale, clip); }
};

bool samePixels(const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData x(a, juce::Image::BitmapData::readOnly), y(b, juce::Image::BitmapData::readOnly);
    if (x.width != y.width || x.height != y.height)
        return false;
    for (int row = 0; row < x.height; ++row)
        if (std::memcmp(x.getLinePointer(row), y.getLinePointer(row), (size_t) (x.width * x.pixelStride)) != 0)
            return false;
    return true;
}
} // namespace

TEST(TreePainter, PaintsTheSamePixelsAsJuce)
{
    juce::RectangleList<int> twoAreas({12, 8, 70, 50});
    twoAreas.add({100, 70, 90, 60});
    const std::vector<std::pair<float, juce::RectangleList<int>>> renders{
        {1.0f, {}}, {2.0f, {}}, {1.0f, twoAreas}, {2.0f, twoAreas}};
    // The painter's owner itself plain, translucent, or with an effect
    // (which JUCE paints).
    const std::vector<std::pair<const char*, std::function<void(Tree&)>>> owners{
        {"plain", [](Tree&) {}},
        {"translucent", [](Tree& tree) { tree.subject.setAlpha(0.7f); }},
        {"with an effect", [](Tree& tree) { tree.subject.setComponentEffect(&tree.glow); }}};
    for (const auto& [name, setUp] : owners)
        for (const auto& [scale, clip] : renders)
        {
            Tree tree;
            setUp(tree);
            const auto byJuce = tree.render(scale, clip);
            tree.subject.setCachedComponentImage(new TreePainter(tree.subject));
            EXPECT_TRUE(samePixels(tree.render(scale, clip), byJuce))
                << name << " at scale " << scale << (clip.isEmpty() ? ", whole" : ", two areas");
        }
}

// It keeps no pixels: every repaint in the owner reaches its parent.
TEST(TreePainter, RepaintsGoOnToTheParent)
{
    juce::Component parent, owner, inner;
    auto* recorder = new TQ::Test::RepaintRecorder;
    parent.setCachedComponentImage(recorder);
    parent.setBounds(0, 0, 100, 100);
    parent.setVisible(true);
    owner.setBounds(10, 20, 50, 50);
    inner.setBounds(5, 5, 10, 10);
    parent.addAndMakeVisible(owner);
    owner.addAndMakeVisible(inner);
    owner.setCachedComponentImage(new TreePainter(owner));
    recorder->areas.clear();

    owner.repaint();
    inner.repaint(1, 2, 3, 4);
    owner.repaint(0, 0, 8, 8);
    EXPECT_EQ(recorder->areas, (std::vector<juce::Rectangle<int>>{{10, 20, 50, 50}, {16, 27, 3, 4}, {10, 20, 8, 8}}));
}

namespace
{
// A fill that says it covers its bounds; `honest` ones paint them opaque,
// the others paint nothing, so that what the painter left out shows.
struct TestCover : Painted, TQ::GUI::Cover
{
    bool covers = true;
    bool coversItsBounds() override { return covers; }
};

// A background under a holder of covers, in every case the painter must
// look through or stop at.
struct Covered
{
    juce::GlowEffect glow;
    juce::Component root, owner;
    Painted background, holder;
    std::vector<std::unique_ptr<juce::Component>> parts;

    template <class Part>
    Part& add(juce::Component& parent, juce::Rectangle<int> bounds, bool honest)
    {
        auto part = std::make_unique<Part>();
        if (honest)
            part->draw = fill(juce::Colours::olive);
        part->setBounds(bounds);
        parent.addAndMakeVisible(*part);
        auto& added = *part;
        parts.push_back(std::move(part));
        return added;
    }

    explicit Covered(bool honest)
    {
        root.setBounds(0, 0, 200, 120);
        owner.setBounds(0, 0, 200, 120);
        background.setBounds(owner.getLocalBounds());
        holder.setBounds(10, 10, 180, 100);
        root.addAndMakeVisible(owner);
        owner.addAndMakeVisible(background);
        owner.addAndMakeVisible(holder);
        background.draw = [](juce::Graphics& g)
        {
            g.setGradientFill(juce::ColourGradient(juce::Colours::navy, 0, 0, juce::Colours::teal, 200, 120, false));
            g.fillAll();
        };
        // Left out: under the plain one (10..40 of the holder, so 20..50).
        add<TestCover>(holder, {10, 10, 30, 30}, honest);
        // Looked through: a translucent, a turned and a glowing parent, a
        // hidden cover, one that says no and one past its parent's bounds.
        auto& translucent = add<Painted>(holder, {50, 10, 30, 30}, false);
        translucent.setAlpha(0.5f);
        add<TestCover>(translucent, {0, 0, 30, 30}, honest);
        auto& turned = add<Painted>(holder, {90, 10, 30, 30}, false);
        turned.setTransform(juce::AffineTransform::rotation(0.3f, 105.0f, 25.0f));
        add<TestCover>(turned, {0, 0, 30, 30}, honest);
        auto& glowing = add<Painted>(holder, {130, 10, 30, 30}, false);
        glowing.setComponentEffect(&glow);
        add<TestCover>(glowing, {0, 0, 30, 30}, honest);
        add<TestCover>(holder, {10, 55, 30, 30}, honest).setVisible(false);
        add<TestCover>(holder, {50, 55, 30, 30}, honest).covers = false;
        auto& small = add<Painted>(holder, {90, 55, 10, 30}, false);
        add<TestCover>(small, {0, 0, 40, 30}, honest);
    }

    juce::Image render(float scale, const juce::RectangleList<int>& clip) { return renderRoot(root, scale, clip); }

    void paintCoveredChildOnlyWhereSeen()
    {
        auto painter = std::make_unique<TreePainter>(owner);
        painter->setCoveredChild(&background);
        owner.setCachedComponentImage(painter.release());
    }
};
} // namespace

TEST(TreePainter, LeavesTheCoveredChildOutOnlyUnderWhatCovers)
{
    Covered tree(false);
    const auto byJuce = tree.render(1.0f, {});
    tree.paintCoveredChildOnlyWhereSeen();
    const auto painted = tree.render(1.0f, {});
    const std::vector<std::pair<const char*, juce::Point<int>>> seen{
        {"translucent parent", {75, 35}}, {"turned parent", {115, 35}}, {"parent with an effect", {155, 35}},
        {"hidden", {35, 80}},             {"says no", {75, 80}},        {"past its parent", {125, 80}},
        {"beside", {15, 15}}};
    for (const auto& [name, at] : seen)
        EXPECT_EQ(painted.getPixelAt(at.x, at.y), byJuce.getPixelAt(at.x, at.y)) << name;
    // Under the plain cover, which paints nothing here: nothing at all.
    EXPECT_TRUE(painted.getPixelAt(35, 35).isTransparent());
    EXPECT_FALSE(byJuce.getPixelAt(35, 35).isTransparent());
    // Within its parent's bounds, the cover past them still hides it.
    EXPECT_TRUE(painted.getPixelAt(105, 80).isTransparent());
}

TEST(TreePainter, PaintsTheSamePixelsAsJuceUnderCovers)
{
    juce::RectangleList<int> twoAreas({12, 8, 70, 50});
    twoAreas.add({100, 60, 90, 50});
    for (const float scale : {1.0f, 1.25f, 2.0f})
        for (const auto& clip : {juce::RectangleList<int>{}, twoAreas})
        {
            Covered tree(true);
            const auto byJuce = tree.render(scale, clip);
            tree.paintCoveredChildOnlyWhereSeen();
            EXPECT_TRUE(samePixels(tree.render(scale, clip), byJuce))
                << "at scale " << scale << (clip.isEmpty() ? ", whole" : ", two areas");
        }
}
