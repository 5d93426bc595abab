/*
 * Every caller shares one object, built on the first call.
 */
#include "editor/LinkSettings.h"

namespace TQ::GUI::Plugins::Tambrix
{
LinkSettings& getLinkSettings()
{
    static LinkSettings settings;
    return settings;
}
} // namespace TQ::GUI::Plugins::Tambrix
