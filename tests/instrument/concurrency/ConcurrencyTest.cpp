// Blocks render on an audio thread while the message thread does what a user
// does at the same time: loads kits and whole states, changes samples, mutes
// and solos pads, edits the pattern and the mapping, and queues editor notes.
// Now and then the host prepares the processor again on the audio thread, at
// another sample rate, as a host does when its rate changes; every block
// brings the host's automation of one parameter.
// Meant for ThreadSanitizer (scripts/tsan.sh); in an ordinary build it
// checks that nothing breaks and every block stays finite.

#include "instrument/processor/Processor.h"
#include "sampler/samples/LayerSample.h"

#include "support/HostPlayHead.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

using TQ::Audio::Plugins::Tambrix::Processor;

TEST(Concurrency, EditsOnTheMessageThreadWhileBlocksRender)
{
    Processor processor(false);
    TQ::Test::HostPlayHead head; // the audio thread alone reads and moves it
    head.playing = true;
    head.bpm = 130.0;
    processor.setPlayHead(&head);
    processor.setRateAndBufferSizeDetails(48000.0, 256);
    processor.prepareToPlay(48000.0, 256);

    auto& state = processor.getState();
    auto& kit = state.kit;
    const auto kitDocument = kit.toJson(TQ::ReflectorOptions::file());
    juce::MemoryBlock savedState;
    processor.getStateInformation(savedState);

    ASSERT_TRUE(kit.loadFromJson(kitDocument, TQ::ReflectorOptions::file()));

    std::atomic<bool> stop{false};
    std::atomic<long> blocks{0};
    std::atomic<bool> finite{true};
    std::thread audio(
        [&]
        {
            juce::AudioBuffer<float> buffer(2, 256);
            juce::MidiBuffer midi;
            midi.ensureSize(32768);
            while (!stop.load())
            {
                midi.clear();
                const long b = blocks.load();
                midi.addEvent(juce::MidiMessage::noteOn(1, 36 + (int) (b % 16), (juce::uint8) 100), (int) (b % 256));
                if (b % 50 == 0)
                    midi.addEvent(juce::MidiMessage::noteOn(1, 60 + (int) (b / 50 % 3), (juce::uint8) 100), 3);
                if (b % 97 == 96)
                    processor.prepareToPlay(b % 2 == 0 ? 44100.0 : 48000.0, 256);
                // Automation, as a VST3 host hands it over with the block.
                auto& hosted = processor.getParameters();
                hosted[(int) (b * 7 % hosted.size())]->setValue((float) (b % 10) / 10.0f);
                processor.processBlock(buffer, midi);
                for (int c = 0; c < 2; ++c)
                    if (!std::isfinite(buffer.getMagnitude(c, 0, 256)))
                        finite.store(false);
                head.samplePosition += 256;
                blocks.fetch_add(1);
            }
        });

    const auto until = juce::Time::getMillisecondCounter() + 3000;
    for (int round = 0; juce::Time::getMillisecondCounter() < until; ++round)
    {
        auto& pads = kit.samplerState.pads;
        const int k = round % 16;
        switch (round % 6)
        {
        case 0: // a kit load
            EXPECT_TRUE(kit.loadFromJson(kitDocument, TQ::ReflectorOptions::file()));
            break;
        case 1: // a sample change, announced as the editor does
            TQ::Audio::DrumSampler::LayerSample::setFactorySample(pads[k].layers[0], 1 + round % 3);
            kit.samplerState.broadcaster.trigger();
            break;
        case 2:
            pads[k].playback->mute.store(round % 4 == 2);
            pads[(k + 5) % 16].playback->solo.store(round % 12 == 2);
            kit.samplerState.noteMapping.set(36 + k, 36 + (k + round) % 20, 0);
            break;
        case 3: // a pattern edit
            state.requestRender();
            break;
        case 4:
            kit.samplerState.noteQueue.addNoteOn(40, 0.7f);
            kit.samplerState.noteQueue.addNoteOff(40);
            break;
        case 5:
            if (round % 30 == 5)
                processor.setStateInformation(savedState.getData(), (int) savedState.getSize());
            break;
        }
        TQ::Test::pumpFor(5);
        (void) processor.getNameForMidiNoteNumber(36 + k, 1);
    }

    stop.store(true);
    audio.join();
    for (auto& pad : kit.samplerState.pads.pads)
    {
        pad.playback->mute.store(false);
        pad.playback->solo.store(false);
    }
    EXPECT_TRUE(finite.load());
    EXPECT_GT(blocks.load(), 10); // a ThreadSanitizer build renders slowly
}

