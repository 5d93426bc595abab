// The step display with 16 lanes of 16 beats of 16 steps shown while the
// groove plays (an audio thread renders blocks of 512 samples at 44.1 kHz):
// the message thread's time for one tick of the shared 10 ms timer (every
// step's play-head and on-flag poll, every circle's paste-preview poll), a
// full rebuild of the lanes, and the message thread's share of a core with
// the lanes in a real window, where JUCE repaints only the steps that the
// play head enters or leaves.
//
// Usage: bench_circles [seconds]   (needs a display: Xvfb)
//
// Runs in a temporary home folder, so that no user file is read or written.

#include "editor/pattern/circles/SeqsDisplay.h"

#include "bench/BenchArgs.h"
#include "bench/BenchThreads.h"
#include "foundation/events/SharedTimer.h"
#include "instrument/processor/Processor.h"
#include "plugin/sequencer/ScrollingState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <thread>
#include <vector>

// WindowManagerAtoms.cpp
void internWindowManagerAtoms();

namespace
{
using namespace TQ;

// 16 lanes of four 4/4 bars, every beat cut into 16 steps, every other on.
void fill(Sequencer::Modifiers::EventsContainer& c)
{
    while (c.time.bars.size() < 4)
        c.insertBar(int(c.time.bars.size()) - 1);
    while (c.lanes.size() < 16)
        c.insertLane(int(c.lanes.size()));
    for (auto& lane : c.lanes)
    {
        lane->setPulses(c.time.bars);
        for (auto& beat : lane->pulses)
        {
            beat->setNumSteps(16);
            for (std::size_t i = 0; i < beat->steps.size(); i += 2)
                beat->steps[i].enabled = true;
        }
    }
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    double seconds = 10.0;
    if (argc > 1 && !Bench::readSeconds(argv[1], seconds))
        return Bench::usage(argv[0], "[seconds]");
    const auto home = juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("bench-circles-", "");
    home.createDirectory();
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv("XDG_CONFIG_HOME", home.getChildFile(".config").getFullPathName().toRawUTF8(), 1);

    int result = 0;
    internWindowManagerAtoms();
    {
        juce::ScopedJuceInitialiser_GUI juce;
        Audio::Plugins::Tambrix::Processor processor(true);
        auto& state = processor.getState();
        fill(state.sequencer.patterns.patterns[0]->container);
        state.requestRender();
        processor.prepareToPlay(44100.0, 512);
        state.sequencer.live.transport.playing.store(true);

        TQ::Bench::PacedAudio audio(processor);

        juce::Component root;
        root.setSize(1400, 800);
        auto lanes = std::make_unique<GUI::Sequencer::SeqsPadder>(state.sequencer.patterns.patterns[0]->container,
                                                                  state.uiState);
        root.addAndMakeVisible(*lanes);
        lanes->setBounds(root.getLocalBounds());
        juce::MessageManager::getInstance()->runDispatchLoopUntil(300);

        // One tick of the shared timer, as its callback runs it.
        std::vector<double> ticks;
        auto* timer = Events::SharedTimer::getInstance();
        for (int i = 0; i < 300; ++i)
        {
            const auto t0 = juce::Time::getMillisecondCounterHiRes();
            timer->broadcaster.trigger();
            ticks.push_back(juce::Time::getMillisecondCounterHiRes() - t0);
            juce::MessageManager::getInstance()->runDispatchLoopUntil(3);
        }

        // A full rebuild of the rows, circles and steps.
        std::vector<double> rebuilds;
        for (int i = 0; i < 10; ++i)
        {
            const auto t0 = juce::Time::getMillisecondCounterHiRes();
            lanes->display.rebuildLanes();
            rebuilds.push_back(juce::Time::getMillisecondCounterHiRes() - t0);
        }

        // In a window: JUCE repaints only what the play head marks dirty.
        root.addToDesktop(juce::ComponentPeer::windowHasTitleBar);
        root.setVisible(true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(500);
        const double cpuStart = TQ::Bench::threadCpuSeconds();
        const auto wallStart = juce::Time::getMillisecondCounterHiRes();
        while (juce::Time::getMillisecondCounterHiRes() - wallStart < seconds * 1000.0)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(16);
        const double wall = (juce::Time::getMillisecondCounterHiRes() - wallStart) / 1000.0;
        const double cpu = TQ::Bench::threadCpuSeconds() - cpuStart;
        root.removeFromDesktop();

        audio.stop();
        lanes.reset();

        const double tick = median(ticks), rebuild = median(rebuilds), share = 100.0 * cpu / wall;
        std::printf("16 lanes x 16 beats x 16 steps (4096 steps), groove playing\n");
        std::printf("one shared-timer tick on the message thread: %.3f ms median, %.3f ms worst (target < 1)\n", tick,
                    *std::max_element(ticks.begin(), ticks.end()));
        std::printf("full rebuild of the lanes: %.1f ms median (target < 50)\n", rebuild);
        std::printf("message thread in a window for %.1f s: %.1f %% of a core (target < 15)\n", wall, share);
        result = tick < 1.0 && rebuild < 50.0 && share < 15.0 ? 0 : 1;
    }
    home.deleteRecursively();
    return result;
}
