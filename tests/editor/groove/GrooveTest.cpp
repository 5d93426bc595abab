// A musician writes a groove in the plug-in's editor window while a host
// renders blocks on a thread of its own: a new lane, steps set with the drum
// brush, a circle sliced, a second pattern, a switch to it while the host
// plays at the grid chosen in the quantize popup, then undo back to the
// start. Every edit is a real mouse event through the window; what counts is
// the processor's MIDI output, the state and the undo history.
//
// The host rounds the musical position it reports (as Ardour does) and cuts
// its blocks at uneven sizes, so no block starts on a beat by luck.

#include "../EditorSupport.h"

#include "support/HostPlayHead.h"

#include "editor/MainView.h"
#include "editor/pattern/PatternList.h"
#include "editor/pattern/PatternModule.h"
#include "editor/pattern/RightSideMenu.h"
#include "editor/toolbar/brushes/BrushesArea.h"
#include "editor/toolbar/kit/DrumPad.h"
#include "editor/toolbar/widgets/Outlines.h"
#include "sequencer/playback/SwingWarp.h"
#include "gui/popups/DropDownMenu.h"
// Last: it declares a namespace that hides the sequencer's inside TQ::GUI.
#include "editor/pattern/circles/SeqsDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <set>
#include <thread>
#include <vector>

using namespace TQ::GUI::Plugins::Tambrix;

namespace
{
constexpr double rate = 48000.0;
constexpr double bpm = 120.0;
constexpr juce::int64 samplesPerBeat = 24000; // at 120 BPM and 48 kHz
// Uneven host blocks, cycled.
constexpr int blockSizes[] = {512, 237, 1000, 64, 480, 333};
constexpr int maxBlock = 1000;

struct NoteOn
{
    juce::int64 sample; // on the host's timeline
    int note;
};

// What one rendered block did.
struct Block
{
    juce::int64 start = 0; // host sample of its first sample
    int size = 0;
    bool playing = false;
    int queuedAfter = -1;
    int currentAfter = 0;
};

template <class T> void collect(juce::Component& c, std::vector<T*>& out)
{
    if (auto* found = dynamic_cast<T*>(&c))
        out.push_back(found);
    for (auto* child : c.getChildren())
        collect(*child, out);
}

template <class T> std::vector<T*> findAll(juce::Component& c)
{
    std::vector<T*> out;
    collect(c, out);
    return out;
}

// The menus the views open, caught instead of shown (a real popup menu
// needs the keyboard focus, which another window test may hold).
struct MenuCatcher
{
    MenuCatcher()
    {
        TQ::GUI::DropDownMenu::Helpers::setShower(
            [this](juce::PopupMenu m, juce::PopupMenu::Options, std::function<void(int)> done)
            {
                menu = std::move(m);
                onDone = std::move(done);
                ++shown;
            });
    }
    ~MenuCatcher() { TQ::GUI::DropDownMenu::Helpers::setShower({}); }
    bool choose(const juce::String& text)
    {
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            if (it.getItem().text == text)
            {
                if (auto action = it.getItem().action)
                    action();
                if (auto done = std::move(onDone))
                    done(0);
                return true;
            }
        return false;
    }
    juce::PopupMenu menu;
    std::function<void(int)> onDone;
    int shown = 0;
};

class Groove : public TQ::Test::EditorSupport::EditorWindowFixture<::testing::Test>
{
protected:
    void SetUp() override
    {
        openWindow(false);
        if (window == nullptr)
            return;
        window->setSize(1440, 810);
        ASSERT_TRUE(TQ::Test::pumpUntil([&] { return !editor->isLayoutPending(); }));
        plugin->getSampler().getStreamingThread().stop();
        plugin->setRateAndBufferSizeDetails(rate, maxBlock);
        plugin->prepareToPlay(rate, maxBlock);
        startRendering();
    }
    void TearDown() override
    {
        stopRendering();
        closeWindow();
    }

