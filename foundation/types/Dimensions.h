#pragma once

namespace TQ
{
// A width and a height (the editor size, in pixels).
template <typename T> struct Dimensions
{
    T width{};
    T height{};

    friend constexpr bool operator==(const Dimensions&, const Dimensions&) = default;
};
} // namespace TQ
