// What the lanes area and its neighbours do on each tick of the shared timer
// while the groove plays: every poll of the pointer and the modifier keys in a
// tick shares one question to the window system, and a step repaints only
// when what it draws changes.

#include "CirclesFixture.h"

#include "editor/toolbar/widgets/Hover.h"
#include "editor/toolbar/widgets/Outlines.h"
#include "gui/base/keyboard/ModManager.h"
#include "gui/base/mouse/SystemPointer.h"
#include "support/gui/RepaintRecorder.h"

#include "foundation/events/SharedTimer.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

namespace CirclesTest
{
namespace
{
using TQ::Events::SharedTimer;
using TQ::GUI::Mouse::PointerAnswer;
using TQ::GUI::Mouse::PointerSystem;

// Every clock below moves on at each look, so that no answer is ever recent
// enough to be reused by time: only the tick can share it.
double laterEachLook(double& clock)
{
    return clock += 2.0 * PointerSystem::reuseMs;
}

// The window system, with each question recorded by the tick it came in.
struct CountingPointer : PointerSystem
{
    PointerAnswer ask() const override
    {
        asked.push_back(SharedTimer::currentTick());
        return answer;
    }
    double nowMs() const override { return laterEachLook(clock); }
    bool knowsModifiers() const override { return true; }
    PointerAnswer answer;
    mutable std::vector<std::uint64_t> asked;
    mutable double clock = 0.0;
};

// The system's key source (which reads the shared answer) on such a clock.
struct SystemKeys : TQ::GUI::Keyboard::KeySource
{
    double nowMs() const override { return laterEachLook(clock); }
    mutable double clock = 0.0;
};

// The mouse source over one component; its position is the desktop's.
struct MouseOver : TQ::GUI::Plugins::Tambrix::Hover::Sources
{
    std::vector<juce::Component*> under() const override { return {component}; }
    double nowMs() const override { return laterEachLook(clock); }
    juce::Component* component = nullptr;
    mutable double clock = 0.0;
};
} // namespace

TEST_F(Circles, EveryPointerPollOfATickSharesOneQuestion)
{
    namespace Tambrix = TQ::GUI::Plugins::Tambrix;
    const auto handled = juce::ModifierKeys::currentModifiers;
    CountingPointer system;
    TQ::GUI::Mouse::setPointerSystem(&system);
    SystemKeys systemKeys;
    TQ::GUI::Keyboard::setKeySource(&systemKeys);
    Tambrix::HoverRect outline;
    root.addAndMakeVisible(outline);
    outline.setBounds(700, 250, 100, 50);
    MouseOver mouse;
    mouse.component = &outline;
    Tambrix::Hover::setSources(&mouse);
    ui().setMode(TQ::Sequencer::UIState::Brush::paste);
    auto& circle = *display->rows[0]->content.display.pizzas[1];
    auto* modifiers = TQ::GUI::Keyboard::ModManager::getInstance();
    auto* timer = SharedTimer::getInstance();

    // Held modifiers, the outline's hover and the paste preview all follow
    // the pointer, each poll asking for it.
    system.answer.screenPosition = circle.localPointToGlobal(circle.getLocalBounds().getCentre()).toFloat();
    for (int i = 0; i < 3; ++i)
        timer->tick();
    ASSERT_EQ(system.asked.size(), 3u);
    EXPECT_EQ(std::set<std::uint64_t>(system.asked.begin(), system.asked.end()).size(), 3u) << "one a tick";
    EXPECT_EQ(std::count(system.asked.begin(), system.asked.end(), 0u), 0) << "each within its tick";
    EXPECT_TRUE(circle.isPreviewShown());
    EXPECT_FALSE(outline.isHovered());
    EXPECT_FALSE(modifiers->shift);

    // The next tick sees the pointer moved and a key pressed.
    system.answer = {outline.localPointToGlobal(outline.getLocalBounds().getCentre()).toFloat(),
                     juce::ModifierKeys(juce::ModifierKeys::shiftModifier)};
    timer->tick();
    EXPECT_EQ(system.asked.size(), 4u);
    EXPECT_TRUE(outline.isHovered());
    EXPECT_FALSE(circle.isPreviewShown());
    EXPECT_TRUE(modifiers->shift);

    // Between ticks only the clock shares an answer; this one never does.
    TQ::GUI::Mouse::getSystemPointer();
    TQ::GUI::Mouse::getSystemPointer();
    EXPECT_EQ(system.asked.size(), 6u);
    EXPECT_EQ(system.asked.back(), 0u);

    system.answer = {};
    timer->tick();
    EXPECT_FALSE(modifiers->shift);
    Tambrix::Hover::setSources(nullptr);
    TQ::GUI::Mouse::setPointerSystem(nullptr);
    juce::ModifierKeys::currentModifiers = handled;
}

TEST_F(Circles, AStepRepaintsOnlyWhenItsLightChanges)
{
    auto& s = beat(0, 0);
    s.setNumSteps(4);
    auto& pizza = display->rows[0]->content.display.pizzas[0]->pizza;
    auto* recorder = new TQ::Test::RepaintRecorder;
    pizza.setCachedComponentImage(recorder); // owned by the circle
    auto* timer = SharedTimer::getInstance();
    const auto sectorOf = [&](int step)
    {
        const auto& slice = *pizza.slices[std::size_t(step)];
        return static_cast<const BeatSlice&>(slice).sectorPath.getBounds().getSmallestIntegerContainer();
    };

    struct Case
    {
        const char* what;
        TQ::Sequencer::NoteState state;
        double position;
        std::vector<int> repainted; // the steps whose sectors repaint
    };
    using TQ::Sequencer::NoteState;
    const Case cases[] = {
        {"the play position enters step 0", NoteState::on, 0.1, {0}},
        {"moves within it", NoteState::on, 0.15, {}},
        {"and again", NoteState::on, 0.2, {}},
        {"leaves it for step 1", NoteState::on, 0.3, {0, 1}},
        {"stays", NoteState::on, 0.3, {}},
        {"a stop", NoteState::off, 0.3, {1}},
        {"a position moved while stopped", NoteState::off, 0.6, {}},
    };
    for (const auto& c : cases)
    {
        recorder->areas.clear();
        s.playHead->state = c.state;
        s.playHead->position = c.position;
        timer->tick();
        ASSERT_EQ(recorder->areas.size(), c.repainted.size()) << c.what;
        for (std::size_t i = 0; i < c.repainted.size(); ++i)
        {
            const auto area = recorder->areas[i];
            EXPECT_TRUE(area.contains(sectorOf(c.repainted[i]))) << c.what;
            EXPECT_LT(area.getWidth() * area.getHeight(), pizza.getWidth() * pizza.getHeight() * 3 / 4)
                << c.what << ": the sector, not the circle";
        }
    }
}
} // namespace CirclesTest
