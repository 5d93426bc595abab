#pragma once

// The side menus of the bar and pattern lists. The desktop RightSideMenu is
// the narrow column at the right of the main view, rebuilt by its owner
// whenever the pattern list notifies; its header switches between the bars
// of the shown pattern (with that pattern's name) and the pattern list (with
// the quantize box). Which page shows is the state's bar-view flag, so it
// outlives every menu.
//
// The tablet MobileRightSideMenu is a wide band across the top, built once
// and kept while patterns change: its lists fade in and out on a page change
// (a list leaving and coming back within the fade is the same list), and its
// bars page is built anew for the shown pattern when the pattern it lists
// leaves the list, so it never reads a freed pattern.
//
// Threads: message thread.

#include "editor/pattern/BarList.h"
#include "editor/pattern/PatternList.h"
#include "editor/pattern/QuantizeBox.h"
#include "editor/toolbar/widgets/ImageButtons.h"

#include "gui/base/components/OptionalComp.h"
#include "gui/containers/Animated.h"
#include "gui/images/Images.h"
#include "gui/skins/SolidFill.h"
#include "gui/widgets/Widget.h"
#include "plugin/parameters/ParamListener.h"

#include <memory>

namespace TQ::Audio::Plugins::Tambrix
{
class State;
}

namespace TQ::GUI::Plugins::Tambrix
{
// A "Bars" or "Patterns" header label into the holder, in place of its child.
void setBarsHeader(OptionalComp& holder);
void setPatternsHeader(OptionalComp& holder);

class RightMenuHeader : public Widget
{
public:
    RightMenuHeader();
    void resized() override;
    Generic::SolidFill fill{"RightMenuHeader"};
};

class RightSideMenu : public Widget
{
public:
    explicit RightSideMenu(Audio::Plugins::Tambrix::State& state);
    ~RightSideMenu() override;
    void resized() override;
    BarList* getBarList() const { return dynamic_cast<BarList*>(barListHolder.getComp()); }
    PatternList* getPatternList() const { return dynamic_cast<PatternList*>(patternListHolder.getComp()); }
    QBoxButton* getQuantizeBox() const { return dynamic_cast<QBoxButton*>(quantizeHolder.getComp()); }

    Audio::Plugins::Tambrix::State& state;
    OptionalComp barListHolder, patternListHolder;
    Generic::SolidFill background{"RightSideMenu"};
    TXSolidFillStroke backgroundStroke{"RightSideMenu"};
    Generic::SolidFill fakeScroller{"FakeScroller"};
    SVGImage gradient{"GradientLayer.svg", "BinaryData"};
    RightMenuHeader header;
    OptionalComp barsLabelHolder, dragToMidiHolder, patternsLabelHolder, patternNameHolder, trigModeHolder,
        quantizeHolder;
    PatternButton viewSwitch;

private:
    void pageChanged();
    std::unique_ptr<Parameters::Listener> barPatternListener;
};

class MobileRightSideMenu : public Widget
{
public:
    explicit MobileRightSideMenu(Audio::Plugins::Tambrix::State& state);
    ~MobileRightSideMenu() override;
    void resized() override;
    BarList* getBarList() const { return dynamic_cast<BarList*>(barListHolder.getComp()); }
    PatternList* getPatternList() const { return dynamic_cast<PatternList*>(patternListHolder.getComp()); }

    Audio::Plugins::Tambrix::State& state;
    TXSolidFillStroke backgroundStroke{"RightSideMenu"};
    Generic::SolidFill fakeScroller{"FakeScroller"};
    OptionalComp barsLabelHolder, patternsLabelHolder, patternNameHolder, trigModeHolder, quantizeHolder;
    Animated::FadeInOut barListHolder{0.08f};
    Animated::FadeInOut patternListHolder{0.08f};
    PatternButton viewSwitch;

private:
    void pageChanged();
    void patternsChanged();
    void showBars();
    // The container the bars page lists; compared by address only, never
    // followed once it may have left the list.
    const TQ::Sequencer::Modifiers::EventsContainer* listed = nullptr;
    std::unique_ptr<Parameters::Listener> barPatternListener;
    Events::Listener patternsListener;
};
} // namespace TQ::GUI::Plugins::Tambrix
