/*
 * Compares the update record with the running program's version and words the banner's version
 * line, keeping no state of its own.
 */
#include "editor/UpdateBannerRules.h"

#include "foundation/update/UpdateCheck.h"

namespace TQ::GUI::Plugins::Tambrix::UpdateBannerRules
{
bool shouldShow(const Versions::Server& record)
{
    return record.hasNewerVersion(Versions::getProgramVersion());
}

juce::String getVersionText(const Version& latest)
{
    return "The Latest Version is " + latest.toString();
}
} // namespace TQ::GUI::Plugins::Tambrix::UpdateBannerRules
