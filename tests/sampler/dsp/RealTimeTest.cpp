/*
 * Runs the filters, the compressor, the crusher and the pad strip block by block and expects no
 * memory allocation while they process. A stage is built and prepared first, then wrapped in a
 * lambda for a shared helper, which calls it with eight blocks and their index and returns the
 * allocation count. The settings vary with that index, while the stage itself lives on from block
 * to block and carries its state along.
 */
#include "DspTestHelpers.h"
#include "sampler/filters/Biquad.h"
#include "sampler/filters/StateVariableFilter.h"
#include "sampler/voices/BitCrusher.h"
#include "sampler/voices/CompressorStage.h"
#include "sampler/voices/PadStrip.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Runs one stage over a run of blocks of changing sizes (including ones larger
// than prepared) with changing settings, counting allocations on this thread.
long allocationsWhile(const std::function<void(juce::AudioBuffer<float>&, int)>& step)
{
    auto storage = TQ::Test::noise(2, 2048, 20);
    // Counting starts once the noise exists and the caller's lambda is already wrapped in the
    // std::function, so neither adds to the result.
    TQ::Test::AllocationCounter counter;
    int n = 0;
    for (int size : {1, 64, 17, 512, 333, 2048, 2, 512})
    {
        // The view refers to the storage without copying it, so no size may exceed the 2048
        // samples held there.
        juce::AudioBuffer<float> view(storage.getArrayOfWritePointers(), 2, 0, size);
        step(view, n++);
    }
    return counter.count();
}

TEST(RealTime, StagesDoNotAllocateWhileProcessing)
{
    TQ::Audio::Filters::Biquad biquad;
    biquad.setType(TQ::Audio::Filters::Biquad::highPass);
    biquad.setSampleRate(44100.0);
    EXPECT_EQ(allocationsWhile(
                  [&](auto& b, int n)
                  {
                      biquad.setParameters(100.0f + 50.0f * (float) n, 0.7f, 0.0f);
                      biquad.updateCoefficients();
                      biquad.processBlock(b);
                      juce::SmoothedValue<float> cutoff(200.0f);
                      cutoff.reset(8);
                      cutoff.setTargetValue(400.0f);
                      TQ::Audio::Filters::Biquad::RangeContext context{b, 0.5f, cutoff};
                      // There is no increment here: the loop ends only because processRange moves
                      // position forward through its first argument.
                      for (int position = 0; position < b.getNumSamples();)
                          biquad.processRange(position, position + 1, context);
                  }),
              0);

    TQ::Audio::Filters::StateVariableFilter svf(3);
    svf.setSampleRate(44100.0);
    EXPECT_EQ(allocationsWhile(
                  [&](auto& b, int n)
                  {
                      svf.setParameters(500.0f * (float) (n + 1), 0.8f);
                      svf.process(b);
                  }),
              0);

    TQ::Audio::DrumSampler::CompressorStage compressor;
    compressor.prepare(44100.0, 512, 2);
    // The amounts cycle through 0, 0.4 and 0.8. Block 5 has 2048 samples, four times the prepared
    // 512, and runs at 0.8.
    EXPECT_EQ(allocationsWhile([&](auto& b, int n) { compressor.process(b, (float) (n % 3) * 0.4f); }), 0);

    TQ::Audio::DrumSampler::BitCrusher crusher;
    crusher.prepare(2);
    EXPECT_EQ(allocationsWhile([&](auto& b, int n) { crusher.process(b, (float) n / 8.0f); }), 0);

    TQ::Audio::DrumSampler::PadStrip strip;
    strip.prepare(44100.0, 512, 2);
    juce::AudioBuffer<float> pad = TQ::Test::noise(2, 512, 21), working(2, 2048);
    std::array<juce::AudioBuffer<float>, 4> auxStorage;
    TQ::Audio::DrumSampler::PadStrip::AuxBuffers aux{};
    for (int i = 0; i < 4; ++i)
    {
        // Sizing allocates, so it happens before the count. The aux array holds only pointers, so
        // auxStorage has to outlive the calls.
        auxStorage[(size_t) i].setSize(2, 512);
        aux[(size_t) i] = &auxStorage[(size_t) i];
    }
    bool restart = true;
    TQ::Audio::DrumSampler::PadStrip::Meters meters;
    EXPECT_EQ(allocationsWhile(
                  [&](auto& b, int n)
                  {
                      TQ::Audio::DrumSampler::PadStrip::Values v;
                      v.volume = 1.0f;
                      v.pan = (float) n / 8.0f;
                      v.compressor = (float) (n % 2);
                      v.sends = {0.5f, (float) (n % 2), 0.0f, 1.0f};
                      // The flag is true for blocks 0 to 5 and false for the last two.
                      TQ::Audio::DrumSampler::PadStrip::Pad p{pad, n < 6, restart, v};
                      juce::AudioBuffer<float> w(working.getArrayOfWritePointers(), 2, 0, b.getNumSamples());
                      strip.process(w, p, aux, meters);
                  }),
              0);
}
} // namespace
