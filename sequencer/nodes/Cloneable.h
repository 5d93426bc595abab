#pragma once

#include "foundation/containers/OwningPointer.h"

namespace TQ
{
// A polymorphic object that can copy itself; the copy belongs to the caller.
template <class Base> class CloneableInterface
{
public:
    virtual ~CloneableInterface() = default;
    virtual OwningPointer<Base> clone() const = 0;
};

// clone() by T's copy constructor, for the classes whose copy is their clone.
template <class Base, class T> class Cloneable : public Base
{
public:
    using Base::Base;

    OwningPointer<Base> clone() const override { return OwningPointer<Base>(new T(static_cast<const T&>(*this))); }
};
} // namespace TQ
