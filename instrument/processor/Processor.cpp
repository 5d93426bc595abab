#include "instrument/processor/Processor.h"

#include "instrument/processor/GenericInstrumentEditor.h"
#include "instrument/state/GlobalSettings.h"

#include "sequencer/midi/MidiBuffers.h"

#include <algorithm>
#include <cmath>

namespace TQ::Audio::Plugins::Tambrix
{
namespace
{
constexpr float halfPi = 1.5707964f;

// A value the audio thread keeps in step with something else: set without
// telling listeners or the host, and only when it changes. What the last
// write's value converts to is remembered, so an unchanged one converts
// nothing.
template <class Write> void setQuietly(juce::AudioParameterFloat& p, float normalised, Write& last)
{
    const float value =
        &p == last.param && normalised == last.normalised ? last.value : p.convertFrom0to1(normalised);
    if (p.get() != value)
        static_cast<juce::AudioProcessorParameter&>(p).setValue(normalised);
    last = {&p, normalised, value};
}

void setQuietly(juce::AudioParameterInt& p, int value)
{
    if (p.get() != value)
        static_cast<juce::AudioProcessorParameter&>(p).setValue(p.convertTo0to1((float) value));
}

// Zeroes the samples and leaves the buffer marked as holding data.
void zero(juce::AudioBuffer<float>& buffer, int numSamples)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        juce::FloatVectorOperations::clear(buffer.getWritePointer(c), juce::jmin(numSamples, buffer.getNumSamples()));
}

float normalised(const juce::RangedAudioParameter& p)
{
    return static_cast<const juce::AudioProcessorParameter&>(p).getValue();
}
} // namespace

Processor::Processor() : Processor(Buses::isStandaloneProgram()) {}

Processor::Processor(bool standaloneProgram)
    : Plugin::Processor<State>(Buses::makeProperties(standaloneProgram)), standalone(standaloneProgram)
{
    auto& state = getState();

    sharedSlots = &state.sequencer.live.slots;
    slotsRing.write(*sharedSlots);
    seqListener.callback = [this] { publishSlots(); };
    state.sequencer.live.broadcaster.add(seqListener);
    publishSlots();

    for (auto* buffer :
         {&hostNotes, &padNotes, &incoming, &pieceInput, &outgoing, &blockMidi, &passThrough, &merged, &lateNotes})
        BlockMidi::reserve(*buffer);
    // The block is built from the strips alone: renderSampler clears what
    // the pad voices would sum into it.
    sampler.setMixesVoices(false);

    kitListener.callback = [this]
    {
        refreshPadNames();
        showPadNotes();
    };
    state.kit.samplerState.broadcaster.add(kitListener);
    loadListener.callback = [this]
    {
        showPadNotes();
        levelsLoaded.store(true);
    };
    state.afterLoad.add(loadListener);
    refreshPadNames();
    showPadNotes();
    watchPadNotes();
    release();
}

void Processor::watchPadNotes()
{
    auto& samplerState = getState().kit.samplerState;
    const auto& pads = samplerState.pads;
    for (auto* parameter : getParameters())
    {
        auto* forwarding = dynamic_cast<ForwardingParameter*>(parameter);
        if (forwarding == nullptr)
            continue;
        for (int k = 0; k < juce::jmin(pads.size(), (int) DrumSampler::Pads::numPads); ++k)
        {
            const juce::AudioProcessorParameter* note = pads[k].params->note.getParameter();
            auto& watch = padNoteWatches[(size_t) k];
            if (&forwarding->getTarget() != note || watch.hosted != nullptr)
                continue;
            watch.hosted = forwarding;
            watch.note = pads[k].params->note.getParameter();
            watch.record = &samplerState.noteMapping[firstPadRecord + k].number;
            forwarding->addListener(&watch);
        }
    }
}

void Processor::PadNoteWatch::parameterValueChanged(int, float)
{
    if (const int value = note->get(); value >= 0)
        record->store(juce::jlimit(0, 127, value));
}

