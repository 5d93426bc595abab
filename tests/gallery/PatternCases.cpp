// The step display: circles of 1, 2, 4, 16 and 45 steps over several drums
// and velocities, one step hovered and one lit by the play head; a four-lane
// pattern as the pattern module shows it; and the clip view of three
// patterns.

#include "Gallery.h"

#include "editor/pattern/circles/SeqsDisplay.h"
#include "editor/pattern/pianoroll/MultiSeq.h"

#include "gui/skins/SolidFill.h"
#include "instrument/state/State.h"

namespace
{
using namespace TQ;
using TQ::GUI::Sequencer::BeatPizza;
using TQ::GUI::Sequencer::BeatSlice;
using TQ::Sequencer::Modifiers::StepPulseSequencer;

void settle(int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(ms);
}

// Steps on in a pattern of drums and falling velocities.
void fillSteps(StepPulseSequencer& s, int count, int firstDrum)
{
    // Comes first, because the loop indexes steps up to count.
    s.setNumSteps(count);
    for (int i = 0; i < count; ++i)
    {
        auto& step = s.steps[std::size_t(i)];
        // The third step of each three is off: four steps give on, on, off, on, and a single step
        // is on.
        step.enabled = i % 3 != 2;
        // Notes stay within 36 to 51. With firstDrum 12, step 5 gives 17 % 16 = 1, thus note 37.
        step.event.noteNum = 36 + (firstDrum + i) % 16;
        // Falls over four steps from 1.0 through about 0.77 and 0.53 to 0.3, then starts again, so
        // it never reaches zero.
        step.event.velocity = 1.0f - 0.7f * float(i % 4) / 3.0f;
    }
}

struct CirclesPage : GUI::Widget
{
    CirclesPage()
    {
        addAndMakeVisible(background);
        const int counts[] = {1, 2, 4, 16, 45};
        for (int i = 0; i < 5; ++i)
        {
            // Each sequencer is held by pointer, so the reference given to its circle stays good
            // while the vector grows.
            auto& s = *beats.emplace_back(std::make_unique<StepPulseSequencer>());
            fillSteps(s, counts[i], i * 3);
            pizzas.push_back(std::make_unique<BeatPizza>(s, state.uiState));
            addAndMakeVisible(*pizzas.back());
        }
    }
    void resized() override
    {
        background.setBounds(getLocalBounds());
        // At the case's width of 900 each circle has a column of 180, and 160 x 180 after the
        // margin.
        const int w = getWidth() / 5;
        for (int i = 0; i < 5; ++i)
            pizzas[std::size_t(i)]->setBounds(juce::Rectangle<int>(i * w, 0, w, getHeight()).reduced(10));
    }
    void prepare()
    {
        // The 4-step circle's second step under the pointer; the play head in
        // the 16-step circle's sixth step.
        auto& slice = *pizzas[2]->slices[1];
        // Index 2 is the circle of 4 steps and slice 1 its second step. The slice is called
        // directly, without moving the real pointer.
        slice.mouseEnter(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0, 0, 0, 0, 0,
                                          &slice, &slice, juce::Time(), {}, juce::Time(), 0, false));
        beats[3]->playHead->state = TQ::Sequencer::NoteState::on;
        // The position is a fraction of the whole circle. The sixth step covers 5/16 to 6/16, so
        // 5.5/16 is its middle.
        beats[3]->playHead->position = 5.5 / 16.0;
        settle(40);
    }

    Audio::Plugins::Tambrix::State state;
    GUI::Generic::SolidFill background{"Clip"};
    // Declared before pizzas, so the circles are destroyed before the sequencers they show.
    std::vector<std::unique_ptr<StepPulseSequencer>> beats;
    std::vector<std::unique_ptr<BeatPizza>> pizzas;
};

