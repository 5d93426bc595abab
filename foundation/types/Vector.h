#pragma once

#include <vector>

namespace TQ
{
// The plain value list of the model (int lists, records); reflected as a list
// by TQ::ChildContainerSerializer.
template <class T> using Vector = std::vector<T>;
} // namespace TQ