Processor::~Processor()
{
    lock();
    for (auto& watch : padNoteWatches)
        if (watch.hosted != nullptr)
            watch.hosted->removeListener(&watch);
    kitListener.detach();
    loadListener.detach();
    seqListener.detach();
}

void Processor::publishSlots()
{
    slotsRing.write(*sharedSlots);
    updateHostDisplay(ChangeDetails().withNonParameterStateChanged(true));
}

void Processor::refreshPadNames()
{
    const auto& pads = getState().kit.samplerState.pads;
    const std::lock_guard<std::mutex> guard(padNamesLock);
    for (int k = 0; k < DrumSampler::Pads::numPads; ++k)
        padNames[(size_t) k] = k < pads.size() ? pads[k].name : juce::String();
}

std::optional<juce::String> Processor::getNameForMidiNoteNumber(int note, int) const
{
    const auto& mapping = getState().kit.samplerState.noteMapping;
    const std::lock_guard<std::mutex> guard(padNamesLock);
    for (int k = 0; k < DrumSampler::Pads::numPads; ++k)
        if (mapping[firstPadRecord + k].number.load() == note)
            return padNames[(size_t) k];
    return std::nullopt;
}

juce::AudioProcessorEditor* Processor::createEditor()
{
    return new GenericInstrumentEditor(*this, getState());
}

bool Processor::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    return Buses::isSupported(layouts, standalone);
}

void Processor::prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock)
{
    // Preparing copies the live kit, which the message thread edits.
    const Threads::MessageThreadLock messageThread;
    const int blockSize = juce::jmax(0, maximumExpectedSamplesPerBlock);
    busRouter.cacheLayout();
    transportState.prepare(sampleRate, blockSize);
    const int channels = getBusCount(false) > 0 ? getChannelCountOfBus(false, 0) : 0;
    // The first block plays at the levels the kit sets: every ramp starts
    // at them, and only what changes after ramps.
    setSendLevels();
    sampler.prepare(channels, sampleRate, blockSize, masterValues());
    sampler.getMaster().setFilterSampleRate(sampleRate);
    metaSlot.prepare(sampleRate, blockSize);
    getState().kit.samplerState.prepare(channels, sampleRate, blockSize);
    // What the pads' notes are now: a later change of a parameter alone is
    // a new note for the mapping.
    const auto& pads = getState().kit.samplerState.pads;
    for (int k = 0; k < DrumSampler::Pads::numPads; ++k)
        syncedNotes[(size_t) k] = {juce::jlimit(0, 127, getState().kit.samplerState.noteMapping[firstPadRecord + k].number.load()),
                                   k < pads.size() ? pads[k].params->note->get() : -1};
    preparedSampleRate = sampleRate;
    preparedBlockSize = blockSize;
}

void Processor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    juce::ScopedNoDenormals noDenormals;

    buffer.clear();
    const int numSamples = buffer.getNumSamples();
    if (buffer.getNumChannels() < 2 || preparedBlockSize <= 0 || numSamples <= 0)
        return;

    numPieceChannels = juce::jmin(buffer.getNumChannels(), (int) pieceChannels.size());
    incoming.clear();
    BlockMidi::addRange(incoming, midiMessages, 0, numSamples, 0);
    outgoing.clear();

    // The standalone program plays on its own clock: the play head its
    // player offers carries only the time, no transport.
    auto* host = standalone ? nullptr : getPlayHead();
    for (int first = 0; first < numSamples; first += preparedBlockSize)
    {
        const int length = juce::jmin(preparedBlockSize, numSamples - first);
        for (int c = 0; c < numPieceChannels; ++c)
            pieceChannels[(size_t) c] = buffer.getWritePointer(c) + first;

        pieceInput.clear();
        BlockMidi::addRange(pieceInput, incoming, first, first + length, -first);

        juce::AudioPlayHead* playHead = host;
        if (host != nullptr && first > 0)
        {
            offsetPlayHead.set(host, first, preparedSampleRate);
            playHead = &offsetPlayHead;
        }
        renderPiece(first, length, pieceInput, playHead);

        // Offline the host renders faster than real time; the streams must
        // still have loaded what the next piece plays, and only a stream
        // that lacks it is waited for.
        if (isNonRealtime())
            sampler.getStreamingThread().waitForNextPiece(preparedBlockSize, offlineStreamingWaitMs);
    }

    // The host's buffer grows at most once to the largest output; ours never.
    midiMessages.clear();
    Audio::Midi::addAll(midiMessages, outgoing, 0);
}

