/*
 * Returns the play button inside the toolbar's transport, which must already exist when called.
 */
#include "ToolbarTransport.h"

#include "editor/toolbar/TopToolbar.h"
#include "editor/toolbar/transport/TransportArea.h"

namespace TQ::Test::Tablet
{
juce::Component& getPlayPause(TQ::GUI::Plugins::Tambrix::TopToolbar& toolbar)
{
    return toolbar.transport->playPause;
}
} // namespace TQ::Test::Tablet
