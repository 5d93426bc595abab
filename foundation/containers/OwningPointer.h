#pragma once

#include <memory>

namespace TQ
{
// The owning pointer of the model: one owner, deleted with it.
template <typename T> using OwningPointer = std::unique_ptr<T>;
} // namespace TQ
