#pragma once

// The number buttons and the slice-count pickers built from them. A number
// pad shows one integer over a picture button; NumPad selects its number of
// an int parameter (lit while the parameter holds it, a click sets it, never
// toggled off), RandomizerNumPad flips a bool parameter. The pickers: the
// desktop slice popup (1 to 9), one row page of nine, the tablet pager over
// five pages (1 to 45), and the desktop drop-down that opens the popup.
//
// Threads: message thread.

#include "editor/toolbar/widgets/Captions.h"

#include "gui/base/components/OptionalComp.h"
#include "gui/buttons/FixedValueImage.h"
#include "gui/buttons/ImageToggle.h"
#include "gui/labels/CustomLabel.h"
#include "gui/skins/SolidFill.h"
#include "gui/widgets/Widget.h"

#include "plugin/parameters/Connector.h"

#include <memory>
#include <vector>

namespace TQ::Sequencer::UIState
{
class State;
}

namespace TQ::GUI::Plugins::Tambrix
{
// The pictures every number pad shows, in the skin in force.
Buttons::ImageSet getNumPadImages();

// One integer as a caption; the label is left for the subclasses to add.
class NumPadBase : public Widget
{
public:
    explicit NumPadBase(int number);
    ~NumPadBase() override;

    void resized() override;

    const int number;
    ControlLabel label;
};

class NumPad : public NumPadBase
{
public:
    NumPad(const Parameters::Connector& connector, int number);
    ~NumPad() override;

    // Equal on and off values: a click on a lit pad sets the same number again.
    Buttons::FixedValueImage button;
};

class RandomizerNumPad : public NumPadBase
{
public:
    RandomizerNumPad(const Parameters::Connector& connector, int number);
    ~RandomizerNumPad() override;

    void resized() override;

    Buttons::ImageToggle toggle;
};

// A cell that places one NumPad by "NumPadSize"; its own caption stays hidden.
class NumPadHolder : public NumPadBase
{
public:
    NumPadHolder(const Parameters::Connector& connector, int number);
    ~NumPadHolder() override;

    void resized() override;

    NumPad pad;
};

// The desktop slice popup's content: 1 to 9 by "NumPad1" … "NumPad9".
class SliceNumPad : public Widget
{
public:
    explicit SliceNumPad(const Parameters::Connector& sliceCount);
    ~SliceNumPad() override;

    void resized() override;

    Generic::SolidFill background{"NumPadBackground"};
    Parameters::Connector connector;
    std::vector<std::unique_ptr<NumPad>> pads;
};

// Nine consecutive numbers in one row of equal cells.
class SliceNumPadPage : public Widget
{
public:
    SliceNumPadPage(const Parameters::Connector& connector, int start);
    ~SliceNumPadPage() override;

    void resized() override;

    std::vector<std::unique_ptr<NumPadHolder>> holders;
};

// The tablet toolbox's slice pager: five pages of nine (1 to 45), turned by
// the arrows, stopping at the first and the last. A new pager starts on the
// first page whatever the count. Its pads are lit only while the slicer is
// the brush in effect (SplitParam), and a click selects the slicer too.
class MobileSliceNumPad : public Widget
{
public:
    static constexpr int numPages = 5;

    // Over a SplitParam of the editing state (owned by the connector).
    explicit MobileSliceNumPad(const Parameters::Connector& splitParam);
    explicit MobileSliceNumPad(Sequencer::UIState::State& uiState);
    ~MobileSliceNumPad() override;

    void resized() override;

    void left();
    void right();

    int getPage() const { return page; }
    SliceNumPadPage* getShownPage() const { return dynamic_cast<SliceNumPadPage*>(pageHost.getComp()); }

private:
    void showPage(int newPage);

    int page = -1;

public:
    PreviousArrowGeneric prevArrow;
    NextArrowGeneric nextArrow;
    OptionalComp pageHost;
    Generic::SolidFill background{"NumPadBackground"};
    Parameters::Connector countConnector;
};

// The desktop slice-count drop-down: the count over an invisible toggle of
// the popup flag, with an arrow; count and arrow let every click through to
// the toggle.
class NumDropDown : public Widget
{
public:
    NumDropDown(const Parameters::Connector& sliceCount, const Parameters::Connector& popupFlag);
    ~NumDropDown() override;

    void resized() override;

    Labels::ParamValue label;
    Buttons::ParamTransparentToggle toggle;
    Buttons::ImageToggleDisplay arrow{toggle};
};
} // namespace TQ::GUI::Plugins::Tambrix
