#pragma once

// The plug-in framework: what the product processor and its editor are built
// on. Every control binds to a TQ::Parameters::Parameter through a Connector
// and follows it with a polling Listener; the kinds wrap plain model values,
// the adaptors present host parameters through the same interface, and the
// value parameters give host parameters the program's own mappings and texts.
// A state owns its host parameters through ParamHolders and lists them in
// ParamLists, which save and load them through the reflector. Alongside sit
// the MIDI plumbing (note mapper, note queue), pitch names, the reading of
// audio files with the buffer helpers and envelope of the voices, and the
// step editor's brush state. The documents users keep (presets, kits,
// randomizer presets) derive from Presets::Base, which saves, validates and
// lists them, steps through them (Presets::Param) and installs each class's
// factory content on first use.
//
// The processor family builds a plug-in from the product's State (a
// Plugin::StateBase with its parameter list; Plugin::State<Params, Base> and
// CommercialPlugins::State<Params> give it a list of the product's own type,
// built before the product's members): ProcessorBase, SharedBase (the
// host state as "VC2!"-wrapped JSON with "FlatParams"), Base<State> and
// Processor<State>, the product processor, and WithEditor<Processor, Editor>,
// whose StateEditor keeps the editor size in the state, owns the undo history
// and hosts the product's editor component. The host sees forwarding
// parameters over the state's own. A processor without an editor of its own
// gets the generic parameter editor.
//
// The transport gives every audio block one beat position per sample, from
// the host's play head or the own clock (TransportState), and
// TransportControl keeps the tempo, the swing and the playing flag that the
// user sees.

#include "plugin/audio/ADSREnvelope.h"
#include "plugin/audio/AudioReading.h"
#include "plugin/audio/Buffers.h"
#include "plugin/audio/SendRamp.h"
#include "plugin/editor/DefaultKeyboardHandler.h"
#include "plugin/editor/PluginEditor.h"
#include "plugin/editor/WithEditor.h"
#include "plugin/generic/GenericEditor.h"
#include "plugin/generic/PluginWindow.h"
#include "plugin/midi/NoteMapper.h"
#include "plugin/midi/NoteQueue.h"
#include "plugin/parameters/AudioParamForwarder.h"
#include "plugin/parameters/Connector.h"
#include "plugin/parameters/Kinds.h"
#include "plugin/parameters/MenuItem.h"
#include "plugin/parameters/ParamListener.h"
#include "plugin/parameters/Parameter.h"
#include "plugin/params/LevelMeterSource.h"
#include "plugin/params/ParamHolder.h"
#include "plugin/params/ParamList.h"
#include "plugin/params/ValueParameters.h"
#include "plugin/pitch/Pitch.h"
#include "plugin/presets/Initializer.h"
#include "plugin/presets/PresetBase.h"
#include "plugin/presets/PresetList.h"
#include "plugin/presets/PresetParam.h"
#include "plugin/presets/Screen.h"
#include "plugin/presets/Validator.h"
#include "plugin/processor/ForwardingParameter.h"
#include "plugin/processor/ProcessorBase.h"
#include "plugin/processor/SharedBase.h"
#include "plugin/processor/StateProcessor.h"
#include "plugin/sequencer/UIState.h"
#include "plugin/state/CommercialState.h"
#include "plugin/state/CommercialStateBase.h"
#include "plugin/state/State.h"
#include "plugin/state/StateBase.h"
#include "plugin/transport/TransportControl.h"
#include "plugin/transport/TransportParameters.h"
#include "plugin/transport/TransportState.h"
#include "plugin/undo/UndoManager.h"
#include "plugin/undo/UndoParams.h"