TEST(Concurrency, AHostThreadCreatesAndDeletesInstancesWhileTheMessageThreadRuns)
{
    // A Linux VST3 host builds, prepares, plays, saves, restores and deletes
    // its plug-ins on a thread of its own, while the message thread runs their
    // timers and posted calls (the pattern re-render among them).
    std::atomic<bool> done{false}, finite{true};
    std::thread host(
        [&]
        {
            juce::MemoryBlock saved;
            for (int round = 0; round < 3; ++round)
            {
                auto processor = std::make_unique<Processor>(false);
                processor->getState().requestRender();
                if (round > 0)
                    processor->setStateInformation(saved.getData(), (int) saved.getSize());
                processor->prepareToPlay(48000.0, 512);
                juce::AudioBuffer<float> buffer(2, 512);
                juce::MidiBuffer midi;
                for (int b = 0; b < 8; ++b)
                {
                    midi.clear();
                    midi.addEvent(juce::MidiMessage::noteOn(1, 36 + b, (juce::uint8) 100), 0);
                    processor->processBlock(buffer, midi);
                    if (!std::isfinite(buffer.getMagnitude(0, 512)))
                        finite.store(false);
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                processor->getState().requestRender();
                processor->getStateInformation(saved);
                processor->releaseResources();
                processor.reset();
            }
            done.store(true);
        });
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return done.load(); }, 120000));
    host.join();
    EXPECT_TRUE(finite.load());
}

TEST(Concurrency, AHostThreadSavesRestoresAndPreparesWhileTheUserEdits)
{
    // The host's calls that are not blocks (the note names among them), from
    // its own thread, while the message thread changes samples, loads kits and
    // edits the pattern.
    Processor processor(false);
    processor.prepareToPlay(48000.0, 512);
    auto& kit = processor.getState().kit;
    const auto kitDocument = kit.toJson(TQ::ReflectorOptions::file());
    juce::MemoryBlock initial;
    processor.getStateInformation(initial);

    std::atomic<bool> done{false};
    std::thread host(
        [&]
        {
            juce::MemoryBlock saved;
            for (int round = 0; round < 12; ++round)
            {
                processor.getStateInformation(saved);
                processor.setStateInformation(round % 2 == 0 ? saved.getData() : initial.getData(),
                                              (int) (round % 2 == 0 ? saved.getSize() : initial.getSize()));
                processor.releaseResources();
                processor.prepareToPlay(round % 3 == 0 ? 44100.0 : 48000.0, 256 << (round % 2));
                for (int note = 36; note < 52; ++note)
                    (void) processor.getNameForMidiNoteNumber(note, 1);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            done.store(true);
        });
    for (int round = 0; !done.load(); ++round)
    {
        auto& pads = kit.samplerState.pads;
        if (round % 3 == 0)
            EXPECT_TRUE(kit.loadFromJson(kitDocument, TQ::ReflectorOptions::file()));
        else if (round % 3 == 1)
        {
            TQ::Audio::DrumSampler::LayerSample::setFactorySample(pads[round % 16].layers[0], 1 + round % 3);
            kit.samplerState.broadcaster.trigger();
        }
        else
            processor.getState().requestRender();
        TQ::Test::pumpFor(5);
    }
    host.join();
    TQ::Test::pumpFor(50);
}
