#pragma once

// Settings that belong to the user and the machine rather than to a song,
// shared by every instance of the instrument in the process: the trigger
// mode that decides when notes played from the editor sound. They live in
// "Global.json" in the application-data folder, read when the settings are
// first used and written when they are deleted (at shutdown, or at process
// exit if the shutdown pass did not run), so a change made in one instance is
// seen by all and outlives the editor.
//
// Threads: get() from any thread once the state has made the settings (its
// constructor calls it on the message thread); after that it takes no lock.
// The audio thread reads the trigger mode once per block; the message thread
// writes it. Saving and loading run on the message thread.

#include "foundation/serializing/Reflector.h"
#include "foundation/types/Atomic.h"

#include <juce_core/juce_core.h>

#include <cstdint>

namespace TQ::Audio::Plugins::Tambrix
{
namespace Trigger
{
// When notes queued by the editor and the computer keyboard play. The queue
// is emptied in every block whatever the mode.
enum Types : std::int32_t
{
    onlyWhileStopped = 0, // dropped while the transport plays
    always = 1,
    never = 2
};

struct State
{
    Atomic<std::int32_t> type{always};

    // The stored mode, brought into 0…2.
    Types get() const;
};
} // namespace Trigger

class GlobalSettings
{
public:
    // The process-wide settings, read from "Global.json" on first use.
    static GlobalSettings* get();

    // The application-data folder's "Global.json".
    static juce::File getFile();

    GlobalSettings();
    // Writes the settings.
    ~GlobalSettings();

    // The child "Trigger" with the int "type"; a loaded mode outside 0…2 is
    // brought into it.
    void reflect(Reflector& r);

    // Loads the file when it exists and holds a non-empty JSON value; any
    // other file leaves the values as they are.
    void load(const juce::File& file);
    // Writes the settings (indent 4); false when the file cannot be written.
    bool save(const juce::File& file);

    Trigger::State trigger;
};
} // namespace TQ::Audio::Plugins::Tambrix
