#pragma once

#include <memory>
#include <vector>

namespace TQ
{
// A vector of exclusively owned (often polymorphic) objects whose order means
// something to its users. Clearing or destroying it deletes the elements from
// the first to the last, each slot emptied once its element is gone, so a
// dying element never sees a half-destroyed container behind it.
template <typename T> class OwnedVector : public std::vector<std::unique_ptr<T>>
{
public:
    using Base = std::vector<std::unique_ptr<T>>;
    using Base::Base;

    OwnedVector() = default;
    OwnedVector(OwnedVector&&) noexcept = default;
    OwnedVector& operator=(OwnedVector&& other) noexcept
    {
        if (this != &other)
        {
            clear();
            Base::operator=(std::move(other));
        }
        return *this;
    }

    ~OwnedVector() { deleteInOrder(); }

    void clear()
    {
        deleteInOrder();
        Base::clear();
    }

    // Takes ownership of a new element at the end; returns it.
    template <typename U> U* add(std::unique_ptr<U> element)
    {
        auto* raw = element.get();
        this->push_back(std::move(element));
        return raw;
    }

private:
    void deleteInOrder()
    {
        for (auto& p : *this)
            p.reset();
    }
};
} // namespace TQ
