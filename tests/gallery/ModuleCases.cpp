// The pattern views: the module with 1, 4 and 16 lanes, zoomed and scrolled
// and switched off; bar headers and lane boxes in every size mode and face;
// the side menu on both pages; the tablet band on both pages.

#include "Gallery.h"

#include "editor/pattern/BarHeaders.h"
#include "editor/pattern/LaneButtons.h"
#include "editor/pattern/PatternModule.h"
#include "editor/pattern/RightSideMenu.h"
#include "editor/toolbar/widgets/Outlines.h"

#include "foundation/files/DevFolder.h"
#include "gui/widgets/Widget.h"
#include "instrument/state/State.h"
#include "sequencer/playback/LiveSlots.h"
#include "support/gui/TestRoot.h"

namespace
{
using namespace TQ::GUI::Plugins::Tambrix;
using TQ::Sequencer::Modifiers::Bar;
using TQ::Sequencer::Modifiers::Bars;

// Read once at start-up, so all the pages of one run load the layouts of the same form.
const bool tablet = TQ::DevFolder::isMobileForced();

// Loads the pattern views' layouts into the root, then builds its view.
struct PatternPage : TQ::GUI::Widget
{
    // Only stores the factory. The view has to wait until the page sits in a TestRoot, because the
    // layouts are loaded through that root.
    explicit PatternPage(std::function<std::unique_ptr<juce::Component>(PatternPage&)> makeView)
        : make(std::move(makeView))
    {
    }
    // The view is built on state, so it must be gone before state is destroyed.
    ~PatternPage() override { view.reset(); }
    void parentHierarchyChanged() override
    {
        TQ::GUI::Widget::parentHierarchyChanged();
        auto* root = dynamic_cast<TQ::Test::GUI::TestRoot*>(getParentComponent());
        // This can run again whenever the page or one of its ancestors moves, and also on removal,
        // when there is no root. The view is made just once, on the first call that finds a
        // TestRoot as direct parent.
        if (root == nullptr || view != nullptr)
            return;
        root->load({tablet ? "MobilePattern.json" : "Pattern.json",
                    tablet ? "MobileRightSideMenu.json" : "RightSideMenu.json"});
        view = make(*this);
        addAndMakeVisible(*view);
        // The page may have been given its size before the view existed, in which case resized()
        // had nothing to place.
        resized();
    }
    void resized() override
    {
        // Calling an empty std::function throws, so a page whose placer has not been set yet is
        // left alone.
        if (view != nullptr && placer)
            placer(*this, *view);
    }
    // Steps of every lane lit in a pattern of its own, so the grid shows.
    void fill(int lanes, Bars bars)
    {
        auto& c = patterns().patterns[0]->container;
        // At most one of these two loops has work to do. Together they bring the pattern to
        // exactly the wanted number of lanes, whatever number it started with.
        while (int(c.lanes.size()) < lanes)
            c.insertLane(0);
        while (int(c.lanes.size()) > lanes)
            c.lanes.erase(c.lanes.begin());
        // The container and each lane get the same bars, so the time line and the beats under it
        // agree.
        c.time.bars = bars;
        for (std::size_t l = 0; l < c.lanes.size(); ++l)
        {
            c.lanes[l]->setPulses(bars);
            for (int b = 0; b < c.lanes[l]->pulses.count(); ++b)
            {
                auto& beat = *c.lanes[l]->pulses[std::size_t(b)];
                // The step count runs from 1 to 4 along both lanes and beats: lane 2, beat 3 gives
                // 1 + 5 % 4 = 2 steps. It is set before the loop below, which reads the resulting
                // size.
                beat.setNumSteps(1 + int((l + std::size_t(b)) % 4));
                for (std::size_t s = 0; s < beat.steps.size(); ++s)
                {
                    // Every third step stays off, shifted by lane and beat. Lane 1, beat 1 has
                    // three steps with sums 2, 3 and 4, thus on, off, on.
                    beat.steps[s].enabled = (l + s + std::size_t(b)) % 3 != 0;
                    // Lanes 0 to 15 get the notes 36 to 51, each its own; a lane 16 would start
                    // again at 36.
                    beat.steps[s].event.noteNum = 36 + int(l % 16);
                }
            }
        }
    }
    TQ::Audio::Plugins::Tambrix::Patterns& patterns() { return state.sequencer.patterns; }

