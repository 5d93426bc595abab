#pragma once

// The host parameters of the instrument: one flat list of 493 forwarding
// parameters under fixed IDs in a fixed order, which automation, the host
// state's "FlatParams" and every host's stored references rely on.
//
//   0 … 12     "Swing", "SwingRef", then the kit's master values ("Master-…")
//   13 … 428   26 parameters of each pad k at 13 + 26k + j ("Kick-Volume" …)
//   429 … 444  each pad's "Mono"
//   445 … 492  each pad's three stage switches at 445 + 3k + m
//
// A pad's IDs begin with its default name, whatever name the pad is given
// later or a kit loads; the host shows each ID with "-" as blanks.
//
// Threads: registered on the message thread while the state is built.

#include "plugin/params/ParamList.h"

namespace TQ::Sequencer
{
class TransportControl;
}

namespace TQ::Audio::DrumSampler
{
class SamplerState;
}

namespace TQ::Audio::Plugins::Tambrix
{
inline constexpr int numHostParameters = 493;
inline constexpr int firstPadHostParameter = 13;
inline constexpr int hostParametersPerPad = 26;
inline constexpr int firstMonoHostParameter = 429;
inline constexpr int firstSwitchHostParameter = 445;

// Appends the forwarding parameters to the list (a state's Params), with the
// pads' current names as prefixes.
void registerHostParameters(ParamList& list, Sequencer::TransportControl& transport, DrumSampler::SamplerState& kit);
} // namespace TQ::Audio::Plugins::Tambrix
