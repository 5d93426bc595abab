#include "gui/widgets/Widget.h"

#include "gui/base/layout/GlyphFloor.h"

namespace TQ::GUI
{
Widget::Widget() : scheme(*this) { setInterceptsMouseClicks(false, true); }

// A look-and-feel still set is taken off first (telling the children), so
// that none of them is left pointing at one that dies before them.
Widget::~Widget() { setLookAndFeel(nullptr); }

void Widget::parentHierarchyChanged() { scheme.getBase(); }

void Widget::paintOverChildren(juce::Graphics& g)
{
    if (!debugOutline)
        return;
    g.setColour(juce::Colour(0xffffffff));
    g.drawRect(getLocalBounds().toFloat(), 1.0f);
}

void Widget::place(juce::Component& child, const std::string& name)
{
    // A widget laid out before it joined any scheme (from its own
    // constructor) has nothing to place by; it is laid out again once it is
    // in the editor.
    if (scheme.getBase() == AssetScheme::getFallback().getBase() && getParentComponent() == nullptr)
        return;
    scheme.entry(name).applyTo(child);
    // A picture drawn below what reads in a small window grows.
    Utils::keepGlyphFloor(child);
}

void Widget::placeRelative(juce::Component& child, const std::string& name)
{
    const auto entry = scheme.entry(name);
    if (!entry.placeable)
        return;
    Utils::placeRelativeToReference(child, entry.getRelative(), entry.getPlacement());
}
} // namespace TQ::GUI
