/*
 * Compares the panel a value asks for with the one hosted and answers with a single step, keeping
 * no state of its own.
 */
#include "editor/AddonMenuRules.h"

namespace TQ::GUI::Plugins::Tambrix::AddonMenuRules
{
Panel getPanel(int value)
{
    switch (value)
    {
    case 0: return Panel::randomizer;
    case 1: return Panel::patternMenu;
    default: return Panel::none;
    }
}

bool isKnownValue(int value)
{
    return value >= 0 && value <= 2;
}

Step decide(int value, Panel hosted, bool hiding)
{
    // Tested first because getPanel also gives none for unknown values: without this a 7 would
    // hide the hosted panel.
    if (!isKnownValue(value))
        return Step::nothing;
    const auto wanted = getPanel(value);
    if (wanted == Panel::none)
        return hosted == Panel::none ? Step::nothing : Step::hide;
    if (hosted == Panel::none)
        return Step::slideInNew;
    // The slide is not consulted here: value 1 while the randomizer slides out still swaps at
    // once.
    if (hosted != wanted)
        return Step::swapAtOnce;
    return hiding ? Step::slideInAgain : Step::nothing;
}

const char* getEntry(int value)
{
    switch (value)
    {
    case 0: return "RandomizerModule";
    case 1: return "RightSideMenu";
    default: return nullptr;
    }
}
} // namespace TQ::GUI::Plugins::Tambrix::AddonMenuRules
