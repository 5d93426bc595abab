#include "EffectsKit.h"

namespace TQ::SampleGen
{
Sound effect(Fx kind, const FxParams& p, Random& random)
{
    // The recipes come in two files; the enum lists the synth ones first.
    Sound s = kind < Fx::bitcrush ? synthEffect(kind, p, random) : textureEffect(kind, p, random);

    if (p.stereo && s.channels.size() == 1)
        s = EffectsKit::toStereo(s);
    applyColour(s, p.colour, random);
    finish(s, -66.0);
    return s;
}
} // namespace TQ::SampleGen