void Processor::renderPiece(int first, int numSamples, const juce::MidiBuffer& input, juce::AudioPlayHead* playHead)
{
    auto& state = getState();
    auto& samplerState = state.kit.samplerState;
    busRouter.setBlock(pieceChannels.data(), numPieceChannels, numSamples);

    state.sequencer.live.transport.syncWithPlayHead(playHead, transportState, numSamples);
    const auto block = TransportSegment::wholeBlock(transportState);

    // What this piece plays: the newest published pads and playback slots.
    auto& pads = samplerState.acquireSnapshot();
    syncPadNotes(pads);
    currentSlots = &slotsRing.read();

    hostNotes.clear();
    padNotes.clear();
    BlockMidi::split(input, currentPadNotes, padNotes, hostNotes);

    // hostNotes is the sequencer's input and, from here on, its output.
    metaSlot.takeRequest(transportState.isPlaying(), *currentSlots);
    const bool sequencerOn = currentSlots->live != nullptr && currentSlots->live->enable.load() != 0;
    if (sequencerOn)
        playSequencer(block);
    else if (sequencerWasOn)
        metaSlot.stopNotes(hostNotes, 0);
    sequencerWasOn = sequencerOn;
    noteTranslator.process(hostNotes, samplerState.noteMapping);

    blockMidi.clear();
    BlockMidi::addRange(blockMidi, padNotes, 0, numSamples, 0);
    BlockMidi::addRange(blockMidi, hostNotes, 0, numSamples, 0);
    takeEditorNotes();

    const auto& enable = *samplerState.liveEnable.pointer;
    // The master's loop adds up the meter's squares as it goes, where it runs.
    float squares[2];
    const auto output = busRouter.getOutputBuffer(0);
    if (enable.sampler.load() && renderSampler(pads, numSamples, squares) && output.getNumChannels() == 2
        && output.getNumSamples() == numSamples)
        outputMeter.updateFromSquares(squares[0], squares[1], numSamples);
    else if (outputMeter.readers.load(std::memory_order_relaxed) > 0)
        outputMeter.update(output);
    else
        outputMeter.set(0.0f, 0.0f); // measured only while a meter shows it
    channelRemap.process(blockMidi, state.params.midiChannel.load());
    Audio::Midi::addAll(outgoing, blockMidi, first);
}

void Processor::syncPadNotes(DrumSampler::Pads& pads)
{
    auto& mapping = getState().kit.samplerState.noteMapping;
    // While no parameter has been written since the last piece's count, a
    // pad's parameter holds the note that piece left in it.
    const std::uint32_t writes = parameterWrites();
    const bool unwritten = writes == notesSyncedAt;
    notesSyncedAt = writes;
    for (int k = 0; k < DrumSampler::Pads::numPads; ++k)
    {
        auto& record = mapping[firstPadRecord + k].number;
        int note = juce::jlimit(0, 127, record.load());
        auto& synced = syncedNotes[(size_t) k];
        if (k < pads.size())
        {
            // Only the parameter moved since the last piece: a host's (or a
            // control's) new note for the pad, which the mapping takes. When
            // the mapping moved (a load), the mapping wins.
            const auto* params = pads[k].params.get();
            const int held = unwritten && synced.params == params ? synced.held : params->note->get();
            if (note == synced.mapped && held != synced.held && held >= 0)
            {
                note = juce::jlimit(0, 127, held);
                record.store(note);
            }
            if (held != note)
                setQuietly(*params->note, note);
            synced.held = note;
            synced.params = params;
        }
        synced.mapped = note;
        currentPadNotes[(size_t) k] = note;
    }
}

