#pragma once

// The strip above the lane grid: one header per bar of the shown pattern, as
// wide as the bar's share of the pattern, over a timeline of bar lines. A
// header shows the bar's time signature and, when wide enough, buttons that
// insert, delete and duplicate the bar; a press on it acts on the bar by
// button, Shift and brush, and a long touch opens the bar menu. The headers
// are rebuilt when the bar count changes and laid out anew when a bar's
// length does; their time-signature controls find the bar by index on every
// access, so a header that outlives its bar by one poll touches nothing.
//
// Threads: message thread.

#include "editor/pattern/CountListener.h"
#include "editor/pattern/Timeline.h"
#include "editor/toolbar/actions/EditTargets.h"
#include "editor/toolbar/widgets/Sliders.h"

#include "gui/base/components/OptionalComp.h"
#include "gui/popups/DropDownMenu.h"
#include "gui/widgets/Widget.h"
#include "plugin/sequencer/UIState.h"

#include <memory>
#include <vector>

namespace TQ::GUI::Plugins::Tambrix
{
class HeaderContents : public Widget
{
public:
    HeaderContents(const PatternRef& pattern, TQ::Sequencer::Modifiers::EventsContainer& container, int barIndex);
    void createHeaderButtons();
    void resized() override;

    PatternRef pattern;
    TQ::Sequencer::Modifiers::EventsContainer& container;
    const int barIndex;
    OptionalComp buttonsHolder;
    OptionalComp dividerHolder;
    MeasureSlider numSlider;
    MeasureSlider denumSlider;
    int sizeMode = 0;
};

class BarHeader : public Widget
{
public:
    BarHeader(TQ::Sequencer::UIState::State& uiState, const PatternRef& pattern,
              TQ::Sequencer::Modifiers::EventsContainer& container, int barIndex);
    ~BarHeader() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void resized() override;
    void showMenu();

    TQ::Sequencer::UIState::State& uiState;
    PatternRef pattern;
    const int barIndex;
    HeaderContents contents;
    DropDownMenu::Holder menuHolder{*this};
};

class BarHeaders : public Widget
{
public:
    BarHeaders(TQ::Sequencer::UIState::State& uiState, const PatternRef& pattern,
               TQ::Sequencer::Modifiers::EventsContainer& container);
    void paint(juce::Graphics& g) override;
    void resized() override;
    // Every header made anew for the bars as they are now.
    void rebuild();

    TQ::Sequencer::UIState::State& uiState;
    PatternRef pattern;
    TQ::Sequencer::Modifiers::EventsContainer& container;
    Timeline timeline;
    std::vector<std::unique_ptr<BarHeader>> headers;

private:
    Events::Listener timeListener;
    CountListener barCount;
};
} // namespace TQ::GUI::Plugins::Tambrix
