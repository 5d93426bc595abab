// Pads, layers and the pad list: what they hold when built, how copies share
// their records, preparing for a host, the pad ring and the sampler state's
// listener.

#include "sampler/kit/SamplerState.h"
#include "sampler/samples/ResampledInternalBuffer.h"

#include "foundation/json/Json.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace TQ::Audio::DrumSampler;

namespace
{
// Finds which of the ring's five slots a list is by its address, because acquire hands out only a
// reference. Equal contents do not count; a list from elsewhere gives -1.
int slotOf(PadsRing& ring, const Pads& pads)
{
    for (int i = 0; i < 5; ++i)
        if (&ring.slot(i) == &pads)
            return i;
    return -1;
}
} // namespace

TEST(Pads, ANewListHasSixteenNumberedPadsWithOneSilentLayer)
{
    Pads pads;
    ASSERT_EQ(pads.size(), 16);
    for (int i = 0; i < 16; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(pads[i].name, "Pad " + juce::String(i));
        // Notes rise by one from 48, so pad 0 has 48 and pad 15 has 63, while the names count from
        // 0.
        EXPECT_EQ(pads[i].params->note->get(), 48 + i);
        ASSERT_EQ(pads[i].layers.size(), 1u);
        const auto& layer = pads[i].layers[0];
        EXPECT_EQ(layer.category, "BD");
        EXPECT_EQ(layer.sample.sample->getName(), "None");
        EXPECT_NE(dynamic_cast<TQ::Audio::Sampler::ResampledInternalBuffer*>(layer.sample.buffer.get()), nullptr);
        EXPECT_NE(layer.params, nullptr);
        EXPECT_TRUE(pads[i].playback->enabled.load());
        // Room set aside in advance lets 128 voices be added without an allocation.
        EXPECT_GE(pads[i].playback->activeVoices.capacity(), 128u);
    }
    EXPECT_EQ(pads.selected.getIntValue(), 0);
    EXPECT_FALSE(pads.toggle.getBool());
}

TEST(Pads, SelectionWrapsAtBothEnds)
{
    Pads pads;
    // Anything past the end goes to pad 0 and is not taken modulo 16: 100 gives 0, not 4.
    const std::pair<int, int> cases[] = {{16, 0}, {-1, 15}, {7, 7}, {15, 15}, {100, 0}};
    for (auto [asked, selected] : cases)
    {
        pads.selected.setIntValue(asked);
        EXPECT_EQ(pads.selected.getIntValue(), selected) << asked;
    }
}

TEST(Pads, CopiesShareRecordsAndMovesTakeLayersAndName)
{
    Pad pad;
    pad.name = "Kick";
    pad.resizeLayers(2);
    // The checks below compare pointers, not values: a copy has its own list of layers, but the
    // records behind them are the same objects.
    Pad copy(pad);
    EXPECT_EQ(copy.params, pad.params);
    EXPECT_EQ(copy.playback, pad.playback);
    ASSERT_EQ(copy.layers.size(), 2u);
    EXPECT_EQ(copy.layers[1].params, pad.layers[1].params);
    EXPECT_EQ(copy.layers[1].sample.buffer, pad.layers[1].sample.buffer);
    EXPECT_EQ(copy.layers[1].sample.sample.get(), pad.layers[1].sample.sample.get());

    // Growing the list keeps the layers' records (copies share them).
    auto params = pad.layers[0].params;
    // Only new layers get new records. The copy is not affected by this or by the shrinking below;
    // it still has two layers when it is moved.
    pad.resizeLayers(5);
    EXPECT_EQ(pad.layers[0].params, params);
    EXPECT_NE(pad.layers[4].params, params);
    pad.resizeLayers(1);
    EXPECT_EQ(pad.layers.size(), 1u);

    Pad moved(std::move(copy));
    EXPECT_EQ(moved.name, "Kick");
    EXPECT_EQ(moved.layers.size(), 2u);
    // Reading the source after the move is intended: its list and name have to be empty, while its
    // parameter and playback records stay in place.
    EXPECT_TRUE(copy.layers.empty());
    EXPECT_TRUE(copy.name.isEmpty());
    EXPECT_EQ(copy.params, pad.params); // the source still shares them
    EXPECT_EQ(copy.playback, pad.playback);
}

TEST(Pads, PrepareAtRateZeroSizesThePadBuffersOnly)
{
    Pads pads;
    // The arguments are channels, sample rate and block size. A rate of 0 stands for a host that
    // has not given one yet.
    pads.prepare(2, 0.0, 256);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(pads[i].playback->perPad.getNumChannels(), 2);
        EXPECT_EQ(pads[i].playback->perPad.getNumSamples(), 256);
        EXPECT_EQ(pads[i].layers[0].sample.sampleRate.load(), 0.0);
        // The pad's mix buffer is sized, but the layer's buffer keeps its unprepared mark, so a
        // later prepare with a real rate still has work to do.
        EXPECT_EQ(pads[i].layers[0].sample.buffer->sampleRate.load(), TQ::Audio::Sampler::ResampledBuffer::unprepared);
    }
    EXPECT_EQ(pads.playback->blockSize.load(), 256);
}