    // Declared ahead of view, which refers to it; the reverse order of destruction relies on that.
    TQ::Audio::Plugins::Tambrix::State state;
    std::function<std::unique_ptr<juce::Component>(PatternPage&)> make;
    // Set by the case after construction and before the page joins its root; run again on every
    // resize.
    std::function<void(PatternPage&, juce::Component&)> placer;
    std::unique_ptr<juce::Component> view;
};

// Fills in the four fields that the pattern cases share. A caller that needs forms or prepare sets
// them on the returned case.
TQ::Gallery::Case page(const char* name, std::function<std::unique_ptr<juce::Component>()> make, int width,
                      int height)
{
    TQ::Gallery::Case c;
    c.name = name;
    c.make = std::move(make);
    c.width = width;
    c.height = height;
    return c;
}

void settleTimer()
{
    // Keeps the message loop running for 60 ms, so that timer callbacks and posted messages get
    // their turn before the picture.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(60);
}

// The order inside make matters: the pattern is filled, then setUp changes the state, and the view
// is built only later, when the page joins the root. It therefore starts from the finished state.
TQ::Gallery::Case moduleCase(const char* name, int lanes, std::function<void(PatternPage&)> setUp)
{
    auto c = page(name,
                        [lanes, setUp]
                        {
                            auto page = std::make_unique<PatternPage>(
                                [](PatternPage& p) { return PatternModule::create(p.state); });
                            page->fill(lanes, Bars{Bar{4, 4}, Bar{3, 4}, Bar{7, 8}});
                            // The plain cases pass {}, which arrives here as an empty function and
                            // must not be called.
                            if (setUp)
                                setUp(*page);
                            page->placer = [](PatternPage& p, juce::Component& v) { p.place(v, "SequencerArea"); };
                            return page;
                        },
                        960, 540);
    c.prepare = [](juce::Component& page)
    {
        settleTimer();
        // Runs the placer once more, on the view as the timers have left it.
        page.resized();
    };
    return c;
}

const TQ::Gallery::Registrar one{moduleCase("pattern-module-1-lane", 1, {})};
const TQ::Gallery::Registrar four{moduleCase("pattern-module-4-lanes", 4, {})};
const TQ::Gallery::Registrar sixteen{moduleCase("pattern-module-16-lanes", 16, {})};
// Zoom and scroll are written to the state from setUp, so they are in place before the module is
// built.
const TQ::Gallery::Registrar zoomed{moduleCase("pattern-module-zoomed", 6,
                                               [](PatternPage& p)
                                               {
                                                   auto& s = p.state.uiState.scrolling;
                                                   s.zoomX.value = 0.4f;
                                                   s.scrollX.value = 0.6f;
                                                   s.zoomY.value = 0.3f;
                                                   s.scrollY.value = 0.5f;
                                               })};
const TQ::Gallery::Registrar off{moduleCase("pattern-module-sequencer-off", 4, [](PatternPage& p)
                                            { p.state.sequencer.live.slots.live->enable = 0; })};

// Headers of every size mode: bars of 12, 4, 1 and a sixteenth beats in one
// strip as wide as the grid.
const TQ::Gallery::Registrar headers{page(
    "bar-headers-size-modes",
    []
    {
        auto page = std::make_unique<PatternPage>(
            [](PatternPage& p)
            {
                // The pattern reference and the container must name the same pattern, here number
                // 0, the one that fill() writes to.
                auto& c = p.patterns().patterns[0]->container;
                return std::make_unique<BarHeaders>(p.state.uiState, PatternRef(p.patterns(), 0), c);
            });
        // Bar lengths fall steeply from left to right: 2/8 lasts one quarter note, 1/16 a quarter
        // of one, against twelve for the first bar.
        page->fill(3, Bars{Bar{12, 4}, Bar{4, 4}, Bar{2, 8}, Bar{1, 16}});
        // No layout entry is used here. The strip gets the page less 10 on each side, 800 x 35.
        page->placer = [](PatternPage& p, juce::Component& v) { v.setBounds(p.getLocalBounds().reduced(10)); };
        return page;
    },
    820, 55)};

// Lane boxes in the four size modes, and the operate face of a lane brush.
struct LaneBoxesView : juce::Component
{
    explicit LaneBoxesView(PatternPage& p)
    {
        for (int i = 0; i < 4; ++i)
        {
            // The last argument runs 0, 1, 2, 0, so the first and the fourth box differ in height
            // and place alone.
            boxes.push_back(std::make_unique<LaneBox>(PatternRef(p.patterns(), 0), p.patterns().patterns[0]->container, i % 3));
            addAndMakeVisible(*boxes.back());
        }
        operate = std::make_unique<LaneOperateBackground>([] {});
        // The arrow has a drawing for each skin, so the file is chosen by the gallery's current
        // picture prefix.
        operate->arrow.setImage(TQ::Gallery::picturePrefix() == "DarkMode" ? "DarkModeLaneArrow.svg" : "LaneArrow.svg");
        addAndMakeVisible(*operate);
    }
    void resized() override
    {
        // Heights for modes 0 to 3 against the 540 reference.
        const int heights[] = {150, 60, 26, 18};
        int x = 0;
        // Each box is 40 wide with a gap of 10. The four start at 0, 50, 100 and 150, which leaves
        // x at 200 for the operate face. A further box would need a height of its own in the
        // array.
        for (std::size_t i = 0; i < boxes.size(); ++i, x += 50)
            boxes[i]->setBounds(x, 0, 40, heights[i]);
        operate->setBounds(x, 0, 40, 150);
    }
    std::vector<std::unique_ptr<LaneBox>> boxes;
    std::unique_ptr<LaneOperateBackground> operate;
};

const TQ::Gallery::Registrar laneBoxes{page(
    "lane-boxes",
    []
    {
        // There is no fill() here: the boxes show pattern 0 as State sets it up.
        auto page = std::make_unique<PatternPage>([](PatternPage& p) { return std::make_unique<LaneBoxesView>(p); });
        page->placer = [](PatternPage& p, juce::Component& v) { v.setBounds(p.getLocalBounds().reduced(10)); };
        return page;
    },
    270, 170)};

TQ::Gallery::Case menuCase(const char* name, bool bars, bool tabletBand)
{
    auto c = page(name,
                        [bars, tabletBand]
                        {
                            // The return type is spelled out because the two branches return
                            // pointers to different classes, from which a lambda can't deduce one
                            // type.
                            auto page = std::make_unique<PatternPage>(
                                [tabletBand](PatternPage& p) -> std::unique_ptr<juce::Component>
                                {
                                    if (tabletBand)
                                        return std::make_unique<MobileRightSideMenu>(p.state);
                                    return std::make_unique<RightSideMenu>(p.state);
                                });
                            page->fill(3, Bars{Bar{4, 4}, Bar{3, 4}, Bar{7, 8}, Bar{5, 16}});
                            for (int i = 0; i < 3; ++i)
                                page->patterns().insertPattern(1);
                            // The parameter takes a normalised value, 1 for the bars page and 0
                            // for the patterns page. It is set before the menu is built, so the
                            // menu opens on that page.
                            page->state.params.barViewFlag.setValueNotifyingHost(bars ? 1.0f : 0.0f);
                            // Both menus are placed by the same entry name; which layout file
                            // supplies it depends on the form.
                            page->placer = [](PatternPage& p, juce::Component& v) { p.place(v, "RightSideMenu"); };
                            return page;
                        },
                        960, 540);
    // Each menu in the form that shows it.
    c.forms = {tabletBand ? "tablet" : "desktop"};
    c.prepare = [](juce::Component& page)
    {
        // The band's lists fade in.
        juce::MessageManager::getInstance()->runDispatchLoopUntil(300);
        page.resized();
    };
    return c;
}

// The flags are the bars page first, then the tablet band.
const TQ::Gallery::Registrar menuPatterns{menuCase("side-menu-patterns", false, false)};
const TQ::Gallery::Registrar menuBars{menuCase("side-menu-bars", true, false)};
const TQ::Gallery::Registrar bandPatterns{menuCase("tablet-band-patterns", false, true)};
const TQ::Gallery::Registrar bandBars{menuCase("tablet-band-bars", true, true)};
} // namespace
