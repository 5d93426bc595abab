#pragma once

// The preset base of a plug-in's whole state: the preset header and content
// hooks of Presets::Base, plus the editor's screen state, the owning
// processor, the bypass parameter and the state's parameter list. The
// product's state derives from it; the processor family owns it and saves and
// loads it for the host.
//
// Reflected after the header: in full-state documents (mode 1) a child
// "Screen" with "Dimensions" (left out of undo snapshots, so undo never
// resizes the editor), then "Params" with the parameter list. Preset files
// carry only "Params".
//
// Threads: message thread, except bypassed and bypassChanged, which only the
// audio thread writes, and the bypass value, which JUCE keeps atomic.

#include "plugin/params/ParamHolder.h"
#include "plugin/params/ParamList.h"
#include "plugin/presets/PresetBase.h"
#include "plugin/presets/Screen.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace TQ::Audio::Plugin
{
class StateBase : public Presets::Base
{
public:
    StateBase();
    ~StateBase() override;

    void reflect(Reflector& r) override;

    // The state's parameter list; none in the base.
    virtual ParamList* getParams() { return nullptr; }

    // Whether the exact value a host state holds for the host parameter of
    // that ID ("FlatParams") may be set; a product keeps some out (a locked
    // part of its state). Called on the thread that loads the host state.
    virtual bool acceptsHostValue(const juce::String& hostId) const { return true; }

    std::unique_ptr<Presets::Screen> screen = std::make_unique<Presets::Screen>();
    juce::AudioProcessor* processor = nullptr;
    ParamHolder<juce::AudioParameterBool> bypass{"Bypass", "Bypass", false};
    bool bypassed = false;
    bool bypassChanged = false;
};
} // namespace TQ::Audio::Plugin
