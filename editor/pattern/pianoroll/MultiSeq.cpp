/*
 * Builds one piano roll event per pattern and draws each as a scaled miniature of that pattern.
 * The path runs from fill, which wraps each pattern in a ModRef, to the editor's request for a
 * component, where createComponent follows that reference back to the pattern and puts a
 * ScrolledContainer around it. The container places its content from the event's grid span and
 * clip offset, and again when the span changes. Containers hold plain references, so events and
 * patterns must outlive them.
 */
#include "editor/pattern/pianoroll/MultiSeq.h"

#include "gui/base/layout/PlaceInParent.h"

namespace TQ::GUI::Plugins::Tambrix
{
using TQ::Sequencer::Modifiers::ModRef;
using TQ::Sequencer::PianoRoll::Event;

namespace
{
void placeAt(juce::Component& c, juce::Rectangle<float> r)
{
    Utils::placeInParent(c, r.getX(), r.getY(), r.getWidth(), r.getHeight());
}

// Null when the clip carries no ModRef or its target is not a LoopFitter; createComponent then
// falls back to the plain rectangle.
LoopFitter* patternOf(Event& e)
{
    auto* ref = dynamic_cast<ModRef*>(e.clip.mod.get());
    return ref != nullptr ? dynamic_cast<LoopFitter*>(ref->target) : nullptr;
}
} // namespace

PianoRollEventContainer::PianoRollEventContainer(LoopFitter& pattern, TQ::Sequencer::UIState::State& uiState)
    : lanes(pattern.container, uiState)
{
    // The miniature shows; the piano roll above takes every click.
    setInterceptsMouseClicks(false, false);
    lanes.setInterceptsMouseClicks(false, false);
    name.setInterceptsMouseClicks(false, false);
    name.setOwnedText(pattern.name);
    addAndMakeVisible(lanes);
    addAndMakeVisible(name);
}

PianoRollEventContainer::~PianoRollEventContainer() = default;

void PianoRollEventContainer::resized()
{
    placeAt(name, {0.0f, 0.0f, 1.0f, 0.1f});
    placeAt(lanes, {0.0f, 0.1f, 1.0f, 0.9f});
    // The name's line fits its strip, whatever the clip's height.
    const float h = float(name.getHeight());
    if (h >= 4.0f)
    {
        name.setIndents(4, 0);
        name.setBorder({});
        name.applyFontToAllText(juce::Font(h * 0.8f), true);
    }
}

ScrolledContainer::ScrolledContainer(Event& e, LoopFitter& p, TQ::Sequencer::UIState::State& uiState)
    : event(e), pattern(p), content(p, uiState)
{
    setInterceptsMouseClicks(false, false);
    addAndMakeVisible(content);
    spanListener = std::make_unique<Events::ValueListenerDetails::Listener<Ranges::Span<double>>>(
        event.grid.time, [this] { resized(); }, true);
}

ScrolledContainer::~ScrolledContainer() = default;

// The content is placed in fractions of the clip: a pattern of 4 beats in a clip of 2 beats with
// offset 1 gets x = -1 / 2 and width 4 / 2, so beats 1 to 3 show.
void ScrolledContainer::resized()
{
    const double p = pattern.getLength();
    const double length = event.grid.time.length;
    const double offset = event.clip.time.start;
    // A clip or a pattern of no length has nothing to show, and its scale
    // would divide by zero.
    const bool shows = p > 0.0 && length > 0.0;
    content.setVisible(shows);
    if (shows)
        placeAt(content, {float(-offset / length), 0.0f, float(p / length), 1.0f});
}

MultiSeqController::MultiSeqController(TQ::Sequencer::PianoRoll::TimedEvents& e, TQ::Sequencer::UIState::State& ui)
    : Controller(e), uiState(ui)
{
}

std::unique_ptr<juce::Component> MultiSeqController::createComponent(int index)
{
    auto& event = *events->events[std::size_t(index)];
    if (auto* pattern = patternOf(event))
        return std::make_unique<ScrolledContainer>(event, *pattern, uiState);
    return Controller::createComponent(index);
}

namespace
{
// The events for the pattern list: one clip per pattern, back to back on
// row 0, each starting at its pattern's first beat.
void fill(TQ::Sequencer::PianoRoll::TimedEvents& events, Audio::Plugins::Tambrix::Patterns& patterns)
{
    double start = 0.0;
    for (auto& pattern : patterns.patterns)
    {
        auto event = std::make_unique<Event>();
        event->grid.row = 0;
        event->clip.setMod(std::make_unique<ModRef>(pattern.get()));
        const double p = pattern->getLength();
        event->clip.time = {0.0, p};
        // Patterns of 4 and 3 beats get the spans 0 to 4 and 4 to 7; the grid length equals the
        // pattern length, so a new clip shows its pattern exactly once.
        event->grid.time = {start, p};
        start += p;
        events.events.push_back(std::move(event));
    }
    // One row more than there are patterns, which also leaves an empty list with one row.
    events.numRows = int(patterns.patterns.size()) + 1;
    events.length = 8.0;
}
} // namespace

// The comma expression fills the events before the controller receives them, so the editor built
// in the body finds the clips already there. This relies on events being declared ahead of
// controller.
MultiSeq::MultiSeq(Audio::Plugins::Tambrix::State& s)
    : state(s), controller((fill(events, s.sequencer.patterns), events), s.uiState)
{
    editorHolder.setComp(std::make_unique<Sequencer::PianoRoll::Editor>(controller, s.keyboardMap));
    addAndMakeVisible(editorHolder);
}

// The editor refers to the controller and the events, so it goes while both still exist.
MultiSeq::~MultiSeq()
{
    editorHolder.clearComp();
}

Sequencer::PianoRoll::Editor& MultiSeq::getEditor() const
{
    // The cast holds because the constructor puts nothing but an Editor into the holder.
    return *static_cast<Sequencer::PianoRoll::Editor*>(editorHolder.getComp());
}

void MultiSeq::resized()
{
    editorHolder.setBounds(getLocalBounds());
}
} // namespace TQ::GUI::Plugins::Tambrix
