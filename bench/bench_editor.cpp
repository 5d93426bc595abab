// The instrument's editor at 1920 x 1080 with the default groove playing:
// the time to build the editor and paint it once, and the message thread's
// share of a core over 10 s while an audio thread plays blocks of 512 samples
// at 44.1 kHz, measured three ways: the whole editor rendered in software
// every 16 ms (the worst case), no painting at all (its timers and listeners),
// and the editor in a real window, where JUCE repaints only the regions that
// were marked dirty, as in a host. The window's figure is the one the target
// applies to; a further run of the window, as long, reports what a frame
// repaints (counting it costs time of its own): frames a second, the separate
// regions of each frame, and their area (in 8-pixel tiles) and their bounding
// boxes' area per second. Last, with the audio
// stopped, it draws the editor at scales 2, 1 and 1.25 from its pictures'
// cached tiles and from their paths and reports the largest channel
// difference (premultiplied) and how many pixels differ by more than 3 (on
// the build machine: up to some 20, in 50 to 120 anti-aliased edge pixels of
// small icons).
//
// Usage: bench_editor [seconds]   (needs a display: Xvfb, at least 1920 x 1080)
//        BENCH_TRACE=1 bench_editor   also prints every frame the window paints and its regions
//        BENCH_PICTURES=FOLDER bench_editor   also writes the compared pictures there
//
// Runs in a temporary home folder, so that no user file is read or written.
//
// Figures on the development machine (RelWithDebInfo, Xvfb, a virtual
// machine of 15 cores, whose runs of the window spread by a few points):
//   build and first paint                          about 100 ms
//   whole editor rendered in software each 16 ms   20 ms a frame, 56 % of a core
//   the editor's timers and listeners alone         1.5-2.5 % of a core
//   the editor in a window                          7.5-9.5 % of a core
// In the window, while the groove plays, about 50 frames a second repaint
// some 2.3 M pixels a second: the pads' glows, the sound editor's sample
// section under its glow, the meters and the pattern view's lit steps.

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
#include <typeinfo>
#include <utility>
#include <vector>

// WindowManagerAtoms.cpp
void internWindowManagerAtoms();

namespace juce
{
// The Linux message loop's step (juce_linux_Messaging.cpp): dispatches the
// next event, waiting for one unless told to return; the step of
// MessageManager::runDispatchLoop, the loop of a program and of a host.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
// Runs the message loop for `ms` milliseconds as a program's loop does:
// asleep until the next event. runDispatchLoopUntil instead polls and sleeps
// a millisecond between polls, a thousand wake-ups a second of the message
// thread that neither the standalone program nor a host has.
void dispatchFor(double ms)
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    while (juce::Time::getMillisecondCounterHiRes() - start < ms)
        juce::dispatchNextMessageOnSystemQueue(false);
}