TEST(Pads, PrepareBringsEveryLayerToTheHostOnce)
{
    Pads pads;
    pads[3].resizeLayers(2);
    pads.prepare(2, 48000.0, 512);
    for (auto& layer : pads[3].layers)
    {
        EXPECT_EQ(layer.sample.sampleRate.load(), 48000.0);
        EXPECT_EQ(layer.sample.maxBlockSize.load(), 512);
        EXPECT_EQ(layer.sample.buffer->sampleRate.load(), 48000.0);
    }
    // The write index shows whether the buffer was written again. Preparing with the same values
    // must leave it alone; the new rate further down brings the buffer along.
    const auto written = pads[3].layers[1].sample.buffer->getWriteIndex();
    pads.prepare(2, 48000.0, 512);
    EXPECT_EQ(pads[3].layers[1].sample.buffer->getWriteIndex(), written);
    pads.prepare(1, 44100.0, 128);
    EXPECT_EQ(pads[3].layers[1].sample.buffer->sampleRate.load(), 44100.0);
    EXPECT_EQ(pads[3].playback->perPad.getNumChannels(), 1);
    EXPECT_EQ(pads[3].channelCount.load(), 1);
}

TEST(PadsRing, BeforeAnyPublishTheAudioThreadPlaysTheLastSlot)
{
    PadsRing ring;
    auto& first = ring.acquire();
    // Nothing has been published, yet the slot already holds a complete list of sixteen pads, so
    // the audio thread needs no special case for an empty ring.
    EXPECT_EQ(slotOf(ring, first), 4);
    EXPECT_EQ(first.size(), 16);
    EXPECT_EQ(first[15].name, "Pad 15");
    EXPECT_EQ(first[15].params->note->get(), 63);
}

TEST(PadsRing, PublishesNeverWriteTheSlotTheAudioThreadHolds)
{
    Pads live;
    PadsRing ring;
    // Three publishes fill slots 0, 1 and 2, and acquire then takes the newest, slot 2.
    for (int i = 0; i < 3; ++i)
        ring.publish(live);
    auto& held = ring.acquire();
    ASSERT_EQ(slotOf(ring, held), 2);
    // A copy of the text, not a reference, or the later comparison would compare the slot with
    // itself.
    const juce::String before = held[0].name;

    std::vector<int> writes;
    for (int i = 0; i < 5; ++i)
    {
        live[0].name = "Edit " + juce::String(i);
        // Read before the publish, because it names the slot that the publish is about to fill.
        writes.push_back(ring.getWriteIndex());
        ring.publish(live);
    }
    // The writer goes round the ring and steps over slot 2, which is still held: after 1 comes 3.
    EXPECT_EQ(writes, (std::vector<int>{3, 4, 0, 1, 3}));
    EXPECT_EQ(held[0].name, before);
    EXPECT_EQ(ring.acquire()[0].name, "Edit 4");
}

TEST(PadsRing, SnapshotsShareParametersAndPlaybackButNotStructure)
{
    SamplerState state;
    auto& snapshot = state.acquireSnapshot();
    // The state records which list was handed out, by address.
    EXPECT_EQ(state.current.load(), &snapshot);

    // Mute and parameters are shared: seen at once.
    state.pads[2].playback->mute = true;
    state.pads[2].params->pan->setValueNotifyingHost(0.25f);
    EXPECT_TRUE(snapshot[2].playback->mute.load());
    EXPECT_FLOAT_EQ(snapshot[2].params->pan->get(), 0.25f);

    // A new layer is not played until the next publish.
    state.pads[2].resizeLayers(2);
    // The snapshot has its own layer list, so acquiring again without a publish still shows one
    // layer.
    EXPECT_EQ(state.acquireSnapshot()[2].layers.size(), 1u);
    // The state's own listener publishes the edited pads, which is what makes the new layer
    // visible.
    state.broadcaster.trigger();
    EXPECT_EQ(state.acquireSnapshot()[2].layers.size(), 2u);
}

TEST(SamplerState, TheListenerPreparesOnlyOnceTheHostIsKnown)
{
    SamplerState state;
    state.pads[0].resizeLayers(2);
    state.broadcaster.trigger(); // no prepareToPlay yet: publish only
    auto& first = state.acquireSnapshot();
    EXPECT_EQ(first[0].layers.size(), 2u);
    // Published but not prepared: the new layer's rate stays 0 as long as no host values are
    // known.
    EXPECT_EQ(first[0].layers[1].sample.sampleRate.load(), 0.0);

    // From here on the listener knows rate, channels and block size. The third layer is added
    // afterwards and gets them through the trigger alone, with no second prepare.
    state.prepare(2, 44100.0, 64);
    state.pads[0].resizeLayers(3);
    state.broadcaster.trigger();
    auto& second = state.acquireSnapshot();
    ASSERT_EQ(second[0].layers.size(), 3u);
    EXPECT_EQ(second[0].layers[2].sample.sampleRate.load(), 44100.0);
    EXPECT_EQ(second[0].layers[2].sample.buffer->sampleRate.load(), 44100.0);
    EXPECT_EQ(second[0].playback->perPad.getNumSamples(), 64);
}

TEST(SamplerState, StageSwitchesAndTheirDocument)
{
    SamplerState state;
    auto& enable = *state.liveEnable.pointer;
    EXPECT_TRUE(enable.sampler.load() && enable.aux.load() && enable.master.load());
    enable.aux = false;
    const auto json = TQ::Json::save(enable);
    // Compared as a whole, so each of the three switches has to be saved under its own name and
    // nothing else may be added.
    EXPECT_EQ(json, nlohmann::json::parse(R"({"aux": false, "master": true, "sampler": true})"));
    EXPECT_GE(state.liveEnable.getUseCount(), 2); // the collector keeps one too
}
