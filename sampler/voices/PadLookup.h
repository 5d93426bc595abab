#pragma once

#include "sampler/kit/Pads.h"

namespace TQ::Audio::DrumSampler
{
// The pad a voice plays: entry index of the pad list that the pointer at
// `list` names in this block. Null when there is no list or the list no
// longer has the pad; the voice then ends.
inline const Pad* padAt(const Pads* const* list, int index) noexcept
{
    const Pads* pads = list != nullptr ? *list : nullptr;
    if (pads == nullptr || ! juce::isPositiveAndBelow(index, pads->size()))
        return nullptr;
    return &(*pads)[index];
}
} // namespace TQ::Audio::DrumSampler
