/*
 * Loads and saves the 128 note mappings and rewrites blocks of MIDI by them. A note-on reads the
 * mapping as it stands at that moment and leaves its result in a slot; the release reads only that
 * slot. The rewritten events gather in a second buffer, which then trades places with the caller's
 * block.
 */
#include "plugin/midi/NoteMapper.h"
#include "plugin/midi/MidiReserve.h"

namespace TQ::Midi::NoteMapper
{
namespace
{
int clampNote(int note)
{
    return juce::jlimit(0, State::numNotes - 1, note);
}
} // namespace

void Mapping::reflect(Reflector& r)
{
    int n = number.load();
    int t = type.load();
    r.addProperty("number", n);
    r.addProperty("type", t);
    // Only a load writes the atomics, so saving cannot overwrite a change made meanwhile by
    // another thread. The type needs no clamp, since anything but 0 means a controller.
    if (r.isLoading())
    {
        number.store(clampNote(n));
        type.store(t);
    }
}

State::State()
{
    for (int n = 0; n < numNotes; ++n)
        mappings[std::size_t(n)].number.store(n);
}

void State::reflect(Reflector& r)
{
    // The list protocol by hand, for a list that keeps its length: elements
    // in order when saving; when loading, stored element i into record i for
    // as many as both have.
    auto* list = r.getChild("Mappings");
    if (list == nullptr)
        return;
    if (!list->isLoading())
    {
        for (auto& m : mappings)
            if (auto* element = list->addArrayChild("Mapping"))
                m.reflect(*element);
        return;
    }
    const int count = std::min(list->getNumChildren(), numNotes);
    for (int i = 0; i < count; ++i)
        if (auto* element = list->getChildAt(i))
            mappings[std::size_t(i)].reflect(*element);
}

Mapping& State::operator[](int note)
{
    return mappings[std::size_t(clampNote(note))];
}

const Mapping& State::operator[](int note) const
{
    return mappings[std::size_t(clampNote(note))];
}

void State::set(int note, int number, int type)
{
    // The incoming note is clamped by the index operator, but the number is stored as given;
    // process cuts it to seven bits when it uses it.
    auto& m = (*this)[note];
    m.number.store(number);
    m.type.store(type);
}

ActiveNotes::ActiveNotes()
{
    // The output is swapped with the caller's block.
    output.ensureSize((size_t) TQ::Midi::blockReserveBytes);
}

juce::MidiMessage& ActiveNotes::slot(int channel, int note)
{
    // Channels 1 to 16 become rows 0 to 15 of 128 notes each: channel 2, note 60 lies at 1 * 128 +
    // 60 = 188.
    const int c = juce::jlimit(1, numChannels, channel) - 1;
    return (*held)[std::size_t(c * State::numNotes + clampNote(note))];
}

void ActiveNotes::process(juce::MidiBuffer& block, const State& mapping)
{
    // After the previous swap this holds the events of an earlier block. Clearing drops them but
    // keeps the storage.
    output.clear();
    for (const auto metadata : block)
    {
        const auto message = metadata.getMessage();
        const int position = metadata.samplePosition;

        if (!message.isNoteOnOrOff())
        {
            output.addEvent(message, position);
            continue;
        }

        const int channel = message.getChannel();
        const int note = message.getNoteNumber();
        auto& remembered = slot(channel, note);

        // isNoteOn() is false for velocity 0, so such a message goes on to the release below.
        if (message.isNoteOn())
        {
            const auto& record = mapping[note];
            // Keeps the data byte valid even for a number that set() stored out of range: 130
            // becomes 2.
            const int target = record.number.load() & 0x7F;
            const int velocity = message.getRawData()[2];
            const auto result = record.type.load() == 0
                                    ? juce::MidiMessage::noteOn(channel, target, juce::uint8(std::min(velocity, 127)))
                                    : juce::MidiMessage::controllerEvent(channel, target, velocity & 0x7F);
            remembered = result;
            output.addEvent(result, position);
            continue;
        }

        // If note 60 became 38 and its record now says 40, the release still goes to 38. A
        // controller is released with value 0, a note with the velocity of its note-on rather than
        // that of the incoming note-off.
        if (remembered.isController())
            output.addEvent(juce::MidiMessage::controllerEvent(remembered.getChannel(), remembered.getControllerNumber(), 0),
                            position);
        else if (remembered.isNoteOn())
            output.addEvent(juce::MidiMessage::noteOff(remembered.getChannel(), remembered.getNoteNumber(),
                                                       remembered.getVelocity()),
                            position);
        // With the slot emptied, a second note-off for the same key sends nothing.
        remembered = juce::MidiMessage();
    }
    block.swapWith(output);
}
} // namespace TQ::Midi::NoteMapper
