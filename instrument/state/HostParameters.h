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
// State::registerHostParameters (HostParameters.cpp) appends them to the
// state's Params as the last step of its construction.
//
// Threads: registered on the message thread while the state is built.

namespace TQ::Audio::Plugins::Tambrix
{
inline constexpr int numHostParameters = 493;
inline constexpr int firstPadHostParameter = 13;
inline constexpr int hostParametersPerPad = 26;
inline constexpr int firstMonoHostParameter = 429;
inline constexpr int firstSwitchHostParameter = 445;
} // namespace TQ::Audio::Plugins::Tambrix
