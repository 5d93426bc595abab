/*
 * Registers a factory that makes a new QLAC format object on each call; threads that arrive during
 * the first installation wait in call_once until it is done.
 */
#include "sampler/samples/SampleFormats.h"

#include "sampler/formats/QLACFormat.h"

#include "plugin/audio/AudioReading.h"

#include <mutex>

namespace TQ::Audio::Sampler
{
void installSampleFormats()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       setQlacFormatFactory([]() -> std::unique_ptr<juce::AudioFormat>
                                            { return std::make_unique<Formats::QLAC::Format>(); });
                   });
}
} // namespace TQ::Audio::Sampler
