// A seeded run of thousands of gestures, held keys, menu picks and posted
// edits on the lanes area: the model stays valid after each, and undoing
// everything gives the first state back.

#include "CirclesFixture.h"

#include "gui/popups/DropDownMenu.h"

#include <cmath>

using namespace CirclesTest;
using Mods = juce::ModifierKeys;

namespace
{
::testing::AssertionResult valid(EventsContainer& c)
{
    for (auto& lane : c.lanes)
        for (auto& beat : lane->pulses)
        {
            const auto n = beat->steps.size();
            if (n < 1 || n > 45)
                return ::testing::AssertionFailure() << "a beat of " << n << " steps";
            for (auto& s : beat->steps)
                if (!std::isfinite(s.time.start) || !std::isfinite(s.time.length) || !(s.event.velocity >= 0.0f)
                    || !(s.event.velocity <= 1.0f))
                    return ::testing::AssertionFailure() << "a step at " << s.time.start << " with velocity "
                                                         << s.event.velocity;
        }
    return ::testing::AssertionSuccess();
}
} // namespace

TEST_F(Circles, SeededGesturesKeepTheModelValidAndUndoToTheStart)
{
    // The whole run keeps the model valid; its last rounds run over a history
    // of their own that keeps every step, so that undo can walk all the way
    // back (a history of thousands of whole-state snapshots would be heavy).
    constexpr int rounds = 1500, undoneRounds = 250;
    auto history = std::make_unique<TQ::Undo::Manager>(state);
    root.undo = history.get();
    std::vector<juce::PopupMenu> menus;
    TQ::GUI::DropDownMenu::Helpers::setShower(
        [&](juce::PopupMenu m, juce::PopupMenu::Options, std::function<void(int)>) { menus.push_back(std::move(m)); });
    auto first = json();
    juce::Random random(0x5eed);
    const int lanes = int(container().lanes.size());
    const auto anyPoint = [&] {
        const int lane = random.nextInt(lanes);
        const int beatIndex = random.nextInt(int(container().lanes[std::size_t(lane)]->pulses.size()));
        const int n = int(beat(lane, beatIndex).steps.size());
        return stepPoint(lane, beatIndex, random.nextInt(n));
    };
    const int heldKeys[] = {juce::KeyPress::leftKey, juce::KeyPress::rightKey, juce::KeyPress::downKey, '/'};

    for (int round = 0; round < rounds; ++round)
    {
        if (round == rounds - undoneRounds)
        {
            settle();
            history = std::make_unique<TQ::Undo::Manager>(state, rounds);
            root.undo = history.get();
            first = json();
        }
        const int brush = random.nextInt(10);
        ui().setBrush(brush);
        ui().setMode(brush);
        ui().sliceCount = 1 + random.nextInt(45);
        ui().getNoteNum = [d = random.nextInt(16)] { return d; };
        keys.down.clear();
        if (random.nextInt(8) == 0)
            keys.press(heldKeys[random.nextInt(4)]);
        Mods mods;
        switch (random.nextInt(6))
        {
            case 0: mods = Mods::shiftModifier; break;
            case 1: mods = Mods::ctrlModifier; break;
            case 2: mods = Mods::altModifier; break;
            default: break;
        }
        keys.modifiers = mods;
        const int button = random.nextInt(12) == 0 ? Mods::rightButtonModifier : Mods::leftButtonModifier;

        auto p = anyPoint();
        press(p, mods.withFlags(button));
        for (int d = random.nextInt(4); d > 0; --d)
            drag(random.nextBool() ? anyPoint() : p.translated(0.0f, float(random.nextInt(400) - 200)),
                 mods.withFlags(button));
        release(p, mods);

        // Now and then a menu pick, possibly after its beat was re-split.
        if (!menus.empty() && random.nextBool())
        {
            std::vector<std::function<void()>> actions;
            for (juce::PopupMenu::MenuItemIterator it(menus.back(), true); it.next();)
                if (it.getItem().action)
                    actions.push_back(it.getItem().action);
            if (!actions.empty())
                actions[std::size_t(random.nextInt(int(actions.size())))]();
            menus.clear();
        }
        if (random.nextInt(4) == 0)
            settle();
        ASSERT_TRUE(valid(container())) << "round " << round;
        ASSERT_EQ(history->getDepth(), 0) << "round " << round;
    }
    keys.down.clear();
    keys.modifiers = {};
    settle();
    ASSERT_TRUE(valid(container()));
    EXPECT_GT(history->getIndex(), 100) << "the run edits a lot";
    while (history->canUndo())
        history->undo();
    EXPECT_EQ(json(), first);
    TQ::GUI::DropDownMenu::Helpers::setShower({});
    root.undo = &undo;
}
