// Writes the factory sample library and the impulse responses.
//
//   tambrix_samplegen --samples DIR --irs DIR [--sheet DIR] [--report FILE] [--jobs N]
//
// --samples: one FLAC per factory sample (16-bit), nothing else: the folder
//            is embedded as it stands.
// --irs:     the three impulse responses (24-bit WAV).
// --sheet:   one WAV per category with its samples strung together, for a
//            person to listen to.
// --report:  a table of measurements of every sample.
//
// Every sound comes from a fixed seed, so two runs write the same audio.

#include "Analysis.h"
#include "ImpulseResponses.h"
#include "Library.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iostream>
#include <map>
#include <thread>

using namespace TQ::SampleGen;

namespace
{
// Mixed into the seed of every library sample, so changing any bit of it changes the random
// numbers behind all of them at once.
constexpr uint64_t librarySeed = 0x54616d6272697831ull;

// Fails when the file cannot be opened, when the format refuses this mix of rate, channel count
// and bit depth, or when the write itself fails. Each channel must hold at least sound.frames()
// samples, because that many are copied from it.
bool writeSound(const juce::File& file, const Sound& sound, juce::AudioFormat& format, int bits, int quality)
{
    // A FileOutputStream opens an existing file at its end, so without this a second run would
    // append its audio to the old file.
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    if (!stream->openedOk())
        return false;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        format.createWriterFor(stream.get(), sound.rate, (unsigned) sound.channels.size(), bits, {}, quality));
    if (writer == nullptr)
        return false;
    // The writer owns the stream only once it has been created. Releasing earlier would leak the
    // stream when createWriterFor returns null, and not releasing at all would delete it twice.
    stream.release();

    juce::AudioBuffer<float> buffer((int) sound.channels.size(), sound.frames());
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        buffer.copyFrom(c, 0, sound.channels[(size_t) c].data(), sound.frames());
    return writer->writeFromAudioSampleBuffer(buffer, 0, buffer.getNumSamples());
}

struct Options
{
    juce::File samples, irs, sheet, report;
    int jobs = 4;
};

bool parse(int argc, char** argv, Options& options)
{
    // Arguments are read as key and value pairs, and the bound keeps argv[i + 1] valid: with argc
    // 5 the pairs start at 1 and 3.
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const juce::String key(argv[i]);
        const juce::String value(argv[i + 1]);
        const auto path = juce::File::getCurrentWorkingDirectory().getChildFile(value);
        if (key == "--samples")
            options.samples = path;
        else if (key == "--irs")
            options.irs = path;
        else if (key == "--sheet")
            options.sheet = path;
        else if (key == "--report")
            options.report = path;
        else if (key == "--jobs")
            options.jobs = std::max(1, value.getIntValue());
        else
            return false;
    }
    // A default File stands for an output that was not asked for. With --jobs alone there is
    // nothing to write, so main prints the usage and returns 2.
    return options.samples != juce::File() || options.irs != juce::File() || options.sheet != juce::File() ||
           options.report != juce::File();
}
} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options))
    {
        std::cerr << "usage: tambrix_samplegen --samples DIR --irs DIR [--sheet DIR] [--report FILE] [--jobs N]\n";
        return 2;
    }

    const auto library = factoryLibrary();
    if (const auto problem = checkOrder(library); !problem.empty())
    {
        std::cerr << "factory library out of order: " << problem << "\n";
        return 1;
    }
    // Checked before any rendering, so a library without this sample ends the run before a file is
    // touched.
    if (std::none_of(library.begin(), library.end(), [](const auto& e) { return e.fileName == kickBodyFileName; }))
    {
        std::cerr << "the default kick body " << kickBodyFileName << " is not in the library\n";
        return 1;
    }

    // Render every sound (in parallel: each has its own seed, so order does not matter).
    std::vector<Sound> sounds(library.size());
    // Hands out each index exactly once. The vector already has its full size and each worker
    // assigns only the elements it drew, so no lock is needed.
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < options.jobs; ++w)
        workers.emplace_back(
            [&]
            {
                // Each worker stops on its first index past the end: with 3 sounds and 2 jobs the
                // counter finishes at 5.
                for (size_t i = next++; i < library.size(); i = next++)
                {
                    // The seed depends on the file name and not on the position, so inserting or
                    // moving entries leaves the other seeds alone, while renaming a sample gives
                    // it a new one. The make functions run on several threads at once and must not
                    // write to shared state.
                    Random random(hashText(library[i].fileName.c_str()) ^ librarySeed);
                    sounds[i] = library[i].make(random);
                }
            });
    // Everything below reads the sounds, so all workers must have finished first.
    for (auto& w : workers)
        w.join();

    juce::FlacAudioFormat flac;
    juce::WavAudioFormat wav;

    if (options.samples != juce::File())
    {
        options.samples.createDirectory();
        for (size_t i = 0; i < library.size(); ++i)
        {
            const auto file = options.samples.getChildFile(library[i].fileName);
            // FLAC is lossless, so the 8 sets how hard it compresses and not how it sounds.
            if (!writeSound(file, sounds[i], flac, 16, 8))
            {
                std::cerr << "could not write " << file.getFullPathName() << "\n";
                return 1;
            }
        }
    }

    if (options.irs != juce::File())
    {
        options.irs.createDirectory();
        for (const auto& ir : impulseResponses())
            if (!writeSound(options.irs.getChildFile(ir.fileName), ir.sound, wav, 24, 0))
            {
                std::cerr << "could not write " << ir.fileName << "\n";
                return 1;
            }
    }

    if (options.sheet != juce::File())
    {
        // One file per category, a third of a second of silence between sounds.
        options.sheet.createDirectory();
        std::map<std::string, Sound> sheets;
        for (size_t i = 0; i < library.size(); ++i)
        {
            // The first sample of a category creates an empty entry here, which then gets two
            // channels of no frames to append to.
            auto& sheet = sheets[categoryOf(library[i].fileName)];
            if (sheet.channels.empty())
                sheet = Sound(2, 0);
            const auto gap = (size_t) framesFor(0.33);
            for (size_t c = 0; c < 2; ++c)
            {
                // A mono sound goes to both sides: for c = 1 the index is min(1, 0) = 0. The sound
                // must have at least one channel, since the subtraction would wrap around on zero.
                const auto& from = sounds[i].channels[std::min(c, sounds[i].channels.size() - 1)];
                sheet[c].insert(sheet[c].end(), from.begin(), from.end());
                sheet[c].insert(sheet[c].end(), gap, 0.0f);
            }
        }
        for (const auto& [category, sheet] : sheets)
        {
            const auto name = "Sheet " + (category.empty() ? std::string("(no instrument)") : category) + ".wav";
            if (!writeSound(options.sheet.getChildFile(name), sheet, wav, 16, 0))
                return 1;
        }
    }

    if (options.report != juce::File())
    {
        std::ofstream report(options.report.getFullPathName().toStdString());
        // The category column is added here and not by reportHeader(), so every row below has to
        // start with its own first cell and a tab.
        report << "category\t" << reportHeader() << "\n";
        for (size_t i = 0; i < library.size(); ++i)
            report << categoryOf(library[i].fileName) << "\t" << reportLine(library[i].fileName, measure(sounds[i]))
                   << "\n";
        for (const auto& ir : impulseResponses())
            report << "IR\t" << reportLine(ir.fileName, measure(ir.sound)) << "\n";
    }
    return 0;
}
