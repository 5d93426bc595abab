// Registers the factory drum samples as the category "TambrixFactorySamples"
// during static initialisation, before any lookup. It lives beside the unit
// rather than in the processor so that the sampler and its tests see the
// category as well as the program does.

#include "TambrixFactorySamples.h"
#include "foundation/resources/Binaries.h"

namespace
{
[[maybe_unused]] const bool registered = []
{
    TQ::Binaries::registerBinaries(TambrixFactorySamples::namedResourceList,
                                   TambrixFactorySamples::originalFilenames,
                                   TambrixFactorySamples::namedResourceListSize,
                                   &TambrixFactorySamples::getNamedSampleResource,
                                   "TambrixFactorySamples");
    return true;
}();
} // namespace
