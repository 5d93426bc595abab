#pragma once

// The process-wide cache of which document files are valid presets. The
// preset menus, the preset list and the arrows ask about every file they
// show; reading and checking each one every time would make them slow, so a
// path is read and checked once, on the first question, and its answer kept.
// The factory-content installer warms the cache on a pool thread.
//
// Threads: any. Every question is asked with the lock held (isValid expects
// the caller to hold it; ask takes it), and the lock stays held while an
// untested file is read and checked, so a file is never read twice at once.

#include "foundation/serializing/Version.h"

#include <juce_core/juce_core.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>

namespace TQ::Presets
{
class Base;
}

namespace TQ::Presets::Validation
{
// What a preset class accepts: files with its extension (no dot) whose JSON
// passes the check. A rule taken from a preset (Base::getValidationRule)
// calls that preset and is used only while it lives; a detached rule
// (Base::getHeaderRule) holds copies of its values and may outlive it.
struct Rule
{
    juce::String extension;
    std::function<bool(const nlohmann::json&)> check;
};

class Validator
{
public:
    static Validator& getInstance();

    juce::CriticalSection& getLock() { return lock; }

    // The cached answer for the file; tests it on the first question (only a
    // file with the rule's extension is read, any other answers false). The
    // caller holds the lock.
    bool isValid(const Rule& rule, const juce::File& file);
    bool isValid(const Base& preset, const juce::File& file);

    // isValid under the lock.
    bool ask(const Rule& rule, const juce::File& file);
    bool ask(const Base& preset, const juce::File& file);

    // Drops the answer for the file, so the next question reads it again.
    // Saving a document calls it: what the program has just written must
    // not keep the answer an older file at that path had.
    void forget(const juce::File& file);

private:
    struct Record
    {
        bool valid = false;
        bool tested = false;
    };

    juce::CriticalSection lock;
    std::map<juce::String, Record> records;
};
} // namespace TQ::Presets::Validation
