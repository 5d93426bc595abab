#pragma once

// The send effects of the drum sampler: four aux buses that the pad strips
// feed, a room and a plate reverb (impulse-response convolution with fixed
// make-up gains), a drive chain, and a plain bus; each bus is mixed into the
// main output through its own output-gain ramp that follows the bus level.
// The stages and their constants are fixed: the kit sets only the levels and
// the drive amounts.
//
// Threads: built and prepared while no block is processed (the processor's
// constructor and prepareToPlay); everything else runs on the audio thread and
// neither allocates nor locks.

#include "sampler/filters/Biquad.h"
#include "sampler/filters/IRConvolver.h"
#include "sampler/master/AuxBus.h"
#include "sampler/voices/LinearRamp.h"

#include <array>

namespace TQ::Audio::DrumSampler
{
class SendStages
{
public:
    static constexpr int numBuses = 4;
    static constexpr int roomBus = 0, plateBus = 1, driveBus = 2, plainBus = 3;

    static constexpr const char* roomResponse = "New Room 2.wav";
    static constexpr const char* plateResponse = "PlateIRLong.wav";
    static constexpr const char* driveResponse = "TX_DRIVE_SSLIR.wav";

    static constexpr float roomMakeUp = 1.4125376f;  // +3 dB
    static constexpr float plateMakeUp = 1.9952624f; // +6 dB
    static constexpr float driveGainTarget = 5.75f;

    // Reads the three responses from the embedded resources.
    SendStages();

    // Sizes the bus buffers, takes the rate for every ramp and biquad, and
    // rebuilds the convolvers for the new spec. Every bus's return starts at
    // its level (set them first) and the drive gain at its fixed value: only
    // later changes ramp.
    void prepare(int numChannels, double sampleRate, int blockSize);

    // The kit's "Room", "Reverb" and "Delay" gains; bus 3 stays at 1.
    void setLevels(float room, float plate, float drive) noexcept;
    // Every bus's return at its level at once, as preparing leaves it.
    void startAtLevels() noexcept
    {
        for (auto& bus : buses)
            bus.outputGain.jumpTo(bus.level);
    }

    // The buffers the pad strips add their four sends into.
    std::array<juce::AudioBuffer<float>*, numBuses> getBuffers() noexcept;

    // Clears the first numSamples samples of every bus.
    void clear(int numSamples) noexcept;

    // Runs the effects on the first numSamples of every bus and adds the buses
    // into main. drive and highCut are the normalised "DistDrive" and
    // "DistHighCut".
    void process(juce::AudioBuffer<float>& main, int numSamples, float drive, float highCut) noexcept;

    // One bus's return: the bus times makeUp (left out for a bus marked
    // clear, as AudioBuffer::applyGain leaves it), then times its output ramp
    // (set to level first), then added into main's channels unless the ramp
    // sat at 0 before it moved. Where the ramp has settled, in one pass.
    static void mixReturn(juce::AudioBuffer<float>& bus, float makeUp, LinearRamp& outputGain, float level,
                          juce::AudioBuffer<float>& main) noexcept;

    // The drive chain's clip level for a normalised "DistDrive": 0 dB at 0,
    // −60 dB at 1, silence once the level would reach −100 dB.
    static float clipLimit(float drive) noexcept;
    // The drive chain's low-pass: 6000 Hz at "DistHighCut" 0, 3000 Hz at 1.
    static float lowPassFrequency(float highCut) noexcept { return (1.0f - highCut) * 3000.0f + 3000.0f; }

    AuxBus& getBus(int index) noexcept { return buses[(size_t) index]; }
    const Filters::IRConvolver& getRoom() const noexcept { return room; }
    const Filters::IRConvolver& getPlate() const noexcept { return plate; }
    const Filters::IRConvolver& getDrive() const noexcept { return driveConvolver; }
    const Filters::Biquad& getDriveLowPass() const noexcept { return driveLowPass; }
    const LinearRamp& getDriveGain() const noexcept { return driveGain; }

    // A stage whose bus is silent and which holds nothing of earlier blocks
    // (filter states and convolver inputs all zero) is not run: its output
    // would be silence again, and only its positions and ramps are moved on,
    // as running it would move them. The drive's filters come to rest on the
    // sample where a silent input finds their state below 1e-8, so that a
    // stage rests from the same sample whatever the blocks. Whether the bus's
    // stage skipped its last block.
    bool isResting(int bus) const noexcept { return resting[(size_t) bus]; }
    // Off: every stage runs on every block (to compare against).
    void setSkipsSilence(bool shouldSkip) noexcept { skipsSilence = shouldSkip; }

private:
    // Whether the reverb ran (its make-up is then owed by the return).
    bool runReverb(int index, Filters::IRConvolver& convolver, juce::AudioBuffer<float>& bus) noexcept;
    void runDrive(juce::AudioBuffer<float>& bus, float drive, float highCut) noexcept;
    // Whether the bus's stage may skip this block; state tells whether the
    // stage holds nothing, asked only when not known from the last block.
    template <typename HoldsNothing>
    bool mayRest(int index, const juce::AudioBuffer<float>& bus, HoldsNothing state) noexcept;

    std::array<AuxBus, numBuses> buses;
    Filters::IRConvolver plate;
    Filters::IRConvolver room;
    Filters::Biquad driveHighPass;
    Filters::Biquad driveLowPass;
    LinearRamp driveGain{0.1, driveGainTarget};
    Filters::Biquad driveDcBlock;
    Filters::IRConvolver driveConvolver;
    std::array<bool, numBuses> resting{};
    bool skipsSilence = true;
};
} // namespace TQ::Audio::DrumSampler
