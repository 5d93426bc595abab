#include "editor/mobile/ToolboxBar.h"

#include "instrument/state/State.h"

namespace TQ::GUI::Plugins::Tambrix
{
ToolboxBar::ToolboxBar(Audio::Plugins::Tambrix::State& s) : state(s) {}

ToolboxBar::~ToolboxBar() = default;

void ToolboxBar::resized() {}
} // namespace TQ::GUI::Plugins::Tambrix
