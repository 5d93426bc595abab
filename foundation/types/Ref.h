#pragma once

namespace TQ
{
// A nullable, non-owning pointer passed by value; made from a reference or a
// pointer, so callers hand over whichever they hold.
template <class T> class Ref
{
public:
    Ref() = default;
    Ref(T* p) : pointer(p) {}
    Ref(T& r) : pointer(&r) {}

    T* get() const { return pointer; }
    T* operator->() const { return pointer; }
    T& operator*() const { return *pointer; }
    explicit operator bool() const { return pointer != nullptr; }

private:
    T* pointer = nullptr;
};
} // namespace TQ
