#pragma once

namespace TQ::Midi
{
// What every MIDI buffer of the block paths reserves: room for a few thousand
// notes, a sweep of every note of every channel included, so that no block
// grows one on the audio thread. Buffers that are swapped with each other
// must all reserve it, or the smaller one comes back every other block.
inline constexpr int blockReserveBytes = 32768;
} // namespace TQ::Midi
