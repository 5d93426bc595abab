// Registers the GUI assets and factory archives as the category "BinaryData"
// during static initialisation, before any lookup.

#include "BinaryData.h"
#include "foundation/resources/Binaries.h"

namespace
{
[[maybe_unused]] const bool registered = []
{
    TQ::Binaries::registerBinaries(BinaryData::namedResourceList,
                                   BinaryData::originalFilenames,
                                   BinaryData::namedResourceListSize,
                                   &BinaryData::getNamedResource,
                                   "BinaryData");
    return true;
}();
} // namespace
