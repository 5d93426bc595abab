/*
 * Answers the editor's questions from plain arguments: files to load, pattern to edit, panel to
 * show. The one shared object read is the live slots, whose requested and current indices are
 * loaded atomically.
 */
#include "editor/EditorRules.h"

#include "plugin/sequencer/UIState.h"
#include "sequencer/playback/LiveSlots.h"

#include <algorithm>

namespace TQ::GUI::Plugins::Tambrix
{
const char* getColourFile(bool darkMode, bool tablet)
{
    // Dark mode is tested first, so the tablet flag has no effect there.
    if (darkMode)
        return "DarkModeColors.json";
    return tablet ? "MobileColors.json" : "Colors.json";
}

std::vector<juce::String> getLayoutFiles(bool tablet, bool patternScreen)
{
    if (!tablet)
        return {"Main.json",      "KitModule.json",  "RightSideMenu.json", "MasterModule.json",
                "Pattern.json",   "TopToolbar.json", "SoundModule.json",   "Popups.json"};
    // Later files override earlier ones, so the two that depend on the screen must stay last.
    return {"Main.json",
            "MobilePattern.json",
            "MobileTopToolbar.json",
            "MobileMain.json",
            "MobileMasterModule.json",
            "MobileSoundsModule.json",
            "MobileRightSideMenu.json",
            "MobileRandomizerModule.json",
            "MobilePopups.json",
            "ToolBoxBar.json",
            patternScreen ? "PatternScreenOverlays.json" : "SoundsScreenOverlays.json",
            patternScreen ? "MobileKitModule.json" : "MobileSoundsKitModule.json"};
}

juce::String getDrumPointerName(int drum)
{
    return "DrumPointer " + juce::String(drum);
}

// getDrumColourId is defined with the toolbar's brushes, whose drum dot uses it too.

int getEditedPatternIndex(const Sequencer::LiveSlots& live, int numPatterns)
{
    // Loaded once, so that the test and the result use the same value even if the request changes
    // meanwhile.
    const int requested = live.requested.load();
    int index = requested >= 0 ? requested : (live.multiSeq ? live.multiSeqCurrent : live.current.load());
    // With nothing requested, multiSeq off, current at 5 and 4 patterns, the result is 3. The
    // inner max keeps the upper bound at 0 for an empty list, since std::clamp needs it no lower
    // than the lower bound.
    return std::clamp(index, 0, std::max(0, numPatterns - 1));
}

BottomPanel getBottomPanel(int brushInEffect)
{
    return brushInEffect == Sequencer::UIState::randomize ? BottomPanel::randomizer : BottomPanel::sounds;
}

bool isMasterDimmed(bool samplerOn, bool masterOn)
{
    // With both stages off the module is not dimmed.
    return samplerOn && !masterOn;
}
} // namespace TQ::GUI::Plugins::Tambrix
