/*
 * Keeps holders by parameter ID and named pointers to other lists, and passes both through one
 * Reflector. Adding a known ID or group name replaces what the entry points at and keeps its
 * place, so the saved order stays that of first insertion. Reflecting descends into the included
 * sub-lists, then leaves the text of each included parameter to addParameterText.
 */
#include "plugin/params/ParamList.h"

namespace TQ::Audio
{
namespace
{
juce::String getIdOf(const ParamHolderBase& holder)
{
    if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*>(holder.getParameter()))
        return hosted->getParameterID();
    return {};
}
} // namespace

ParamList::Entry* ParamList::findEntry(const juce::String& id)
{
    for (auto& e : entries)
        if (e.id == id)
            return &e;
    return nullptr;
}

void ParamList::add(ParamHolderBase& holder)
{
    const auto id = getIdOf(holder);
    if (auto* existing = findEntry(id))
    {
        // Parameters that are not hosted share the empty ID, so a second one takes over the first
        // one's entry.
        existing->holder = &holder;
        existing->forward = true;
        return;
    }
    entries.push_back({id, &holder, true});
}

void ParamList::addList(ParamList& other, const juce::String& groupName)
{
    if (groupName.isEmpty())
    {
        for (const auto& e : other.entries)
        {
            if (auto* existing = findEntry(e.id))
            {
                existing->holder = e.holder;
                existing->forward = e.forward;
            }
            else
            {
                entries.push_back(e);
            }
        }
        return;
    }

    for (auto& s : subLists)
    {
        if (s.name == groupName)
        {
            s.list = &other;
            s.included = true;
            return;
        }
    }
    subLists.push_back({groupName, &other, true});
}

void ParamList::reflect(Reflector& r)
{
    // Defaults go in before any key is read, because addParameterText leaves a parameter alone
    // when its key is missing; without this pass it would keep its value from before the load.
    if (r.isLoading())
        for (auto& e : entries)
            if (e.holder->isIncludedIn(r))
                if (auto* p = e.holder->getParameter())
                    p->setValue(p->getDefaultValue());

    for (auto& s : subLists)
        if (s.included && s.list != nullptr)
            r.addChildWith(s.name.toStdString(), [&s](Reflector& child) { s.list->reflect(child); });

    for (auto& e : entries)
        if (e.holder->isIncludedIn(r))
            if (auto* p = e.holder->getParameter())
                addParameterText(r, e.id.toStdString(), *p);
}
} // namespace TQ::Audio
