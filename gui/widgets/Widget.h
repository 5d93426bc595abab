#pragma once

// The base of the editor's panels: a component that places its children by
// named layout entries of its asset scheme instead of hand-written
// coordinates. A widget takes no clicks itself; its children do, and a click
// where no child is goes to whatever lies below.
//
// The scheme is cached from the first ancestor that provides one, at the
// latest when the widget joins the editor (parentHierarchyChanged); until then
// lookups go to the empty fallback.
//
// Threads: message thread.

#include "gui/assets/AssetScheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

namespace TQ::GUI
{
class Widget : public juce::Component
{
public:
    Widget();
    ~Widget() override;

    void parentHierarchyChanged() override;
    void paintOverChildren(juce::Graphics& g) override;

    // Places the child (which must have a parent) by the entry of that name:
    // the design rectangle scaled from the parent entry onto the child's real
    // parent, fitted by the entry's placement; a child that keeps the glyph
    // floor may then grow about its centre. A widget without a parent and
    // outside every scheme leaves the child where it is.
    void place(juce::Component& child, const std::string& name);
    // Places the child by the entry sized against the nearest bounds reference
    // (the editor) and centred on its parent; x and y offset the centre.
    void placeRelative(juce::Component& child, const std::string& name);

    // Draws the widget's bounds in white, thickness 1, over its children:
    // for seeing layouts while they are made.
    bool debugOutline = false;

    AssetScheme::Scheme scheme;
};
} // namespace TQ::GUI
