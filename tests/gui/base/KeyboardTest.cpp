#include "gui/base/events/GlobalBroadcaster.h"
#include "gui/base/keyboard/ModManager.h"

#include "foundation/events/SharedTimer.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace TQ::GUI::Keyboard;

namespace
{
struct Keys : ::testing::Test
{
    ManualKeySource source;
    KeyTable table;
    void SetUp() override { setKeySource(&source); }
    void TearDown() override { setKeySource(nullptr); }
};
} // namespace

TEST_F(Keys, BindingsRunOnPressAndRelease)
{
    std::vector<std::string> log;
    Map map(table);
    map.addKeyListener('c', [&] { log.push_back("c down"); }, [&] { log.push_back("c up"); });

    // Upper and lower case match for codes below 256.
    EXPECT_EQ(&map.findOrAddKey(juce::KeyPress('C')), &map.findOrAddKey(juce::KeyPress('c')));
    EXPECT_EQ(table.size(), 1u);

    source.press('c');
    EXPECT_TRUE(refreshAll(table));
    EXPECT_FALSE(refreshAll(table));
    source.release('c');
    refreshAll(table);
    EXPECT_EQ(log, (std::vector<std::string>{"c down", "c up"}));
}

TEST_F(Keys, ModifiersMustMatchTheBinding)
{
    std::vector<std::string> log;
    Map map(table);
    map.addKeyListener('3', [&] { log.push_back("down"); }, [&] { log.push_back("up"); });
    source.press('3');
    refreshAll(table);
    // Shift pressed while 3 is held: the binding without modifiers lets go.
    source.modifiers = juce::ModifierKeys(juce::ModifierKeys::shiftModifier);
    refreshAll(table);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));

    // A shifted binding is a key of its own.
    Map shifted(table);
    shifted.addKeyListener(juce::KeyPress('3', juce::ModifierKeys::shiftModifier, 0), [&] { log.push_back("S-3"); }, {});
    EXPECT_EQ(table.size(), 2u);
    refreshAll(table);
    EXPECT_EQ(log.back(), "S-3");
}

TEST_F(Keys, MapsShareKeyStatesAndEndTheirOwnBindings)
{
    std::vector<std::string> log;
    Map first(table);
    first.addKeyListener(juce::KeyPress::tabKey, [&] { log.push_back("first"); }, {});
    {
        Map second(table);
        ModManager::addKeyListener(second, juce::KeyPress::tabKey, [&] { log.push_back("second"); }, {});
        source.press(juce::KeyPress::tabKey);
        refreshAll(table);
        source.release(juce::KeyPress::tabKey);
        refreshAll(table);
    }
    source.press(juce::KeyPress::tabKey);
    refreshAll(table);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "first"}));
    EXPECT_EQ(table.size(), 1u);
}

TEST_F(Keys, ModManagerTriggersOnModifierChanges)
{
    auto* manager = ModManager::getInstance();
    manager->poll();
    int triggers = 0;
    TQ::Events::Listener l(manager->broadcaster, [&] { ++triggers; });
    manager->poll();
    EXPECT_EQ(triggers, 0);

    const std::vector<int> steps = {juce::ModifierKeys::shiftModifier,
                                    juce::ModifierKeys::shiftModifier | juce::ModifierKeys::altModifier,
                                    juce::ModifierKeys::shiftModifier | juce::ModifierKeys::altModifier, 0};
    for (int flags : steps)
    {
        source.modifiers = juce::ModifierKeys(flags);
        manager->poll();
    }
    EXPECT_EQ(triggers, 3);
    EXPECT_FALSE(manager->shift);

    source.modifiers = juce::ModifierKeys(juce::ModifierKeys::ctrlModifier);
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return triggers == 4; }, 2000));
    EXPECT_TRUE(manager->ctrl);
    source.modifiers = {};
    manager->poll();
}

TEST(SystemKeySource, ReadingTheKeysLeavesTheHandledMouseButtonsAlone)
{
    // A press the toolkit has handled while the system's button is already
    // up again (its release still queued) must stay a press.
    setKeySource(nullptr);
    const auto before = juce::ModifierKeys::currentModifiers;
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier);
    const auto read = getKeySource().getModifiers();
    EXPECT_TRUE(juce::ModifierKeys::currentModifiers.isLeftButtonDown());
    EXPECT_FALSE(read.isAnyMouseButtonDown());
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
    getKeySource().getModifiers();
    EXPECT_FALSE(juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown()) << "nor makes one up";
    juce::ModifierKeys::currentModifiers = before;
}

namespace
{
// The system's source with its round trips counted and a clock the test moves.
struct CountingSystemSource : KeySource
{
    juce::ModifierKeys askSystem() const override
    {
        ++asks;
        return system;
    }
    double nowMs() const override { return clock; }
    mutable int asks = 0;
    juce::ModifierKeys system;
    double clock = 1000.0;
};
} // namespace

TEST(SystemKeySource, OneAnswerServesEveryCallerOfATick)
{
    CountingSystemSource source;
    setKeySource(&source);
    const auto before = juce::ModifierKeys::currentModifiers;
    source.system = juce::ModifierKeys(juce::ModifierKeys::shiftModifier | juce::ModifierKeys::leftButtonModifier);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(getKeySource().getModifiers().getRawFlags(), juce::ModifierKeys::shiftModifier);
    EXPECT_EQ(source.asks, 1);

    // A key pressed meanwhile is seen by the next tick of the shared timer.
    source.system = juce::ModifierKeys(juce::ModifierKeys::ctrlModifier);
    source.clock += TQ::Events::SharedTimer::periodMs;
    EXPECT_TRUE(getKeySource().getModifiers().isCtrlDown());
    source.clock += KeySource::reuseMs - 0.5;
    getKeySource().getModifiers();
    EXPECT_EQ(source.asks, 2);
    source.clock += 1.0;
    getKeySource().getModifiers();
    EXPECT_EQ(source.asks, 3);
    // A clock that went back asks again rather than trust the old answer.
    source.clock -= 100.0;
    getKeySource().getModifiers();
    EXPECT_EQ(source.asks, 4);
    setKeySource(nullptr);
    juce::ModifierKeys::currentModifiers = before;
}

TEST(GlobalBroadcaster, OneProcessWideBroadcaster)
{
    auto& b = TQ::Events::getGlobalBroadcaster();
    EXPECT_EQ(&b, &TQ::Events::getGlobalBroadcaster());
    int calls = 0;
    TQ::Events::Listener l(b, [&] { ++calls; });
    b.trigger();
    EXPECT_EQ(calls, 1);
}
