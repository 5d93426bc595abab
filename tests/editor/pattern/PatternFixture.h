#pragma once

// One instrument state with its real undo history, a test root that carries
// the history and the pattern views' layout files, and helpers that let the
// shared timer and posted actions run, press components as JUCE delivers a
// press, and catch the menus the views open.

#include "gui/ControlsSupport.h"
#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include "foundation/events/SharedTimer.h"
#include "foundation/threads/Threads.h"
#include "gui/popups/DropDownMenu.h"
#include "instrument/state/State.h"
#include "plugin/undo/UndoManager.h"
#include "sequencer/playback/LiveSlots.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace PatternTest
{
using TQ::Audio::Plugins::Tambrix::Patterns;
using TQ::Audio::Plugins::Tambrix::State;
using TQ::Sequencer::Modifiers::EventsContainer;

inline std::vector<juce::String> files()
{
    auto list = TQ::Test::GUI::defaultAssetFiles();
    for (const char* f : {"Pattern.json", "RightSideMenu.json"})
        list.push_back(f);
    return list;
}

// Lets everything posted so far run (posts run in order).
inline void settle()
{
    bool done = false;
    TQ::Threads::callAsync([&done] { done = true; });
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return done; }));
}

// One tick of the shared timer has passed (every poll ran once).
inline void tick()
{
    int ticks = 0;
    TQ::Events::Listener l(*TQ::Events::SharedTimer::getInstance(), [&ticks] { ++ticks; });
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return ticks >= 2; }));
}

// A press and release on c as JUCE hands it to c and to its deep mouse
// listeners (the event names c as where it happened).
inline void press(juce::Component& receiver, juce::Component& on, juce::ModifierKeys mods = TQ::Test::left())
{
    const auto centre = on.getLocalBounds().getCentre().toFloat();
    receiver.mouseDown(TQ::Test::mouseAt(on, centre.x, centre.y, mods));
    receiver.mouseUp(TQ::Test::mouseAt(on, centre.x, centre.y));
}

// The menus the views show, caught instead of shown.
struct MenuCatcher
{
    MenuCatcher()
    {
        TQ::GUI::DropDownMenu::Helpers::setShower(
            [this](juce::PopupMenu m, juce::PopupMenu::Options, std::function<void(int)> done)
            {
                menus.push_back(m);
                onDone = std::move(done);
            });
    }
    ~MenuCatcher() { TQ::GUI::DropDownMenu::Helpers::setShower({}); }
    // The item texts of the last menu ("-" for a separator).
    std::vector<std::string> texts() const
    {
        std::vector<std::string> result;
        if (menus.empty())
            return result;
        for (juce::PopupMenu::MenuItemIterator it(menus.back()); it.next();)
            result.push_back(it.getItem().isSeparator ? "-" : it.getItem().text.toStdString());
        return result;
    }
    // Runs the last menu's item of that text, then closes the menu.
    bool choose(const std::string& text)
    {
        if (menus.empty())
            return false;
        for (juce::PopupMenu::MenuItemIterator it(menus.back()); it.next();)
            if (it.getItem().text.toStdString() == text)
            {
                if (auto action = it.getItem().action)
                    action();
                close();
                return true;
            }
        return false;
    }
    void close()
    {
        if (auto done = std::move(onDone))
            done(0);
    }
    std::vector<juce::PopupMenu> menus;
    std::function<void(int)> onDone;
};

// The pattern the views show: the current one, kept within the list.
inline int clampedCurrent(State& state)
{
    const int n = state.sequencer.patterns.size();
    return std::clamp(state.sequencer.live.slots.live->current.load(), 0, std::max(0, n - 1));
}

class Fixture : public ::testing::Test
{
protected:
    Fixture()
    {
        root.undo = &undo;
        // What the new state posted (its first load) runs before any view is
        // built, so the views meet the patterns they keep.
        bool done = false;
        TQ::Threads::callAsync([&done] { done = true; });
        TQ::Test::pumpUntil([&] { return done; });
    }

    Patterns& patterns() { return state.sequencer.patterns; }
    EventsContainer& container(int pattern = 0) { return patterns().patterns[std::size_t(pattern)]->container; }
    TQ::Sequencer::LiveSlots& live() { return *state.sequencer.live.slots.live; }
    // Selects the brush as the brush buttons do.
    void useBrush(int brush) { TQ::Sequencer::UIState::BrushParam(state.uiState).setInt(brush); }
    // Steps recorded up to the current one, and the current one's name.
    int steps() { return undo.getIndex() + 1; }
    std::string lastStep()
    {
        return steps() > 0 ? undo.getHistory()[std::size_t(undo.getIndex())].name.toStdString() : std::string();
    }
    nlohmann::json json()
    {
        auto document = state.toJson(TQ::ReflectorOptions::undoSnapshot());
        document["Seq"]["Seq"].erase("Slots");
        return document;
    }

    TQ::Test::TemporaryHome home;
    State state;
    TQ::Undo::Manager undo{state};
    TQ::Test::GUI::TestRoot root{files()};
};
} // namespace PatternTest
