#pragma once

// One drum pad: its parameters, its playback record (shared with the audio
// thread), its sample layers and its name. A pad is saved and loaded as one
// JSON object inside kits and the plug-in state, and a user's audio file can
// become its sound (loadAudioFile).
//
// Copies share the parameter tree and the playback record and copy the
// layers (which share their sources and buffers), so the snapshots the audio
// thread plays cost no audio and see parameter, mute and solo changes at once.
//
// Threads: the live pads change only on the message thread (or under the
// sampler state's structure lock while the host prepares); the audio thread
// reads the copies in a published snapshot and writes only the playback
// record's meters, flags, buffers and voice list.

#include "sampler/kit/Layer.h"
#include "sampler/kit/PadParams.h"

#include "foundation/events/Broadcaster.h"
#include "foundation/types/Atomic.h"
#include "foundation/types/Vector.h"
#include "plugin/params/LevelMeterSource.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace TQ::Audio::DrumSampler
{
class PadVoice;

// The record a pad shares with the audio thread; one per pad, whatever
// number of snapshots hold the pad.
struct PadPlayback
{
    PadPlayback() { activeVoices.reserve(128); }

    // Triggered after the pad was loaded, got a new audio file or was set up
    // by the default kit; the editor's pad views listen.
    Events::Broadcaster broadcaster;
    LevelMeterSource preStrip;
    LevelMeterSource postStrip;
    bool restart = true;               // audio thread only
    bool soundedThisBlock = false;     // audio thread only
    juce::AudioBuffer<float> subBlock; // audio thread only: a window of perPad
    // Channels x host block size; resized only by preparing, which the host
    // never does while the audio thread runs.
    juce::AudioBuffer<float> perPad;
    Atomic<bool> mute{false};
    Atomic<bool> solo{false};
    Atomic<bool> enabled{true};
    // The pad voices playing the pad (audio thread); room for 128 kept.
    std::vector<PadVoice*> activeVoices;
};

class Pad
{
public:
    using InitFunc = std::function<void(Pad&)>;

    // New parameters and playback record (both handed to the garbage
    // collector), one default layer, no name.
    Pad();
    Pad(const Pad& other);
    Pad& operator=(const Pad& other);
    // Moves the init function, the layers and the name; shares the rest.
    Pad(Pad&& other) noexcept;
    Pad& operator=(Pad&& other) noexcept;
    ~Pad();

    // A pad's voice plays each layer with a layer voice of its own and has 8;
    // a document never makes a pad hold more (its further elements are
    // ignored), so a damaged or hostile kit cannot make loading build
    // thousands of layers.
    static constexpr int maxLayers = 8;

    // n layers: surplus ones go from the end, default layers are appended.
    void resizeLayers(int n);

    // "Params", "Layers" (at most maxLayers are loaded), "name" and, in the
    // full state (but not in undo snapshots: they are settings), "Playback"
    // {"mute", "solo"}; a key that is missing on load
    // leaves its part as it was.
    // Loading triggers the playback record's broadcaster.
    void reflect(Reflector& r);

    // Replaces the layers by one layer that plays the whole decoded file,
    // kept inside the document from then on. False, with the pad unchanged,
    // when the file cannot be used; error (when given) then says why.
    // Message thread; decodes the whole file before it returns.
    bool loadAudioFile(const juce::URL& url, juce::String* error = nullptr);

    // The two halves of loadAudioFile, for loads that decode off the message
    // thread. decodeAudioFile may run on any thread and touches no pad: the
    // whole file decoded, or null with error (when given) saying why.
    // installDecodedFile (message thread) makes it the pad's one layer.
    static std::shared_ptr<Sample::FileBuffer> decodeAudioFile(const juce::URL& url, juce::String* error = nullptr);
    void installDecodedFile(std::shared_ptr<Sample::FileBuffer> decoded);

    // The label of a sample loaded from the URL: a local file's name without
    // its extension, otherwise the text after the URL's last "/".
    static juce::String getSampleNameFor(const juce::URL& url);

    // Brings every layer to the pad's rate (when above 0) and the block size,
    // skipping layers already there.
    void prepareLayers(int newBlockSize);

    InitFunc initPadFunc = [](Pad&) {};
    Atomic<double> sampleRate{0.0};
    Atomic<int32_t> channelCount{2};
    Atomic<int32_t> blockSize{64};
    std::shared_ptr<PadParams> params;
    std::shared_ptr<PadPlayback> playback;
    Vector<Layer> layers;
    juce::String name;

    // A later job (a decode finished on the pool) finds through a weak
    // reference whether this very pad object still exists; copies and moves
    // have references of their own. Message thread.
    JUCE_DECLARE_WEAK_REFERENCEABLE(Pad)
};
} // namespace TQ::Audio::DrumSampler
