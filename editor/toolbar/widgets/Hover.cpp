/*
 * Answers whether the pointer is over a widget by reading the mouse sources at each poll. follow
 * picks the lookup its rule needs, isHovered judges the result, and the widget is repainted only
 * when its flag changes. The pollers share one replaceable set of sources and one remembered
 * position, with no lock around either.
 */
#include "editor/toolbar/widgets/Hover.h"

#include "gui/base/mouse/SystemPointer.h"

namespace TQ::GUI::Plugins::Tambrix::Hover
{
namespace
{
// Not owned: an installed object must stay alive until setSources is called with another one or
// with null.
Sources* installed = nullptr;

Sources& getSources()
{
    static Sources desktop;
    return installed != nullptr ? *installed : desktop;
}

// The last position asked, by source index; only the component under a
// source is read fresh, so no component pointer outlives the poll.
struct LastPosition
{
    // A found index is 0 or more, so -1 makes the first lookup ask for a position.
    int index = -1;
    double atMs = 0.0;
    juce::Point<float> position;
} last;

int firstIndexOver(const std::vector<juce::Component*>& under)
{
    for (size_t i = 0; i < under.size(); ++i)
        if (under[i] != nullptr)
            return (int) i;
    return -1;
}
} // namespace

std::vector<juce::Component*> Sources::under() const
{
    // Null entries are kept so that an index here is also the index position takes: with nothing
    // under source 0 and a button under source 1, firstIndexOver gives 1.
    std::vector<juce::Component*> result;
    for (auto& source : juce::Desktop::getInstance().getMouseSources())
        result.push_back(source.getComponentUnderMouse());
    return result;
}

juce::Point<float> Sources::position(int index) const
{
    if (auto* source = juce::Desktop::getInstance().getMouseSource(index))
        return Mouse::getScreenPosition(*source);
    return {};
}

double Sources::nowMs() const
{
    return juce::Time::getMillisecondCounterHiRes();
}

void setSources(Sources* sources)
{
    installed = sources;
    // A position remembered from the previous sources must not answer for the new ones.
    last = {};
}

std::optional<Pointer> findPointer()
{
    auto& sources = getSources();
    const auto under = sources.under();
    const int index = firstIndexOver(under);
    if (index < 0)
        return std::nullopt;
    const double now = sources.nowMs();
    // An answer taken at 100 ms serves until just before 104 ms; another source index, or a clock
    // that runs backwards, asks again at once.
    if (index != last.index || now < last.atMs || now - last.atMs >= Sources::reuseMs)
        last = {index, now, sources.position(index)};
    return Pointer{under[(size_t) index], last.position};
}

std::optional<Pointer> findUnder()
{
    const auto under = getSources().under();
    const int index = firstIndexOver(under);
    if (index < 0)
        return std::nullopt;
    // The position is left at the origin, so this result suits Rule::component only.
    return Pointer{under[(size_t) index], {}};
}

std::optional<Pointer> firstOver(const std::vector<Pointer>& sources)
{
    for (const auto& source : sources)
        if (source.under != nullptr)
            return source;
    return std::nullopt;
}

bool isHovered(const juce::Component& widget, const std::optional<Pointer>& pointer, Rule rule)
{
    if (!pointer.has_value())
        return false;
    return rule == Rule::component ? isOverOrInside(widget, pointer->under)
                                   : containsScreenPoint(widget, pointer->screenPosition);
}

bool isOverOrInside(const juce::Component& widget, const juce::Component* under)
{
    for (auto* c = under; c != nullptr; c = c->getParentComponent())
        if (c == &widget)
            return true;
    return false;
}

bool containsScreenPoint(const juce::Component& widget, juce::Point<float> screenPosition)
{
    // A null source component means screen coordinates; a point on the right or bottom edge counts
    // as outside.
    return widget.getLocalBounds().toFloat().contains(widget.getLocalPoint(nullptr, screenPosition));
}

bool follow(juce::Component& widget, bool& hovered, Rule rule)
{
    const bool now = isHovered(widget, rule == Rule::component ? findUnder() : findPointer(), rule);
    if (now == hovered)
        return false;
    hovered = now;
    widget.repaint();
    return true;
}
} // namespace TQ::GUI::Plugins::Tambrix::Hover
