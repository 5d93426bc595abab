#pragma once

// What the tables of the factory library share: the builder that names each
// entry and the colour presets the tables use.

#include "Library.h"
#include "Voices.h"

namespace TQ::SampleGen
{
struct Builder
{
    std::vector<LibraryEntry> entries;

    void add(const std::string& fields, int kit, const std::string& name, std::function<Sound(Random&)> make)
    {
        addRaw("SRC-Tbx_" + fields + "_KIT-" + std::to_string(kit) + "_NAME-" + name + ".flac", std::move(make));
    }

    void addRaw(const std::string& fileName, std::function<Sound(Random&)> make)
    {
        entries.push_back({fileName, std::move(make)});
    }
};

inline Colour drive(double amount)
{
    Colour c;
    c.drive = amount;
    return c;
}

inline Colour lofi(double bits, double downsample, double lowPass = 0)
{
    Colour c;
    c.crushBits = bits;
    c.downsample = downsample;
    c.lowPass = lowPass;
    return c;
}

inline Colour room(double level, double size)
{
    Colour c;
    c.room = level;
    c.roomSize = size;
    return c;
}

inline Colour lowPass(double hz, double driveAmount = 1.0)
{
    Colour c;
    c.lowPass = hz;
    c.drive = driveAmount;
    return c;
}

// One row of a table: where the sound sorts and how it is made.
template <typename Params> struct Named
{
    int kit;
    const char* name;
    Params params;
};

// The tables, one family a file.
void addDrums(Builder& b);
void addMetals(Builder& b);
void addEffects(Builder& b);
} // namespace TQ::SampleGen
