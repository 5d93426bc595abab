/*
 * Fills the side menu with one of two pages, the bars of the shown pattern or the list of
 * patterns, as the barViewFlag parameter says. A listener on the flag calls pageChanged(), which
 * takes down the other page, fills the holders of the new one and ends with resized(). The desktop
 * menu creates its lists anew on each change, while the mobile menu shows and hides them in their
 * holders. The mobile menu therefore also listens to the pattern list, so that a bar list goes
 * when its pattern does.
 */
#include "editor/pattern/RightSideMenu.h"

#include "editor/pattern/PatternViewRules.h"
#include "editor/toolbar/actions/EditTargets.h"
#include "editor/toolbar/widgets/Captions.h"

#include "foundation/files/DevFolder.h"
#include "gui/skins/Skins.h"
#include "instrument/state/State.h"

namespace TQ::GUI::Plugins::Tambrix
{
namespace
{
using Audio::Plugins::Tambrix::State;

// pageChanged() and showBars() index the list directly with this result, which relies on the list
// holding at least one pattern.
int shownIndex(State& state)
{
    return PatternViews::getShownPatternIndex(*state.sequencer.live.slots.live, state.sequencer.patterns.size());
}

void setHeader(OptionalComp& holder, const juce::String& text)
{
    auto label = std::make_unique<HeaderLabel>(text);
    setControlFont(*label);
    holder.setComp(std::move(label));
}

// Stands in for a list that had to go at once.
struct Nothing : juce::Component
{
};
} // namespace

void setBarsHeader(OptionalComp& holder)
{
    setHeader(holder, "Bars");
}

void setPatternsHeader(OptionalComp& holder)
{
    setHeader(holder, "Patterns");
}

RightMenuHeader::RightMenuHeader()
{
    addAndMakeVisible(fill);
}

void RightMenuHeader::resized()
{
    fill.setBounds(getLocalBounds());
}

RightSideMenu::RightSideMenu(State& s) : state(s), viewSwitch(Parameters::Connector(s.params.barViewFlag))
{
    if (Skins::isDarkMode())
    {
        backgroundStroke.strokeColour = juce::Colour(0xff232323);
        backgroundStroke.repaint();
    }
    barPatternListener = std::make_unique<Parameters::Listener>(Parameters::Connector(state.params.barViewFlag),
                                                                [this] { pageChanged(); }, true);
    // The casts give both branches of the conditional one common type. The chosen background is
    // added ahead of the other children, so it lies behind them.
    addAndMakeVisible(DevFolder::isMobileForced() ? static_cast<juce::Component&>(backgroundStroke)
                                                   : static_cast<juce::Component&>(background));
    for (auto* c : std::initializer_list<juce::Component*>{
             &dragToMidiHolder, &fakeScroller, &gradient, &header, &barsLabelHolder, &patternsLabelHolder, &viewSwitch,
             &barListHolder, &patternListHolder, &patternNameHolder, &trigModeHolder, &quantizeHolder})
        addAndMakeVisible(*c);
}

RightSideMenu::~RightSideMenu()
{
    // The callback works on the holders through this, so the listener goes before they are
    // destroyed.
    barPatternListener.reset();
}

void RightSideMenu::pageChanged()
{
    auto& patterns = state.sequencer.patterns;
    if (state.params.barViewFlag.getBool())
    {
        for (auto* h : {&patternListHolder, &patternsLabelHolder, &dragToMidiHolder, &trigModeHolder, &quantizeHolder})
            h->clearComp();
        setBarsHeader(barsLabelHolder);
        const int index = shownIndex(state);
        auto& pattern = *patterns.patterns[std::size_t(index)];
        barListHolder.setComp(
            std::make_unique<BarList>(PatternRef(patterns, index), pattern.container, state.uiState));
        auto name = std::make_unique<HeaderLabel>(pattern.name);
        setControlFont(*name);
        patternNameHolder.setComp(std::move(name));
    }
    else
    {
        for (auto* h : {&barsLabelHolder, &barListHolder, &patternNameHolder})
            h->clearComp();
        setPatternsHeader(patternsLabelHolder);
        dragToMidiHolder.setComp(std::make_unique<SVGImage>("Drag to Midi.svg", "BinaryData"));
        patternListHolder.setComp(std::make_unique<PatternList>(patterns, state.uiState));
        trigModeHolder.setComp(std::make_unique<TrigMode>());
        quantizeHolder.setComp(std::make_unique<QBoxButton>(patterns));
    }
    // The new components still need bounds, and a page change does not alter the menu's own size,
    // so JUCE would not lay them out by itself.
    resized();
}

void RightSideMenu::resized()
{
    // Both backgrounds get bounds here, though the constructor added just one of them as a child;
    // the other has no parent and is not drawn.
    backgroundStroke.setBounds(getLocalBounds());
    place(background, "RightSideBackground");
    place(gradient, "RightSideGradient");
    place(barsLabelHolder, "BarsLabel");
    place(patternNameHolder, "PatternName");
    place(patternsLabelHolder, "PatternLabel");
    place(dragToMidiHolder, "DragToMidi");
    place(trigModeHolder, "TrigModePattern");
    place(quantizeHolder, "QuantizeBox");
    // The lists take the band from 10 % to 90 % of the height in every layout.
    const auto band = getLocalBounds().toFloat();
    // At a height of 800 the list area runs from 80 to 720.
    const auto listArea = juce::Rectangle<float>(0.0f, band.getHeight() * 0.1f, band.getWidth(), band.getHeight() * 0.8f)
                              .toNearestInt();
    // The two holders can share one rectangle because pageChanged() empties one before it fills
    // the other.
    barListHolder.setBounds(listArea);
    patternListHolder.setBounds(listArea);
    place(header, "RightMenuHeader");
    place(fakeScroller, "FakeScroller");
    place(viewSwitch, "PatternButton");
}

MobileRightSideMenu::MobileRightSideMenu(State& s) : state(s), viewSwitch(Parameters::Connector(s.params.barViewFlag))
{
    if (Skins::isDarkMode())
    {
        backgroundStroke.strokeColour = juce::Colour(0xff232323);
        backgroundStroke.repaint();
    }
    barPatternListener = std::make_unique<Parameters::Listener>(Parameters::Connector(state.params.barViewFlag),
                                                                [this] { pageChanged(); }, true);
    // The callback is set before the listener is added, so no notification can find it empty.
    patternsListener.callback = [this] { patternsChanged(); };
    state.sequencer.patterns.broadcaster.add(patternsListener);
    for (auto* c : std::initializer_list<juce::Component*>{&backgroundStroke, &fakeScroller, &barsLabelHolder,
                                                            &patternsLabelHolder, &viewSwitch, &barListHolder,
                                                            &patternListHolder, &patternNameHolder, &trigModeHolder,
                                                            &quantizeHolder})
        addAndMakeVisible(*c);
}

MobileRightSideMenu::~MobileRightSideMenu()
{
    // Both listeners call back into this object, so they are cut off before the holders go.
    patternsListener.detach();
    barPatternListener.reset();
}

// Called when the bars page opens and again from patternsChanged(), when the listed pattern has
// left the list while that page is open.
void MobileRightSideMenu::showBars()
{
    auto& patterns = state.sequencer.patterns;
    const int index = shownIndex(state);
    auto& pattern = *patterns.patterns[std::size_t(index)];
    const bool fresh = barListHolder.getComp() == nullptr || dynamic_cast<BarList*>(barListHolder.getComp()) == nullptr;
    barListHolder.show<BarList>(PatternRef(patterns, index), pattern.container, state.uiState);
    if (fresh)
    {
        // patternsChanged() compares this address and never reads through it, so it may still be
        // tested there after the pattern is gone.
        listed = &pattern.container;
        auto name = std::make_unique<ControlLabel>(pattern.name);
        patternNameHolder.setComp(std::move(name));
    }
}

void MobileRightSideMenu::pageChanged()
{
    if (state.params.barViewFlag.getBool())
    {
        patternListHolder.hide();
        for (auto* h : {&patternsLabelHolder, &trigModeHolder, &quantizeHolder})
            h->clearComp();
        setBarsHeader(barsLabelHolder);
        showBars();
    }
    else
    {
        barsLabelHolder.clearComp();
        barListHolder.hide();
        patternNameHolder.clearComp();
        setPatternsHeader(patternsLabelHolder);
        patternListHolder.show<PatternList>(state.sequencer.patterns, state.uiState);
        trigModeHolder.setComp(std::make_unique<TrigMode>());
        quantizeHolder.setComp(std::make_unique<QBoxButton>(state.sequencer.patterns));
    }
    resized();
}

void MobileRightSideMenu::patternsChanged()
{
    // With no bar list in the holder, or no pattern noted for it, there is nothing that could
    // outlive its pattern.
    if (dynamic_cast<BarList*>(barListHolder.getComp()) == nullptr || listed == nullptr)
        return;
    // The comparison is by address and not by index, so a pattern that merely moved within the
    // list keeps its bar list.
    for (const auto& p : state.sequencer.patterns.patterns)
        if (&p->container == listed)
            return;
    // The listed pattern left the list (an undone "Add Pattern", a load): its
    // bar list goes now, before its next poll.
    listed = nullptr;
    barListHolder.show<Nothing>();
    if (state.params.barViewFlag.getBool())
        showBars();
    else
        barListHolder.hide();
}

void MobileRightSideMenu::resized()
{
    backgroundStroke.setBounds(getLocalBounds());
    place(barsLabelHolder, "BarsLabel");
    place(patternNameHolder, "PatternName");
    place(patternsLabelHolder, "PatternLabel");
    place(trigModeHolder, "TrigModePattern");
    place(quantizeHolder, "QuantizeBox");
    // Both lists use the same named area, as pageChanged() hides one before it shows the other.
    place(barListHolder, "BarPatternList");
    place(patternListHolder, "BarPatternList");
    place(fakeScroller, "FakeScroller");
    place(viewSwitch, "PatternButton");
}
} // namespace TQ::GUI::Plugins::Tambrix
