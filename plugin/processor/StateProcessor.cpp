/*
 * Hands the list's own parameters over to the processor, while forwarded entries and sub-lists are
 * added through forwarding parameters and groups.
 */
#include "plugin/processor/StateProcessor.h"

namespace TQ::Audio::Plugin
{
void registerHostParameters(juce::AudioProcessor& processor, ParamList& list)
{
    list.owner = &processor;

    for (auto& holder : list.ownedHolders)
    {
        processor.addParameter(holder->getParameter());
        // The processor now owns and deletes the parameter, which this mark records.
        holder->ownedByProcessor = true;
    }

    for (auto& entry : list.getEntries())
        if (entry.forward)
            addForwardingParameter(processor, {}, nullptr, *entry.holder);

    for (auto& sub : list.getSubLists())
        addParameterGroup(processor, {}, nullptr, sub.name, *sub.list);
}
} // namespace TQ::Audio::Plugin
