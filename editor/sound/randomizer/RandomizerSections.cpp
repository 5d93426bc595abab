#include "editor/sound/randomizer/RandomizerSections.h"

#include "editor/sound/ControlArea.h"

#include "foundation/files/DevFolder.h"
#include "gui/skins/Skins.h"
#include "instrument/state/RandomizerParams.h"
#include "sequencer/random/StepRandomize.h"

#include <algorithm>

namespace TQ::GUI::Plugins::Tambrix
{
namespace
{
using Connector = Parameters::Connector;
namespace R = Audio::Plugins::Tambrix::Randomizer;

void addAll(juce::Component& parent, std::initializer_list<juce::Component*> children)
{
    for (auto* c : children)
        parent.addAndMakeVisible(*c);
}

// Panels and captions lie under the controls.
void clickThrough(std::initializer_list<juce::Component*> children)
{
    for (auto* c : children)
        c->setInterceptsMouseClicks(false, false);
}
} // namespace

namespace RandomizerPages
{
int padsPerPage(bool tablet)
{
    return tablet ? 8 : 9;
}

int shownPage(int storedPage)
{
    return juce::jlimit(0, lastPage, storedPage);
}

std::vector<int> numbersOf(int page, bool tablet)
{
    const int n = padsPerPage(tablet);
    std::vector<int> numbers;
    for (int i = 0; i < n; ++i)
        numbers.push_back(shownPage(page) * n + i + 1);
    return numbers;
}
} // namespace RandomizerPages

void setLabelHeight(CustomLabel& label, float height)
{
    label.relativeHeight = height;
    label.repaint();
}

// ---- Beat slicing ----

SlicePage::SlicePage(Sequencer::Modifiers::StepRandomize& settings, int page, bool isTablet) : tablet(isTablet)
{
    for (int n : RandomizerPages::numbersOf(page, tablet))
    {
        pads.push_back(std::make_unique<RandomizerNumPad>(Connector(new R::SliceParam(settings, n)), n));
        addAndMakeVisible(*pads.back());
    }
}

void SlicePage::resized()
{
    const auto n = int(pads.size());
    for (int k = 0; k < n; ++k)
    {
        if (!tablet)
            place(*pads[size_t(k)], "NumPad" + std::to_string(k + 1));
        else
            pads[size_t(k)]->setBounds(juce::Rectangle<float>(float(getWidth()) * float(k) / float(n), 0.0f,
                                                              float(getWidth()) / float(n), float(getHeight()))
                                           .toNearestInt());
    }
}

SliceRandomizerAreaBase::SliceRandomizerAreaBase(Sequencer::Modifiers::StepRandomize& s, bool isTablet)
    : settings(s), tablet(isTablet), toggle(Connector(s.slice)), clearButton("Clear", [this] { clear(); }),
      allButton("All", [this] { selectAll(); }), nextArrow([this] { next(); }), prevArrow([this] { previous(); })
{
    clickThrough({&background, &titleBack});
    if (tablet)
        addAll(*this, {&titleBack, &background});
    else
        addAll(*this, {&background, &titleBack});
    addAll(*this, {&header, &toggle, &pageHolder, &clearButton, &allButton, &nextArrow, &prevArrow});
    pageHolder.setInterceptsMouseClicks(false, true);
    setLabelHeight(header, 0.016f);
    buildPage();
}

SliceRandomizerAreaBase::~SliceRandomizerAreaBase() = default;

void SliceRandomizerAreaBase::buildPage()
{
    ++pagesBuilt;
    pageHolder.setComp(std::make_unique<SlicePage>(settings, settings.currentPage, tablet));
}

void SliceRandomizerAreaBase::step(int delta)
{
    // A page from a file outside 0 to 4 is shown as the nearest one, so the
    // arrows start from what the musician sees.
    const int page = RandomizerPages::shownPage(RandomizerPages::shownPage(settings.currentPage) + delta);
    if (page == settings.currentPage)
        return;
    settings.currentPage = page;
    buildPage();
}

void SliceRandomizerAreaBase::previous()
{
    step(-1);
}

void SliceRandomizerAreaBase::next()
{
    step(1);
}

void SliceRandomizerAreaBase::selectAll()
{
    auto& list = settings.possibleSlices;
    for (int n : RandomizerPages::numbersOf(settings.currentPage, tablet))
        if (std::find(list.begin(), list.end(), n) == list.end())
            list.push_back(n);
}

void SliceRandomizerAreaBase::clear()
{
    settings.possibleSlices.clear();
}

void SliceRandomizerAreaBase::resized()
{
    place(background, "SliceRandomizerBack");
    place(titleBack, "SliceRandomizerTitleBack");
    place(header, "RandomizeSliceText");
    place(pageHolder, "RandomizerSlicePads");
    place(toggle, "RandomizeSliceToggle");
    place(clearButton, "ClearSlicesToggle");
    place(allButton, "SelectAllSlices");
    place(nextArrow, "NextSlicePads");
    place(prevArrow, "PrevSlicePads");
}

// ---- Step triggering ----

namespace
{
Binaries::Resource picture(const char* name)
{
    return {name};
}
} // namespace

StepRandomizerArea::StepRandomizerArea(Sequencer::Modifiers::StepRandomize& s)
    : settings(s), fillEmpty(Connector(s.onlyFillEmpty)), toggle(Connector(s.noteOnOff)),
      chance(s.createTriggerChanceParam()), spacingValue(spacingHolder, s.createSpacingParam())
{
    spacingHolder.setHorizontalSlider(
        s.createSpacingParam(),
        picture(Skins::isDarkMode() ? "DarkModeMiniSliderBackHoriz.svg" : "MiniSliderBackHoriz.svg"),
        picture("MiniSliderHandle.svg"));
    spacingValue.placedByParent = true;
    clickThrough({&background, &titleBack});
    addAll(*this, {&background, &titleBack, &header, &chanceText, &fillEmptyText, &fillEmpty, &toggle, &chance,
                   &spacingText, &spacingHolder});
    setLabelHeight(header, 0.016f);
    for (auto* l : std::initializer_list<CustomLabel*>{&chanceText, &fillEmptyText, &spacingText})
        setLabelHeight(*l, 0.015f);
}

void StepRandomizerArea::resized()
{
    place(background, "StepRandomizerBack");
    place(titleBack, "StepRandomizerTitleBack");
    place(header, "RandomizeStepText");
    place(fillEmptyText, "FillEmptyText");
    place(fillEmpty, "FillEmptyToggle");
    place(toggle, "RandomizeStepToggle");
    place(spacingHolder, "StepContinuitySlider");
    place(spacingText, "StepContinuityText");
    place(chance, "StepChanceSlider");
    place(chanceText, "TriggerChanceText");
    placeValuePopup(*this, spacingValue, "StepContinuityTooltip");
}

MobileStepRandomizerArea::MobileStepRandomizerArea(Sequencer::Modifiers::StepRandomize& s)
    : settings(s), fillEmpty(Connector(s.onlyFillEmpty)), toggle(Connector(s.noteOnOff)),
      chance(s.createTriggerChanceParam()), spacing(s.createSpacingParam()), spacingValue(spacing, s.createSpacingParam())
{
    spacingValue.placedByParent = true;
    clickThrough({&background, &titleBack});
    addAll(*this, {&titleBack, &background, &header, &chanceText, &fillEmpty, &toggle, &chance, &spacingText, &spacing});
    for (auto* l : std::initializer_list<CustomLabel*>{&header, &chanceText, &spacingText})
        setLabelHeight(*l, 0.015f);
}

void MobileStepRandomizerArea::resized()
{
    place(background, "StepRandomizerBack");
    place(titleBack, "StepRandomizerTitleBack");
    place(header, "RandomizeStepText");
    place(fillEmpty, "FillEmptyToggle");
    place(toggle, "RandomizeStepToggle");
    place(spacing, "StepContinuitySlider");
    place(spacingText, "StepContinuityText");
    place(chance, "StepChanceSlider");
    place(chanceText, "TriggerChanceText");
    placeValuePopup(*this, spacingValue, "StepContinuityTooltip");
}

// ---- Drum selection ----

DrumRandomizerArea::DrumRandomizerArea(Sequencer::Modifiers::StepRandomize& s)
    : settings(s), toggle(Connector(s.noteNumbers)), clearButton("Clear", [this] { clear(); }),
      allButton("All", [this] { selectAll(); })
{
    clickThrough({&background, &titleBack});
    addAll(*this, {&background, &titleBack, &header, &toggle, &clearButton, &allButton});
    setLabelHeight(header, 0.016f);
}

void DrumRandomizerArea::selectAll()
{
    settings.possibleNotes.clear();
    for (int drum = 0; drum < 16; ++drum)
        settings.possibleNotes.push_back(drum);
}

void DrumRandomizerArea::clear()
{
    settings.possibleNotes.clear();
}

void DrumRandomizerArea::resized()
{
    place(background, "DrumRandomizerArea");
    place(header, "RandomizeDrumText");
    place(toggle, "RandomizeDrumToggle");
    place(clearButton, "ClearAllDrums");
    place(allButton, "SelectAllDrums");
    place(titleBack, "DrumRandomizerTitleBack");
}

// ---- Velocity range ----

template <class Control>
VelocityRandomizerAreaOf<Control>::VelocityRandomizerAreaOf(Sequencer::Modifiers::StepRandomize& s)
    : settings(s), toggle(Connector(s.velocity)), minimum(Connector(new R::VelocityMinParam(s))),
      maximum(Connector(new R::VelocityMaxParam(s)))
{
    clickThrough({&background, &titleBack});
    if (DevFolder::isMobileForced())
        addAll(*this, {&titleBack, &background});
    else
        addAll(*this, {&background, &titleBack});
    addAll(*this, {&header, &toggle, &minimum, &maximum, &minText, &maxText});
    setLabelHeight(header, 0.016f);
    setLabelHeight(minText, 0.015f);
    setLabelHeight(maxText, 0.015f);
}

template <class Control> void VelocityRandomizerAreaOf<Control>::resized()
{
    place(background, "VelocityRandomizerBack");
    place(titleBack, "VelocityRandomizerTitleBack");
    place(header, "RandomizeVelocityText");
    place(toggle, "RandomizeVelocityToggle");
    place(minimum, "MinVelocity");
    place(maximum, "MaxVelocity");
    place(minText, "Min");
    place(maxText, "Max");
}

template class VelocityRandomizerAreaOf<KnobishSlider>;
template class VelocityRandomizerAreaOf<HorizontalPowerBar>;
} // namespace TQ::GUI::Plugins::Tambrix
