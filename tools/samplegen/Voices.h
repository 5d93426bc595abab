#pragma once

// The instrument voices of the factory library. Each takes its parameters and
// a seeded random source and returns a finished sound: DC removed, silent tail
// trimmed, peak at -1 dBFS. Parameters are plain structs with usable defaults
// so that the library table only states what makes a sound different.

#include "Dsp.h"

namespace TQ::SampleGen
{
// Shared colour stages.
struct Colour
{
    double drive = 1.0;    // tanh drive, 1 = clean
    double crushBits = 0;  // 0 = off, else the bit depth kept
    double downsample = 1; // sample-and-hold factor, 1 = off
    double lowPass = 0;    // Hz, 0 = off
    double highPass = 0;   // Hz, 0 = off
    double room = 0;       // wet level of a small room
    double roomSize = 0.3; // 0..1
};

void applyColour(Sound& sound, const Colour& colour, Random& random);
void crush(Sound& sound, double bits, double downsample);
void finish(Sound& sound, double trimDb = -72.0);

// A small comb-and-allpass reverberator; wet signal only.
Sound reverberate(const Sound& dry, double t60, double size, double damping, bool stereo, Random& random);

struct KickParams
{
    double startHz = 170, endHz = 50, pitchTime = 0.035;
    double t60 = 0.6, hold = 0.0, attack = 0.0008;
    double punch = 0.0;     // share of a fast first decay
    double harmonic = 0.05; // second-harmonic colour
    double click = 0.25, clickHz = 3500;
    double beater = 0.0; // felt/wood beater noise
    double shell = 0.0;  // acoustic shell modes
    double noise = 0.0;  // noisy tail (electronic kicks)
    double seconds = 0;  // 0 = from t60
    Colour colour;
};
Sound kick(const KickParams& p, Random& random);

struct SnareParams
{
    double toneHz = 185, toneT60 = 0.2, tone = 1.0, overtone = 0.55, bend = 0.12;
    double noise = 0.8, noiseT60 = 0.28, noiseLowCut = 1400, noiseCentre = 5500, noiseBoost = 6, noiseAttack = 0.001;
    double crack = 0.35;
    double rattle = 0.3; // wires driven by the head
    Colour colour;
};
Sound snare(const SnareParams& p, Random& random);

struct ClapParams
{
    int taps = 4;
    double spacing = 0.011, jitter = 0.25;
    double centre = 1150, q = 1.6;
    double burstT60 = 0.035, tailT60 = 0.28, tail = 0.7;
    Colour colour;
};
Sound clap(const ClapParams& p, Random& random);

struct RimParams
{
    double freq = 520, t60 = 0.07;
    int style = 0; // 0 rim shot, 1 cross stick (wood), 2 metal
    double click = 0.6, body = 0.35;
    Colour colour;
};
Sound rim(const RimParams& p, Random& random);

struct TomParams
{
    double freq = 140, t60 = 0.55, bend = 0.15, glideTime = 0.05;
    double overtones = 0.5, stick = 0.3;
    double electronic = 0.0; // 0 membrane modes .. 1 pure swept sine
    double fm = 0.0;         // FM index on the fundamental
    double noise = 0.0;
    Colour colour;
};
Sound tom(const TomParams& p, Random& random);

struct HatParams
{
    double t60 = 0.09, attack = 0.0004;
    double scale = 1.0; // oscillator bank frequency scale
    double centre = 9000, lowCut = 6500, q = 0.9;
    double metal = 0.75, noise = 0.35;
    double acoustic = 0.0; // share of dense high modes
    double choke = 0.0;    // > 0: open hat closed after this many seconds
    double seconds = 0;
    Colour colour;
};
Sound hat(const HatParams& p, Random& random);

struct CymbalParams
{
    double t60 = 3.0, attack = 0.0015, bloom = 0.012;
    int modes = 170;
    double lowHz = 320, highHz = 15000, tilt = 0.0, damping = 0.3;
    double noise = 0.6, noiseLowCut = 3000;
    double stick = 0.25;
    double bell = 0.0, bellHz = 620, bellT60 = 2.5;
    double metal = 0.0; // square-bank shimmer for electronic cymbals
    double seconds = 0;
    Colour colour;
};
Sound cymbal(const CymbalParams& p, Random& random);

struct TriangleParams
{
    double freq = 1150, t60 = 2.6, upper = 0.8, detune = 0.0025;
    double beater = 0.25;
    double mute = 0.0; // > 0: choked by hand after this many seconds
    Colour colour;
};
Sound triangle(const TriangleParams& p, Random& random);

struct CowbellParams
{
    double low = 562, high = 845, t60 = 0.45, body = 0.6;
    Colour colour;
};
Sound cowbell(const CowbellParams& p, Random& random);

struct ShakerParams
{
    int grains = 1;
    double spacing = 0.1, attack = 0.018, t60 = 0.09;
    double centre = 7000, q = 1.1, lowCut = 3200;
    double beads = 0.3;  // share of sparse bead clicks in the noise
    double jingle = 0.0; // tambourine-like metal
    double second = 0.7; // level of later grains
    Colour colour;
};
Sound shaker(const ShakerParams& p, Random& random);

Sound woodKnock(double freq, Random& random);
Sound paper(Random& random);

// Effects: each name is one recipe with a few knobs.
struct FxParams
{
    double a = 0, b = 0, c = 0, d = 0; // meaning per recipe
    bool stereo = false;
    Colour colour;
};
enum class Fx
{
    laser,
    noiseSweep,
    pew,
    sonar,
    subDrop,
    whoosh,
    zap,
    blips,
    bubble,
    coin,
    droplet,
    glassTap,
    pingPong,
    wobble,
    zip,
    bitcrush,
    crackle,
    glitch,
    staticBurst,
    stutter,
    tapeStop,
    vinyl,
    zapper,
    boom,
    impact,
    reverseCrash,
    reverseSnare,
    riser,
    rumble,
    swell,
    thunder,
    alarm,
    bellHit,
    chordStab,
    fmBell,
    metalHit,
    minorStab,
    ringMod,
    robot,
    siren,
    space,
    warp,
    wind,
    netHit
};
Sound effect(Fx kind, const FxParams& p, Random& random);
} // namespace TQ::SampleGen
