#include "editor/toolbar/kit/PadAudition.h"

#include "editor/toolbar/kit/CustomSampleLoad.h"

#include "gui/images/ImageMaps.h"
#include "gui/input/FileDragger.h"

#include "foundation/files/DevFolder.h"

#include "plugin/midi/NoteQueue.h"
#include "plugin/sequencer/UIState.h"
#include "sampler/kit/Pads.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace TQ::GUI::Plugins::Tambrix
{
namespace
{
const std::array<const char*, 16> drumTypes{"Kick",  "Snare", "Rim",   "Clap",   "HiHat",  "OpenHat",
                                            "Crash", "Ride",  "Crash2", "Tom1",  "Tom2",   "Tom3",
                                            "Shaker", "Triangle", "FX1", "FX2"};

juce::String withType(int index, const char* suffix)
{
    const auto type = getDrumTypeName(index);
    return type.isEmpty() ? type : type + suffix;
}
} // namespace

juce::String getDrumTypeName(int index)
{
    return index >= 0 && index < int(drumTypes.size()) ? juce::String(drumTypes[std::size_t(index)]) : juce::String();
}

juce::String getDrumColourName(int index)
{
    return withType(index, "Color");
}

juce::String getDrumIconName(int index)
{
    return withType(index, "Icon.svg");
}

juce::String getDrumPadEntryName(int index)
{
    return withType(index, "Pad");
}

void fillPadShape(juce::Graphics& g, juce::Rectangle<int> bounds)
{
    // The pictures' corner: 6 of the desktop pad's 73 units across, 7.5 of
    // the tablet pad's 120, each inset by about 2 units.
    const bool tablet = DevFolder::isMobileForced();
    const auto b = bounds.toFloat();
    const float unit = b.getWidth() / (tablet ? 120.0f : 73.0f);
    g.fillRoundedRectangle(b.reduced(unit), (tablet ? 7.5f : 6.0f) * unit);
}

DrumMousePlayer::DrumMousePlayer(Audio::DrumSampler::Pads& p, int index, Midi::NoteQueue& q, juce::Component& c,
                                 Sequencer::UIState::State& ui)
    : pads(p), drumIndex(index), queue(q), component(c), uiState(ui)
{
    // JUCE keeps one registration per listener, so adding again is harmless.
    component.addMouseListener(this, false);
}

DrumMousePlayer::~DrumMousePlayer()
{
    component.removeMouseListener(this);
    // A pad rebuilt while held would otherwise leave its note sounding.
    if (playing)
    {
        const int note = getNote();
        if (note >= 0)
            queue.addNoteOff(note);
    }
}

int DrumMousePlayer::getNote() const
{
    if (drumIndex < 0 || drumIndex >= pads.size())
        return -1;
    return pads[drumIndex].params->note->get();
}

void DrumMousePlayer::mouseDown(const juce::MouseEvent& e)
{
    const int note = getNote();
    if (note < 0 || e.mods.isShiftDown())
        return;
    playing = true;
    queue.addNoteOn(note, uiState.velocityParam.getValue());
    pads.selected.setIntValue(drumIndex);
}

void DrumMousePlayer::mouseUp(const juce::MouseEvent&)
{
    if (!playing)
        return;
    playing = false;
    // Asked again: a note edited while held gets the note-off, as the
    // processor finds the pad by its note at release.
    const int note = getNote();
    if (note >= 0)
        queue.addNoteOff(note);
}

namespace Helpers
{
bool loadDroppedFile(juce::Component& component, Audio::DrumSampler::Pad& pad, const juce::StringArray& files)
{
    if (files.isEmpty())
        return false;
    // The path comes from outside: only an absolute one names a file here
    // (juce::File takes anything else as relative to nowhere).
    const auto& path = files[0];
    if (!juce::File::isAbsolutePath(path))
    {
        showResourceWarning("\"" + path + "\" could not be loaded: Not a file");
        return false;
    }
    CustomSample::load(component, pad, juce::File(path));
    return true;
}

void initFileDrag(juce::Component& component, Audio::DrumSampler::Pad& pad)
{
    auto* dragger = dynamic_cast<FileDragger*>(&component);
    if (dragger == nullptr)
        return;
    auto* target = &component;
    auto* padRecord = &pad;
    // The callbacks live in the component's own FileDragger: they go with it.
    FileDragHelpers::initDefault(component, [target, padRecord, dragger]
                                 { loadDroppedFile(*target, *padRecord, dragger->files); });
}
} // namespace Helpers

PadMeter::PadMeter(Audio::LevelMeterSource& source, int drumIndex)
    : colourId(getDrumColourName(drumIndex).toStdString()), reader(source),
      repaintListener(reader.broadcaster, [this] { levelChanged(); })
{
    reader.fallTicks = 2;
    setInterceptsMouseClicks(false, false);
}

PadMeter::~PadMeter() = default;

int PadMeter::alphaFor(float value)
{
    // The 0…1 range skewed so that 0.5 shows as 0.9: k = ln 0.5 / ln 0.9.
    constexpr double k = 6.5788116;
    const double p = juce::jlimit(0.0, 1.0, double(value));
    const double a = std::pow(p, 1.0 / k);
    if (!(a > 0.0))
        return 0;
    if (a >= 1.0)
        return 255;
    return int(std::lround(a * 255.0));
}

void PadMeter::levelChanged()
{
    const int alpha = alphaFor(reader.getLevel());
    // A sounding pad's level moves the alpha by a few units on every tick,
    // which nobody sees, while each repaint redraws the pad's pictures: only
    // a step the eye can tell (a share of the brighter alpha), or the glow's
    // end, is drawn. A fading glow's steps are larger than that share, so it
    // fades as before.
    const bool seen = std::abs(alpha - shownAlpha) * alphaShare >= std::max(alpha, shownAlpha);
    if (alpha == shownAlpha || (! seen && alpha != 0 && alpha != 255))
        return;
    shownAlpha = alpha;
    repaint();
}

void PadMeter::paint(juce::Graphics& g)
{
    if (shownAlpha == 0)
        return;
    g.setColour(scheme.colour(colourId).withAlpha(juce::uint8(shownAlpha)));
    fillPadShape(g, getLocalBounds());
}
} // namespace TQ::GUI::Plugins::Tambrix
