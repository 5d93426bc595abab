#pragma once

// Saving and loading lists of child nodes, each through its reflectNamed. On
// load a list takes the number of stored elements, at most maxCount (surplus
// nodes deleted from the end, missing ones made by the factory), and node i
// loads from element i.

#include "foundation/containers/OwnedVector.h"
#include "foundation/serializing/Reflector.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace TQ::Sequencer::Modifiers
{
// The elements of `list` (a list reflector: an array when saving).
template <class T, class Factory>
void reflectNodeElements(Reflector& list, const std::string& elementKey, OwnedVector<T>& nodes, int maxCount,
                         Factory&& make)
{
    if (!list.isLoading())
    {
        for (auto& node : nodes)
            if (node != nullptr)
                if (auto* element = list.addArrayChild(elementKey))
                    node->reflectNamed(*element);
        return;
    }
    const auto count = std::size_t(std::clamp(list.getNumChildren(), 0, maxCount));
    while (nodes.size() > count)
        nodes.pop_back();
    while (nodes.size() < count)
        nodes.push_back(make());
    for (std::size_t i = 0; i < count; ++i)
    {
        if (nodes[i] == nullptr)
            nodes[i] = make();
        if (auto* element = list.getChildAt(int(i)))
            nodes[i]->reflectNamed(*element);
    }
}

template <class T, class Factory>
void reflectNodeList(Reflector& r, const std::string& key, const std::string& elementKey, OwnedVector<T>& nodes,
                     int maxCount, Factory&& make)
{
    r.addChildWith(key, [&](Reflector& list) { reflectNodeElements(list, elementKey, nodes, maxCount, make); });
}

// The same for nodes held by value.
template <class T>
void reflectNodeValues(Reflector& r, const std::string& key, const std::string& elementKey, std::vector<T>& nodes,
                       int maxCount = INT_MAX)
{
    r.addChildWith(key,
                   [&](Reflector& list)
                   {
                       if (!list.isLoading())
                       {
                           for (auto& node : nodes)
                               if (auto* element = list.addArrayChild(elementKey))
                                   node.reflectNamed(*element);
                           return;
                       }
                       const auto count = std::size_t(std::clamp(list.getNumChildren(), 0, maxCount));
                       nodes.resize(count);
                       for (std::size_t i = 0; i < count; ++i)
                           if (auto* element = list.getChildAt(int(i)))
                               nodes[i].reflectNamed(*element);
                   });
}
} // namespace TQ::Sequencer::Modifiers
