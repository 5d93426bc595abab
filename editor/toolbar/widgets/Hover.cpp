#include "editor/toolbar/widgets/Hover.h"

namespace TQ::GUI::Plugins::Tambrix::Hover
{
std::optional<Pointer> findPointer()
{
    for (auto& source : juce::Desktop::getInstance().getMouseSources())
        if (auto* under = source.getComponentUnderMouse())
            return Pointer{under, source.getScreenPosition()};
    return std::nullopt;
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
} // namespace TQ::GUI::Plugins::Tambrix::Hover
