#pragma once

#include <memory>
#include <utility>

namespace TQ::AnyDetail
{
// A type-erased owning holder: the owner keeps an object of any type through a
// pointer to Base, deletes it through the virtual destructor and reaches it
// again with a type-tested down-cast (get<T>), so a header need not name the
// type it keeps.
struct Base
{
    virtual ~Base() = default;

    template <class T> T* get();
};

template <class T> struct Object : Base
{
    template <class... Args> explicit Object(Args&&... args) : value(std::forward<Args>(args)...) {}

    T value;
};

template <class T> T* Base::get()
{
    auto* object = dynamic_cast<Object<T>*>(this);
    return object != nullptr ? &object->value : nullptr;
}

template <class T, class... Args> std::unique_ptr<Base> make(Args&&... args)
{
    return std::make_unique<Object<T>>(std::forward<Args>(args)...);
}
} // namespace TQ::AnyDetail
