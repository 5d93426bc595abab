#pragma once

#include "sampler/voices/DefaultVoiceStealer.h"
#include "sampler/voices/LayerVoice.h"
#include "sampler/voices/MPESynth.h"

#include <vector>

namespace TQ::Audio::DrumSampler
{
// The layer synthesiser inside each pad voice: 8 layer voices, and a note
// starts one of them for every layer of the pad (stealing among the 8 when
// the pad has more layers than are free). The pad voice points it at the
// block's pad list and its pad at every start. Audio thread only.
class PadSynth : public MPESynth<LayerVoice, DefaultVoiceStealer>
{
public:
    static constexpr int numVoices = 8;
    static constexpr int maxLayers = 16;

    PadSynth();
    ~PadSynth() override;

    void setTarget(const Pads* const* padList, int pad, PadValues* values = nullptr) noexcept;

    void noteAdded(juce::MPENote newNote) override;

    // Whether any layer voice still sounds.
    bool hasActiveVoice() const noexcept;
    // One past the last sample of the render buffer that the layers which
    // ended since the last call still sounded on (0 when none did).
    int takeSoundEnd() noexcept;
    // Gives every active layer voice the same stop.
    void stopAll(bool allowTailOff);

private:
    const Pads* const* padList = nullptr;
    int padIndex = 0;
    PadValues* padValues = nullptr;
    std::vector<int> layerIndices;
};
} // namespace TQ::Audio::DrumSampler
