#pragma once

// The sampler's own sample format joins the audio-file reader of the plug-in
// framework here. Everything in the sampler that opens sample data calls it
// first, so a ".qlac" file reads wherever a WAV would.

namespace TQ::Audio::Sampler
{
// Installs the QLAC format once per process; any thread.
void installSampleFormats();
} // namespace TQ::Audio::Sampler
