// Effects and foley of the factory library.

#include "LibraryBuilder.h"

namespace TQ::SampleGen
{
// Plain recipes go in one table and share a single callback. Sounds that need another instrument
// string, their own knob values or a different voice function are added singly after the loop.
void addEffects(Builder& b)
{
    // Rows are filled by position, so the field order is part of the table. The defaults let a row
    // stop after its kind; a row that wants stereo has to spell out a and len first.
    struct F
    {
        int kit;
        const char* name;
        Fx kind;
        double a = 0, len = 0;
        bool stereo = false;
        Colour colour = {};
    };
    // Rows that stop after the kind pass zero for both knobs, the same as a default FxParams.
    const F fx[] = {
        {1, "Laser Down", Fx::laser},
        {1, "Noise Sweep", Fx::noiseSweep},
        {1, "Pew", Fx::pew},
        {1, "Sonar", Fx::sonar, 1.0, 1.0, true},
        {1, "Sub Drop", Fx::subDrop},
        {1, "Whoosh", Fx::whoosh, 1.0, 1.0, true},
        {1, "Zap", Fx::zap},
        {2, "Blips", Fx::blips},
        {2, "Bubble", Fx::bubble},
        {2, "Coin", Fx::coin},
        {2, "Droplet", Fx::droplet},
        {2, "Glass Tap", Fx::glassTap},
        {2, "Ping Pong", Fx::pingPong, 1.0, 1.0, true},
        {2, "Wobble", Fx::wobble},
        {2, "Zip", Fx::zip},
        {3, "Bitcrush", Fx::bitcrush},
        {3, "Crackle", Fx::crackle},
        {3, "Glitch", Fx::glitch},
        {3, "Static", Fx::staticBurst},
        {3, "Stutter", Fx::stutter},
        {3, "Tape Stop", Fx::tapeStop},
        {3, "Vinyl", Fx::vinyl},
        {3, "Zapper", Fx::zapper},
        {4, "Boom", Fx::boom},
        {4, "Impact", Fx::impact, 1.0, 1.0, true},
        {4, "Reverse Crash", Fx::reverseCrash, 1.0, 1.0, true},
        {4, "Reverse Snare", Fx::reverseSnare},
        {4, "Riser", Fx::riser, 1.0, 1.0, true},
        {4, "Rumble", Fx::rumble},
        {4, "Swell", Fx::swell},
        {4, "Thunder", Fx::thunder},
        {5, "Alarm", Fx::alarm},
        {5, "Bell Hit", Fx::bellHit},
        {5, "Chord Stab", Fx::chordStab, 1.0, 1.0, true},
        {5, "FM Bell", Fx::fmBell},
        {5, "Metal Hit", Fx::metalHit},
        {5, "Minor Stab", Fx::minorStab},
        {5, "Ring Mod", Fx::ringMod},
        {5, "Robot", Fx::robot},
        {5, "Siren", Fx::siren},
        {5, "Space", Fx::space, 1.0, 1.0, true},
        {5, "Warp", Fx::warp},
        {5, "Wind", Fx::wind, 1.0, 1.0, true},
    };
    // The row is captured by value because the table is local to this function. Its name pointer
    // stays valid as it refers to a string literal.
    for (const auto& f : fx)
        b.add("INST-FX", f.kit, f.name,
              [f](Random& r)
              {
                  FxParams p;
                  // len travels as knob b; c and d stay at zero.
                  p.a = f.a, p.b = f.len, p.stereo = f.stereo, p.colour = f.colour;
                  return effect(f.kind, p, r);
              });
    // A layer made for stacking under other hits; its extra field is harmless to the catalogue.
    b.add("INST-FX_LYR-Net", 4, "Net Hit", [](Random& r) { return effect(Fx::netHit, {}, r); });

    // Same recipe and kit as the Zap row above, but with knobs 0.8 and 1.2 instead of zeros.
    b.add("INST-FX_TYPE-Zap", 1, "Classic Zap",
          [](Random& r)
          {
              FxParams p;
              p.a = 0.8, p.b = 1.2;
              return effect(Fx::zap, p, r);
          });
    b.add("INST-FX3_TYPE-Foley", 1, "Paper", [](Random& r) { return paper(r); });
    // At 190 Hz the first knock's upper partials land near 439, 741 and 1064 Hz.
    b.add("INST-FX3_TYPE-Foley", 1, "Wood Knock", [](Random& r) { return woodKnock(190, r); });
}

} // namespace TQ::SampleGen
