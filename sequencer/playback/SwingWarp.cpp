/*
 * Turns the swing settings into a warp point and a period, and bends a beat position by splitting
 * it into period start and phase and skewing the phase.
 */
#include "sequencer/playback/SwingWarp.h"

#include "plugin/transport/TransportControl.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace TQ::Sequencer
{
SwingWarp SwingWarp::fromSettings(double swingNormalised, int swingRefIndex)
{
    return {pointForSwing(swingNormalised), periodForIndex(swingRefIndex)};
}

SwingWarp SwingWarp::fromTransport(const TransportControl& transport)
{
    return fromSettings(transport.getSwingNormalised(), transport.getSwingRefIndex());
}

double SwingWarp::pointForSwing(double swingNormalised)
{
    double x = std::clamp(swingNormalised, 0.001, 0.999);
    // The outer fifths are squeezed to half their slope and meet the middle part without a jump:
    // 0.9 gives 0.85, 0.1 gives 0.15, and 0.2 stays 0.2.
    if (x > 0.8)
        x = 0.8 + (x - 0.8) * 0.09999999999999998 / 0.19999999999999996;
    else if (x < 0.2)
        x = x * 0.1 / 0.2 + 0.1;
    return x;
}

double SwingWarp::periodForIndex(int swingRefIndex)
{
    switch (swingRefIndex)
    {
    case 0:
        return 0.5;
    case 2:
        return 2.0;
    default:
        return 1.0;
    }
}

double SwingWarp::apply(double t) const
{
    const double r = std::fmod(t, period);
    const double s = t - r;
    const double e = s + period;
    const double phase = std::clamp(r / period, 0.0, 1.0);
    if (phase == 0.0)
        return s;
    // Straight: the position itself, not a sum that may round it off.
    if (point == 0.5)
        return t;
    // The skew sends phase 0.5 to point. With point 0.75 and period 1, t = 2.25 has phase 0.25,
    // which becomes 0.5625, so the result is 2.5625.
    juce::NormalisableRange<double> range(s, e, 0.0001);
    range.setSkewForCentre(s + point * period);
    return range.convertFrom0to1(phase);
}
} // namespace TQ::Sequencer
