/*
 * Answers the pattern views' layout and choice questions from the arguments alone, with one
 * constant table as its only stored data. Size modes compare against shares of a reference size,
 * so they follow proportions, not pixels. Timeline positions and bar shares are fractions of the
 * pattern length, and a length of zero gives zeros instead of a division by zero.
 */
#include "editor/pattern/PatternViewRules.h"

#include "sequencer/playback/LiveSlots.h"

#include <algorithm>
#include <cmath>

namespace TQ::GUI::Plugins::Tambrix::PatternViews
{
int getShownPatternIndex(const TQ::Sequencer::LiveSlots& live, int count)
{
    const int index = live.multiSeq ? live.multiSeqCurrent : live.current.load();
    // The inner max keeps the upper bound from dropping below 0 for an empty list, since
    // std::clamp requires ordered bounds.
    return std::clamp(index, 0, std::max(0, count - 1));
}

int getHeaderSizeMode(float width, float referenceWidth, bool tablet)
{
    if (width <= 0.02f * referenceWidth)
        return 3;
    if (width <= 0.08f * referenceWidth)
        return 2;
    if (width <= (tablet ? 0.3f : 0.24f) * referenceWidth)
        return 1;
    return 0;
}

// The smallest threshold is tested first and the first match wins: with a reference of 1000, a
// height of 70 gives 2 on a tablet and 1 elsewhere.
int getLaneSizeMode(float height, float referenceHeight, bool tablet)
{
    if (height <= (tablet ? 0.06f : 0.04f) * referenceHeight)
        return 3;
    if (height <= (tablet ? 0.08f : 0.05f) * referenceHeight)
        return 2;
    if (height <= 0.12f * referenceHeight)
        return 1;
    return 0;
}

std::vector<TimelineLine> getTimelineLines(const TQ::Sequencer::Modifiers::Bars& bars, bool beatLines)
{
    std::vector<TimelineLine> lines;
    const double total = bars.getLength();
    double p = 0.0;
    for (const auto& bar : bars)
    {
        // One beat as a share of the pattern: for a 3/4 bar and a 4/4 bar, 7 quarters in total, a
        // beat is 1/7 and the bar lines fall at 0, 3/7 and 1.
        const double beat = total > 0.0 ? (4.0 / double(bar.denum)) / total : 0.0;
        lines.push_back({p, true});
        p += beat;
        for (int k = 1; k < bar.num; ++k)
        {
            if (beatLines)
                lines.push_back({p, false});
            // The position advances even when beat lines are left out, or the next bar line would
            // come too early.
            p += beat;
        }
    }
    lines.push_back({p, true});
    return lines;
}

std::vector<double> getBarFractions(const TQ::Sequencer::Modifiers::Bars& bars)
{
    const double total = bars.getLength();
    std::vector<double> fractions;
    for (const auto& bar : bars)
        fractions.push_back(total > 0.0 ? bar.getLength() / total : 0.0);
    return fractions;
}

float getTimelineLineWidth(float width, float referenceWidth)
{
    // The line thickens with the width until the cap takes over at five times the reference width.
    return std::min(0.01f * referenceWidth, 0.002f * width);
}

juce::Rectangle<float> getThumbArea(bool horizontal, float zoomFactor, float position)
{
    const float f = std::max(1.0f, zoomFactor);
    const float p = std::clamp(position, 0.0f, 1.0f);
    if (horizontal)
        return {(1.0f - 1.0f / f) * p, 0.0f, 1.0f / f, 1.0f};
    // Position 1 is the top, hence 1 - p: at zoom 4 the thumb is 0.25 high, with its top at 0 for
    // position 1 and at 0.75 for position 0.
    return {0.0f, (1.0f - 1.0f / f) * (1.0f - p), 1.0f, 1.0f / f};
}

bool isLaneBrush(int brush)
{
    return brush == 2 || (brush >= 5 && brush <= 9);
}

WheelSteps getWheelSteps(float deltaX, float deltaY, bool alt)
{
    if (alt)
        return {deltaY, 0.0f};
    return {-deltaX, deltaY};
}

const std::array<QuantizeChoice, 6>& getQuantizeChoices()
{
    static const std::array<QuantizeChoice, 6> choices{{
        {4.0, "4|4"},
        {2.0, "2|4"},
        {1.0, "1|4"},
        {0.5, "1|8"},
        {0.25, "1|16"},
        {0.125, "1|32"},
    }};
    return choices;
}

bool isQuantizeChoice(double stored, double choice)
{
    // The offered values are powers of two and exact as doubles, so a stored choice matches itself
    // and no other.
    return std::abs(stored - choice) < 2.220446049250313e-16;
}

juce::String getExportFileName(const juce::String& patternName)
{
    auto name = patternName.replaceCharacter('/', '-').replaceCharacter('\\', '-');
    // Trimming and dot removal serve this test only; a usable name keeps its own dots and spaces.
    if (name.trim().removeCharacters(".").isEmpty())
        name = "Pattern";
    return name + ".mid";
}
} // namespace TQ::GUI::Plugins::Tambrix::PatternViews