struct Root : juce::Component
{
    void resized() override
    {
        if (auto* c = getChildComponent(0))
            c->setBounds(getLocalBounds());
    }
    // Paints nothing itself; counts what a window asks to be painted: the
    // bounding box of each frame's region, and the region itself in tiles
    // of `tile` pixels (its area, and how many separate pieces it has). The
    // tiles' own cost is counted apart, so that it can be taken out.
    void paint(juce::Graphics& g) override
    {
        if (!counting)
            return;
        const double start = TQ::Bench::threadCpuSeconds();
        ++paints;
        const auto clip = g.getClipBounds();
        pixels += double(clip.getWidth()) * double(clip.getHeight());
        if (std::getenv("BENCH_TRACE") != nullptr)
            std::printf("paint %d %d %d %d\n", clip.getX(), clip.getY(), clip.getWidth(), clip.getHeight());
        const int columns = (getWidth() + tile - 1) / tile, rows = (getHeight() + tile - 1) / tile;
        std::vector<char> in((size_t) (columns * rows), 0);
        for (int y = clip.getY() / tile; y < rows && y * tile < clip.getBottom(); ++y)
            for (int x = clip.getX() / tile; x < columns && x * tile < clip.getRight(); ++x)
                if (g.clipRegionIntersects({x * tile, y * tile, tile, tile}))
                {
                    in[(size_t) (y * columns + x)] = 1;
                    tilePixels += double(tile * tile);
                }
        // Pieces: tiles joined by a side.
        std::vector<int> stack;
        for (int i = 0; i < (int) in.size(); ++i)
        {
            if (in[(size_t) i] != 1)
                continue;
            ++regions;
            stack.push_back(i);
            in[(size_t) i] = 2;
            juce::Rectangle<int> piece;
            while (!stack.empty())
            {
                const int j = stack.back();
                stack.pop_back();
                const int x = j % columns, y = j / columns;
                piece = piece.isEmpty() ? juce::Rectangle<int>(x * tile, y * tile, tile, tile)
                                        : piece.getUnion({x * tile, y * tile, tile, tile});
                for (const auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
                {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= columns || ny >= rows || in[(size_t) (ny * columns + nx)] != 1)
                        continue;
                    in[(size_t) (ny * columns + nx)] = 2;
                    stack.push_back(ny * columns + nx);
                }
            }
            if (std::getenv("BENCH_TRACE") != nullptr)
            {
                const auto* at = getComponentAt(piece.getCentre());
                std::printf("  region within %d %d %d %d (%s)\n", piece.getX(), piece.getY(), piece.getWidth(),
                            piece.getHeight(), at != nullptr ? typeid(*at).name() : "-");
            }
        }
        countingCpu += TQ::Bench::threadCpuSeconds() - start;
    }
    static constexpr int tile = 8;
    // Counting walks the clip tile by tile, which costs the thread more than
    // its own time (it cools the caches the editor's painting then uses), so
    // the window's share is measured with it off.
    bool counting = false;
    int paints = 0, regions = 0;
    double pixels = 0.0, tilePixels = 0.0, countingCpu = 0.0;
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
            dispatchFor(16);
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
                dispatchFor(16);
            return std::pair{(juce::Time::getMillisecondCounterHiRes() - start) / 1000.0,
                             TQ::Bench::threadCpuSeconds() - cpuAtStart};
        };
        const auto [windowWall, windowCpu] = runLoop();

        // The editor in a window on the desktop: JUCE's peer repaints only the
        // regions that were marked dirty, as in a host.
        root.addToDesktop(juce::ComponentPeer::windowHasTitleBar | juce::ComponentPeer::windowAppearsOnTaskbar);
        root.setVisible(true);
        dispatchFor(500);
        const auto [peerWall, peerCpu] = runLoop();
        // Then the same again, counting what the frames repaint.
        root.counting = true;
        const auto [countedWall, countedCpu] = runLoop();
        const int peerPaints = root.paints, peerRegions = root.regions;
        const double peerPixels = root.pixels, peerTilePixels = root.tilePixels;
        root.removeFromDesktop();

        audio.stop();

        // The pictures' cached tiles against their paths, with nothing
        // moving between the paints (no audio, no message dispatched): the whole
        // editor drawn at a new scale (each picture from its paths, its old
        // tiles let go), then region by region twice, which renders the tiles
        // of every picture that a region covers less than half of, and whole
        // again. Channels are compared premultiplied.
        auto paintAt = [&root](float scale, juce::Rectangle<int> area, juce::Rectangle<int> clip)
        {
            juce::Image picture(juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
            juce::Graphics g(picture);
            g.setOrigin(-area.getPosition());
            g.addTransform(juce::AffineTransform::scale(scale));
            if (!clip.isEmpty())
                g.reduceClipRegion(clip);
            root.paintEntireComponent(g, true);
            return picture;
        };
        std::vector<std::pair<float, std::pair<int, int>>> checks;
        for (const float scale : {2.0f, 1.0f, 1.25f})
        {
            const juce::Rectangle<int> whole(juce::roundToInt(1920.0f * scale), juce::roundToInt(1080.0f * scale));
            const auto fromPaths = paintAt(scale, whole, {});
            for (int pass = 0; pass < 2; ++pass)
                for (int y = 0; y < 1080; y += 96)
                    for (int x = 0; x < 1920; x += 96)
                    {
                        const juce::Rectangle<int> region(x, y, 96, 96);
                        paintAt(scale, (region.toFloat() * scale).getSmallestIntegerContainer(), region);
                    }
            const auto fromTiles = paintAt(scale, whole, {});
            int largest = 0, over = 0;
            const juce::Image::BitmapData a(fromPaths, juce::Image::BitmapData::readOnly);
            const juce::Image::BitmapData b(fromTiles, juce::Image::BitmapData::readOnly);
            for (int y = 0; y < a.height; ++y)
                for (int x = 0; x < a.width; ++x)
                {
                    const auto* p = reinterpret_cast<const juce::uint8*>(a.getPixelPointer(x, y));
                    const auto* q = reinterpret_cast<const juce::uint8*>(b.getPixelPointer(x, y));
                    int d = 0;
                    for (int c = 0; c < 4; ++c)
                        d = juce::jmax(d, std::abs((int) p[c] - (int) q[c]));
                    largest = juce::jmax(largest, d);
                    over += d > 3 ? 1 : 0;
                }
            checks.push_back({scale, {largest, over}});
            if (const char* folder = std::getenv("BENCH_PICTURES"))
                for (const auto& [name, picture] : {std::pair{"paths", fromPaths}, std::pair{"tiles", fromTiles}})
                {
                    const auto file =
                        juce::File(folder).getChildFile(juce::String(name) + "@" + juce::String(scale) + ".png");
                    file.deleteFile();
                    juce::FileOutputStream out(file);
                    juce::PNGImageFormat().writeImageToStream(picture, out);
                }
        }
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
        const double window = 1920.0 * 1080.0;
        std::printf("message thread, editor in a window repainting its dirty regions for %.1f s: %.1f %% of a core "
                    "(target < 10)\n",
                    peerWall, peerShare);
        std::printf("  a frame repaints (counted over a further %.1f s): %.1f frames a second, %.1f regions each (%.0f "
                    "a second); area %.0f kpixels a second (%.1f %% of the window's pixels a second), bounding boxes "
                    "%.0f kpixels a second; with the counting %.1f %% of a core, %.1f %% without its own time\n",
                    countedWall, peerPaints / countedWall, peerPaints > 0 ? (double) peerRegions / peerPaints : 0.0,
                    peerRegions / countedWall, peerTilePixels / countedWall / 1000.0,
                    100.0 * peerTilePixels / countedWall / window, peerPixels / countedWall / 1000.0,
                    100.0 * countedCpu / countedWall, 100.0 * (countedCpu - root.countingCpu) / countedWall);
        for (const auto& [scale, difference] : checks)
            std::printf("editor at scale %.2f from cached tiles against its paths: largest difference %d, %d pixels "
                        "over 3\n",
                        scale, difference.first, difference.second);
        result = buildMs < 250.0 && peerShare < 10.0 ? 0 : 1;
    }
    home.deleteRecursively();
    return result;
}
