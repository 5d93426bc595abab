#pragma once

#include "sampler/voices/MPESynthVoice.h"

namespace TQ::Audio
{
// Chooses the voice a new note takes over when every voice is busy:
//   1. the oldest voice already playing the new note's number (any channel);
//   2. the oldest released voice;
//   3. the oldest voice whose key is not held;
//   4. the oldest voice;
// where 2 to 4 spare the held voices with the lowest and the highest note,
// which go last (the highest before the lowest). "Oldest" is the longest time
// since the voice started, counted so that the start counter may wrap.
// Works in place over the voice array: no allocation, audio thread only.
struct DefaultVoiceStealer
{
    // ages: the synthesiser's start counter, against which each voice's start
    // number gives its age.
    template <class Voice>
    static Voice* findVoiceToSteal(int numVoices, Voice* voices, const juce::MPENote& noteToStealFor,
                                   juce::uint32 startCounter) noexcept
    {
        if (numVoices <= 0)
            return nullptr;
        // What the base's isPlayingButReleased asks, inlined for the voice's
        // own type (a call out of line per voice and pass otherwise).
        const auto released = [](const Voice& v) noexcept {
            return v.isActive() && v.note().keyState == juce::MPENote::off;
        };

        Voice* lowest = nullptr;
        Voice* highest = nullptr;
        for (int i = 0; i < numVoices; ++i)
        {
            auto& v = voices[i];
            if (released(v))
                continue;
            const int n = v.note().initialNote;
            if (lowest == nullptr || n < lowest->note().initialNote)
                lowest = &v;
            if (highest == nullptr || n > highest->note().initialNote)
                highest = &v;
        }
        if (lowest == highest)
            highest = nullptr;

        auto oldest = [&](auto&& accepts) -> Voice* {
            Voice* best = nullptr;
            juce::uint32 bestAge = 0;
            for (int i = 0; i < numVoices; ++i)
            {
                auto& v = voices[i];
                if (! accepts(v))
                    continue;
                const juce::uint32 age = startCounter - v.getStartNumber();
                if (best == nullptr || age > bestAge)
                {
                    best = &v;
                    bestAge = age;
                }
            }
            return best;
        };
        auto unprotected = [&](const Voice& v) { return &v != lowest && &v != highest; };

        if (noteToStealFor.isValid())
            if (auto* v = oldest([&](const Voice& v) { return v.note().initialNote == noteToStealFor.initialNote; }))
                return v;
        if (auto* v = oldest([&](const Voice& v) { return unprotected(v) && released(v); }))
            return v;
        if (auto* v = oldest([&](const Voice& v) {
                const auto key = v.note().keyState;
                return unprotected(v) && key != juce::MPENote::keyDown && key != juce::MPENote::keyDownAndSustained;
            }))
            return v;
        if (auto* v = oldest(unprotected))
            return v;
        return highest != nullptr ? highest : lowest;
    }
};
} // namespace TQ::Audio
