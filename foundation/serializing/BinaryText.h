#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <string>

// The outer layer of the plug-in state handed to a host: the magic "VC2!", a
// 32-bit little-endian length (the text's byte count plus 1), the UTF-8 text,
// its terminating zero and one more zero byte; n + 10 bytes in all. This is
// the header layout of JUCE's binary wrapper for XML state, with the text's
// zero counted in the length.
namespace TQ::Serializing
{
// Replaces the destination's content by the wrapped text.
void copyTextToBinary(const juce::String& text, juce::MemoryBlock& destination);

// The wrapped text of a block, as UTF-8 bytes: at most the smaller of the
// stored length and the block size minus 8, ending at the first zero byte.
// Gives an empty text for a block shorter than 9 bytes, a wrong magic or a
// stored length below 1. Never reads outside the block.
std::string copyBinaryToText(const void* data, std::size_t sizeInBytes);
std::string copyBinaryToText(const juce::MemoryBlock& block);
} // namespace TQ::Serializing
