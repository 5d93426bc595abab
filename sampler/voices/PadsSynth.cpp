#include "sampler/voices/PadsSynth.h"

#include "sampler/kit/Pads.h"
#include "sampler/voices/PadChainLanes.h"

namespace TQ::Audio::DrumSampler
{
PadsSynth::PadsSynth() : MPESynth(numPadVoices)
{
    matchedPads.reserve(64);
    // Made layer voice by layer voice across the pad voices: a hit mostly
    // plays on its pad voice's first layer voices, whose streams then lie
    // side by side in memory, where a block finds them in a few pages.
    for (int l = 0; l < PadSynth::numVoices; ++l)
        for (int v = 0; v < getNumVoices(); ++v)
            if (auto& layers = getVoice(v).getLayers(); l < layers.getNumVoices())
                layers.getVoice(l).setStream(std::make_unique<TQ::Audio::Sampler::Stream>(streamingThread));
}

PadsSynth::~PadsSynth()
{
    streamingThread.stop(1000);
}

void PadsSynth::startStreaming()
{
    if (! streamingThread.isThreadRunning())
        streamingThread.startThread(juce::Thread::Priority::high);
}

void PadsSynth::noteAdded(juce::MPENote newNote)
{
    matchedPads.clear();
    const Pads* pads = currentPads;
    if (pads == nullptr)
        return;

    const std::uint32_t writes = parameterWrites();
    if (writes != keptNotes.writes)
    {
        keptNotes.writes = writes;
        keptNotes.from.fill(nullptr);
    }
    const auto noteOf = [&](int i) {
        const auto* params = (*pads)[i].params.get();
        if (i >= maxKeptNotes)
            return params->note->get();
        if (keptNotes.from[(size_t) i] != params)
        {
            keptNotes.notes[(size_t) i] = params->note->get();
            keptNotes.from[(size_t) i] = params;
        }
        return keptNotes.notes[(size_t) i];
    };
    for (int i = 0; i < pads->size() && matchedPads.size() < matchedPads.capacity(); ++i)
    {
        if (noteOf(i) == newNote.initialNote)
        {
            matchedPads.push_back(i);
            pads->playback->lastTriggeredPad.store(i);
        }
    }

    for (int p : matchedPads)
    {
        const Pad& pad = (*pads)[p];
        if (! pad.playback->enabled.load())
            continue;
        if (pad.params->mono->get())
            for (int v = 0; v < getNumVoices(); ++v)
                if (mayBeActive(v) && getVoice(v).isActive() && getVoice(v).getPadIndex() == p)
                    getVoice(v).noteStopped(false);

        if (auto* voice = chooseVoice(newNote))
        {
            voice->setTarget(&currentPads, p, &padValues);
            assignVoice(*voice, newNote);
            voice->noteStarted();
        }
    }
}

bool PadsSynth::startsSubBlock(const juce::MidiMessage& message) noexcept
{
    if (! message.isNoteOff(true))
        return true;
    // (A voice playing the message's channel and note is active.)
    const int channel = message.getChannel(), note = message.getNoteNumber();
    for (int i = 0; i < getNumVoices(); ++i)
    {
        const auto& v = getVoice(i);
        if (mayBeActive(i) && v.note().initialNote == note && v.note().midiChannel == channel
            && ! v.playsOnThroughRelease())
            return true;
    }
    return false;
}

void PadsSynth::renderNextSubBlock(juce::AudioBuffer<float>& output, int startSample, int numSamples)
{
    numPadsToClear = 0;
    if (const Pads* pads = currentPads)
    {
        const int local = startSample - getPieceStart();
        for (int i = 0; i < pads->size(); ++i)
        {
            auto& playback = *(*pads)[i].playback;
            auto& perPad = playback.perPad;
            const int length = juce::jlimit(0, juce::jmax(0, perPad.getNumSamples() - local), numSamples);
            playback.subBlock.setDataToReferTo(perPad.getArrayOfWritePointers(), perPad.getNumChannels(),
                                               juce::jmin(local, perPad.getNumSamples()), length);
            // Cleared once no voice of the pad has written it whole.
            if (numPadsToClear < maxPadsToClear)
                padsToClear[(size_t) numPadsToClear++] = true;
            else
                playback.subBlock.clear();
        }
        // The values of every pad that sounds, read side by side before its
        // voices ask for them: the parameters lie apart in memory, and here
        // their misses overlap instead of each waiting inside a voice's work.
        for (int i = 0; i < pads->size(); ++i)
            if (! (*pads)[i].playback->activeVoices.empty())
                padValues.of((*pads)[i], i);
    }
    if (mixesVoices)
        output.clear(startSample, numSamples);
    renderPadVoices(output, startSample, numSamples);
    if (const Pads* pads = currentPads)
        for (int i = 0; i < numPadsToClear && i < pads->size(); ++i)
            if (padsToClear[(size_t) i])
                (*pads)[i].playback->subBlock.clear();
    numPadsToClear = 0;
}

void PadsSynth::renderProcessPiece(juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, int startSample,
                                   int numSamples)
{
    // What holds for the whole piece, once: its values of the pads (read at
    // the first ask), and the pads' meters at 0.
    padValues.nextBlock();
    if (const Pads* pads = currentPads)
        for (int i = 0; i < pads->size(); ++i)
        {
            auto& playback = *(*pads)[i].playback;
            playback.preStrip.update(noChannels);
            playback.postStrip.update(noChannels);
        }
    renderOwnedBlock(buffer, midi, startSample, numSamples);
}

void PadsSynth::prepare(int numChannels, double sampleRate, int blockSize)
{
    MPESynth::prepare(numChannels, sampleRate, blockSize);
    // Channels a cache line longer than the block: the filters read all of
    // them at one position together, and channels a power of two apart
    // would share a few cache sets and evict each other.
    voiceBlocks.setSize(juce::jmax(0, numChannels) * getNumVoices(), juce::jmax(0, blockSize) + 16, false, true, false);
}

void PadsSynth::renderPadVoices(juce::AudioBuffer<float>& output, int startSample, int numSamples) noexcept
{
    // What MPESynth::renderVoices does, voice after voice in the same order,
    // except that every voice renders into its own block and the filters of
    // all of them run together, between the two halves of their renders.
    const int local = startSample - getPieceStart();
    const int channels = getRenderBuffer().getNumChannels();
    numSamples = juce::jmin(numSamples, getRenderBuffer().getNumSamples() - local);
    if (numSamples <= 0 || local < 0 || voiceBlocks.getNumChannels() < channels * getNumVoices())
        return;
    const int mixed = juce::jmin(output.getNumChannels(), channels);

    int voicesRendering[numPadVoices];
    bool goesOn[numPadVoices];
    // Of each voice rendering: what of its render is left after the first
    // loop (the chain after the high-pass, or only the filter, or nothing).
    enum class Left { afterHighPass, filter, nothing };
    Left left[numPadVoices];
    auto& chains = settledChains;
    Filters::Biquad* hipasses[numPadVoices];
    float* lefts[numPadVoices];
    float* rights[numPadVoices];
    Filters::StateVariableFilter* filters[numPadVoices];
    juce::AudioBuffer<float>* filtered[numPadVoices];
    int rendering = 0, passing = 0, filtering = 0, settling = 0;
    const bool lanes = PadChainLanes::available();
    // The last step of a voice's render: the add into its pad's block (and
    // the output).
    const auto finish = [&](int r) {
        const int i = voicesRendering[r];
        auto& v = getVoice(i);
        auto& view = voiceViews[(size_t) i];
        if (goesOn[r])
        {
            // The view is read afterwards only to mix the voices.
            const int pad = v.getPadIndex();
            const bool listed = juce::isPositiveAndBelow(pad, numPadsToClear);
            bool toClear = listed && padsToClear[(size_t) pad];
            v.renderAfterFilter(view, toClear, mixesVoices);
            if (listed)
                padsToClear[(size_t) pad] = toClear;
        }
        v.publishActive();
        if (mixesVoices)
            for (int c = 0; c < mixed; ++c)
                output.addFrom(c, startSample, view, c, 0, numSamples);
    };
    // While no voice before it waits for the passes of all voices together,
    // a voice whose chain needs none of them (no high-pass, no filter)
    // finishes at once, its block still in the cache: the pads' blocks and
    // the output get their adds in the same order as when every voice waits.
    // Such voices render into one block after another (the next voice takes
    // it again, so it stays in the cache); a voice that waits keeps its
    // block, so no more blocks are used than there are voices.
    bool inOrder = true;
    int finished = 0; // the voices finished so far, the first ones rendering
    int block = 0;
    for (int i = 0; i < getNumVoices(); ++i)
    {
        if (! mayBeActive(i))
            continue;
        auto& v = getVoice(i);
        if (! v.isActive())
        {
            foundInactive(i);
            continue;
        }
        // The voice writes its whole view (its layer synthesiser clears it,
        // or has its first layer write it whole).
        auto& view = voiceViews[(size_t) i];
        view.setDataToReferTo(voiceBlocks.getArrayOfWritePointers() + block * channels, channels, 0, numSamples);
        v.recordRender(local, numSamples);
        Filters::Biquad* hipass = nullptr;
        const int r = rendering++;
        goesOn[r] = v.renderBeforeHighPass(view, hipass);
        left[r] = goesOn[r] ? Left::afterHighPass : Left::nothing;
        voicesRendering[r] = i;
        if (hipass != nullptr && lanes && v.settlesAfterHighPass(view, chains[settling].stages))
        {
            // The whole chain up to the filter's end in the lane pass below.
            left[r] = Left::nothing;
            chains[settling].hipass = hipass;
            chains[settling].left = view.getWritePointer(0);
            chains[settling++].right = view.getWritePointer(1);
            inOrder = false;
        }
        else if (hipass != nullptr)
        {
            hipasses[passing] = hipass;
            lefts[passing] = view.getWritePointer(0);
            rights[passing++] = view.getWritePointer(1);
            inOrder = false;
        }
        else if (inOrder)
        {
            if (goesOn[r])
            {
                Filters::StateVariableFilter* filter = nullptr;
                v.renderAfterHighPass(view, filter);
                left[r] = Left::nothing;
                if (filter != nullptr)
                {
                    filters[filtering] = filter;
                    filtered[filtering++] = &view;
                    left[r] = Left::filter;
                    inOrder = false;
                }
            }
            if (inOrder)
                finish(finished++);
        }
        if (! inOrder)
            ++block;
    }
    // The settled chains in one pass; of the others the high-passes of all
    // voices together, then the rest of each chain up to its filter, then
    // the filters together.
    PadChainLanes::run(chains.data(), settling, numSamples);
    Filters::Biquad::filterPairsTogether(hipasses, lefts, rights, passing, numSamples);
    for (int r = finished; r < rendering; ++r)
    {
        if (left[r] != Left::afterHighPass)
            continue;
        const int i = voicesRendering[r];
        auto& view = voiceViews[(size_t) i];
        Filters::StateVariableFilter* filter = nullptr;
        getVoice(i).renderAfterHighPass(view, filter);
        if (filter != nullptr)
        {
            filters[filtering] = filter;
            filtered[filtering++] = &view;
        }
    }
    Filters::StateVariableFilter::processTogether(filters, filtered, filtering, numSamples);
    for (int r = finished; r < rendering; ++r)
        finish(r);
}
} // namespace TQ::Audio::DrumSampler
