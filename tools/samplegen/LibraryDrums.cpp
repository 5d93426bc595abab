// Kicks, snares, claps, rims and toms of the factory library.

#include "LibraryBuilder.h"

#include <cmath>

namespace TQ::SampleGen
{
namespace
{
// Rows enter the library in table order, and checkOrder compares whole file names within a
// category, so a new row goes after the lower kits and, inside its kit, in byte order of its name.
// Kit numbers compare as text: KIT-10 would sort before KIT-2, so this numbering works only with
// single digits. The ".flac" ending counts too: "Low.flac" sorts after "Low Rumble.flac", because
// a space comes before a dot.
void kickBodies(Builder& b)
{
    struct K
    {
        int kit;
        const char* name;
        // Filled by position. kickHits orders its columns differently: the fifth number is hold
        // here but punch there, so a row cannot move between the two tables unchanged. In Sub
        // Tail, 90 and 36 are the start and end frequencies, 1.60 is the t60 and 0.10 the hold.
        double start, end, pitch, t60, hold, punch, harmonic, click, shell, noise;
        Colour colour;
    };
    const K kicks[] = {
        {1, "Classic Round", 150, 50, 0.040, 0.70, 0.00, 0.0, 0.05, 0.05, 0, 0, drive(1.3)},
        {1, "Clean Thump", 130, 55, 0.030, 0.45, 0.00, 0.3, 0.03, 0.08, 0, 0, {}},
        {1, "Warm", 140, 48, 0.045, 0.80, 0.00, 0.0, 0.10, 0.04, 0, 0, lowPass(3000, 1.8)},
        {2, "Fat", 160, 52, 0.050, 0.75, 0.00, 0.0, 0.15, 0.05, 0, 0, drive(2.5)},
        {2, "Punch Body", 200, 58, 0.025, 0.50, 0.00, 0.4, 0.05, 0.10, 0, 0, drive(1.5)},
        {2, "Tight", 180, 62, 0.020, 0.30, 0.00, 0.2, 0.05, 0.06, 0, 0, {}},
        {3, "Crunch", 170, 50, 0.035, 0.60, 0.00, 0.1, 0.05, 0.05, 0, 0,
         []
         {
             // lofi does not set drive and the presets cannot be chained, so a lambda called on
             // the spot builds the mix: 8 bits, a downsample of 1 and a drive of 5.
             auto c = lofi(8, 1);
             c.drive = 5;
             return c;
         }()},
        {3, "Driven", 150, 47, 0.040, 0.70, 0.00, 0.0, 0.05, 0.05, 0, 0, drive(6)},
        {3, "Fuzz Boom", 120, 45, 0.050, 1.00, 0.05, 0.0, 0.05, 0.03, 0, 0, lowPass(2500, 8)},
        {4, "Deep Sub", 110, 40, 0.060, 1.10, 0.02, 0.0, 0.02, 0.03, 0, 0, {}},
        {4, "Long Boom", 130, 43, 0.070, 1.40, 0.08, 0.0, 0.04, 0.03, 0, 0, drive(1.4)},
        {4, "Low Rumble", 95, 38, 0.080, 1.20, 0.00, 0.0, 0.05, 0.02, 0, 0.12, lowPass(1500, 1.5)},
        {4, "Sub Tail", 90, 36, 0.050, 1.60, 0.10, 0.0, 0.02, 0.03, 0, 0, {}},
        {5, "Boing", 260, 70, 0.120, 0.60, 0.00, 0.0, 0.10, 0.05, 0, 0, {}},
        {5, "Electro", 220, 46, 0.015, 0.80, 0.00, 0.0, 0.20, 0.08, 0, 0, drive(2)},
        {5, "Hollow", 150, 60, 0.030, 0.50, 0.00, 0.2, 0.05, 0.05, 0.45, 0, {}},
        {5, "Rubber", 90, 70, 0.030, 0.50, 0.00, 0.0, 0.30, 0.05, 0, 0, drive(1.6)},
        {5, "Tape", 145, 49, 0.040, 0.70, 0.00, 0.0, 0.08, 0.05, 0, 0, lowPass(2200, 2.2)},
    };
    // Only a recipe is stored here; kick runs when the entry's make is called. By then the local
    // table is gone, so the lambda has to capture the row by value. The name pointer in that copy
    // stays valid because it points at a string literal.
    for (const auto& k : kicks)
        b.add("INST-BD_TYPE-Body", k.kit, k.name,
              [k](Random& r)
              {
                  KickParams p;
                  p.startHz = k.start, p.endHz = k.end, p.pitchTime = k.pitch, p.t60 = k.t60, p.hold = k.hold;
                  p.punch = k.punch, p.harmonic = k.harmonic, p.click = k.click, p.shell = k.shell, p.noise = k.noise;
                  // Body kicks share one click frequency and one attack, which is why the table
                  // has no columns for them. beater is not set and keeps its KickParams default.
                  p.clickHz = 1800, p.attack = 0.002, p.colour = k.colour;
                  return kick(p, r);
              });
}

// These sort under BD-Hit, apart from the BD-Body rows, so the order starts afresh here and a name
// may appear in both tables.
void kickHits(Builder& b)
{
    struct K
    {
        int kit;
        const char* name;
        // hold and attack have no column and keep their KickParams defaults. harmonic comes last:
        // in Saturated the three zeros are beater, shell and noise, and 0.20 is the harmonic.
        double start, end, pitch, t60, punch, click, clickHz, beater, shell, noise, harmonic;
        Colour colour;
    };
    const K kicks[] = {
        {1, "Classic", 300, 55, 0.020, 0.35, 0.3, 0.5, 3500, 0, 0, 0, 0.05, drive(1.5)},
        {1, "Clicky", 400, 60, 0.012, 0.25, 0.2, 1.0, 5000, 0, 0, 0, 0.05, {}},
        {1, "Knock", 260, 70, 0.010, 0.20, 0.2, 0.6, 2200, 0, 0.3, 0, 0.05, {}},
        {1, "Round Hit", 220, 52, 0.025, 0.40, 0.1, 0.35, 3000, 0, 0, 0, 0.05, {}},
        {1, "Snappy", 450, 65, 0.008, 0.22, 0.5, 0.8, 4500, 0, 0, 0, 0.05, {}},
        {2, "Attack", 500, 60, 0.010, 0.30, 0.3, 0.9, 4000, 0, 0, 0, 0.05, drive(2)},
        {2, "Beater", 250, 55, 0.020, 0.30, 0.2, 0.4, 2800, 0.6, 0, 0, 0.05, {}},
        {2, "Punchy", 350, 58, 0.015, 0.32, 0.6, 0.6, 3500, 0, 0, 0, 0.08, drive(2.5)},
        {2, "Slam", 320, 50, 0.020, 0.45, 0.3, 0.7, 3000, 0, 0, 0, 0.08, drive(3.5)},
        {2, "Thud", 180, 55, 0.020, 0.25, 0.3, 0.3, 2500, 0.4, 0, 0, 0.05, lowPass(4000)},
        {3, "Crushed", 300, 55, 0.020, 0.35, 0.3, 0.6, 3500, 0, 0, 0, 0.05, lofi(6, 2)},
        {3, "Dirty", 280, 52, 0.020, 0.40, 0.2, 0.5, 3200, 0, 0, 0, 0.05, drive(6)},
        {3, "Distorted", 350, 50, 0.018, 0.50, 0.1, 0.6, 3000, 0, 0, 0, 0.10, drive(10)},
        {3, "Grit", 260, 56, 0.020, 0.30, 0.3, 0.7, 3500, 0, 0, 0.15, 0.05,
         []
         {
             auto c = lofi(8, 1);
             c.drive = 3;
             return c;
         }()},
        {3, "Saturated", 300, 54, 0.020, 0.42, 0.2, 0.5, 3000, 0, 0, 0, 0.20, drive(4)},
        {4, "Acoustic", 150, 58, 0.015, 0.35, 0.3, 0.3, 2500, 0.7, 0.5, 0, 0.05, room(0.15, 0.3)},
        {4, "Felt", 140, 55, 0.020, 0.30, 0.3, 0.1, 2000, 0.8, 0.3, 0, 0.05, lowPass(3000)},
        {4, "Room", 220, 55, 0.020, 0.35, 0.2, 0.45, 3000, 0, 0, 0, 0.05, room(0.4, 0.4)},
        {4, "Wood Beater", 200, 60, 0.015, 0.28, 0.3, 0.7, 1800, 0.5, 0.4, 0, 0.05, {}},
        {5, "Blip", 800, 60, 0.006, 0.25, 0.2, 0.3, 4000, 0, 0, 0, 0.20, {}},
        {5, "Laser Kick", 1500, 50, 0.020, 0.35, 0.0, 0.1, 4000, 0, 0, 0, 0.05, drive(1.5)},
        {5, "Noise Kick", 300, 55, 0.020, 0.35, 0.2, 0.5, 3500, 0, 0, 0.5, 0.05, drive(2)},
    };
    for (const auto& k : kicks)
        b.add("INST-BD_TYPE-Hit", k.kit, k.name,
              [k](Random& r)
              {
                  KickParams p;
                  p.startHz = k.start, p.endHz = k.end, p.pitchTime = k.pitch, p.t60 = k.t60, p.punch = k.punch;
                  p.click = k.click, p.clickHz = k.clickHz, p.beater = k.beater, p.shell = k.shell, p.noise = k.noise;
                  p.harmonic = k.harmonic, p.colour = k.colour;
                  return kick(p, r);
              });
}

// Builds clap parameters by position so that a table row fits on one line. A row that wants a
// colour has to spell out tail and jitter first, even at their defaults: Dirty repeats 0.7 and
// 0.25 only to reach drive(6).
ClapParams clapWith(int taps, double spacing, double centre, double q, double burst, double tailT60, double tail = 0.7,
                    double jitter = 0.25, Colour colour = {})
{
    ClapParams p;
    p.taps = taps, p.spacing = spacing, p.centre = centre, p.q = q, p.burstT60 = burst, p.tailT60 = tailT60;
    p.tail = tail, p.jitter = jitter, p.colour = colour;
    return p;
}

void claps(Builder& b)
{
    using C = Named<ClapParams>;
    const C claps[] = {
        {1, "Classic Clap", clapWith(4, 0.011, 1150, 1.6, 0.035, 0.30)},
        {1, "Dry", clapWith(3, 0.009, 1300, 1.6, 0.030, 0.15, 0.5)},
        {1, "Tight", clapWith(3, 0.007, 1500, 2.0, 0.020, 0.12, 0.6)},
        {2, "Big", clapWith(5, 0.013, 1000, 1.5, 0.040, 0.45, 0.8, 0.25, room(0.2, 0.5))},
        {2, "Crowd", clapWith(8, 0.010, 1200, 1.2, 0.030, 0.40, 0.8, 0.6)},
        {2, "Layered", clapWith(5, 0.012, 900, 1.2, 0.035, 0.35, 0.7, 0.3, drive(2))},
        {3, "Dirty", clapWith(4, 0.011, 1400, 1.6, 0.035, 0.30, 0.7, 0.25, drive(6))},
        {3, "Lofi", clapWith(4, 0.011, 1100, 1.6, 0.035, 0.30, 0.7, 0.25, lofi(6, 3, 6000))},
        {4, "Hall", clapWith(4, 0.011, 1150, 1.6, 0.035, 0.30, 0.6, 0.25, room(0.6, 0.85))},
        {4, "Room", clapWith(4, 0.011, 1200, 1.6, 0.035, 0.25, 0.6, 0.25, room(0.45, 0.45))},
        {4, "Wide Room", clapWith(5, 0.012, 1000, 1.4, 0.035, 0.30, 0.6, 0.35, room(0.5, 0.6))},
        {5, "Snappy", clapWith(3, 0.006, 2000, 2.5, 0.020, 0.20, 0.6)},
        {5, "Zappy", clapWith(4, 0.010, 1800, 4.0, 0.030, 0.25, 0.7, 0.25, drive(3))},
    };
    // The capture copies just the parameters, since kit and name are used up in the file name.
    for (const auto& c : claps)
        b.add("INST-Clap", c.kit, c.name, [p = c.params](Random& r) { return clap(p, r); });

    // The added TYPE puts this in the category Clap-Hit, so it need not sort among the plain Clap
    // rows above.
    b.add("INST-Clap_TYPE-Hit", 1, "Single",
          [](Random& r) { return clap(clapWith(1, 0.01, 1300, 1.6, 0.05, 0.08, 0.5), r); });
}

void rims(Builder& b)
{
    struct R
    {
        int kit;
        const char* name;
        double freq, t60;
        int style;
        double click, body;
        // The default lets uncoloured rows stop after body. A column added after this one needs a
        // default as well, or the short rows would leave it without an explicit value.
        Colour colour = {};
    };
    const R rims[] = {
        {1, "Classic Rim", 820, 0.07, 0, 0.8, 0.35},
        {1, "Cross Stick", 1050, 0.05, 1, 0.9, 0.5},
        {1, "Rimshot", 720, 0.10, 0, 0.9, 0.6},
        {2, "Bright Rim", 1250, 0.06, 0, 0.9, 0.2},
        {2, "Click", 1900, 0.02, 1, 1.0, 0.0},
        {2, "Woody", 900, 0.07, 1, 0.6, 0.3},
        {3, "Dirty Rim", 820, 0.07, 0, 0.8, 0.35, drive(5)},
        {3, "Lofi Rim", 820, 0.07, 0, 0.8, 0.35, lofi(6, 3)},
        {4, "Deep Rim", 560, 0.09, 0, 0.7, 0.6},
        {4, "Soft Rim", 700, 0.07, 0, 0.3, 0.35, lowPass(5000)},
        {5, "Electro Rim", 1700, 0.05, 2, 0.3, 0.0},
        {5, "Metal Rim", 1400, 0.18, 2, 0.5, 0.1},
    };
    // style is a plain number handed to RimParams unchanged; the rows use 0, 1 and 2. As with the
    // kicks, the row is captured by value because the table does not outlive this function.
    for (const auto& x : rims)
        b.add("INST-Rim", x.kit, x.name,
              [x](Random& r)
              {
                  RimParams p;
                  p.freq = x.freq, p.t60 = x.t60, p.style = x.style, p.click = x.click, p.body = x.body,
                  p.colour = x.colour;
                  return rim(p, r);
              });
}

// Sets only the fields that nearly every snare varies. The rest, such as overtone, bend, crack,
// rattle and the noise filter settings, keep their SnareParams defaults until a caller changes
// them on the returned value.
SnareParams snareWith(double toneHz, double toneT60, double tone, double noise, double noiseT60, Colour colour = {})
{
    SnareParams p;
    p.toneHz = toneHz, p.toneT60 = toneT60, p.tone = tone, p.noise = noise, p.noiseT60 = noiseT60, p.colour = colour;
    return p;
}

void snares(Builder& b)
{
    // With no TYPE this is the only entry in the category Snare; the groups below sort under
    // Snare-Body, Snare-Hi and Snare-Hit.
    b.add("INST-Snare", 1, "Full Snare", [](Random& r) { return snare(snareWith(190, 0.2, 1.0, 0.8, 0.28), r); });

    using S = Named<SnareParams>;
    // Not const, unlike the clap table, because fields that snareWith does not take are filled in
    // by index afterwards.
    std::vector<S> bodies = {
        {1, "Classic Body", snareWith(190, 0.22, 1.0, 0.25, 0.12)},
        {1, "Round", snareWith(175, 0.28, 1.0, 0.20, 0.12)},
        {2, "Fat", snareWith(160, 0.30, 1.0, 0.25, 0.14, drive(2))},
        {2, "Tight", snareWith(240, 0.15, 1.0, 0.25, 0.10)},
        {3, "Dirty",
         snareWith(190, 0.22, 1.0, 0.30, 0.12,
                   []
                   {
                       auto c = lofi(8, 1);
                       c.drive = 5;
                       return c;
                   }())},
        {3, "Ring", snareWith(210, 0.45, 1.0, 0.20, 0.12)},
        {4, "Deep", snareWith(145, 0.30, 1.0, 0.20, 0.14)},
        {4, "Low", snareWith(130, 0.35, 1.0, 0.20, 0.14)},
        {5, "Electro Body", snareWith(200, 0.25, 1.0, 0.10, 0.10)},
    };
    // Indices count rows from 0: 1 is Round, 5 is Ring, 7 is Low and 8 is Electro Body. Inserting
    // or moving a row shifts them, and the settings then land on another sound without any error.
    bodies[1].params.overtone = 0.4, bodies[1].params.bend = 0.1;
    bodies[5].params.overtone = 0.8;
    bodies[7].params.bend = 0.2;
    bodies[8].params.bend = 0.5, bodies[8].params.overtone = 0.1;
    for (const auto& s : bodies)
        b.add("INST-Snare_TYPE-Body", s.kit, s.name, [p = s.params](Random& r) { return snare(p, r); });

    b.add("INST-Snare_TYPE-Hi", 1, "Piccolo",
          [](Random& r)
          {
              auto p = snareWith(330, 0.12, 1.0, 0.7, 0.2);
              p.noiseCentre = 7000;
              return snare(p, r);
          });

    std::vector<S> hits = {
        {1, "Classic Snap", snareWith(190, 0.12, 0.35, 1.0, 0.25)},
        {1, "Crack", snareWith(200, 0.10, 0.35, 1.0, 0.18)},
        {1, "Rattle", snareWith(190, 0.12, 0.35, 1.0, 0.35)},
        {2, "Bright", snareWith(210, 0.12, 0.35, 1.0, 0.25)},
        {2, "Snappy", snareWith(200, 0.12, 0.35, 1.0, 0.20)},
        {2, "Tight", snareWith(230, 0.08, 0.35, 1.0, 0.12)},
        {3, "Crushed", snareWith(190, 0.12, 0.35, 1.0, 0.25, lofi(6, 2))},
        {3, "Dirty", snareWith(190, 0.12, 0.35, 1.0, 0.25, drive(6))},
        {3, "Noise", snareWith(190, 0.10, 0.0, 1.0, 0.30)},
        {4, "Brush", snareWith(180, 0.10, 0.10, 1.0, 0.30, lowPass(7000))},
        {4, "Dark", snareWith(180, 0.14, 0.35, 1.0, 0.25, lowPass(6000))},
        {4, "Loose", snareWith(180, 0.25, 0.35, 1.0, 0.45)},
        {5, "Electro", snareWith(220, 0.15, 0.50, 0.8, 0.18)},
        {5, "Zap Snare", snareWith(250, 0.15, 0.60, 0.9, 0.20)},
    };
    // Same indexing by row: 0 is Classic Snap, 3 is Bright, 8 is Noise and 13 is Zap Snare, while
    // 5 to 7 (Tight, Crushed, Dirty) take no extra settings. These edits have to precede the loop
    // below, which copies the parameters into the recipes; a later change would not reach them.
    hits[0].params.crack = 0.5;
    hits[1].params.crack = 1.0, hits[1].params.noiseCentre = 5000;
    hits[2].params.rattle = 0.8;
    hits[3].params.noiseCentre = 8000, hits[3].params.noiseLowCut = 2500;
    hits[4].params.crack = 0.7, hits[4].params.noiseBoost = 9;
    hits[8].params.noiseLowCut = 800;
    hits[9].params.noiseAttack = 0.012, hits[9].params.crack = 0.0;
    hits[10].params.noiseCentre = 3500;
    hits[11].params.rattle = 0.6;
    hits[12].params.bend = 0.4, hits[12].params.noiseLowCut = 2000;
    hits[13].params.bend = 1.5;
    for (const auto& s : hits)
        b.add("INST-Snare_TYPE-Hit", s.kit, s.name, [p = s.params](Random& r) { return snare(p, r); });
}

// Crosses a shared set of styles with three drum sizes. Each size gets its own list, sorted by kit
// and word, with a few extra styles for some sizes, and a style scales the base frequency and
// decay of the drum. TYPE holds the size, so Tom-Hi, Tom-Mid and Tom-Lo are ordered separately.
void toms(Builder& b)
{
    struct Style
    {
        int kit;
        std::string name;
        // t60Scale and freqScale multiply the drum's own values; the other fields go to TomParams
        // as they are. Rows may stop early and take the defaults, but reaching a colour means
        // writing out everything before it, which is why many rows carry 0, 0, 1.0, 0.05, 0.
        double t60Scale = 1.0, bend = 0.12, overtones = 0.5, stick = 0.3, electronic = 0, fm = 0, freqScale = 1.0,
               glide = 0.05, noise = 0;
        Colour colour = {};
    };
    auto styles = [](const char* suffix)
    {
        // Fills the empty name of a row with word and size, so "Classic" for the high tom becomes
        // "Classic Hi". It is returned along with the list for use after styles has ended, so
        // suffix must be captured by value.
        auto named = [suffix](Style s, const char* word)
        {
            s.name = std::string(word) + " " + suffix;
            return s;
        };
        std::vector<Style> list;
        list.push_back(named({1, "", 1.0, 0.12, 0.5, 0.3}, "Classic"));
        list.push_back(named({1, "", 0.6, 0.10, 0.3, 0.35, 0, 0, 1.0, 0.05, 0, lowPass(6000)}, "Dry"));
        list.push_back(named({1, "", 1.0, 0.10, 0.25, 0.15}, "Round"));
        list.push_back(named({1, "", 1.0, 0.12, 0.45, 0.25, 0, 0, 1.0, 0.05, 0, lowPass(3500, 1.6)}, "Warm"));
        list.push_back(named({2, "", 0.9, 0.12, 0.8, 0.5}, "Bright"));
        list.push_back(named({2, "", 0.8, 0.25, 0.5, 0.4, 0, 0, 1.0, 0.04, 0, drive(2)}, "Punchy"));
        list.push_back(named({2, "", 0.7, 0.15, 0.5, 0.8}, "Snappy"));
        list.push_back(named({2, "", 0.5, 0.10, 0.5, 0.4}, "Tight"));
        return std::make_pair(list, named);
    };

    struct Drum
    {
        const char* type;
        const char* suffix;
        double freq, t60;
    };
    const Drum drums[] = {{"Hi", "Hi", 230, 0.45}, {"Mid", "Mid", 155, 0.6}, {"Lo", "Lo", 100, 0.8}};
    for (const auto& d : drums)
    {
        auto [list, named] = styles(d.suffix);
        // Held as a string so that the comparisons below test the text and not the pointer.
        const std::string type = d.type;
        // Size-specific styles are inserted where they sort, not at the end: Woody follows Tight
        // in kit 2, before kit 3 begins.
        if (type == "Mid")
            list.push_back(named({2, "", 0.6, 0.10, 0.6, 0.6, 0, 0, 1.0, 0.05, 0, lowPass(5000)}, "Woody"));
        list.push_back(named({3, "", 1.0, 0.15, 0.5, 0.35, 0, 0, 1.0, 0.05, 0, drive(5)}, "Dirty"));
        list.push_back(named({3, "", 1.1, 0.15, 0.5, 0.35, 0, 0, 1.0, 0.05, 0, drive(3)}, "Driven"));
        list.push_back(named({3, "", 1.0, 0.12, 0.5, 0.3, 0, 0, 1.0, 0.05, 0, lofi(6, 3)}, "Lofi"));
        list.push_back(named({4, "", 1.4, 0.12, 0.5, 0.3, 0, 0, 1.0, 0.05, 0, room(0.25, 0.5)}, "Big"));
        list.push_back(named({4, "", 1.3, 0.15, 0.35, 0.25, 0, 0, 0.85}, "Deep"));
        list.push_back(named({4, "", 1.0, 0.12, 0.5, 0.3, 0, 0, 1.0, 0.05, 0, room(0.4, 0.45)}, "Room"));
        if (type == "Lo")
        {
            // room leaves drive at its default, so this colour is combined by hand. Thunder comes
            // after Room, which keeps kit 4 in order for the low tom.
            Colour c = room(0.2, 0.5);
            c.drive = 2.5;
            list.push_back(named({4, "", 1.8, 0.2, 0.5, 0.35, 0, 0, 0.9, 0.06, 0, c}, "Thunder"));
        }
        list.push_back(named({5, "", 1.0, 0.25, 0.5, 0.1, 1.0, 0, 1.0, 0.05, 0.1}, "Analog"));
        list.push_back(named({5, "", 1.0, 0.50, 0.5, 0.1, 1.0, 0, 1.0, 0.08, 0.05}, "Electro"));
        list.push_back(named({5, "", 1.0, 0.15, 0.5, 0.1, 1.0, 3.0, 1.0, 0.05}, "FM"));
        list.push_back(named({5, "", 1.0, 0.30, 0.3, 0.2, 0.6, 0, 1.0, 0.05, 0, drive(1.5)}, "Synth"));
        if (type == "Mid")
            list.push_back(named({5, "", 1.3, 0.02, 0.3, 0.2, 0.3}, "Tuned"));

        // The index sets the tuning as well as the order. Adding or removing a style moves the
        // pitch of each one after it in that drum's list; Woody, for example, puts Dirty at index
        // 9 for the mid tom but at 8 for the others.
        for (size_t i = 0; i < list.size(); ++i)
        {
            const auto s = list[i];
            // A small, fixed spread of tunings so no two toms of a size sit on one pitch.
            const double spread = 1.0 + 0.07 * std::sin(1.7 * (double) i + 0.4);
            // For Deep Lo, at index 12, the spread is 1 + 0.07 * sin(20.8), about 1.065, so the
            // frequency is 100 * 0.85 * 1.065, about 90.5 Hz, and the decay 0.8 * 1.3 = 1.04 s.
            const double freq = d.freq * s.freqScale * spread, t60 = d.t60 * s.t60Scale;
            b.add(std::string("INST-Tom_TYPE-") + d.type, s.kit, s.name,
                  [s, freq, t60](Random& r)
                  {
                      TomParams p;
                      p.freq = freq, p.t60 = t60, p.bend = s.bend, p.overtones = s.overtones, p.stick = s.stick;
                      p.electronic = s.electronic, p.fm = s.fm, p.glideTime = s.glide, p.noise = s.noise,
                      p.colour = s.colour;
                      return tom(p, r);
                  });
        }
    }
}

} // namespace

// The families fill separate categories, so their order among themselves does not matter to
// checkOrder; only the order of rows within a category does. Soft Body may therefore follow kit 5
// of the body kicks although it is in kit 2.
void addDrums(Builder& b)
{
    kickBodies(b);
    kickHits(b);
    // Written with the key in other letters, so the catalogue files it under "-Body".
    b.add("Inst-BD_TYPE-Body", 2, "Soft Body",
          [](Random& r)
          {
              // Fields not named here, including pitchTime and colour, keep their KickParams
              // defaults.
              KickParams p;
              p.startHz = 120, p.endHz = 50, p.t60 = 0.6, p.click = 0.03, p.clickHz = 1500, p.attack = 0.003;
              return kick(p, r);
          });
    claps(b);
    // Written without an instrument field; the catalogue files it under the empty key.
    b.addRaw("SRC-Tbx_KIT-2_NAME-Wide Clap.flac",
             [](Random& r) { return clap(clapWith(6, 0.012, 1100, 1.4, 0.035, 0.35, 0.7, 0.5, room(0.3, 0.5)), r); });
    rims(b);
    snares(b);
    toms(b);
}

} // namespace TQ::SampleGen
