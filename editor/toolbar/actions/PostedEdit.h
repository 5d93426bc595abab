#pragma once

// How the bar, pattern and lane actions run: posted to the message thread,
// so that they run after the click (or menu) that asked for them returned,
// then recorded as one named undo step of the calling view's history, a
// snapshot taken after the edit whether or not it changed anything. Nothing
// runs when the calling view was deleted before the post came round.
//
// Threads: message thread.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace TQ::GUI::Plugins::Tambrix::Actions
{
void postEdit(juce::Component* component, const juce::String& name, std::function<void()> edit);
} // namespace TQ::GUI::Plugins::Tambrix::Actions
