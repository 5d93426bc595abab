// Cymbals, hats, triangles, cowbell and shakers of the factory library.

#include "LibraryBuilder.h"

#include <cmath>

namespace TQ::SampleGen
{
namespace
{
// Crashes and rides follow the same three steps: build the table, adjust a few rows by index, then
// register. The adjustments must come before the registration loop, since that loop copies the
// parameters into the callbacks.
void cymbals(Builder& b)
{
    // Covers only the values that differ in every crash row. Attack, bloom, mode count and damping
    // keep the CymbalParams defaults unless a line below the table changes them.
    auto crash = [](double t60, double lowHz, double highHz, double tilt, double noise, Colour colour = {})
    {
        CymbalParams p;
        p.t60 = t60, p.lowHz = lowHz, p.highHz = highHz, p.tilt = tilt, p.noise = noise, p.colour = colour;
        return p;
    };
    using C = Named<CymbalParams>;
    // The lines after the table address rows by zero-based position, so a row inserted or moved
    // here shifts which sound they change. New rows are easiest to add with those indices checked
    // at the same time.
    std::vector<C> crashes = {
        {1, "Bright Crash", crash(2.8, 380, 16000, 0.05, 0.70)},
        {1, "Dark Crash", crash(3.2, 300, 12000, -0.20, 0.50, lowPass(9000))},
        {2, "Fast", crash(1.8, 420, 15000, 0.00, 0.65)},
        {2, "Splash", crash(1.1, 600, 16000, 0.10, 0.70)},
        {3, "Trashy", crash(2.0, 350, 14000, 0.10, 0.80, drive(3))},
        {3, "Wide", crash(3.4, 300, 15000, -0.05, 0.60)},
        {4, "Big Wash", crash(4.0, 320, 15000, 0.00, 0.80)},
        {4, "Long", crash(4.2, 300, 14000, -0.10, 0.55)},
        {5, "Electro", crash(2.2, 500, 13000, 0.00, 0.60)},
        {5, "Metal", crash(2.6, 350, 14000, -0.10, 0.50)},
    };
    // Row 5 is Wide: 220 plate partials instead of the default 170 make it denser.
    crashes[5].params.modes = 220;
    // Big Wash swells more slowly. The body gain in cymbal() starts at 0.6 and has reached about
    // 0.85 after 0.06 s, where the default bloom gets there in 0.012 s.
    crashes[6].params.bloom = 0.06;
    // Long gets stronger damping, so its partials above 1 kHz fade sooner relative to the low
    // ones.
    crashes[7].params.damping = 0.35;
    // Electro swaps most of the plate for the square bank: 60 partials, with the shimmer at 0.8.
    crashes[8].params.metal = 0.8, crashes[8].params.modes = 60;
    // The bell frequency has an effect only because bell is raised above zero here; cymbal() skips
    // the bell partials otherwise.
    crashes[9].params.metal = 0.5, crashes[9].params.bell = 0.2, crashes[9].params.bellHz = 800;
    // Copies just the parameters into the callback, so it does not depend on the local vector.
    for (const auto& c : crashes)
        b.add("INST-Cymbal_TYPE-Crash", c.kit, c.name, [p = c.params](Random& r) { return cymbal(p, r); });

    // Rides share a higher and thinner body than the crashes: 150 partials from 900 Hz up, noise
    // cut below 5 kHz, and lighter damping. What varies by row is mostly the balance between
    // stick, bell and wash.
    auto ride = [](double t60, double tilt, double noise, double stick, double bell, double bellHz, Colour colour = {})
    {
        CymbalParams p;
        p.t60 = t60, p.modes = 150, p.lowHz = 900, p.tilt = tilt, p.noise = noise, p.noiseLowCut = 5000;
        p.damping = 0.2;
        p.stick = stick, p.bell = bell, p.bellHz = bellHz, p.bellT60 = 2.5, p.bloom = 0.005, p.colour = colour;
        return p;
    };
    std::vector<C> rides = {
        {1, "Classic Ride", ride(3.5, -0.15, 0.20, 0.7, 0.20, 560)},
        {1, "Ping", ride(3.0, -0.20, 0.12, 1.0, 0.25, 640)},
        {2, "Bell", ride(3.2, -0.15, 0.15, 0.5, 0.80, 720)},
        {2, "Bright", ride(3.2, 0.05, 0.25, 0.7, 0.15, 600)},
        {3, "Dirty",
         ride(3.2, -0.10, 0.30, 0.7, 0.20, 560,
              []
              {
                  // The lambda is called on the spot, so the row receives a finished Colour: the
                  // lofi preset with its drive replaced by 3.
                  auto c = lofi(10, 1);
                  c.drive = 3;
                  return c;
              }())},
        {3, "Jazz", ride(4.0, -0.10, 0.35, 0.6, 0.12, 520)},
        {4, "Dark", ride(4.2, -0.35, 0.15, 0.6, 0.15, 500, lowPass(7000))},
        {4, "Washy", ride(4.5, -0.05, 0.45, 0.5, 0.12, 540)},
        {5, "Electro Ride", ride(2.5, -0.10, 0.20, 0.7, 0.30, 900)},
    };
    // Ping's bell rings for 3.0 s, matching the decay of its body; the other rides use 2.5 s.
    rides[1].params.bellT60 = 3.0;
    // Row 5 is Jazz and row 7 below is Washy. Both bloom later than the 0.005 s set by the helper,
    // which softens the start of the body.
    rides[5].params.bloom = 0.02;
    rides[7].params.bloom = 0.04;
    // Electro Ride thins the plate to 50 partials and fills the gap with the square bank.
    rides[8].params.metal = 0.6, rides[8].params.modes = 50;
    for (const auto& c : rides)
        b.add("INST-Cymbal_TYPE-Ride", c.kit, c.name, [p = c.params](Random& r) { return cymbal(p, r); });
}

// All arguments are plain doubles, so swapping centre and lowCut would compile silently. Attack,
// scale, q, acoustic and choke keep their defaults and are set afterwards where a sound needs
// them.
HatParams hatWith(double t60, double centre, double lowCut, double metal, double noise, Colour colour = {})
{
    HatParams p;
    p.t60 = t60, p.centre = centre, p.lowCut = lowCut, p.metal = metal, p.noise = noise, p.colour = colour;
    return p;
}

void hats(Builder& b)
{
    using H = Named<HatParams>;
    // As with the cymbals, the adjustments below find their rows by position, so the order of this
    // table matters.
    std::vector<H> closed = {
        {1, "Classic Closed", hatWith(0.070, 9500, 7000, 0.75, 0.35)},
        {1, "Crisp", hatWith(0.050, 11000, 8000, 0.60, 0.50)},
        {1, "Tick", hatWith(0.030, 10000, 7500, 0.75, 0.35)},
        {1, "Tight", hatWith(0.045, 9000, 6500, 0.75, 0.35)},
        {2, "Bright", hatWith(0.080, 12000, 9000, 0.60, 0.60)},
        {2, "Chick", hatWith(0.060, 7000, 5000, 0.60, 0.30)},
        {2, "Short", hatWith(0.035, 10500, 7500, 0.75, 0.35)},
        {3, "Dirty", hatWith(0.080, 8000, 6000, 0.75, 0.40, drive(4))},
        {3, "Lofi", hatWith(0.070, 9000, 6500, 0.75, 0.35, lofi(6, 3))},
        {3, "Trashy", hatWith(0.100, 7500, 5000, 0.50, 0.80, drive(2))},
        {4, "Dark", hatWith(0.090, 6500, 4500, 0.75, 0.35, lowPass(9000))},
        {4, "Pedal", hatWith(0.050, 6000, 4000, 0.60, 0.30)},
        {4, "Soft", hatWith(0.070, 8000, 6000, 0.75, 0.35, lowPass(11000))},
        {5, "Electro", hatWith(0.060, 9500, 7000, 1.00, 0.10)},
        {5, "Metal", hatWith(0.120, 8500, 6500, 1.00, 0.05)},
    };
    // Chick mixes in the dense plate partials, which hat() builds only when acoustic is above
    // zero.
    closed[5].params.acoustic = 0.4;
    // Pedal and, below it, Soft use a 2 ms attack, five times the default, which takes the edge
    // off the onset.
    closed[11].params.acoustic = 0.5, closed[11].params.attack = 0.002;
    closed[12].params.attack = 0.002;
    // Scale moves the whole square bank: at 1.3 the nominal lowest oscillator goes from 281 to
    // about 365 Hz.
    closed[13].params.scale = 1.3;
    // Metal goes the other way, to about 225 Hz, and its q of 2.0 narrows the band around 8500 Hz.
    closed[14].params.scale = 0.8, closed[14].params.q = 2.0;
    for (const auto& h : closed)
        b.add("INST-Hat_TYPE-Closed", h.kit, h.name, [p = h.params](Random& r) { return hat(p, r); });

    // No row here sets choke, so the length follows the decay: Classic Open renders 0.60 * 1.05 +
    // 0.02 = 0.65 s before trimming.
    std::vector<H> open = {
        {1, "Classic Open", hatWith(0.60, 9500, 7000, 0.75, 0.35)},
        {1, "Loose", hatWith(0.80, 8500, 6500, 0.70, 0.40)},
        {2, "Bright Open", hatWith(0.70, 11500, 8500, 0.60, 0.50)},
        {2, "Sizzle", hatWith(1.00, 10000, 7500, 0.50, 0.70)},
        {3, "Dirty Open", hatWith(0.70, 8500, 6500, 0.75, 0.40, drive(4))},
        {3, "Trashy Open", hatWith(0.80, 7500, 5000, 0.50, 0.80, drive(2))},
        {4, "Dark Open", hatWith(0.90, 6500, 4500, 0.75, 0.35, lowPass(9000))},
        {4, "Long", hatWith(1.30, 9500, 7000, 0.75, 0.35)},
        {5, "Electro Open", hatWith(0.50, 9500, 7000, 1.00, 0.15)},
    };
    // Loose, Sizzle and Dark Open get some plate partials; Electro Open stays purely square bank
    // and noise, with the bank raised.
    open[1].params.acoustic = 0.3;
    open[3].params.acoustic = 0.4;
    open[6].params.acoustic = 0.3;
    open[8].params.scale = 1.3;
    for (const auto& h : open)
        b.add("INST-Hat_TYPE-Open", h.kit, h.name, [p = h.params](Random& r) { return hat(p, r); });

    b.add("INST-HH_TYPE-Closed", 1, "Quick Closed",
          [](Random& r)
          {
              auto p = hatWith(0.05, 9500, 7000, 0.7, 0.4);
              p.acoustic = 0.3;
              return hat(p, r);
          });
    // Written without an instrument field; the catalogue files it under "-Open".
    b.add("TYPE-Open", 3, "Half Open",
          [](Random& r)
          {
              auto p = hatWith(0.5, 9000, 6500, 0.7, 0.4);
              // The choke decides the length as well as the sound: 0.25 + 0.12 = 0.37 s is
              // rendered, where the 0.5 s decay alone would give 0.545 s.
              p.acoustic = 0.3, p.choke = 0.25;
              return hat(p, r);
          });
}

void triangles(Builder& b)
{
    // Rows are positional, with six doubles in a line, so a new field belongs at the end or every
    // row must be updated.
    struct T
    {
        int kit;
        const char* name;
        double freq, t60, upper, detune, beater, mute;
        Colour colour = {};
    };
    // A mute above zero cuts the ring short: Muted is damped from 0.12 s and renders 0.22 s,
    // although its decay is 2.0 s. Detune sets how fast the partial pairs beat. For the
    // fundamental the nominal rate is 1300 * 0.008 = 10.4 Hz in Bell Tri, but 1900 * 0.001 = 1.9
    // Hz in Glass.
    const T list[] = {
        {1, "Classic Triangle", 1150, 2.6, 0.8, 0.0025, 0.25, 0},
        {1, "Long Ring", 1050, 4.0, 0.8, 0.0025, 0.25, 0},
        {1, "Short Ring", 1200, 1.2, 0.8, 0.0025, 0.25, 0},
        {2, "Bright", 1400, 2.4, 1.0, 0.0025, 0.30, 0},
        {2, "High", 1700, 2.0, 0.8, 0.0025, 0.25, 0},
        {2, "Small", 2000, 1.4, 0.8, 0.0030, 0.25, 0},
        {3, "Dull", 1000, 1.6, 0.4, 0.0025, 0.20, 0, lowPass(6000)},
        {3, "Muted", 1150, 2.0, 0.8, 0.0025, 0.25, 0.12},
        {3, "Tap", 1250, 2.0, 0.8, 0.0025, 0.50, 0.25},
        {4, "Big", 850, 3.5, 0.8, 0.0020, 0.25, 0},
        {4, "Low", 700, 3.0, 0.8, 0.0020, 0.25, 0},
        {5, "Bell Tri", 1300, 2.6, 0.6, 0.0080, 0.25, 0},
        {5, "Glass", 1900, 2.2, 0.5, 0.0010, 0.10, 0},
    };
    for (const auto& t : list)
        b.add("INST-Triangle", t.kit, t.name,
              [t](Random& r)
              {
                  // Every TriangleParams field is overwritten from the row, so changing the
                  // struct's defaults does not alter these sounds.
                  TriangleParams p;
                  p.freq = t.freq, p.t60 = t.t60, p.upper = t.upper, p.detune = t.detune, p.beater = t.beater;
                  p.mute = t.mute, p.colour = t.colour;
                  return triangle(p, r);
              });
    b.add("INST-Trinagle", 1, "Open Ring",
          [](Random& r)
          {
              // This one does lean on the defaults for upper, detune, beater and mute.
              TriangleParams p;
              p.freq = 1250, p.t60 = 3.0;
              return triangle(p, r);
          });
}
void shakers(Builder& b)
{
    // lowCut and the level of later grains have no column, so all shakers use the ShakerParams
    // defaults of 3200 Hz and 0.7.
    struct S
    {
        int kit;
        const char* name;
        int grains;
        double spacing, attack, t60, centre, q, beads, jingle;
        Colour colour = {};
    };
    // Spacing matters only with more than one grain; in single-grain rows the 0.10 has no effect.
    // Rattle, with three grains, starts them at 0, 0.045 and 0.09 s and lasts 0.09 + 0.01 + 0.055
    // + 0.02 = 0.175 s before trimming.
    const S shakers[] = {
        {1, "Classic Shaker", 1, 0.10, 0.020, 0.10, 7000, 1.1, 0.3, 0},
        {1, "Egg", 1, 0.10, 0.025, 0.08, 6000, 1.1, 0.5, 0},
        {1, "Short", 1, 0.10, 0.008, 0.05, 8000, 1.1, 0.3, 0},
        {1, "Soft", 1, 0.10, 0.030, 0.10, 5500, 1.1, 0.3, 0, lowPass(9000)},
        {2, "Bright", 1, 0.10, 0.018, 0.09, 9500, 1.1, 0.3, 0},
        {2, "Fast", 1, 0.10, 0.006, 0.06, 8500, 1.1, 0.3, 0},
        {2, "Quick", 2, 0.05, 0.008, 0.04, 7500, 1.1, 0.3, 0},
        {2, "Tight", 1, 0.10, 0.010, 0.04, 7500, 1.6, 0.3, 0},
        {3, "Bead", 1, 0.10, 0.018, 0.09, 6500, 1.1, 0.9, 0},
        {3, "Grainy", 1, 0.10, 0.018, 0.09, 7000, 1.1, 0.7, 0, lofi(8, 1)},
        {3, "Rattle", 3, 0.045, 0.010, 0.05, 7000, 1.1, 0.8, 0},
        {3, "Sand", 1, 0.10, 0.040, 0.15, 5000, 0.8, 0.1, 0},
        {4, "Back", 1, 0.10, 0.050, 0.06, 7000, 1.1, 0.3, 0},
        {4, "Forward", 1, 0.10, 0.005, 0.15, 7000, 1.1, 0.3, 0},
        {4, "Long", 1, 0.10, 0.030, 0.30, 7000, 1.1, 0.3, 0},
        {4, "Slow", 2, 0.18, 0.060, 0.12, 6500, 1.1, 0.3, 0},
        {5, "Cabasa", 1, 0.10, 0.015, 0.12, 8500, 1.5, 0.85, 0},
        {5, "Double", 2, 0.11, 0.018, 0.09, 7000, 1.1, 0.3, 0},
        {5, "Seed", 1, 0.10, 0.020, 0.10, 4500, 2.0, 0.6, 0},
        {5, "Tambour", 1, 0.10, 0.012, 0.15, 7500, 1.1, 0.3, 0.8},
    };
    // The whole row is captured by value, because the array ends with this function.
    for (const auto& s : shakers)
        b.add("INST-Shaker", s.kit, s.name,
              [s](Random& r)
              {
                  ShakerParams p;
                  p.grains = s.grains, p.spacing = s.spacing, p.attack = s.attack, p.t60 = s.t60, p.centre = s.centre;
                  p.q = s.q, p.beads = s.beads, p.jingle = s.jingle, p.colour = s.colour;
                  return shaker(p, r);
              });
}

} // namespace

// The only entry point here with external linkage; the four group functions stay private to the
// file. The cowbell is a single sound on default parameters, so it needs no table.
void addMetals(Builder& b)
{
    b.add("INST-Cowbell", 1, "Classic Bell", [](Random& r) { return cowbell({}, r); });
    cymbals(b);
    hats(b);
    triangles(b);
    shakers(b);
}

} // namespace TQ::SampleGen
