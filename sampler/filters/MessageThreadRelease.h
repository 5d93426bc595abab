#pragma once

#include <juce_events/juce_events.h>

namespace TQ::Audio::Filters
{
// A deleter for data that every instance of the program shares: whichever
// thread lets the last reference go (a host's preparing thread, say), the
// memory goes back on the message thread; at once when called there, or
// when there is no message thread (tests, tools).
template <typename T>
void deleteOnMessageThread(const T* object)
{
    auto* messages = juce::MessageManager::getInstanceWithoutCreating();
    if (messages == nullptr || messages->isThisTheMessageThread()
        || !juce::MessageManager::callAsync([object] { delete object; }))
        delete object;
}
} // namespace TQ::Audio::Filters
