/*
 * Remembers a pattern or lane by list, index and token, and looks it up again on demand. The
 * constructors take the token from what is at the index at that moment, and the find methods
 * accept only an entry that matches it, trying the remembered index first and then scanning. A
 * lane lookup starts with its pattern's, so losing the pattern loses the lane too.
 */
#include "editor/toolbar/actions/EditTargets.h"

namespace TQ::GUI::Plugins::Tambrix
{
using Sequencer::Modifiers::EventsContainer;
using Sequencer::Modifiers::LoopFitter;
using Sequencer::Modifiers::TimedSteps;

PatternRef::PatternRef(Audio::Plugins::Tambrix::Patterns& list, int i) : patterns(&list), index(i)
{
    // A bad index or an empty slot leaves the token unset, and such a reference finds nothing,
    // even if a pattern later appears at that index.
    if (i >= 0 && i < list.size() && list.patterns[std::size_t(i)] != nullptr)
        token = list.patterns[std::size_t(i)]->playHead;
}

PatternRef PatternRef::of(Audio::Plugins::Tambrix::Patterns& list, const EventsContainer& container)
{
    for (int i = 0; i < list.size(); ++i)
        if (list.patterns[std::size_t(i)] != nullptr && &list.patterns[std::size_t(i)]->container == &container)
            return PatternRef(list, i);
    // Without a token find returns null, but getPatterns still gives the list.
    PatternRef none;
    none.patterns = &list;
    return none;
}

int PatternRef::findIndex() const
{
    // Locking keeps the play head alive during the comparison. The null test also stops an expired
    // token from matching a pattern that has no play head.
    const auto held = token.lock();
    if (patterns == nullptr || held == nullptr)
        return -1;
    const auto is = [&](int i) {
        const auto& p = patterns->patterns[std::size_t(i)];
        return p != nullptr && p->playHead == held;
    };
    // The index is only a hint. If the pattern was at 2 and now sits at 0, this test fails and the
    // scan returns 0.
    if (index >= 0 && index < patterns->size() && is(index))
        return index;
    for (int i = 0; i < patterns->size(); ++i)
        if (is(i))
            return i;
    return -1;
}

LoopFitter* PatternRef::find() const
{
    const int i = findIndex();
    return i < 0 ? nullptr : patterns->patterns[std::size_t(i)].get();
}

EventsContainer* PatternRef::findContainer() const
{
    auto* p = find();
    return p == nullptr ? nullptr : &p->container;
}

LaneRef::LaneRef(const PatternRef& p, int lane) : pattern(p), index(lane)
{
    if (auto* c = pattern.findContainer(); c != nullptr && lane >= 0 && lane < int(c->lanes.size()))
        token = reinterpret_cast<std::uintptr_t>(c->lanes[std::size_t(lane)].get());
}

LaneRef LaneRef::of(Audio::Plugins::Tambrix::Patterns& list, const TimedSteps& lane)
{
    for (int i = 0; i < list.size(); ++i)
    {
        if (list.patterns[std::size_t(i)] == nullptr)
            continue;
        const auto& lanes = list.patterns[std::size_t(i)]->container.lanes;
        for (int l = 0; l < int(lanes.size()); ++l)
            if (lanes[std::size_t(l)].get() == &lane)
                return LaneRef(PatternRef(list, i), l);
    }
    return {};
}

TimedSteps* LaneRef::find() const
{
    // Only the lane's own pattern is searched: a lane reordered within it is found.
    auto* c = pattern.findContainer();
    if (c == nullptr || token == 0)
        return nullptr;
    const auto& lanes = c->lanes;
    const auto is = [&](const auto& l) { return reinterpret_cast<std::uintptr_t>(l.get()) == token; };
    if (index >= 0 && index < int(lanes.size()) && is(lanes[std::size_t(index)]))
        return lanes[std::size_t(index)].get();
    for (const auto& l : lanes)
        if (is(l))
            return l.get();
    return nullptr;
}
} // namespace TQ::GUI::Plugins::Tambrix
