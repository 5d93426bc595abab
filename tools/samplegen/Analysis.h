#pragma once

// Measurements that stand in for a listener when the library is checked:
// level, spectral balance, envelope shape and pitch.

#include "Dsp.h"

#include <string>

namespace TQ::SampleGen
{
struct Measures
{
    int frames = 0;
    int channels = 0;
    double peakDb = -200.0;
    double centroidHz = 0.0;
    double lowShare = 0.0;         // energy below 150 Hz
    double midShare = 0.0;         // 150 Hz .. 5 kHz
    double highShare = 0.0;        // above 5 kHz
    double attackMs = 0.0;         // start to the loudest 5 ms
    double t20 = 0.0;              // seconds from the loudest point to 20 dB below it
    double t40 = 0.0;              // ... to 40 dB below it
    double pitchHz = 0.0;          // strongest spectral peak just after the onset
    double stereoDifference = 0.0; // rms(L - R) / rms(L + R); 0 for mono
};

Measures measure(const Sound& sound);
std::string reportHeader();
std::string reportLine(const std::string& fileName, const Measures& m);
} // namespace TQ::SampleGen
