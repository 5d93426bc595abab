// The instrument's editor at 1920 x 1080 with the default groove playing:
// the time to build the editor and paint it once, and the message thread's
// share of a core over 10 s while an audio thread plays blocks of 512 samples
// at 44.1 kHz, measured three ways: the whole editor rendered in software
// every 16 ms (the worst case), no painting at all (its timers and listeners),
// and the editor in a real window, where JUCE repaints only the regions that
// were marked dirty, as in a host. The window's figure is the one the target
// applies to.
//
// Usage: bench_editor [seconds]   (needs a display: Xvfb, at least 1920 x 1080)
//        BENCH_TRACE=1 bench_editor   also prints every region the window paints
//
// Runs in a temporary home folder, so that no user file is read or written.
//
// Figures on the build machine (RelWithDebInfo, Xvfb, shared 15 cores), with
// the toolbar, kit, pattern, sound and randomizer views still stand-ins:
//   build and first paint                          45-65 ms
//   whole editor rendered in software each 16 ms   14 ms a frame, 48 % of a core
//   the editor's timers and listeners alone         2.7 % of a core
//   the editor in a window                          5.5-6.5 % of a core
// In the window only the master meter's box (45 x 144 pixels, 50 times a
// second) is painted while the groove plays: nothing else repaints.

#include "BenchThreads.h"

#include "editor/Editor.h"
#include "instrument/processor/Processor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <thread>
#include <utility>

// WindowManagerAtoms.cpp
void internWindowManagerAtoms();

namespace
{
struct Root : juce::Component
{
    void resized() override
    {
        if (auto* c = getChildComponent(0))
            c->setBounds(getLocalBounds());
    }
    // Paints nothing itself; counts what a window asks to be painted.
    void paint(juce::Graphics& g) override
    {
        ++paints;
        const auto clip = g.getClipBounds();
        pixels += double(clip.getWidth()) * double(clip.getHeight());
        if (std::getenv("BENCH_TRACE") != nullptr)
            std::printf("paint %d %d %d %d\n", clip.getX(), clip.getY(), clip.getWidth(), clip.getHeight());
    }
    int paints = 0;
    double pixels = 0.0;
};
} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    const auto home = juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("bench-editor-", "");
    home.createDirectory();
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv("XDG_CONFIG_HOME", home.getChildFile(".config").getFullPathName().toRawUTF8(), 1);
    setenv("XDG_DATA_HOME", home.getChildFile(".local/share").getFullPathName().toRawUTF8(), 1);

    int result = 0;
    internWindowManagerAtoms();
    {
        juce::ScopedJuceInitialiser_GUI juce;
        TQ::Audio::Plugins::Tambrix::Processor processor(true);
        processor.prepareToPlay(44100.0, 512);
        processor.getState().sequencer.live.transport.playing.store(true);

        TQ::Bench::PacedAudio audio(processor);

        Root root;
        root.setSize(1920, 1080);
        const auto start = juce::Time::getMillisecondCounterHiRes();
        auto editor = std::make_unique<TQ::GUI::Plugins::Tambrix::Editor>(processor.getState());
        root.addAndMakeVisible(*editor);
        root.resized();
        editor->resized();
        auto image = root.createComponentSnapshot(root.getLocalBounds(), true, 1.0f);
        const double buildMs = juce::Time::getMillisecondCounterHiRes() - start;

        // Repaints as a window would ask for them, 60 per second.
        const double cpuStart = TQ::Bench::threadCpuSeconds();
        const auto wallStart = juce::Time::getMillisecondCounterHiRes();
        int frames = 0;
        while (juce::Time::getMillisecondCounterHiRes() - wallStart < seconds * 1000.0)
        {
            {
                juce::Graphics g(image);
                root.paintEntireComponent(g, true);
            }
            ++frames;
            juce::MessageManager::getInstance()->runDispatchLoopUntil(16);
        }
        const double wall = (juce::Time::getMillisecondCounterHiRes() - wallStart) / 1000.0;
        const double cpu = TQ::Bench::threadCpuSeconds() - cpuStart;

        // The editor's own work without painting: its timers, polled
        // listeners, meters and the sequencer's re-renders.
        // The message thread's (wall, CPU) seconds over a run of the loop.
        auto runLoop = [seconds]
        {
            const double cpuAtStart = TQ::Bench::threadCpuSeconds();
            const auto start = juce::Time::getMillisecondCounterHiRes();
            while (juce::Time::getMillisecondCounterHiRes() - start < seconds * 1000.0)
                juce::MessageManager::getInstance()->runDispatchLoopUntil(16);
            return std::pair{(juce::Time::getMillisecondCounterHiRes() - start) / 1000.0,
                             TQ::Bench::threadCpuSeconds() - cpuAtStart};
        };
        const auto [windowWall, windowCpu] = runLoop();

        // The editor in a window on the desktop: JUCE's peer repaints only the
        // regions that were marked dirty, as in a host.
        root.addToDesktop(juce::ComponentPeer::windowHasTitleBar | juce::ComponentPeer::windowAppearsOnTaskbar);
        root.setVisible(true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(500);
        root.paints = 0;
        root.pixels = 0.0;
        const auto [peerWall, peerCpu] = runLoop();
        const int peerPaints = root.paints;
        const double peerPixels = root.pixels;
        root.removeFromDesktop();

        audio.stop();
        editor.reset();

        const double share = 100.0 * cpu / wall;
        std::printf("editor build and first paint: %.1f ms (target < 250)\n", buildMs);
        std::printf("message thread, whole editor rendered in software every 16 ms for %.1f s (%d frames, "
                    "%.2f ms each): %.1f %% of a core (target < 10)\n",
                    wall, frames, 1000.0 * cpu / juce::jmax(1, frames), share);
        std::printf("message thread without painting (timers, listeners, meters, renders) for %.1f s: %.1f %% of a "
                    "core\n",
                    windowWall, 100.0 * windowCpu / windowWall);
        const double peerShare = 100.0 * peerCpu / peerWall;
        std::printf("message thread, editor in a window repainting its dirty regions for %.1f s (%.1f paints a "
                    "second, %.0f %% of the window's pixels a second): %.1f %% of a core (target < 10)\n",
                    peerWall, peerPaints / peerWall, 100.0 * peerPixels / peerWall / (1920.0 * 1080.0), peerShare);
        result = buildMs < 250.0 && peerShare < 10.0 ? 0 : 1;
    }
    home.deleteRecursively();
    return result;
}
