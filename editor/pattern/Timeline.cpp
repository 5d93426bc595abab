/*
 * Draws a pattern's bars as thin vertical lines at positions held as fractions of the width. A
 * change of the bars just asks for a repaint, and paint works the lines out afresh, so there is no
 * cached layout to keep in step.
 */
#include "editor/pattern/Timeline.h"

#include "editor/pattern/PatternViewRules.h"

#include "gui/base/layout/Layout.h"
#include "gui/skins/Skins.h"

namespace TQ::GUI::Plugins::Tambrix
{
Timeline::Timeline(TQ::Sequencer::Modifiers::MusicalTime& t, bool withBeatLines)
    : time(t), beatLines(withBeatLines), listener(t.barsChanged, [this] { repaint(); }, true)
{
    setInterceptsMouseClicks(false, false);
}

void Timeline::paint(juce::Graphics& g)
{
    const float w = float(getWidth()), h = float(getHeight());
    const float referenceWidth = float(Utils::findReferenceBounds(*this).getWidth());
    const float lw = PatternViews::getTimelineLineWidth(w, referenceWidth);
    const juce::Colour barColour(Skins::isDarkMode() ? 0xff3c3c3c : 0xff393962);
    for (const auto& line : PatternViews::getTimelineLines(time.bars, beatLines))
    {
        g.setColour(line.bar ? barColour : barColour.withAlpha(juce::uint8(0x33)));
        // Centred on its position: at 0.25 of 800 pixels, a 2 pixel line fills 199 to 201.
        g.fillRect(juce::Rectangle<float>(float(line.position) * w - 0.5f * lw, 0.0f, lw, h));
    }
}
} // namespace TQ::GUI::Plugins::Tambrix
