#pragma once

// A parameter view of a preset's list of documents, for the preset arrows:
// its value is the loaded document's place in the list, setting it loads the
// document at that place, step loads the previous or next one (wrapping at
// both ends), and its text is the preset's name ("*" added while unsaved).
// It keeps no state of its own; the arrows make one for each click.
//
// Threads: message thread.

#include "plugin/parameters/Parameter.h"

namespace TQ::Presets
{
class Base;

class Param : public Parameters::Parameter
{
public:
    explicit Param(Base& viewed) : preset(viewed) {}

    // The place i of count as i / (count - 1); 0 for the only entry; -1 when
    // the preset's document is not listed (or the list is empty).
    float getValue() const override;
    juce::String getCurrentValueAsText() const override;
    // 1 is the last entry, any other value the entry at count × value.
    void setValueNotifyingHost(float value) override;

    // Loads (validated) the entry at the index, modulo the count; a negative
    // index loads the last entry. Nothing for an empty list.
    void loadIndex(int index);
    // delta places after the current entry; from an unlisted preset +1 is the
    // first entry and -1 the last.
    void step(int delta);

private:
    Base& preset;
};
} // namespace TQ::Presets
