#include "foundation/undo/UndoInterface.h"

namespace TQ::Undo
{
Interface& getDoNothingInterface()
{
    // Stateless: one for the whole process, never destroyed before its users.
    static Interface doNothing;
    return doNothing;
}
} // namespace TQ::Undo
