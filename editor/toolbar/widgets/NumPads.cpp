/*
 * Builds the number buttons around parameter controls and arranges them as a popup, a row or a set
 * of pages. The connector is handed down from picker to pad to button, so the chosen number lives
 * in the parameter, and the pager adds just its page index. Pads add the caption after the button,
 * which draws it on top. The pager replaces its whole page at a turn, so a pointer to a page or
 * its cells is good only until the next one.
 */
#include "editor/toolbar/widgets/NumPads.h"

#include "editor/toolbar/widgets/ButtonSkins.h"

#include "foundation/files/DevFolder.h"
#include "gui/base/layout/PlaceInParent.h"
#include "plugin/sequencer/UIState.h"

namespace TQ::GUI::Plugins::Tambrix
{
Buttons::ImageSet getNumPadImages()
{
    return getImageSet(*ButtonSkins::find("NumPad"));
}

NumPadBase::NumPadBase(int n) : number(n), label(juce::String(n))
{
    label.relativeHeight = 0.02f;
    label.repaint();
}

NumPadBase::~NumPadBase() = default;

void NumPadBase::resized()
{
    Utils::fillWithChildren(*this);
}

NumPad::NumPad(const Parameters::Connector& connector, int n)
    : NumPadBase(n), button(connector, n, n)
{
    button.image.display.setImages(getNumPadImages());
    addAndMakeVisible(button);
    addAndMakeVisible(label);
}

NumPad::~NumPad() = default;

RandomizerNumPad::RandomizerNumPad(const Parameters::Connector& connector, int n) : NumPadBase(n), toggle(connector)
{
    toggle.display.setImages(getNumPadImages());
    addAndMakeVisible(toggle);
    addAndMakeVisible(label);
}

RandomizerNumPad::~RandomizerNumPad() = default;

void RandomizerNumPad::resized()
{
    // Replaces the base layout, which treats both children alike: here the toggle may follow a
    // layout entry while the caption still spans the whole cell.
    if (DevFolder::isMobileForced())
        place(toggle, "RandomizerNumPad");
    else
        Utils::placeInParent(toggle, 0, 0, 1, 1);
    Utils::placeInParent(label, 0, 0, 1, 1);
}

NumPadHolder::NumPadHolder(const Parameters::Connector& connector, int n) : NumPadBase(n), pad(connector, n)
{
    addAndMakeVisible(pad);
}

NumPadHolder::~NumPadHolder() = default;

void NumPadHolder::resized()
{
    place(pad, "NumPadSize");
}

SliceNumPad::SliceNumPad(const Parameters::Connector& sliceCount) : connector(sliceCount)
{
    // Added first so that it lies behind the pads.
    addAndMakeVisible(background);
    for (int i = 1; i <= 9; ++i)
    {
        pads.push_back(std::make_unique<NumPad>(connector, i));
        addAndMakeVisible(*pads.back());
    }
}

SliceNumPad::~SliceNumPad() = default;

void SliceNumPad::resized()
{
    Utils::placeInParent(background, 0, 0, 1, 1);
    // Index and number differ by one: pads[0] shows 1 and takes the entry "NumPad1", pads[8] shows
    // 9 and takes "NumPad9".
    for (std::size_t i = 0; i < pads.size(); ++i)
        place(*pads[i], "NumPad" + std::to_string(i + 1));
}

SliceNumPadPage::SliceNumPadPage(const Parameters::Connector& connector, int start)
{
    for (int i = 0; i < 9; ++i)
    {
        holders.push_back(std::make_unique<NumPadHolder>(connector, start + i));
        addAndMakeVisible(*holders.back());
    }
}

SliceNumPadPage::~SliceNumPadPage() = default;

void SliceNumPadPage::resized()
{
    const float n = float(holders.size());
    // With nine holders, k = 4 starts at 4/9 of the width and is 1/9 wide. The constructor always
    // adds nine, so n is never zero.
    for (std::size_t k = 0; k < holders.size(); ++k)
        Utils::placeInParent(*holders[k], float(k) / n, 0.0f, 1.0f / n, 1.0f);
}

MobileSliceNumPad::MobileSliceNumPad(const Parameters::Connector& splitParam)
    : prevArrow(CallbackFunc([this] { left(); })), nextArrow(CallbackFunc([this] { right(); })),
      countConnector(splitParam)
{
    // page starts at -1, so this first call differs from it and really builds a page.
    showPage(0);
    addAndMakeVisible(background);
    addAndMakeVisible(pageHost);
    addAndMakeVisible(prevArrow);
    addAndMakeVisible(nextArrow);
}

MobileSliceNumPad::MobileSliceNumPad(Sequencer::UIState::State& uiState)
    : MobileSliceNumPad(Parameters::Connector(new Sequencer::UIState::SplitParam(uiState)))
{
}

MobileSliceNumPad::~MobileSliceNumPad() = default;

void MobileSliceNumPad::right()
{
    // Clamped to the last index: from page 3 this gives 4, and from 4 it gives 4 again, which
    // showPage ignores.
    showPage(page < -1 ? 0 : juce::jmin(page + 1, numPages - 1));
}

void MobileSliceNumPad::left()
{
    showPage(page <= 0 ? 0 : (page <= numPages - 1 ? page - 1 : numPages - 1));
}

void MobileSliceNumPad::showPage(int newPage)
{
    if (newPage == page)
        return;
    // Set before the page is built, since the first number comes from it: page 0 starts at 1, page
    // 4 at 4 * 9 + 1 = 37 and ends at 45.
    page = newPage;
    // The arrow that turned the page lives on; only the old page goes.
    pageHost.setComp(std::make_unique<SliceNumPadPage>(countConnector, page * 9 + 1));
}

void MobileSliceNumPad::resized()
{
    place(prevArrow, "PrevSlicePage");
    place(nextArrow, "NextSlicePage");
    // Leaves a tenth of the width free on either side of the page.
    Utils::placeInParent(pageHost, 0.1f, 0.0f, 0.8f, 1.0f);
    Utils::placeInParent(background, 0, 0, 1, 1);
}

NumDropDown::NumDropDown(const Parameters::Connector& sliceCount, const Parameters::Connector& popupFlag)
    : label(sliceCount), toggle(popupFlag)
{
    label.relativeHeight = 0.017f;
    arrow.setImages(getImageSet(*ButtonSkins::find("NumDropDown")));
    arrow.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(toggle);
    addAndMakeVisible(label);
    addAndMakeVisible(arrow);
}

NumDropDown::~NumDropDown() = default;

void NumDropDown::resized()
{
    // The toggle spans the label (0 to 0.3) and the arrow (0.3 to 0.5), so a click on either lands
    // on it; widen all three together.
    Utils::placeInParent(toggle, 0.0f, 0.0f, 0.5f, 0.3f);
    Utils::placeInParent(label, 0.0f, 0.0f, 0.3f, 0.3f);
    Utils::placeInParent(arrow, 0.3f, 0.0f, 0.2f, 0.3f);
}
} // namespace TQ::GUI::Plugins::Tambrix