struct LanesPage : GUI::Widget
{
    LanesPage()
    {
        auto& c = container();
        // This only adds lanes. Should the pattern hold more than four, the rest stay and are not
        // filled below.
        while (c.lanes.size() < 4)
            c.insertLane(int(c.lanes.size()));
        for (std::size_t l = 0; l < 4; ++l)
        {
            auto& beats = c.lanes[l]->pulses;
            const int counts[] = {4, 2, 3, 1};
            // Each lane starts one place further in counts: lane 0 has 4, 2, 3, 1 steps and lane 1
            // has 2, 3, 1, 4. Their first drums lie four apart.
            for (std::size_t b = 0; b < beats.size(); ++b)
                fillSteps(*beats[b], counts[(l + b) % 4], int(l) * 4);
        }
        lanes = std::make_unique<GUI::Sequencer::SeqsPadder>(c, state.uiState);
        addAndMakeVisible(background);
        addAndMakeVisible(*lanes);
    }
    TQ::Sequencer::Modifiers::EventsContainer& container()
    {
        return state.sequencer.patterns.patterns[0]->container;
    }
    void resized() override
    {
        background.setBounds(getLocalBounds());
        lanes->setBounds(getLocalBounds());
    }

    Audio::Plugins::Tambrix::State state;
    GUI::Generic::SolidFill background{"PatternModule"};
    std::unique_ptr<GUI::Sequencer::SeqsPadder> lanes;
};

struct ClipPage : GUI::Widget
{
    ClipPage()
    {
        auto& patterns = state.sequencer.patterns;
        while (patterns.patterns.size() < 3)
            patterns.insertPattern(int(patterns.patterns.size()));
        // The second pattern gets other bars than its neighbours. Setting them on the container is
        // not enough, so each lane takes them over through setPulses.
        patterns.patterns[1]->container.time.bars = {{3, 4}, {6, 8}};
        for (auto& lane : patterns.patterns[1]->container.lanes)
            lane->setPulses(patterns.patterns[1]->container.time.bars);
        // Runs after the bars have changed, so that it fills the beats the lanes end up with. Step
        // counts go 1, 2, 3, 4 and repeat.
        for (auto& p : patterns.patterns)
            for (auto& lane : p->container.lanes)
                for (std::size_t b = 0; b < lane->pulses.size(); ++b)
                    fillSteps(*lane->pulses[b], 1 + int(b % 4), int(b));
        view = std::make_unique<GUI::Plugins::Tambrix::MultiSeq>(state);
        addAndMakeVisible(background);
        addAndMakeVisible(*view);
    }
    void resized() override
    {
        background.setBounds(getLocalBounds());
        view->setBounds(getLocalBounds());
    }

    Audio::Plugins::Tambrix::State state;
    GUI::Generic::SolidFill background{"PatternModule"};
    std::unique_ptr<GUI::Plugins::Tambrix::MultiSeq> view;
};

Gallery::Case circlesCase()
{
    Gallery::Case c;
    c.name = "step-circles";
    c.make = [] { return std::make_unique<CirclesPage>(); };
    c.width = 900;
    c.height = 200;
    c.prepare = [](juce::Component& page) {
        if (auto* p = dynamic_cast<CirclesPage*>(&page))
            p->prepare();
    };
    return c;
}

Gallery::Case lanesCase()
{
    Gallery::Case c;
    c.name = "step-lanes";
    c.make = [] { return std::make_unique<LanesPage>(); };
    c.width = 900;
    c.height = 420;
    // The data is complete once the page is built, so all that is left is to let the message loop
    // run.
    c.prepare = [](juce::Component&) { settle(40); };
    return c;
}

Gallery::Case clipCase()
{
    Gallery::Case c;
    c.name = "clip-view";
    c.make = [] { return std::make_unique<ClipPage>(); };
    c.width = 900;
    c.height = 420;
    c.prepare = [](juce::Component&) { settle(40); };
    return c;
}

// These objects hold only the descriptions; a page and its state come into being when make is
// called.
const Gallery::Registrar circles{circlesCase()};
const Gallery::Registrar lanes{lanesCase()};
const Gallery::Registrar clips{clipCase()};
} // namespace
