#pragma once

// For host wrappers that ask for the state off the message thread and must
// not wait for it (JUCE's Audio Unit wrappers; none of our deliverables): the
// state is serialised again on the message thread at most once a second after
// a parameter or processor change, into a ring of five JSON values from which
// a save takes the newest.
//
// Threads: the update timer writes on the message thread, a host load writes
// on the host's thread; the two never write at once (the write lock). The
// reader holds that lock only while it copies a slot, never during a
// serialisation, so a save never waits for the message thread.

#include "foundation/events/Timers.h"
#include "plugin/processor/ProcessorListener.h"

#include <nlohmann/json.hpp>

#include <array>
#include <atomic>
#include <functional>
#include <mutex>

namespace TQ::Audio::Plugin
{
class PresetCacher : public Listener
{
public:
    static constexpr int numSlots = 5;

    PresetCacher(juce::AudioProcessor& processor, const std::function<nlohmann::json()>& serialiser);
    ~PresetCacher() override;

    void parameterChanged(juce::AudioProcessorParameter*, int, float) override { updateTimer.requestUpdate(); }
    void processorChanged(const ChangeDetails&) override { updateTimer.requestUpdate(); }

    // A copy of the most recently written slot; that slot is kept from
    // writers until the next read.
    nlohmann::json readNewest();

    // Fills the next slot (skipping the one last read) and publishes it.
    void write(const nlohmann::json& value);

    // The cache update the timer runs.
    void update() { write(serialiser()); }

    int getWriteIndex() const { return writeIndex.load(); }
    int getReadIndex() const { return readIndex.load(); }

private:
    juce::AudioProcessor& processor;
    std::atomic<int> writeIndex{0};
    std::atomic<int> readIndex{-1};
    std::array<nlohmann::json, numSlots> slots;
    std::function<nlohmann::json()> serialiser;
    std::mutex slotLock;
    Events::UpdateTimer updateTimer;
};
} // namespace TQ::Audio::Plugin
