#pragma once

// How MIDI notes are shown: names or plain numbers, sharps or flats, middle C
// as C4 or C3. The Manager holds the three switches, keeps them in
// "Pitch.json" of the preferences folder, tells its listeners when they change
// and makes the parameters of the settings menu. getNoteText shows a note by
// these settings; parseNoteName reads a typed note back.
//
// Threads: getInstance may be called from any thread; the settings, the
// broadcaster and the file are used on the message thread.

#include "plugin/parameters/Connector.h"

#include "foundation/events/Broadcaster.h"
#include "foundation/serializing/Reflector.h"

#include <juce_core/juce_core.h>

namespace TQ::Pitch
{
class Manager : public Events::HasBroadcaster
{
public:
    // Reads "Pitch.json"; a missing or unusable file keeps the defaults.
    Manager();
    // Writes the settings back.
    ~Manager() override;

    static Manager* getInstance();

    // "showNoteNames", "useSharps", "middleC4"; a load then triggers the
    // broadcaster.
    void reflect(Reflector& r);
    void save();

    // A connector over c that saves the settings and triggers the
    // broadcaster after every change made through it.
    Parameters::Connector createParam(const Parameters::Connector& c);

    static juce::File getFile();

    bool showNoteNames = true;
    bool useSharps = false;
    bool middleC4 = true;
};

// The note by the current settings: "Db4", "C#4", "C3" or "61"; empty for a
// name outside 0..127.
juce::String getNoteText(int note);

// A typed note: a plain number as it is (spaces around it and a minus sign
// allowed), else a note letter with an optional # or b and an octave (letters
// and digits are gathered from anywhere in the text; a minus sign directly
// before the octave makes it negative, as in "C-1"); fallback when the text
// is neither. Nothing is clamped: the callers keep notes within 0..127.
int parseNoteName(const juce::String& text, bool middleC4, int fallback);
} // namespace TQ::Pitch
