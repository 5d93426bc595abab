#include "editor/toolbar/widgets/Hover.h"

namespace TQ::GUI::Plugins::Tambrix::Hover
{
std::optional<Pointer> findPointer()
{
    std::vector<Pointer> sources;
    for (auto& source : juce::Desktop::getInstance().getMouseSources())
        sources.push_back({source.getComponentUnderMouse(), source.getScreenPosition()});
    return firstOver(sources);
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
    return widget.getLocalBounds().toFloat().contains(widget.getLocalPoint(nullptr, screenPosition));
}

bool follow(juce::Component& widget, bool& hovered, Rule rule)
{
    const bool now = isHovered(widget, findPointer(), rule);
    if (now == hovered)
        return false;
    hovered = now;
    widget.repaint();
    return true;
}
} // namespace TQ::GUI::Plugins::Tambrix::Hover
