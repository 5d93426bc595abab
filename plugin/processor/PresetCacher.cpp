/*
 * Passes JSON values through a ring of slots, with slotLock held whenever a slot is touched.
 * Parameter and processor changes only request an update; the timer then runs the serialiser and
 * writes its result.
 */
#include "plugin/processor/PresetCacher.h"

namespace TQ::Audio::Plugin
{
PresetCacher::PresetCacher(juce::AudioProcessor& p, const std::function<nlohmann::json()>& s)
    : processor(p), serialiser(s), updateTimer([this] { update(); }, 1)
{
    // The null goes into slot 0 and moves the write index to 1, so a read before the first update
    // has a written slot to take.
    write(nlohmann::json());
    processor.addListener(this);
}

PresetCacher::~PresetCacher()
{
    processor.removeListener(this);
}

nlohmann::json PresetCacher::readNewest()
{
    const std::lock_guard<std::mutex> guard(slotLock);
    const int w = writeIndex.load();
    const int r = w == 0 ? numSlots - 1 : w - 1;
    readIndex.exchange(r);
    return slots[(size_t) r];
}

void PresetCacher::write(const nlohmann::json& value)
{
    auto copy = value; // the expensive part, outside the lock
    const std::lock_guard<std::mutex> guard(slotLock);
    int w = writeIndex.load();
    slots[(size_t) w] = std::move(copy);
    do
        w = (w + 1) % numSlots;
    while (w == readIndex.load());
    writeIndex.exchange(w);
}
} // namespace TQ::Audio::Plugin
