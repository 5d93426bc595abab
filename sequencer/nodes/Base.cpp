/*
 * Puts a node's name ahead of its content when saving or loading, and makes a ModRef without
 * target do nothing.
 */
#include "sequencer/nodes/Base.h"

namespace TQ::Sequencer::Modifiers
{
void Base::reflectNamed(Reflector& r)
{
    r.addProperty("name", name);
    reflect(r);
}

void ModRef::render(RenderResult& out) const
{
    if (target != nullptr)
        target->render(out);
}

void ModRef::reflect(Reflector& r)
{
    if (target != nullptr)
        target->reflectNamed(r);
}
} // namespace TQ::Sequencer::Modifiers
