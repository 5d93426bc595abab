#pragma once

// The impulse responses of the send and drive stages, synthesised like the
// samples: two channels each, at the rates and lengths the stages expect.

#include "Dsp.h"

namespace TQ::SampleGen
{
struct ImpulseResponse
{
    const char* fileName;
    Sound sound;
};

// "New Room 2.wav": a small room, 48 kHz, 18892 frames, about 0.4 s of decay.
Sound smallRoom();
// "PlateIRLong.wav": a long plate, 48 kHz, 101808 frames, about 2.1 s of decay.
Sound longPlate();
// "TX_DRIVE_SSLIR.wav": the tone at the end of the drive chain, 96 kHz, 32 frames.
Sound driveTone();

std::vector<ImpulseResponse> impulseResponses();
} // namespace TQ::SampleGen
