// Edits that take bars, lanes and patterns away (and undoing back to fewer
// of each), followed by timer ticks and clicks on whatever the views show
// then: nothing may reach a freed bar, lane or pattern. Run under
// AddressSanitizer.

#include "PatternFixture.h"

#include "editor/pattern/PatternModule.h"
#include "editor/pattern/RightSideMenu.h"
#include "editor/toolbar/widgets/Composites.h"

using namespace PatternTest;
using namespace TQ::GUI::Plugins::Tambrix;

namespace
{
// The side menu and the module rebuilt on every notice of the pattern list,
// new ones first, as the main view does.
struct Views : juce::Component
{
    explicit Views(State& s) : state(s)
    {
        listener.callback = [this] { rebuild(); };
        s.sequencer.patterns.broadcaster.add(listener);
        rebuild();
    }
    ~Views() override { listener.detach(); }
    void rebuild()
    {
        auto newMenu = std::make_unique<RightSideMenu>(state);
        auto newModule = PatternModule::create(state);
        addAndMakeVisible(*newMenu);
        addAndMakeVisible(*newModule);
        newMenu->setBounds(800, 0, 160, 540);
        newModule->setBounds(0, 0, 800, 540);
        menu = std::move(newMenu);
        module = std::move(newModule);
    }
    State& state;
    std::unique_ptr<RightSideMenu> menu;
    std::unique_ptr<PatternModule> module;
    TQ::Events::Listener listener;
};

void click(ImageButton& button)
{
    press(button.getToggle().toggle, button.getToggle().toggle);
}

template <class T> T* item(juce::Component* list, int i)
{
    auto* l = list != nullptr ? dynamic_cast<TQ::GUI::ItemList::List*>(list->getChildComponent(0)) : nullptr;
    if (l == nullptr || i < 0 || i >= int(l->getItems().getItems().size()))
        return nullptr;
    return dynamic_cast<T*>(l->getItems().getItems()[std::size_t(i)]->host.getComp());
}

// Touches what the views show now, before any poll: every header's
// numbers, every lane box's solo switch, every bar pad's numbers.
void poke(Views& v)
{
    for (auto& header : v.module->headers.getHeaders().headers)
    {
        header->contents.numSlider.connector.setValueNotifyingHost(0.5f);
        juce::ignoreUnused(header->contents.denumSlider.connector.getValue());
    }
    for (auto& box : v.module->lanes.getLaneButtons().boxes)
        if (auto* laneBox = dynamic_cast<LaneBox*>(box->content.content.getComp()))
            if (auto* solo = dynamic_cast<ImageButton*>(laneBox->contents.soloHolder.getComp()))
                click(*solo);
    for (int i = 0; auto* pad = item<MeasurePad>(v.menu->getBarList(), i); ++i)
        pad->beats.connector.setValueNotifyingHost(0.25f);
}
} // namespace

class ViewLifetimeTest : public Fixture
{
};

TEST_F(ViewLifetimeTest, TakingBarsLanesAndPatternsAwayLeavesNoViewOnFreedMemory)
{
    state.params.barViewFlag.setValueNotifyingHost(1.0f);
    patterns().insertPattern(1);
    Views v(state);
    root.addAndMakeVisible(v);
    v.setBounds(root.getLocalBounds());
    const int startSteps = steps();

    // Bars: two more from the first header, then the last two deleted from
    // the bar list, each followed by touches before and after the poll.
    for (int i = 0; i < 2; ++i)
    {
        auto* buttons = dynamic_cast<HeaderButtons*>(v.module->headers.getHeaders().headers[0]->contents.buttonsHolder.getComp());
        ASSERT_NE(buttons, nullptr);
        click(buttons->add);
        settle();
        tick();
    }
    ASSERT_EQ(container().time.bars.size(), 3u);
    for (int i = 2; i >= 1; --i)
    {
        auto* pad = item<MeasurePad>(v.menu->getBarList(), i);
        ASSERT_NE(pad, nullptr);
        click(pad->deleteBarButton);
        settle();
        poke(v);
        tick();
        poke(v);
    }
    EXPECT_EQ(container().time.bars.size(), 1u);

    // Lanes: the last one removed from its box.
    auto& boxes = v.module->lanes.getLaneButtons().boxes;
    auto* lastBox = dynamic_cast<LaneBox*>(boxes.back()->content.content.getComp());
    ASSERT_NE(lastBox, nullptr);
    click(*dynamic_cast<ImageButton*>(lastBox->contents.deleteHolder.getComp()));
    settle();
    poke(v);
    tick();
    poke(v);

    // Patterns: the second one deleted from the pattern list.
    state.params.barViewFlag.setValueNotifyingHost(0.0f);
    tick();
    auto* pad = item<PatternPad>(v.menu->getPatternList(), 1);
    ASSERT_NE(pad, nullptr);
    click(pad->deletePattern);
    settle();
    EXPECT_EQ(patterns().size(), 1);
    state.params.barViewFlag.setValueNotifyingHost(1.0f);
    tick();
    poke(v);

    // Undo to the start: each step loads fewer bars, lanes or patterns into
    // views made for more of them.
    while (steps() > startSteps)
    {
        undo.undo();
        poke(v);
        tick();
        poke(v);
    }
    EXPECT_EQ(v.module->getPatternIndex(), PatternTest::clampedCurrent(state));
}
