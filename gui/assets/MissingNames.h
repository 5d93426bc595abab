#pragma once

// Names that widgets ask for and no loaded file defines are added blank (a
// colour paints transparent, a layout entry places out of view) without a
// message. The gallery and the tests want to know: an observer installed here
// hears of every such insertion. None is installed in the program.
//
// Threads: message thread.

#include <functional>
#include <string>

namespace TQ::GUI::AssetScheme
{
// table: "colour", "layout" or "constant".
using MissingNameObserver = std::function<void(const std::string& table, const std::string& name)>;

// Replaces the observer (an empty one removes it).
void setMissingNameObserver(MissingNameObserver observer);
void reportMissingName(const std::string& table, const std::string& name);
} // namespace TQ::GUI::AssetScheme
