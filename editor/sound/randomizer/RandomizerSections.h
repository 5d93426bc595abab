#pragma once

// The four sections of the randomizer screen, each editing one part of the
// step randomizer's settings in place: which slice counts a beat may get
// (pages of number pads), how steps are triggered (chance, spacing, fill
// empty steps only), which drums may be drawn (the kit pads show the set) and
// the velocity range. Each section's switch is the flag that lets the brush
// do its part. Nothing here records undo steps: the screen is its own
// do-nothing history.
//
// Threads: message thread. The settings are plain fields, read by the brush
// on the message thread too.

#include "editor/toolbar/widgets/Captions.h"
#include "editor/toolbar/widgets/ImageButtons.h"
#include "editor/toolbar/widgets/NumPads.h"
#include "editor/toolbar/widgets/ValueBars.h"

#include "gui/base/components/OptionalComp.h"
#include "gui/skins/SolidFill.h"
#include "gui/tooltips/ToolTips.h"
#include "gui/widgets/Widget.h"

#include <memory>
#include <string>
#include <vector>

namespace TQ::Sequencer::Modifiers
{
class StepRandomize;
}

namespace TQ::GUI::Plugins::Tambrix
{
namespace RandomizerPages
{
constexpr int lastPage = 4;
// Pads on a page: nine in a 3 by 3 grid on the desktop, eight in a row on
// the tablet.
int padsPerPage(bool tablet);
// The page shown for a stored page, which a file may have put anywhere.
int shownPage(int storedPage);
// The slice counts of the page, lowest first.
std::vector<int> numbersOf(int page, bool tablet);
} // namespace RandomizerPages

// Sets the relative height of a caption and repaints it.
void setLabelHeight(CustomLabel& label, float height);

class SlicePage : public Widget
{
public:
    SlicePage(Sequencer::Modifiers::StepRandomize& settings, int page, bool tablet);
    void resized() override;

    const bool tablet;
    std::vector<std::unique_ptr<RandomizerNumPad>> pads;
};

class SliceRandomizerAreaBase : public Widget
{
public:
    ~SliceRandomizerAreaBase() override;
    void resized() override;

    // The arrows: the page one lower or higher, held within 0 to 4; a page
    // is built only when that changes it.
    void previous();
    void next();
    // "All": the shown page's counts the list lacks, appended lowest first.
    void selectAll();
    // "Clear": no slice count on any page.
    void clear();

    SlicePage* getPage() const { return dynamic_cast<SlicePage*>(pageHolder.getComp()); }

    Sequencer::Modifiers::StepRandomize& settings;
    const bool tablet;
    HeaderLabel header{"Beat Slicing"};
    ToggleOnOff toggle;
    SmallRectangleButton clearButton, allButton;
    OptionalComp pageHolder;
    TXSolidFillStroke background{"SliceRandomizerBack"};
    Generic::SolidFill titleBack{"DrumRandomizerTitleBack"};
    NextArrowGeneric nextArrow;
    PreviousArrowGeneric prevArrow;
    // Pages built so far; for seeing that an arrow at its end builds none.
    int pagesBuilt = 0;

protected:
    SliceRandomizerAreaBase(Sequencer::Modifiers::StepRandomize& settings, bool tablet);

private:
    void step(int delta);
    void buildPage();
};

struct SliceRandomizerArea : SliceRandomizerAreaBase
{
    explicit SliceRandomizerArea(Sequencer::Modifiers::StepRandomize& s) : SliceRandomizerAreaBase(s, false) {}
};
struct MobileSliceRandomizerArea : SliceRandomizerAreaBase
{
    explicit MobileSliceRandomizerArea(Sequencer::Modifiers::StepRandomize& s) : SliceRandomizerAreaBase(s, true) {}
};

class StepRandomizerArea : public Widget
{
public:
    explicit StepRandomizerArea(Sequencer::Modifiers::StepRandomize& settings);
    void resized() override;

    Sequencer::Modifiers::StepRandomize& settings;
    HeaderLabel header{"Step Triggering"};
    ControlLabel fillEmptyText{"Fill Empty"};
    ToggleOnOff fillEmpty;
    HeaderLabel chanceText{"Trigger Chance"};
    ToggleOnOff toggle;
    TXSolidFillStroke background{"StepRandomizerBack"};
    Generic::SolidFill titleBack{"DrumRandomizerTitleBack"};
    KnobishSlider chance;
    HeaderLabel spacingText{"Spacing"};
    OptionalComp spacingHolder;
    ToolTips::Label spacingValue;
};

class MobileStepRandomizerArea : public Widget
{
public:
    explicit MobileStepRandomizerArea(Sequencer::Modifiers::StepRandomize& settings);
    void resized() override;

    Sequencer::Modifiers::StepRandomize& settings;
    HeaderLabel header{"Step Trigger"};
    FillEmpty fillEmpty;
    HeaderLabel chanceText{"Chance"};
    ToggleOnOff toggle;
    TXSolidFillStroke background{"StepRandomizerBack"};
    Generic::SolidFill titleBack{"DrumRandomizerTitleBack"};
    HorizontalPowerBar chance;
    HeaderLabel spacingText{"Spacing"};
    HorizontalPowerBar spacing;
    ToolTips::Label spacingValue;
};

class DrumRandomizerArea : public Widget
{
public:
    explicit DrumRandomizerArea(Sequencer::Modifiers::StepRandomize& settings);
    void resized() override;

    // "All": every drum, in order. "Clear": none.
    void selectAll();
    void clear();

    Sequencer::Modifiers::StepRandomize& settings;
    HeaderLabel header{"Drum Selection"};
    ToggleOnOff toggle;
    TXSolidFillStroke background{"StepRandomizerBack"};
    Generic::SolidFill titleBack{"DrumRandomizerTitleBack"};
    SmallRectangleButton clearButton, allButton;
};

// The velocity range's ends: knobs on the desktop, bars on the tablet.
template <class Control> class VelocityRandomizerAreaOf : public Widget
{
public:
    explicit VelocityRandomizerAreaOf(Sequencer::Modifiers::StepRandomize& settings);
    void resized() override;

    Sequencer::Modifiers::StepRandomize& settings;
    HeaderLabel header{"Velocity Range"};
    HeaderLabel minText{"Min"};
    HeaderLabel maxText{"Max"};
    ToggleOnOff toggle;
    TXSolidFillStroke background{"VelocityRandomizerBack"};
    Generic::SolidFill titleBack{"DrumRandomizerTitleBack"};
    Control minimum, maximum;
};

using VelocityRandomizerArea = VelocityRandomizerAreaOf<KnobishSlider>;
using MobileVelocityRandomizerArea = VelocityRandomizerAreaOf<HorizontalPowerBar>;
} // namespace TQ::GUI::Plugins::Tambrix
