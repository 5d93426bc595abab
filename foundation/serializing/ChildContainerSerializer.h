#pragma once

#include "foundation/serializing/Reflector.h"
#include "foundation/types/Vector.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace TQ
{
namespace ReflectorHelpers
{
template <class P> struct PointerElement : std::false_type
{
};
template <class T> struct PointerElement<T*> : std::true_type
{
    using Element = T;
};
template <class T, class D> struct PointerElement<std::unique_ptr<T, D>> : std::true_type
{
    using Element = T;
};
template <class T> struct PointerElement<std::shared_ptr<T>> : std::true_type
{
    using Element = T;
};

// How the list protocol reaches a container. The default fits std::vector and
// anything with size, clear, pop_back, push_back and operator[]; model classes
// with list operations of their own specialise it.
template <class Container> struct ContainerAccess
{
    using Slot = typename Container::value_type;

    static int size(const Container& c) { return int(c.size()); }
    static void clear(Container& c) { c.clear(); }
    static void removeLast(Container& c) { c.pop_back(); }
    static void append(Container& c, Slot&& slot) { c.push_back(std::move(slot)); }
    static Slot& at(Container& c, int index) { return c[std::size_t(index)]; }
};

// The factory that makes a default element for a container: a
// value-initialised element, or a new default-constructed object for lists of
// owning pointers.
template <class Container> auto getDefaultFactoryFunc(const Container&)
{
    using Slot = typename ContainerAccess<Container>::Slot;
    return []() -> Slot
    {
        if constexpr (PointerElement<Slot>::value)
        {
            using Element = typename PointerElement<Slot>::Element;
            if constexpr (std::is_pointer_v<Slot>)
                return new Element();
            else if constexpr (std::is_same_v<Slot, std::shared_ptr<Element>>)
                return std::make_shared<Element>();
            else
                return Slot(new Element());
        }
        else
        {
            return Slot{};
        }
    };
}

template <class Slot> void reflectSlot(Slot& slot, Reflector& r)
{
    if constexpr (PointerElement<Slot>::value)
    {
        if (slot != nullptr)
            reflectObject(*slot, r);
    }
    else
    {
        reflectObject(slot, r);
    }
}
} // namespace ReflectorHelpers

// Makes a list reflectable as one child:
//     r.addChild("Pads", TQ::ChildContainerSerializer("Pad", pads));
// Saving adds one element child per element, in order. Loading (when the child
// exists) optionally empties the list, resizes it to the number of stored
// elements (surplus removed from the end, missing ones made by the factory)
// and reflects element i from stored element i; element keys play no part when
// loading. A missing child leaves the list as it was.
//
// In JSON the elements form an array, and a list that is empty when saved is
// written as null, which loads back as an empty list.
template <class Container,
          class Factory = decltype(ReflectorHelpers::getDefaultFactoryFunc(std::declval<Container&>()))>
struct ChildContainerSerializer
{
    ChildContainerSerializer(std::string elementKeyToUse, Container& containerToUse, bool clearFirstOnLoad = false)
        : elementKey(std::move(elementKeyToUse)), container(containerToUse), clearFirst(clearFirstOnLoad),
          factory(ReflectorHelpers::getDefaultFactoryFunc(containerToUse))
    {
    }

    ChildContainerSerializer(std::string elementKeyToUse, Container& containerToUse, bool clearFirstOnLoad,
                             Factory elementFactory)
        : elementKey(std::move(elementKeyToUse)), container(containerToUse), clearFirst(clearFirstOnLoad),
          factory(std::move(elementFactory))
    {
    }

    void reflect(Reflector& child)
    {
        using Access = ReflectorHelpers::ContainerAccess<Container>;

        if (!child.isLoading())
        {
            const int count = Access::size(container);
            for (int i = 0; i < count; ++i)
                if (auto* element = child.addArrayChild(elementKey))
                    ReflectorHelpers::reflectSlot(Access::at(container, i), *element);
            return;
        }

        if (clearFirst)
            Access::clear(container);

        // A container of fixed size (whose access refuses to shrink or grow)
        // keeps its size; the loops stop when a step changes nothing.
        const int count = std::max(0, child.getNumChildren());
        for (int size = Access::size(container); size > count; size = Access::size(container))
        {
            Access::removeLast(container);
            if (Access::size(container) >= size)
                break;
        }
        for (int size = Access::size(container); size < count; size = Access::size(container))
        {
            Access::append(container, factory());
            if (Access::size(container) <= size)
                break;
        }

        for (int i = 0; i < child.getNumChildren() && i < Access::size(container); ++i)
            if (auto* element = child.getChildAt(i))
                ReflectorHelpers::reflectSlot(Access::at(container, i), *element);
    }

    std::string elementKey;
    Container& container;
    bool clearFirst = false;
    Factory factory;
};

template <class Container>
ChildContainerSerializer(std::string, Container&, bool = false) -> ChildContainerSerializer<Container>;

template <class Container, class Factory>
ChildContainerSerializer(std::string, Container&, bool, Factory) -> ChildContainerSerializer<Container, Factory>;
} // namespace TQ
