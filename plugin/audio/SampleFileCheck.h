#pragma once

// A walk over the container of a WAV, AIFF or FLAC file before any decoder
// sees it: every chunk (or metadata block) must lie within the file, and the
// few fields that make decoders allocate or loop (marker counts, sample
// sizes, text that is not UTF-8) must be sane. An Ogg file must begin with
// three whole Vorbis headers, as libvorbis reads them. Chunk contents are not read
// otherwise, so no metadata beyond these checks is ever looked at. Other data
// passes unchecked, for the decoder to accept or refuse.
//
// Threads: any; it reads only the given stream.

#include <juce_core/juce_core.h>

namespace TQ::Audio
{
// Reads from the stream's current position; leaves the position anywhere.
// Fails with the reason when the container is damaged.
juce::Result checkSampleFile(juce::InputStream& stream);
} // namespace TQ::Audio