    TQ::Audio::Plugins::Tambrix::State& state() { return plugin->getState(); }
    TQ::Sequencer::LiveSlots& live() { return *state().sequencer.live.slots.live; }
    Main& main() { return *dynamic_cast<Main*>(editor->getContentHolder().getComp()); }
    PatternModule& module() { return *dynamic_cast<PatternModule*>(main().patternHolder.getComp()); }
    TQ::GUI::Sequencer::SeqsDisplay& circles()
    {
        return *dynamic_cast<TQ::GUI::Sequencer::SeqsDisplay*>(module().getSeqsDisplay());
    }
    RightSideMenu& sideMenu() { return *dynamic_cast<RightSideMenu*>(main().sideMenuHolder.getComp()); }
    BrushesArea& brushes() { return *dynamic_cast<BrushesArea*>(main().topToolbar.brushes.getComp()); }
    TQ::Sequencer::Modifiers::EventsContainer& pattern(int i)
    {
        return state().sequencer.patterns.patterns[std::size_t(i)]->container;
    }

    juce::Point<float> centreOf(juce::Component& c)
    {
        return window->getLocalArea(&c, c.getLocalBounds().toFloat()).getCentre();
    }
    void clickAt(juce::Point<float> p)
    {
        driver->mouseMove(p);
        driver->click(p);
    }
    void clickOn(juce::Component& c) { clickAt(centreOf(c)); }

    // A point inside step `step` of beat `beat` of the shown pattern's lane,
    // in the window: sectors start at six o'clock and run clockwise.
    juce::Point<float> stepPoint(int lane, int beat, int step)
    {
        auto& scaled = *circles().rows[std::size_t(lane)]->content.display.pizzas[std::size_t(beat)];
        const auto n = float(scaled.pizza.slices.size());
        const float r = float(std::min(scaled.pizza.getWidth(), scaled.pizza.getHeight())) * 0.35f;
        const float angle = (0.5f + (float(step) + 0.5f) / n) * juce::MathConstants<float>::twoPi;
        const auto centre = window->getLocalPoint(&scaled.pizza, scaled.pizza.getLocalBounds().getCentre()).toFloat();
        return centre + juce::Point<float>(r * std::sin(angle), -r * std::cos(angle));
    }

    // Posted actions ran and the views were rebuilt for what they did.
    void settleViews()
    {
        TQ::Test::EditorSupport::settle();
        ASSERT_TRUE(TQ::Test::GUI::pumpTicks(3));
    }

    template <class T> T* listItem(int i)
    {
        auto* list = sideMenu().getPatternList();
        if (list == nullptr)
            return nullptr;
        auto* l = dynamic_cast<TQ::GUI::ItemList::List*>(list->getChildComponent(0));
        const auto& items = l->getItems().getItems();
        if (i < 0 || i >= int(items.size()))
            return nullptr;
        return dynamic_cast<T*>(items[std::size_t(i)]->host.getComp());
    }

    // Scrolls the pattern list by the wheel until item i shows.
    void scrollTo(int i)
    {
        auto& list = *sideMenu().getPatternList();
        for (int turns = 0; turns < 40; ++turns)
        {
            auto* item = listItem<juce::Component>(i);
            ASSERT_NE(item, nullptr);
            const auto seen = list.getLocalArea(item, item->getLocalBounds());
            // Whole but for the rounding of the items' heights.
            if (list.getLocalBounds().getIntersection(seen).getHeight() >= seen.getHeight() - 2)
                return;
            driver->mouseMove(centreOf(list));
            driver->wheel(centreOf(list), seen.getY() < 0 ? 0.2f : -0.2f);
            TQ::Test::GUI::pumpTicks(1);
        }
        FAIL() << "item " << i << " never scrolled into view";
    }
    void clickPattern(int i)
    {
        scrollTo(i);
        clickOn(listItem<PatternPad>(i)->nameBox);
    }

    void selectDrum(int drum)
    {
        for (auto* pad : findAll<DrumPad>(main().kitModule))
            if (pad->drumIndex == drum)
            {
                clickOn(pad->select);
                break;
            }
        ASSERT_TRUE(TQ::Test::pumpUntil([&] { return state().uiState.getNoteNum() == drum; }, 2000));
    }

