#pragma once

// Saves and loads the plug-in state for the host (and the standalone
// program's settings file). The block is "VC2!", a 32-bit length and the
// state's JSON text: the whole state tree written with the host-state options
// plus "FlatParams", every host parameter's normalised value by host ID.
//
// Saving runs the serialisation on the message thread; a caller on another
// thread waits for it. A load that is still pending is applied first, so a
// save never describes a state that the host did not give or that never
// existed. Should the message thread be unable to run it (the program is
// shutting down), the save returns the last state saved or loaded with the
// current parameter values instead of waiting for ever.
//
// Loading sets the host parameters from "FlatParams" at once on the calling
// thread and applies the rest on the message thread through this processor's
// own PresetTask (at once when called there). After the state's own load
// (whose "Params" are rounded display texts) the host parameters are set from
// "FlatParams" again, so every one comes back bit for bit. A block that is damaged or not
// a state (bad magic, bad JSON, not an object, a "FlatParams" value that is no
// number) changes nothing: nothing is set, the load that may be pending stays,
// and the error is logged as a preset load error. Nothing thrown while a block
// is applied leaves through the host's call or the timer.
//
// Threads: getStateInformation and setStateInformation from any thread.

#include "foundation/types/AnyObject.h"
#include "plugin/processor/PresetTask.h"
#include "plugin/processor/ProcessorBase.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <mutex>
#include <string>

namespace TQ::Audio::Plugin
{
class SharedBase : public ProcessorBase
{
public:
    SharedBase();
    explicit SharedBase(const BusesProperties& buses);
    ~SharedBase() override;

    void getStateInformation(juce::MemoryBlock& destData) override;
    void setStateInformation(const void* data, int sizeInBytes) override;

    // The state's JSON with "FlatParams"; message thread.
    nlohmann::json makeStateJson();

    // Host ID to normalised value for every hosted parameter of the list.
    static nlohmann::json makeFlatParams(const juce::Array<juce::AudioProcessorParameter*>& parameters);

    PresetTask& getPresetTask() { return presetTask; }

protected:
    // For the layers above: no task may run once the state is going.
    void stopStateTasks() { presetTask.stop(); }

private:
    bool usesStateCache() const;
    // Whether every "FlatParams" member of a host parameter is a number or a
    // boolean (logged when not); applyFlatParams sets those parameters.
    bool checkFlatParams(const nlohmann::json& flat) const;
    void applyFlatParams(const nlohmann::json& flat);
    std::string makeStateText();
    std::string fallbackStateText();
    void remember(const std::string& text);

    PresetTask presetTask;
    std::unique_ptr<AnyDetail::Base> presetCacher;

    std::mutex lastStateLock;
    std::string lastStateText; // the state last saved or loaded, for a save the message thread cannot run
};

// Reports a load error from any thread (as Presets::Base::logLoadError).
void reportLoadError(const juce::String& what);
} // namespace TQ::Audio::Plugin
