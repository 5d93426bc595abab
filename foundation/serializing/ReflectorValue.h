#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <string>
#include <variant>

namespace TQ
{
class SnapshotObjects;

// Which kind of document a reflector writes or reads. Reflect functions test
// these fields to leave out what only the full plug-in state carries, or what
// must not take part in undo. Both sides of a round trip see the same values,
// so a field left out when saving is also left alone when loading.
struct ReflectorOptions
{
    int mode = 0;    // 0: a file (presets, kits, preferences, clipboards); 1: the full state
    int purpose = 0; // 0: a file; 2: the plug-in state for the host; 3: an undo snapshot
    // An undo snapshot's shared objects (SnapshotObjects.h), when its history
    // keeps them: large unchanging parts are then referred to, not copied.
    SnapshotObjects* objects = nullptr;

    static constexpr ReflectorOptions file() { return {0, 0}; }
    static constexpr ReflectorOptions hostState() { return {1, 2}; }
    static constexpr ReflectorOptions undoSnapshot(SnapshotObjects* kept = nullptr) { return {1, 3, kept}; }

    // Settings that are no undo step (the MIDI channel, the stage switches,
    // pad solo and mute, ...) are left out of undo snapshots, on saving and
    // on loading alike, so an undo or redo of another step keeps them as
    // they are. Every such setting tests this before it reflects itself.
    constexpr bool carriesSettings() const { return purpose != 3; }

    friend constexpr bool operator==(const ReflectorOptions&, const ReflectorOptions&) = default;
};

// One scalar passed between the property functions and a back end. A new
// value is None, which is also what a loader gives for a key it lacks.
class ReflectorValue
{
public:
    enum class Kind : std::int32_t
    {
        Bool = 0,
        Int = 1,
        Double = 2,
        String = 3,
        None = 4
    };

    ReflectorValue() = default;
    explicit ReflectorValue(bool b) : payload(b) {}
    explicit ReflectorValue(int i) : payload(std::int64_t(i)) {}
    explicit ReflectorValue(std::int64_t i) : payload(i) {}
    explicit ReflectorValue(double d) : payload(d) {}
    explicit ReflectorValue(std::string utf8) : payload(std::move(utf8)) {}
    explicit ReflectorValue(const char* utf8) : payload(std::string(utf8 != nullptr ? utf8 : "")) {}
    explicit ReflectorValue(const juce::String& text) : payload(text.toStdString()) {}

    Kind getKind() const { return Kind(payload.index()); }
    bool isNone() const { return getKind() == Kind::None; }

    // Each getter gives the payload when the value is of its kind and a zero
    // or empty value otherwise; none of them throws.
    bool getBool() const;
    std::int64_t getInt() const;
    double getDouble() const;
    const std::string& getString() const;

    // The text payload as a juce::String (empty for other kinds).
    juce::String toString() const;

    friend bool operator==(const ReflectorValue&, const ReflectorValue&) = default;

private:
    // The alternatives are in the order of Kind, so the index is the kind.
    std::variant<bool, std::int64_t, double, std::string, std::monostate> payload{std::monostate{}};
};
} // namespace TQ
