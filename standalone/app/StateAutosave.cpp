/*
 * Listener calls stamp the time of a change; a timer polls that stamp and saves after a quiet
 * spell.
 */
#include "standalone/app/StateAutosave.h"

namespace TQ::Standalone
{
StateAutosave::StateAutosave(PluginInterface& holderToUse, int quiet) : holder(holderToUse), quietMs(quiet)
{
    holder.getProcessor().addListener(this);
    // A quiet time of 2000 ms polls every 500 ms.
    startTimer(juce::jlimit(20, 500, quietMs / 4));
}

StateAutosave::~StateAutosave()
{
    stopTimer();
    holder.getProcessor().removeListener(this);
}

void StateAutosave::noteChange() noexcept
{
    lastChange.store(juce::Time::getMillisecondCounter());
    changed.store(true);
}

void StateAutosave::timerCallback()
{
    if (!changed.load() || juce::Time::getMillisecondCounter() - lastChange.load() < (juce::uint32) quietMs)
        return;
    // Cleared before saving, so a change arriving during the save causes another one.
    changed.store(false);
    holder.savePluginState();
}
} // namespace TQ::Standalone
