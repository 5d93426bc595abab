#pragma once

// Makes every mouse input source ask its component for the cursor again, at
// once: called when the brush or tool in effect changes. Message thread.

namespace TQ::GUI::Mouse
{
void refreshAllCursors();
} // namespace TQ::GUI::Mouse
