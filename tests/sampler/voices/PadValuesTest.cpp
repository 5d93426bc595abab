// The pads' values of a block are read once, at the first ask in the block,
// and shared: a change heard from the next block on, never half-way through
// one; the values are those the voices read themselves.

#include "SamplerRig.h"

#include "sampler/voices/PadValues.h"
#include "sampler/voices/PadVoice.h"
#include "sampler/voices/SamplePlayback.h"

#include <gtest/gtest.h>

namespace
{
using namespace TQ::Test;
using DS::PadValues;

void expectValuesOf(const PadValues::Values& v, const DS::Pad& pad)
{
    const auto chain = DS::PadVoice::chainValuesOf(pad);
    EXPECT_EQ(v.chain.hipassOn, chain.hipassOn);
    EXPECT_EQ(v.chain.hipass, chain.hipass);
    EXPECT_EQ(v.chain.drive, chain.drive);
    EXPECT_EQ(v.chain.cutoff, chain.cutoff);
    const auto ratioOf = [](const DS::PitchParams& p) {
        return DS::PlaybackPosition::ratioFor((float) p.tune->get(),
                                              static_cast<const juce::AudioProcessorParameter&>(*p.fine).getValue());
    };
    EXPECT_EQ(v.ratio, ratioOf(pad.params->pitch));
    ASSERT_EQ(v.numLayers, juce::jmin((int) pad.layers.size(), PadValues::maxLayers));
    for (int l = 0; l < v.numLayers; ++l)
    {
        const auto& params = *pad.layers[(size_t) l].params;
        EXPECT_EQ(v.layers[(size_t) l].ratio, ratioOf(params.pitch)) << l;
        EXPECT_EQ(v.layers[(size_t) l].volume, params.volume->get()) << l;
    }
}

void expectStartsOf(const PadValues::Starts& s, const DS::Pad& pad, int numLayers)
{
    const auto chain = DS::PadVoice::startValuesOf(pad);
    EXPECT_EQ(s.chain.hipass, chain.hipass);
    EXPECT_EQ(s.chain.cutoff, chain.cutoff);
    EXPECT_EQ(s.chain.bitCrush, chain.bitCrush);
    const auto& p = *pad.params;
    EXPECT_EQ(s.attack, p.adsr.attack->get());
    EXPECT_EQ(s.release, p.adsr.release->get());
    EXPECT_EQ(s.oneShot, p.oneShot->get());
    EXPECT_EQ(s.length, p.length->get());
    for (int l = 0; l < numLayers; ++l)
    {
        const auto& adsr = pad.layers[(size_t) l].params->adsr;
        EXPECT_EQ(s.layers[(size_t) l].attack, adsr.attack->get()) << l;
        EXPECT_EQ(s.layers[(size_t) l].decay, adsr.decay->get()) << l;
        EXPECT_EQ(s.layers[(size_t) l].sustain, adsr.sustain->get()) << l;
    }
}

TEST(PadValues, ReadOncePerBlockAndSharedUntilTheNext)
{
    SamplerRig rig;
    auto& pad = rig.pad(0);
    setSample(pad, 0, tone(1, 1000, 0.01), 48000.0);
    setSample(pad, 1, tone(1, 1000, 0.02), 48000.0);

    PadValues values;
    values.nextBlock();
    const auto* first = values.of(pad, 0);
    ASSERT_NE(first, nullptr);
    expectValuesOf(*first, pad);
    const double ratioBefore = first->ratio;
    const float volumeBefore = first->layers[1].volume;
    const bool hipassBefore = first->chain.hipassOn;

    // Changed in the middle of a block: the block keeps what it read.
    *pad.params->pitch.tune = 7;
    pad.params->pitch.fine->setValueNotifyingHost(0.8f);
    pad.layers[1].params->volume->setValueNotifyingHost(0.3f);
    *pad.params->enable.hipass = ! hipassBefore;
    const auto* same = values.of(pad, 0);
    EXPECT_EQ(same->ratio, ratioBefore);
    EXPECT_EQ(same->layers[1].volume, volumeBefore);
    EXPECT_EQ(same->chain.hipassOn, hipassBefore);

    values.nextBlock();
    const auto* next = values.of(pad, 0);
    expectValuesOf(*next, pad);
    EXPECT_NE(next->ratio, ratioBefore);
    EXPECT_NE(next->chain.hipassOn, hipassBefore);
    EXPECT_NE(next->layers[1].volume, volumeBefore);

    // Pads past the table are left to their voices.
    EXPECT_EQ(values.of(pad, PadValues::maxPads), nullptr);
    EXPECT_EQ(values.of(pad, -1), nullptr);
}

// Values are kept across blocks while no parameter is written: a value set
// quietly (as the processor sets a layer's volume) is read in the next block,
// and so are other parameters given to the pad or a layer (made and set
// before the values were first read, so that no write tells of them).
TEST(PadValues, KeptValuesFollowEveryWriteAndOtherParameters)
{
    enum Change
    {
        quietly,
        quietStart,
        otherPadParams,
        otherLayerParams,
        swappedLayers
    };
    for (Change change : {quietly, quietStart, otherPadParams, otherLayerParams, swappedLayers})
    {
        SCOPED_TRACE((int) change);
        SamplerRig rig;
        auto& pad = rig.pad(0);
        pad.resizeLayers(2);
        pad.layers[1].params->volume->setValueNotifyingHost(0.2f);
        auto otherPad = std::make_shared<DS::PadParams>();
        *otherPad->pitch.tune = 5;
        *otherPad->enable.hipass = !pad.params->enable.hipass->get();
        auto otherLayer = std::make_shared<DS::LayerParams>();
        otherLayer->volume->setValueNotifyingHost(0.1f);
        *otherLayer->pitch.tune = -4;
        otherLayer->adsr.attack->setValueNotifyingHost(0.7f);

        PadValues values;
        for (int b = 0; b < 2; ++b)
        {
            values.nextBlock();
            expectValuesOf(*values.of(pad, 0), pad);
            expectStartsOf(*values.startsOf(pad, 0), pad, 2);
        }
        const auto before = *values.of(pad, 0);
        const auto startsBefore = *values.startsOf(pad, 0);
        if (change == quietly)
            static_cast<juce::AudioProcessorParameter&>(*pad.layers[0].params->volume).setValue(0.3f);
        else if (change == quietStart)
            static_cast<juce::AudioProcessorParameter&>(*pad.params->adsr.attack).setValue(0.4f);
        else if (change == otherPadParams)
            pad.params = otherPad;
        else if (change == otherLayerParams)
            pad.layers[0].params = otherLayer;
        else
            std::swap(pad.layers[0].params, pad.layers[1].params);
        values.nextBlock();
        const auto& after = *values.of(pad, 0);
        expectValuesOf(after, pad);
        const auto& startsAfter = *values.startsOf(pad, 0);
        expectStartsOf(startsAfter, pad, 2);
        EXPECT_TRUE(after.ratio != before.ratio || after.chain.hipassOn != before.chain.hipassOn ||
                    after.layers[0].volume != before.layers[0].volume ||
                    after.layers[0].ratio != before.layers[0].ratio || startsAfter.attack != startsBefore.attack ||
                    startsAfter.layers[0].attack != startsBefore.layers[0].attack);
    }
}

TEST(PadValues, APadWithMoreLayersThanPlayReadsThoseThatPlay)
{
    SamplerRig rig;
    auto& pad = rig.pad(1);
    pad.resizeLayers(PadValues::maxLayers + 3);
    PadValues values;
    values.nextBlock();
    expectValuesOf(*values.of(pad, 1), pad);
    expectStartsOf(*values.startsOf(pad, 1), pad, PadValues::maxLayers);
    EXPECT_EQ(values.startsOf(pad, PadValues::maxPads), nullptr);
}
} // namespace

