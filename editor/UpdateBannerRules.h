#pragma once

// When the update banner shows and what it says, from the update-check
// record of the product.
//
// Threads: message thread (the record's fields).

#include <juce_core/juce_core.h>

namespace TQ
{
struct Version;
}

namespace TQ::Versions
{
class Server;
}

namespace TQ::GUI::Plugins::Tambrix::UpdateBannerRules
{
// Checking is on, and the latest version is newer than this program's and
// than the one the user dismissed.
bool shouldShow(const Versions::Server& record);
// "The Latest Version is 1.6.3".
juce::String getVersionText(const Version& latest);
} // namespace TQ::GUI::Plugins::Tambrix::UpdateBannerRules
