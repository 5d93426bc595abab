#pragma once

// The sequencer model: what the instrument plays. A pattern is a tree of
// nodes measured in quarter-note beats: a LoopFitter holds an events
// container with the pattern's bars and up to 16 lanes; a lane is a row of
// beats; a beat is a step sequence whose step records say which drum sounds
// where, how loud and how likely. Clips cut windows out of any node, patterns
// chain clips, note lists and piano-roll events hold explicit notes. Every
// node renders itself into a flat render result (sorted note events plus the
// markers that drive the play-head display); the playback slots render the
// pattern list this way on the message thread and hand the results to the
// audio thread. Nodes save and load by their type names through the
// reflector. The pattern list's edits and the step randomizer change the
// trees in place. On the audio thread the pattern controller's note players
// turn the slots into note-on and note-off messages at exact samples, with
// quantized pattern switches; the MIDI-file export runs one player offline.
//
// Everything here runs on the message thread, except the note players (the
// audio thread), the play heads and the live slots, which the audio thread
// writes through atomics.

#include "sequencer/Limits.h"
#include "sequencer/bars/BarParams.h"
#include "sequencer/export/MidiFileExport.h"
#include "sequencer/edits/BarClipboard.h"
#include "sequencer/lanes/EventsContainer.h"
#include "sequencer/lanes/LoopFitter.h"
#include "sequencer/lanes/Pulses.h"
#include "sequencer/lanes/TimedSteps.h"
#include "sequencer/midi/ChannelRemap.h"
#include "sequencer/midi/MidiBuffers.h"
#include "sequencer/nodes/Base.h"
#include "sequencer/nodes/NoteEvent.h"
#include "sequencer/nodes/RenderResult.h"
#include "sequencer/patternlist/Patterns.h"
#include "sequencer/patterns/Clip.h"
#include "sequencer/patterns/Pattern.h"
#include "sequencer/pianoroll/PianoRoll.h"
#include "sequencer/playback/LiveSlots.h"
#include "sequencer/playback/PatternController.h"
#include "sequencer/playback/PlaybackContext.h"
#include "sequencer/playback/PlaybackSlots.h"
#include "sequencer/playback/SwingWarp.h"
#include "sequencer/random/StepRandomize.h"
#include "sequencer/steps/StepPulseSequencer.h"
#include "sequencer/time/MusicalTime.h"
#include "sequencer/time/PlayHead.h"
