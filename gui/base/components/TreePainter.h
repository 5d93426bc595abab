#pragma once

// Before each component's own paint, JUCE walks every visible descendant
// that meets the clip, recursing through the ones that are not opaque, to
// keep that paint off the opaque ones; and before each child, it excludes
// the child's later opaque siblings. Over a deep tree, a frame whose dirty
// regions are spread over a window pays for (depth x subtree size) of these
// walks, and in a tree with no opaque parts they exclude nothing.
// A TreePainter, installed as its owner's cached image, paints the owner's
// subtree as JUCE does (effects, alpha, transforms, unclipped children,
// children's own cached images, paintOverChildren) without those walks.
// What lies under an opaque component is painted first and covered, so the
// pixels are the same as JUCE's wherever an opaque component paints all of
// its pixels, lands on whole pixels and has no translucent ancestor within
// the owner (JUCE keeps the paint under it off with a clip that is
// anti-aliased off the whole pixels, and that a translucent ancestor does
// not cover). The editor has no opaque components.
// A component with an effect is painted by JUCE, its subtree included.
// It keeps no pixels: a repaint goes on to the window as without it.
//
// One child may be marked as lying under what follows it (a background
// picture under the modules): its paint is kept off the whole pixels that
// later Covers cover. Those are the ones JUCE would exclude for an opaque
// component, found only where the clip is, and only through visible,
// untransformed parts at full alpha and without an effect (where what a
// Cover paints reaches the window as painted).
//
// Threads: message thread.

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::GUI
{
// A component without children that paints every pixel of its bounds
// opaque while coversItsBounds() says so (a fill in an opaque colour).
class Cover
{
public:
    virtual ~Cover() = default;
    virtual bool coversItsBounds() = 0;
};

class TreePainter final : public juce::CachedComponentImage
{
public:
    explicit TreePainter(juce::Component& o) : owner(o) {}

    // `child` of the owner (or none) is painted only where the Covers that
    // follow it leave it seen.
    void setCoveredChild(const juce::Component* child) { covered = child; }

    void paint(juce::Graphics& g) override;
    // True: the repaint goes on to the parent and the window.
    bool invalidateAll() override { return true; }
    bool invalidate(const juce::Rectangle<int>&) override { return true; }
    void releaseResources() override {}

    // What component.paintEntireComponent(g, false) paints, in the
    // component's own coordinates.
    static void paintEntire(juce::Component& component, juce::Graphics& g);

private:
    static void paintWithChildren(juce::Component& component, juce::Graphics& g,
                                  const juce::Component* covered = nullptr);
    static void paintChild(juce::Component& child, juce::Graphics& g);

    juce::Component& owner;
    const juce::Component* covered = nullptr;
};
} // namespace TQ::GUI
