#pragma once

// How the tablet layout's add-on menus follow the state's top-view value
// (0 the randomizer, 1 the bars and patterns menu, 2 none, anything else no
// change): which step the panel holder takes for a new value, given what it
// hosts and whether it is sliding out.
//
// Threads: any; pure functions.

namespace TQ::GUI::Plugins::Tambrix::AddonMenuRules
{
enum class Panel
{
    none,
    randomizer,
    patternMenu
};

enum class Step
{
    nothing,
    // Slide the hosted panel out; it is deleted when the slide ends.
    hide,
    // Build the panel, host it and slide it in.
    slideInNew,
    // Build the panel and host it in place of the other one, at once.
    swapAtOnce,
    // The same panel is sliding out: slide it back in.
    slideInAgain
};

// The panel the value asks for; none for 2 and for values outside 0 … 2.
Panel getPanel(int value);
// Whether the value is one of 0 … 2 (others change nothing).
bool isKnownValue(int value);

Step decide(int value, Panel hosted, bool hiding);

// The layout entry the holder is placed at: "RightSideMenu" for 1,
// "RandomizerModule" for 0, none (nothing placed) otherwise.
const char* getEntry(int value);
} // namespace TQ::GUI::Plugins::Tambrix::AddonMenuRules
