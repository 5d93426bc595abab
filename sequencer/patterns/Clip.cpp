/*
 * Renders a child node through a time window, places the result on a longer timeline and saves the
 * child under its type name. A timed clip has its clip render into a private result, which it then
 * cuts, shifts and appends to the caller's. Loading passes through Holder, where clips inside
 * clips recurse and a count per thread bounds the depth.
 */
#include "sequencer/patterns/Clip.h"

#include "sequencer/Limits.h"
#include "sequencer/lanes/LoopFitter.h"
#include "sequencer/patterns/Pattern.h"

#include <typeinfo>

namespace TQ::Sequencer::Modifiers
{
namespace
{
// How deep the clip being loaded lies among clips; a hostile document of
// clips nested in clips must not exhaust the stack.
thread_local int loadDepth = 0;

// The destructor takes the count back on every way out, an exception included.
struct DepthScope
{
    DepthScope() { ++loadDepth; }
    ~DepthScope() { --loadDepth; }
};

template <class T> void addPoly(Reflector& r, OwningPointer<Base>& node)
{
    if (!r.isLoading())
    {
        // Only the exact class is saved under its name.
        if (node != nullptr && typeid(*node) == typeid(T))
            r.addChildWith(T::typeName, [&node](Reflector& child) { node->reflectNamed(child); });
        return;
    }
    r.addChildWith(T::typeName,
                   [&node](Reflector& child)
                   {
                       // The node is loaded in full before it replaces the old child, so an
                       // exception on the way leaves the old one in place.
                       auto made = std::make_unique<T>();
                       made->reflectNamed(child);
                       node = std::move(made);
                   });
}
} // namespace

void Holder::reflect(Reflector& r)
{
    // At the limit the child stays as it was, which for a newly made clip is an Empty.
    if (r.isLoading() && loadDepth >= Limits::maxNodeDepth)
        return;
    const DepthScope scope;
    addPoly<StepPulseSequencer>(r, node);
    addPoly<LoopFitter>(r, node);
    addPoly<TimedSteps>(r, node);
    addPoly<Pattern>(r, node);
    addPoly<NoteList>(r, node);
}

Clip::Clip(OwningPointer<Base> child, Ranges::Span<double> window) : time(window)
{
    setMod(std::move(child));
}

// mod is used without a null check here and in render, so code that assigns it directly must keep
// it non-null.
Clip::Clip(const Clip& other) : Cloneable(other), enabled(other.enabled), mod(other.mod->clone()), time(other.time) {}

Clip& Clip::operator=(const Clip& other)
{
    if (this != &other)
    {
        Base::operator=(other);
        enabled = other.enabled;
        mod = other.mod->clone();
        time = other.time;
    }
    return *this;
}

void Clip::setMod(OwningPointer<Base> child)
{
    mod = child != nullptr ? std::move(child) : std::make_unique<Empty>();
}

void Clip::render(RenderResult& out) const
{
    if (!enabled)
        return;
    mod->render(out);
    // This cut and the shift below act on everything in out, not just on the child's items, so out
    // should come in empty, as it does from TimedClip::render.
    out.clip(time);
    // The window {2, 4} keeps starts from 2 up to 6 and moves them to 0 up to 4. Without a window
    // length nothing is cut, and items before the start land below 0.
    if (time.start > 0.0)
        out.shift(-time.start);
    if (time.length > 0.0)
        out.length = time.length;
}

void Clip::reflect(Reflector& r)
{
    r.addChild("Mod", Holder{mod});
    r.addChild("Time", time);
}

TimedClip::TimedClip(const Clip& source, Ranges::Span<double> span)
    : clip(source), time(span.length != 0.0 ? span : Ranges::Span<double>{0.0, source.time.length})
{
}

void TimedClip::render(RenderResult& out) const
{
    RenderResult rendered;
    clip.render(rendered);
    // The cut comes before the shift because starts still count from the clip's own 0. For the
    // span {8, 2}, starts from 0 up to 2 are kept and land at 8 up to 10.
    rendered.clip({0.0, time.length});
    rendered.shift(time.start);
    out.append(rendered);
}

void TimedClip::reflect(Reflector& r)
{
    r.addChild("Time", time);
    r.addChildWith("Clip", [this](Reflector& c) { clip.reflectNamed(c); });
}
} // namespace TQ::Sequencer::Modifiers