    // The host: its play head and its blocks belong to this thread; the test
    // only flips `hostPlaying` and reads the atomics until it is joined.
    void startRendering()
    {
        blocks.clear();
        notes.clear();
        blocks.reserve(40000);
        notes.reserve(40000);
        renderer = std::thread(
            [this]
            {
                TQ::Test::HostPlayHead head;
                head.bpm = bpm;
                head.sampleRate = rate;
                head.ticksPerQuarter = 1920.0;
                plugin->setPlayHead(&head);
                juce::AudioBuffer<float> storage(std::max(2, plugin->getTotalNumOutputChannels()), maxBlock);
                juce::MidiBuffer midi;
                midi.ensureSize(32768);
                std::size_t n = 0;
                while (rendering.load() && blocks.size() < blocks.capacity() && notes.size() + 512 < notes.capacity())
                {
                    const int size = blockSizes[n++ % std::size(blockSizes)];
                    const bool play = hostPlaying.load();
                    if (play && !head.playing)
                        head.samplePosition = 0; // each run starts at the song's start
                    head.playing = play;
                    juce::AudioBuffer<float> buffer(storage.getArrayOfWritePointers(), storage.getNumChannels(), size);
                    midi.clear();
                    plugin->processBlock(buffer, midi);
                    plugin->getSampler().getStreamingThread().servicePass();
                    Block block;
                    block.start = head.samplePosition;
                    block.size = size;
                    block.playing = play;
                    block.queuedAfter = live().queued.load();
                    block.currentAfter = live().current.load();
                    for (const auto meta : midi)
                        if (meta.getMessage().isNoteOn() && play)
                            notes.push_back({head.samplePosition + meta.samplePosition, meta.getMessage().getNoteNumber()});
                    blocks.push_back(block);
                    if (play)
                        head.samplePosition += size;
                    hostSample.store(head.samplePosition);
                    rendered.fetch_add(1);
                    // About real time, so the clicks land while it plays.
                    std::this_thread::sleep_for(std::chrono::microseconds(size * 1000000 / int(rate) / 2));
                }
                plugin->setPlayHead(nullptr);
            });
    }
    void stopRendering()
    {
        rendering.store(false);
        if (renderer.joinable())
            renderer.join();
    }
    bool renderMore(int more)
    {
        const int target = rendered.load() + more;
        return TQ::Test::pumpUntil([&] { return rendered.load() >= target; }, 5000);
    }

    // The output note the kit sends for a drum.
    int outputNote(int drum) { return state().kit.samplerState.noteMapping[36 + drum].number.load(); }

    TQ::Test::TemporaryHome home;
    std::thread renderer;
    std::atomic<bool> rendering{true};
    std::atomic<bool> hostPlaying{false};
    std::atomic<int> rendered{0};
    std::atomic<juce::int64> hostSample{0};
    std::vector<Block> blocks;
    std::vector<NoteOn> notes;
};

// Drums that no pattern of the state plays yet, so their notes in the output
// are this run's alone.
std::vector<int> unusedDrums(TQ::Audio::Plugins::Tambrix::State& s)
{
    std::set<int> used;
    for (const auto& p : s.sequencer.patterns.patterns)
        for (const auto& lane : p->container.lanes)
            for (const auto& beat : lane->pulses)
                for (const auto& step : beat->steps)
                    used.insert(step.event.noteNum);
    std::vector<int> free;
    for (int d = 0; d < 16; ++d)
        if (used.count(36 + d) == 0)
            free.push_back(d);
    return free;
}
} // namespace

