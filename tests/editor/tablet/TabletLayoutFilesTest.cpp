// The tablet form's layout and colour files: each entry's parent exists and
// its placement is known, the dark colours (which replace the tablet's)
// define every tablet colour, every name the tablet views ask for while they
// are shown and painted exists, and the editor survives a seeded mutation of
// every file it reads from the developer folder.

#include "../EditorSupport.h"
#include "../LayoutMutation.h"

#include "editor/EditorRules.h"
#include "editor/mobile/MobileMain.h"

#include "gui/layout/Dimensions.h"
#include "instrument/state/Preferences.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using TQ::Test::LayoutMutation::embedded;

// Fills each skin leaves out on purpose, painting nothing there: the
// velocity randomizer's background in the tablet's own colours, the tablet
// randomizer's background and preset back in the dark ones.
const std::set<std::string> tabletOmissions{"VelocityRandomizerBack"};
const std::set<std::string> darkOmissions{"MobileRandomizerModule", "MobileRandomizerPresetBack"};

// Over the files of both screens: an entry that only one screen's files
// parent is placed only on that screen.
TEST(TabletLayoutFiles, EveryEntryHasItsParentAndAKnownPlacement)
{
    std::map<std::string, nlohmann::json> entries;
    for (const bool patternScreen : {true, false})
        for (const auto& file : TQ::GUI::Plugins::Tambrix::getLayoutFiles(true, patternScreen))
        {
            const auto document = embedded(file);
            // A file the list names but nobody wrote yet adds nothing.
            if (!document.is_object())
                continue;
            for (const auto& [name, entry] : document.items())
                entries[name] = entry;
        }
    for (const auto& [name, entry] : entries)
    {
        const auto parent = entry.value("parent", std::string());
        if (!parent.empty())
            EXPECT_TRUE(entries.count(parent) != 0) << name << " has no parent " << parent;
        EXPECT_TRUE(TQ::GUI::Dimensions::isKnownPlacement(entry.value("placement", std::string())))
            << name << ": " << entry.value("placement", std::string());
    }
}

TEST(TabletLayoutFiles, TheDarkColoursDefineEveryTabletColour)
{
    const auto tablet = embedded("MobileColors.json");
    const auto dark = embedded("DarkModeColors.json");
    ASSERT_TRUE(tablet.is_object());
    ASSERT_TRUE(dark.is_object());
    for (const auto& [id, colour] : tablet.items())
        if (darkOmissions.count(id) == 0)
            EXPECT_TRUE(dark.contains(id)) << id;
}

// Each screen in each skin, with each add-on band, About and the kit's save
// popup in turn: painted, with no name asked for that no file defines and no
// picture missing.
TEST(TabletLayoutFiles, EveryNameTheTabletViewsAskForExists)
{
    using namespace TQ::GUI::Plugins::Tambrix;
    auto& prefs = *TQ::Audio::Plugins::Tambrix::Prefs::Preferences::get();
    for (const bool dark : {false, true})
        for (const bool patternScreen : {true, false})
        {
            SCOPED_TRACE(juce::String(dark ? "dark, " : "light, ") + (patternScreen ? "pattern" : "sounds"));
            TQ::Test::TemporaryHome home;
            TQ::Test::GUI::NameRecorder names;
            prefs.darkMode = dark;
            TQ::Audio::Plugins::Tambrix::State state;
            state.uiFlags.sequencerScreen = patternScreen;
            TQ::Test::EditorSupport::Host host(state);
            host.setSize(1920, 1080);
            auto editor = std::make_unique<Editor>(state);
            host.addAndMakeVisible(*editor);
            host.resized();
            auto paint = [&]
            {
                ASSERT_TRUE(TQ::Test::pumpUntil([&] { return !editor->isLayoutPending(); }, 400));
                TQ::Test::GUI::pumpTicks(3);
                TQ::Test::GUI::render(*editor);
            };
            paint();
            for (const int band : {1, 0, 2})
            {
                state.uiFlags.topView = band;
                TQ::Test::GUI::pumpTicks(3);
                paint();
            }
            state.params.getDisplayFlag(1).setValueNotifyingHost(1.0f);
            paint();
            state.params.getDisplayFlag(1).setValueNotifyingHost(0.0f);
            editor->showSavePresetDialog(state.kit, nullptr);
            paint();

            auto& missing = names.missing;
            for (const auto& id : dark ? darkOmissions : tabletOmissions)
                missing.erase(std::remove(missing.begin(), missing.end(), "colour " + id), missing.end());
            EXPECT_TRUE(names.empty()) << names.describe();
            editor.reset();
            prefs.darkMode = false;
        }
}

TEST(TabletLayoutFiles, MutatedLayoutAndColourFilesBuildAndPaint)
{
    TQ::Test::LayoutMutation::run(true, 2000, 1229);
}
} // namespace
