/*
 * Edits one mapped note number as text or as an integer, and limits both ways in to 0..127.
 */
#include "instrument/state/PadMappingParam.h"

#include "plugin/pitch/Pitch.h"

namespace TQ::Audio::Plugins::Tambrix
{
void PadMappingParam::setIntValue(int value)
{
    number.exchange(juce::jlimit(0, 127, value));
}

juce::String PadMappingParam::getCurrentValueAsText() const
{
    return Pitch::getNoteText(getIntValue());
}

void PadMappingParam::setValueFromText(const juce::String& text)
{
    const int note = Pitch::parseNoteName(text, Pitch::Manager::getInstance()->middleC4, getIntValue());
    // Limited before setInt sees it: a parsed 130 becomes 127.
    setInt(juce::jlimit(0, 127, note));
}
} // namespace TQ::Audio::Plugins::Tambrix
