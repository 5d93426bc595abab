/*
 * Answers which finger caused an event from one stored query, or from the JUCE source while that
 * query is empty.
 */
#include "gui/input/Pointer.h"

namespace TQ::GUI::Pointer
{
namespace
{
Query& query()
{
    // Built on first use, so it exists whenever a caller reaches it.
    static Query q;
    return q;
}
} // namespace

std::optional<int> getPlatformTouchIndex(const juce::MouseEvent& e)
{
    if (!e.source.isTouch())
        return std::nullopt;
    return e.source.getIndex();
}

std::optional<int> getTouchIndex(const juce::MouseEvent& e)
{
    const auto& q = query();
    return q ? q(e) : getPlatformTouchIndex(e);
}

bool isTouch(const juce::MouseEvent& e)
{
    return getTouchIndex(e).has_value();
}

Query setQuery(Query q)
{
    auto previous = std::move(query());
    query() = std::move(q);
    return previous;
}
} // namespace TQ::GUI::Pointer
