#pragma once

// A state lists its parameters in a ParamList: holders by parameter ID in
// insertion order, plus named sub-lists that are referred to (not copied), so
// later changes of a sub-list are seen. The list saves and loads all of them
// through the reflector as one object: a key per sub-list holding that
// sub-list's object, then a key per included parameter holding its display
// text. On load a parameter missing from the object returns to its default,
// while a sub-list whose object is missing keeps every value it had.
//
// The processor side (host parameter tree, forwarding holders) fills `owner`
// and `ownedHolders`.
//
// Threads: built at construction and reflected on the message thread.

#include "plugin/params/ParamHolder.h"

#include <memory>
#include <vector>

namespace TQ::Audio
{
class ParamList
{
public:
    struct Entry
    {
        juce::String id;
        ParamHolderBase* holder = nullptr;
        bool forward = true; // becomes a host parameter
    };

    struct SubList
    {
        juce::String name;
        ParamList* list = nullptr;
        bool included = true; // saved and loaded by reflect
    };

    ParamList() = default;
    virtual ~ParamList() = default;

    // Lists the holder under its parameter's ID (empty for a parameter that is
    // not a hosted one); an entry of the same ID takes the new holder.
    void add(ParamHolderBase& holder);

    // An empty group name merges other's entries (by ID, copied now);
    // otherwise other becomes (or replaces) the sub-list of that name.
    void addList(ParamList& other, const juce::String& groupName);

    // A forwarding holder owned by the list, over the holder, with the ID
    // given and that ID (hyphens as spaces) as its name. It is not an entry:
    // the processor adds the owned holders' parameters to its host tree
    // itself, and the list does not reflect them. (With the processor
    // family: plugin/processor/ForwardingParameter.cpp.)
    void addForwarded(ParamHolderBase& holder, const juce::String& id);

    virtual void reflect(Reflector& r);

    const std::vector<Entry>& getEntries() const { return entries; }
    const std::vector<SubList>& getSubLists() const { return subLists; }
    std::vector<Entry>& getEntries() { return entries; }
    std::vector<SubList>& getSubLists() { return subLists; }

    juce::AudioProcessor* owner = nullptr;
    std::vector<std::unique_ptr<ParamHolderBase>> ownedHolders;

    ParamList(const ParamList&) = delete;
    ParamList& operator=(const ParamList&) = delete;

private:
    Entry* findEntry(const juce::String& id);

    std::vector<Entry> entries;
    std::vector<SubList> subLists;
};
} // namespace TQ::Audio