void Processor::showPadNotes()
{
    const auto& state = getState();
    const auto& pads = state.kit.samplerState.pads;
    for (int k = 0; k < juce::jmin(pads.size(), (int) DrumSampler::Pads::numPads); ++k)
    {
        auto& param = *pads[k].params->note;
        const int note = juce::jlimit(0, 127, state.kit.samplerState.noteMapping[firstPadRecord + k].number.load());
        if (param.get() != note)
            param.setValueNotifyingHost(param.convertTo0to1((float) note));
    }
}

int Processor::firstSampleFromZero(const TransportSegment& block)
{
    const int n = block.numSamples;
    if (n <= 0 || !block.isPlaying() || !(block.positionAt(0) < 0.0))
        return 0;
    // Beat 0 within what a host rounds of the block's end: whether it lies in
    // this block or begins the next only the next one tells (a pre-roll is
    // reported at sample 0 and followed by a block at beat 0 again), so the
    // next one plays it.
    if (!(block.endPosition() > TransportState::anchorTolerance()))
        return n;
    return block.lowerBound(0.0);
}

void Processor::playSequencer(const TransportSegment& block)
{
    // The host's notes go on beside the sequencer's; meta-notes do not.
    passThrough.clear();
    for (const auto meta : hostNotes)
        if (!MidiMetaSlot::isMetaNote(meta.data, meta.numBytes))
            passThrough.addEvent(meta.data, meta.numBytes, meta.samplePosition);

    // Nothing plays before beat 0: a host rolling in from a count-in or a
    // pre-roll starts the sequencer there. The part before it is played as
    // stopped, which still ends what sounds and takes its meta-notes.
    const int audible = firstSampleFromZero(block);
    if (audible == 0)
        metaSlot.renderLiveBlock(block, *currentSlots, hostNotes, padNotes);
    else if (audible >= block.numSamples)
    {
        auto before = block;
        before.silent = true;
        metaSlot.renderLiveBlock(before, *currentSlots, hostNotes, padNotes);
    }
    else
    {
        merged.clear();
        lateNotes.clear();
        for (const auto meta : hostNotes)
        {
            if (meta.samplePosition < audible)
                merged.addEvent(meta.data, meta.numBytes, meta.samplePosition);
            else
                lateNotes.addEvent(meta.data, meta.numBytes, meta.samplePosition - audible);
        }
        auto before = block.part(0, audible);
        before.silent = true;
        metaSlot.renderLiveBlock(before, *currentSlots, merged, padNotes);
        metaSlot.renderLiveBlock(block.part(audible, block.numSamples - audible), *currentSlots, lateNotes, padNotes);
        hostNotes.clear();
        hostNotes.addEvents(merged, 0, -1, 0);
        hostNotes.addEvents(lateNotes, 0, -1, audible);
    }

    // Nothing to put beside the sequencer's notes: the merge would copy them
    // as they are.
    if (passThrough.isEmpty() && (hostNotes.isEmpty() || hostNotes.getFirstEventTime() >= 0))
        return;
    merged.clear();
    merged.addEvents(passThrough, 0, -1, 0);
    merged.addEvents(hostNotes, 0, -1, 0);
    hostNotes.swapWith(merged);
}

void Processor::takeEditorNotes()
{
    const auto* settings = GlobalSettings::get();
    const auto type = settings != nullptr ? settings->trigger.get() : Trigger::always;
    const bool sound = type == Trigger::always || (type == Trigger::onlyWhileStopped && !transportState.isPlaying());
    getState().kit.samplerState.noteQueue.tryDrain(
        [&](const juce::MidiMessage& m)
        {
            if (sound)
                blockMidi.addEvent(m, 0);
        });
}