namespace
{
// Through the sampler: a value changed while the pad sounds is heard from
// the next block on.
TEST(PadValues, AChangeWhileAPadSoundsIsHeardInTheNextBlock)
{
    for (int change = 0; change < 3; ++change)
    {
        SamplerRig steady, changed;
        for (auto* rig : {&steady, &changed})
        {
            setSample(rig->pad(0), 0, tone(2, 20000, 0.013), 48000.0);
            rig->render({hit(48)});
        }
        auto& params = *changed.pad(0).params;
        if (change == 0)
            changed.pad(0).layers[0].params->volume->setValueNotifyingHost(0.2f);
        else if (change == 1)
            *params.pitch.tune = 3;
        else
        {
            *params.filter.enable = true;
            params.filter.cutoff->setValueNotifyingHost(params.filter.cutoff->convertTo0to1(300.0f));
        }
        steady.render(juce::MidiBuffer{});
        changed.render(juce::MidiBuffer{});
        bool differs = false;
        for (int s = 0; s < steady.blockSize; ++s)
            differs = differs || steady.padBuffer(0).getSample(0, s) != changed.padBuffer(0).getSample(0, s);
        EXPECT_TRUE(differs) << "change " << change;
    }
}

// What a note start reads, set quietly (as a host's automation is, with no
// listener told) between two hits: the second hit plays it, the sounding
// first hit keeps what it started with.
TEST(PadValues, AStartValueSetQuietlyIsHeardAtTheNextHit)
{
    for (int change = 0; change < 3; ++change)
    {
        SamplerRig steady, changed;
        for (auto* rig : {&steady, &changed})
        {
            setSample(rig->pad(0), 0, tone(2, 20000, 0.013), 48000.0);
            rig->render({hit(48)});
            rig->render(juce::MidiBuffer{});
        }
        auto& pad = changed.pad(0);
        juce::AudioProcessorParameter& parameter = change == 0   ? *pad.params->adsr.attack
                                                   : change == 1 ? *pad.layers[0].params->adsr.attack
                                                                 : *pad.params->length;
        parameter.setValue(0.5f);
        steady.render({hit(48)});
        changed.render({hit(48)});
        bool differs = false;
        for (int s = 0; s < steady.blockSize; ++s)
            differs = differs || steady.padBuffer(0).getSample(0, s) != changed.padBuffer(0).getSample(0, s);
        EXPECT_TRUE(differs) << "change " << change;
    }
}
} // namespace
