#pragma once

// The tablet sequence screen's brush bar: one picture button per brush the
// circle display offers on a tablet, and the paged slice-count pad. Every
// button is lit while its brush is in effect and a click selects it; nothing
// here is an undo step.
//
// Threads: message thread.

#include "gui/widgets/Widget.h"

namespace TQ::Audio::Plugins::Tambrix
{
class State;
}

namespace TQ::GUI::Plugins::Tambrix
{
class ToolboxBar : public Widget
{
public:
    explicit ToolboxBar(Audio::Plugins::Tambrix::State& state);
    ~ToolboxBar() override;

    void resized() override;

    Audio::Plugins::Tambrix::State& state;
};
} // namespace TQ::GUI::Plugins::Tambrix
