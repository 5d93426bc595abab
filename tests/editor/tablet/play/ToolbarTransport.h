#pragma once

// The toolbar's play button, reached from a file of its own: the transport
// header's namespace would shadow the pattern views' in a file that reads both.

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::GUI::Plugins::Tambrix
{
class TopToolbar;
}

namespace TQ::Test::Tablet
{
juce::Component& getPlayPause(TQ::GUI::Plugins::Tambrix::TopToolbar& toolbar);
}
