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
// Threads: message thread.

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::GUI
{
class TreePainter final : public juce::CachedComponentImage
{
public:
    explicit TreePainter(juce::Component& o) : owner(o) {}

    void paint(juce::Graphics& g) override { paintEntire(owner, g); }
    // True: the repaint goes on to the parent and the window.
    bool invalidateAll() override { return true; }
    bool invalidate(const juce::Rectangle<int>&) override { return true; }
    void releaseResources() override {}

    // What component.paintEntireComponent(g, false) paints, in the
    // component's own coordinates.
    static void paintEntire(juce::Component& component, juce::Graphics& g);

private:
    static void paintWithChildren(juce::Component& component, juce::Graphics& g);
    static void paintChild(juce::Component& child, juce::Graphics& g);

    juce::Component& owner;
};
} // namespace TQ::GUI
