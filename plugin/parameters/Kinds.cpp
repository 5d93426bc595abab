#include "plugin/parameters/Kinds.h"

namespace TQ::Parameters::FuncToggleHelpers
{
std::function<bool()> getGetter()
{
    return [] { return false; };
}
} // namespace TQ::Parameters::FuncToggleHelpers