DrumSampler::MasterStages::Values Processor::masterValues() const
{
    const auto& kit = getState().kit.samplerState.params;
    DrumSampler::MasterStages::Values v;
    v.gain = kit.master->get();
    v.compressor = kit.masterComp->get();
    v.crush = kit.masterCrush->get();
    v.filterEnable = kit.filter.enable->get() ? 1.0f : 0.0f;
    v.filterCutoffNormalised = normalised(*kit.filter.cutoff);
    v.filterCutoff = kit.filter.cutoff->get();
    v.filterResonance = kit.filter.reso->get();
    return v;
}

void Processor::setSendLevels()
{
    const auto& kit = getState().kit.samplerState.params;
    sampler.getSends().setLevels(kit.room->get(), kit.reverb->get(), kit.delay->get());
}

bool Processor::renderSampler(DrumSampler::Pads& pads, int numSamples, float (&squares)[2])
{
    auto& samplerState = getState().kit.samplerState;
    auto& kit = samplerState.params;
    const auto& enable = *samplerState.liveEnable.pointer;
    const int numPads = juce::jmin(pads.size(), (int) DrumSampler::Sampler::numPads);

    sampler.noteBalancer.process(blockMidi);
    sampler.setPadList(&pads);
    auto main = busRouter.getOutputBuffer(0);

    bool anySolo = false;
    for (const auto& pad : pads.pads)
        anySolo = anySolo || pad.playback->solo.load();
    for (auto& pad : pads.pads)
        pad.playback->enabled.store(anySolo ? pad.playback->solo.load() : !pad.playback->mute.load(),
                                    std::memory_order_release);

    // While no parameter has been written since the last block's count, a
    // pad with the same parameters as then holds the mix and the volumes
    // that block found or left in them: it is not looked at.
    const std::uint32_t mixWrites = parameterWrites();
    const bool unwritten = mixWrites == layerMixesSetAt;
    layerMixesSetAt = mixWrites;
    for (int k = 0; k < (int) pads.pads.size(); ++k)
    {
        auto& pad = pads.pads[(size_t) k];
        auto& layers = pad.layers;
        auto& last = layerMixWrites[(size_t) juce::jmin(k, DrumSampler::Pads::numPads - 1)];
        const std::array<const void*, 3> from = {pad.params.get(), layers.size() > 0 ? layers[0].params.get() : nullptr,
                                                 layers.size() > 1 ? layers[1].params.get() : nullptr};
        if (unwritten && from == last.from)
            continue;
        last.from = from;
        if (layers.size() >= 2)
        {
            const float x = pad.params->layerMix->get() * halfPi;
            if (!(x == last.angle))
            {
                last.angle = x;
                last.sine = std::sin(x);
                last.cosine = std::cos(x);
            }
            setQuietly(*layers[0].params->volume, last.sine, last.volumes[0]);
            setQuietly(*layers[1].params->volume, last.cosine, last.volumes[1]);
        }
        else if (layers.size() == 1)
            setQuietly(*layers[0].params->volume, 1.0f, last.volumes[0]);
    }

    auto& sends = sampler.getSends();
    setSendLevels();
    // A new document plays at its own levels from its first block.
    if (levelsLoaded.exchange(false))
    {
        sends.startAtLevels();
        sampler.getMaster().startAt(masterValues());
    }

    for (auto& pad : pads.pads)
        pad.playback->soundedThisBlock = false;
    sampler.process(main, blockMidi);

    // The bus views below share main's samples, so main must not be marked
    // clear (a cleared buffer is overwritten, not added to).
    zero(main, numSamples);
    sends.clear(numSamples);

    const bool multi = kit.multiOut->get();
    const auto aux = sampler.getAuxBuffers();
    // Every strip up to its compressor, the compressors together, then the
    // rest of every strip in pad order.
    auto& working = stripViews;
    std::array<bool, DrumSampler::Sampler::numPads> goesOn{};
    DrumSampler::Compressor* compressors[DrumSampler::Sampler::numPads];
    juce::AudioBuffer<float>* compressed[DrumSampler::Sampler::numPads];
    const DrumSampler::Compressor::Owed* owed[DrumSampler::Sampler::numPads];
    int together = 0;
    // Every pad's strip values first: those of the last block while no
    // parameter has been written since and each pad has the same parameters,
    // else read again in a loop of their own (the parameters lie apart in
    // memory, and read side by side their misses overlap instead of each
    // waiting inside a strip's work).
    auto& values = stripValues.values;
    const std::uint32_t writes = parameterWrites();
    bool kept = writes == stripValues.writes;
    for (int k = 0; k < numPads && kept; ++k)
        kept = pads[k].params.get() == stripValues.from[(size_t) k];
    if (!kept)
    {
        stripValues.writes = writes;
        // What lies past this list was read at another count.
        stripValues.from.fill(nullptr);
        for (int k = 0; k < numPads; ++k)
        {
            auto& params = *pads[k].params;
            auto& v = values[(size_t) k];
            v.volume = params.volume->get();
            v.pan = params.pan->get();
            v.compressor = params.compressor->get();
            for (int s = 0; s < DrumSampler::PadStrip::numSends; ++s)
                v.sends[(size_t) s] = params.aux.send(s)->get();
            stripValues.from[(size_t) k] = pads[k].params.get();
        }
    }
    for (int k = 0; k < numPads; ++k)
    {
        auto& pad = pads[k];
        auto& playback = *pad.playback;
        // Not cleared: the strip clears what it does not write.
        auto& scratch = sampler.getStripScratch(k);
        working[(size_t) k].setDataToReferTo(scratch.getArrayOfWritePointers(), scratch.getNumChannels(),
                                             juce::jlimit(0, scratch.getNumSamples(), numSamples));

        DrumSampler::PadStrip::Pad strip{playback.perPad, playback.soundedThisBlock, playback.restart,
                                         values[(size_t) k], true};

        DrumSampler::Compressor* compressor = nullptr;
        const DrumSampler::Compressor::Owed* owes = nullptr;
        goesOn[(size_t) k] = sampler.getStrip(k).begin(working[(size_t) k], strip, compressor, owes);
        if (compressor != nullptr)
        {
            compressors[together] = compressor;
            owed[together] = owes;
            compressed[together++] = &working[(size_t) k];
        }
    }
    DrumSampler::Compressor::processTogether(compressors, compressed, together, numSamples, owed);
    for (int k = 0; k < numPads; ++k)
    {
        if (!goesOn[(size_t) k])
            continue;
        auto& playback = *pads[k].playback;
        // The main bus is main itself; only a pad's own bus needs a view made.
        juce::AudioBuffer<float> padBus;
        auto* out = &main;
        if (multi)
        {
            padBus = busRouter.getOutputBuffer(k + 1);
            out = &padBus;
        }
        // Only the meters someone shows are measured (the sampler set the
        // others to 0 as it began the piece).
        DrumSampler::PadStrip::Meters meters;
        meters.measurePre = playback.preStrip.readers.load(std::memory_order_relaxed) > 0;
        meters.measurePost = playback.postStrip.readers.load(std::memory_order_relaxed) > 0;
        const bool added = sampler.getStrip(k).finish(working[(size_t) k], aux, meters, out);
        if (meters.updated)
        {
            if (meters.measurePre)
                playback.preStrip.set(meters.pre.left, meters.pre.right);
            if (meters.measurePost)
                playback.postStrip.set(meters.post.left, meters.post.right);
        }
        if (added)
            continue;
        const int channels = juce::jmin(out->getNumChannels(), working[(size_t) k].getNumChannels());
        const int n = juce::jmin(numSamples, out->getNumSamples());
        for (int c = 0; c < channels; ++c)
            out->addFrom(c, 0, working[(size_t) k], c, 0, n);
    }

    if (enable.aux.load())
        sends.process(main, numSamples, normalised(*kit.distDrive), normalised(*kit.distHighCut));
    return sampler.getMaster().process(main, numSamples, masterValues(), enable.master.load(), squares)
           && main.getNumSamples() == numSamples;
}
} // namespace TQ::Audio::Plugins::Tambrix
