#pragma once

// A state owns its host parameters through holders. A holder owns one
// juce::AudioProcessorParameter (until a processor adopts it) and says whether
// its value goes into preset and settings files (reflector mode other than 1),
// into the plug-in state and undo snapshots (mode 1), or both.
//
// Threads: built at construction and reflected on the message thread; the
// audio thread reads the values through the parameters' own atomics.

#include "foundation/serializing/Reflector.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

namespace TQ
{
// One parameter's value as its display text under the key. Loading sets the
// parameter (without telling the host) to its own reading of the stored text
// and leaves it alone when the key is missing or the reading is not a finite
// value ("nan"); saving writes the parameter's text of its current value, at
// most 500 characters. A float whose text is a plain number in its own units
// comes back exactly: its text then carries as many digits as it takes (the
// shortest that read back as the value), and a plain number read is the
// value itself rather than the nearest that its 0..1 reading gives.
void addParameterText(Reflector& r, const std::string& key, juce::AudioProcessorParameter& p);
} // namespace TQ

namespace TQ::Audio
{
// A normalised value that gives the parameter exactly `held` in its own
// units, near `reading`; `reading` itself when none does. Any thread: it only
// computes.
float exactProportion(const juce::AudioParameterFloat& p, float held, float reading);

// How many values the held parameters have been given, and how many of them
// have been made, so far: JUCE's parameters change their values only in
// setValue, which then calls valueChanged, and a holder's parameter counts
// there and when it is made. Whoever keeps values it read (the audio thread
// keeps its pads' values across blocks) may go on with them while the count
// is the one it took before reading them. Any thread; no lock.
std::uint32_t parameterWrites() noexcept;
void countParameterWrite() noexcept;

namespace Detail
{
// JUCE's float, int, bool and choice parameters (and what derives from
// them) tell valueChanged of each new value, in the type given here.
template <class T>
constexpr bool countsWrites =
    std::is_base_of_v<juce::AudioParameterFloat, T> || std::is_base_of_v<juce::AudioParameterInt, T> ||
    std::is_base_of_v<juce::AudioParameterBool, T> || std::is_base_of_v<juce::AudioParameterChoice, T>;

template <class T>
using ChangedValue = std::conditional_t<std::is_base_of_v<juce::AudioParameterFloat, T>, float,
                                        std::conditional_t<std::is_base_of_v<juce::AudioParameterBool, T>, bool, int>>;

// A T that counts its making and every value it takes.
template <class T> class Counted final : public T
{
public:
    template <class... Args> explicit Counted(Args&&... args) : T(std::forward<Args>(args)...)
    {
        countParameterWrite();
    }

protected:
    void valueChanged(ChangedValue<T> newValue) override
    {
        T::valueChanged(newValue);
        countParameterWrite();
    }
};

template <class T> using CountedOf = std::conditional_t<countsWrites<T>, Counted<T>, T>;
} // namespace Detail

class ParamHolderBase
{
public:
    virtual ~ParamHolderBase();

    virtual juce::AudioProcessorParameter* getParameter() const { return parameter; }

    // Whether the value takes part in a reflect of r's mode.
    bool isIncludedIn(const Reflector& r) const;

    // The parameter as the text property "Value", when included in r's mode.
    void reflectValue(Reflector& r);

    // Set once a processor has taken the parameter over; it deletes it then.
    bool ownedByProcessor = false;
    bool includeInFiles = true;
    bool includeInState = true;

protected:
    explicit ParamHolderBase(juce::AudioProcessorParameter* p) : parameter(p) {}

    ParamHolderBase(const ParamHolderBase&) = delete;
    ParamHolderBase& operator=(const ParamHolderBase&) = delete;

    juce::AudioProcessorParameter* parameter;
};

// A float parameter over minimum..maximum that takes every value it is given.
// JUCE's (ID, name, minimum, maximum, default) form snaps each value to steps
// of 0.01, so a host's value would come back rounded; its text, two
// decimals, stays as that form shows it.
juce::AudioParameterFloat* makeContinuousFloat(const juce::String& id, const juce::String& name, float minimum,
                                               float maximum, float defaultValue);

// Makes and holds a T (counting its writes, as parameterWrites says) from the
// parameter ID (version hint 1) and T's other constructor arguments:
//     ParamHolder<juce::AudioParameterBool> bypass{"Bypass", "Bypass", false};
// A juce::AudioParameterFloat given (name, minimum, maximum, default) is
// continuous (makeContinuousFloat). Final, so that a value read through it
// loads the parameter's pointer and no virtual call's address first.
template <class T> class ParamHolder final : public ParamHolderBase
{
public:
    template <class... Args>
    explicit ParamHolder(const juce::String& id, Args&&... args) : ParamHolderBase(make(id, std::forward<Args>(args)...))
    {
    }

    T* getParameter() const override { return static_cast<T*>(parameter); }
    T& operator*() const { return *getParameter(); }
    T* operator->() const { return getParameter(); }

private:
    template <class... Args> static T* make(const juce::String& id, Args&&... args)
    {
        if constexpr (std::is_same_v<T, juce::AudioParameterFloat> && isMinMaxDefault<Args...>())
            return makeContinuousFloat(id, std::forward<Args>(args)...);
        else
            return new Detail::CountedOf<T>(juce::ParameterID(id, 1), std::forward<Args>(args)...);
    }

    template <class... Args> static constexpr bool isMinMaxDefault()
    {
        if constexpr (sizeof...(Args) != 4)
            return false;
        else
            return []<class Name, class... Numbers>(std::type_identity<Name>, std::type_identity<Numbers>...)
            { return (std::is_arithmetic_v<std::decay_t<Numbers>> && ...); }(std::type_identity<Args>{}...);
    }
};
} // namespace TQ::Audio