TEST_F(Groove, AMusicianWritesAGrooveSwitchesPatternOnTheGridAndUndoesItAll)
{
    auto& history = *this->history;
    // The start is the state as the host has it: its tempo taken.
    ASSERT_TRUE(renderMore(3));
    const auto startJson = state().toJson(TQ::ReflectorOptions::file());
    const int startIndex = history.getIndex();
    const int startPatterns = state().sequencer.patterns.size();
    const auto free = unusedDrums(state());
    ASSERT_GE(free.size(), 2u) << "the test needs two drums no pattern plays";
    const int drumA = free[0], drumB = free[1];

    // A new lane on top of the shown pattern, by the new-lane button.
    const int shown = module().getPatternIndex();
    const auto lanesBefore = pattern(shown).lanes.size();
    clickOn(main().newLane);
    settleViews();
    ASSERT_EQ(pattern(shown).lanes.size(), lanesBefore + 1);
    ASSERT_EQ(circles().rows.size(), lanesBefore + 1);
    auto& lane = *pattern(shown).lanes[0];
    ASSERT_GE(lane.pulses.count(), 3);
    for (int b = 0; b < lane.pulses.count(); ++b)
        ASSERT_FALSE(std::any_of(lane.pulses[b]->steps.begin(), lane.pulses[b]->steps.end(),
                                 [](const auto& s) { return s.enabled; }))
            << "a new lane starts silent";

    // Drum brush: the one step of beat 0 and of the last beat.
    selectDrum(drumA);
    clickOn(brushes().onOffBrush.button);
    ASSERT_EQ(state().uiState.getCurrentMode(), TQ::Sequencer::UIState::drum);
    const int last = lane.pulses.count() - 1;
    clickAt(stepPoint(0, 0, 0));
    settleViews();
    clickAt(stepPoint(0, last, 0));
    settleViews();
    EXPECT_TRUE(lane.pulses[0]->steps[0].enabled);
    EXPECT_TRUE(lane.pulses[last]->steps[0].enabled);
    EXPECT_EQ(lane.pulses[last]->steps[0].event.noteNum, 36 + drumA);

    // Slicer: three slices from the count popup, then beat 1 is sliced and
    // its last slice set with the drum brush.
    clickOn(brushes().dropDown.label);
    NumPad* three = nullptr;
    ASSERT_TRUE(TQ::Test::pumpUntil(
        [&]
        {
            for (auto* pad : findAll<NumPad>(*window))
                if (pad->number == 3 && pad->isShowing())
                    three = pad;
            return three != nullptr;
        },
        2000));
    clickOn(three->label);
    ASSERT_TRUE(TQ::Test::pumpUntil(
        [&] { return state().uiState.sliceCount == 3 && brushes().slicePopup.getContent() == nullptr; }, 2000));
    clickOn(brushes().slicerBrush.button);
    ASSERT_EQ(state().uiState.getCurrentMode(), TQ::Sequencer::UIState::slice);
    clickAt(stepPoint(0, 1, 0));
    settleViews();
    ASSERT_EQ(lane.pulses[1]->steps.size(), 3u);
    clickOn(brushes().onOffBrush.button);
    clickAt(stepPoint(0, 1, 2));
    settleViews();
    ASSERT_TRUE(lane.pulses[1]->steps[2].enabled);

    // Where drum A sounds in one pass of the pattern.
    const double loopBeats = double(lane.pulses.count());
    const std::vector<double> hitsA{0.0, 1.0 + 2.0 / 3.0, double(last)};
    // The preset swings; a hit sounds on the last sample at or before its
    // swung beat.
    const auto swing = TQ::Sequencer::SwingWarp::fromTransport(state().sequencer.live.transport);

    // A second pattern from the list's add pad; selected while stopped it
    // becomes current at once and the module shows it. Its first step gets
    // drum B.
    if (sideMenu().getPatternList() == nullptr)
    {
        clickOn(sideMenu().viewSwitch);
        ASSERT_TRUE(TQ::Test::pumpUntil([&] { return sideMenu().getPatternList() != nullptr; }, 2000));
    }
    scrollTo(startPatterns);
    auto* add = listItem<AddPatternPad>(startPatterns);
    ASSERT_NE(add, nullptr);
    clickOn(add->addPattern);
    settleViews();
    ASSERT_EQ(state().sequencer.patterns.size(), startPatterns + 1);
    const int second = startPatterns;
    ASSERT_NE(listItem<PatternPad>(second), nullptr);
    clickPattern(second);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return live().current.load() == second; }, 3000));
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return module().getPatternIndex() == second; }, 3000));
    ASSERT_FALSE(circles().rows.empty());
    selectDrum(drumB);
    clickAt(stepPoint(0, 0, 0));
    settleViews();
    ASSERT_TRUE(pattern(second).lanes[0]->pulses[0]->steps[0].enabled);

    // Back to the first pattern, and the switch grid "1|8" from the popup.
    clickPattern(shown);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return module().getPatternIndex() == shown; }, 3000));
    {
        MenuCatcher menus;
        clickOn(sideMenu().getQuantizeBox()->quantize);
        ASSERT_EQ(menus.shown, 1);
        ASSERT_TRUE(menus.choose("1|8"));
    }
    EXPECT_EQ(live().quantize.load(), 0.5);

    // The host plays; a click on the second pattern arms it, and it becomes
    // current on the next 1/8 grid line.
    hostPlaying.store(true);
    const auto passSamples = juce::int64(loopBeats * double(samplesPerBeat));
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return hostSample.load() > passSamples + samplesPerBeat / 3; }, 10000));
    clickPattern(second);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return live().current.load() == second; }, 5000));
    const auto switchedBy = hostSample.load();
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return hostSample.load() > switchedBy + samplesPerBeat; }, 5000));
    hostPlaying.store(false);
    ASSERT_TRUE(renderMore(3));
    stopRendering();

    // The block that took the request: the first playing one after which
    // the second pattern was queued or current.
    const Block* took = nullptr;
    for (const auto& b : blocks)
        if (b.playing && (b.queuedAfter == second || b.currentAfter == second))
        {
            took = &b;
            break;
        }
    ASSERT_NE(took, nullptr);
    const juce::int64 grid = samplesPerBeat / 2;
    const juce::int64 expectedSwitch = (took->start + grid - 1) / grid * grid;

    std::vector<juce::int64> gotA, gotB;
    for (const auto& n : notes)
    {
        if (n.note == outputNote(drumA))
            gotA.push_back(n.sample);
        if (n.note == outputNote(drumB))
            gotB.push_back(n.sample);
    }
    ASSERT_FALSE(gotB.empty()) << "the second pattern never played";
    EXPECT_EQ(gotB.front(), expectedSwitch) << "the switch is on the first 1/8 line from the block that took it";
    // Drum A on its steps' samples, every pass, up to the switch; none after.
    std::vector<juce::int64> expectedA;
    for (juce::int64 pass = 0; pass * passSamples < expectedSwitch; ++pass)
        for (double beat : hitsA)
            if (const auto at = pass * passSamples + juce::int64(std::floor(swing.apply(beat) * double(samplesPerBeat)));
                at < expectedSwitch)
                expectedA.push_back(at);
    EXPECT_EQ(gotA, expectedA);

    // The history holds the run, step by step; undo takes it all back while
    // the host runs on, stopped (it sets its tempo again after the first
    // snapshot's is loaded).
    rendering.store(true);
    startRendering();
    std::vector<juce::String> names;
    for (int i = startIndex + 1; i <= history.getIndex(); ++i)
        names.push_back(history.getHistory()[std::size_t(i)].name);
    EXPECT_EQ(names, (std::vector<juce::String>{"Add Lane", "Pizza action", "Pizza action", "Sequencer",
                                                "Pizza action", "Add Pattern", "Pizza action"}));
    while (history.getIndex() > startIndex)
    {
        history.undo();
        settleViews();
    }
    EXPECT_EQ(state().sequencer.patterns.size(), startPatterns);
    EXPECT_EQ(pattern(shown).lanes.size(), lanesBefore);
    EXPECT_EQ(circles().rows.size(), lanesBefore);
    ASSERT_TRUE(renderMore(3));
    const auto endJson = state().toJson(TQ::ReflectorOptions::file());
    EXPECT_EQ(endJson, startJson) << "what differs: " << nlohmann::json::diff(startJson, endJson).dump();
}
