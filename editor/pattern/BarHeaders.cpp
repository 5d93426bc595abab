/*
 * Builds and lays out the row of bar headers. A new bar count rebuilds them all, while a changed
 * bar length just runs resized(), which turns the bars' shares into pixel edges. Each header then
 * picks a size mode from its width, and its contents make, drop and place their parts to suit.
 * Presses on a header and on the children inside it meet in the header's mouse handlers.
 */
#include "editor/pattern/BarHeaders.h"

#include "editor/pattern/IndexedParams.h"
#include "editor/pattern/PatternViewRules.h"
#include "editor/toolbar/actions/BarHelpers.h"
#include "editor/toolbar/widgets/Composites.h"

#include "foundation/files/DevFolder.h"
#include "gui/base/layout/Layout.h"
#include "gui/input/LongPress.h"
#include "gui/skins/Skins.h"
#include "gui/sliders/TransparentSlider.h"

namespace TQ::GUI::Plugins::Tambrix
{
using TQ::Sequencer::Modifiers::EventsContainer;

HeaderContents::HeaderContents(const PatternRef& p, EventsContainer& c, int index)
    : pattern(p), container(c), barIndex(index), numSlider(Parameters::Connector(new BarNumParam(c, index))),
      denumSlider(Parameters::Connector(new BarDenumParam(c, index)))
{
    // Later children lie in front, so numSlider covers denumSlider where their bounds overlap.
    for (auto* child : std::initializer_list<juce::Component*>{&buttonsHolder, &denumSlider, &numSlider, &dividerHolder})
        addAndMakeVisible(*child);
    createHeaderButtons();
}

// Mode 0 has buttons, divider and numbers; mode 1 drops the buttons, mode 2 the divider as well,
// and mode 3 also hides the numbers. New parts get their bounds from resized(), which has to
// follow.
void HeaderContents::createHeaderButtons()
{
    if (sizeMode == 0)
    {
        auto p = pattern;
        const int i = barIndex;
        juce::Component* self = this;
        buttonsHolder.setComp(std::make_unique<HeaderButtons>([p, i, self] { BarHelpers::insertBar(p, i, self); },
                                                              [p, i, self] { BarHelpers::deleteBar(p, i, self); },
                                                              [p, i, self] { BarHelpers::duplicateBar(p, i, self); }));
    }
    else
        buttonsHolder.clearComp();
    if (sizeMode <= 1)
        dividerHolder.setImage("VerticalDevider.svg");
    else
        dividerHolder.clearComp();
    // Zero alpha hides the numbers but leaves them able to take the mouse, so a very narrow header
    // can still be dragged.
    const float alpha = sizeMode == 3 ? 0.0f : 1.0f;
    numSlider.setAlpha(alpha);
    denumSlider.setAlpha(alpha);
}

void HeaderContents::resized()
{
    if (sizeMode == 0 && buttonsHolder.getComp() != nullptr)
        place(buttonsHolder, "HeaderButtons");
    const auto relative = [this](juce::Component& c, juce::Rectangle<float> r)
    { Utils::placeRelativeToReference(c, r, {}); };
    switch (sizeMode)
    {
        case 0:
        case 1:
            relative(numSlider, {-0.015f, 0.0f, 0.03f, 0.03f});
            relative(denumSlider, {0.015f, 0.0f, 0.03f, 0.03f});
            relative(dividerHolder, {0.0f, 0.0f, 0.002f, 0.03f});
            break;
        case 2:
            relative(numSlider, {0.0f, -0.011f, 0.03f, 0.03f});
            relative(denumSlider, {0.0f, 0.011f, 0.03f, 0.03f});
            break;
        default:
            numSlider.setBounds(getLocalBounds());
            denumSlider.setBounds(getLocalBounds());
            break;
    }
}

BarHeader::BarHeader(TQ::Sequencer::UIState::State& ui, const PatternRef& p, EventsContainer& c, int index)
    : uiState(ui), pattern(p), barIndex(index), contents(p, c, index)
{
    addAndMakeVisible(contents);
    // The true asks for events from nested children as well; without it, presses on the numbers
    // would not arrive here.
    contents.addMouseListener(this, true);
    setInterceptsMouseClicks(true, true);
}

BarHeader::~BarHeader()
{
    contents.removeMouseListener(this);
    // An open bar menu was built with a pointer to this header. The call closes every popup of the
    // application, not just this one's.
    juce::PopupMenu::dismissAllActiveMenus();
}

void BarHeader::showMenu()
{
    menuHolder.show(BarHelpers::getBarPopup(pattern, barIndex, this), [] {});
}

void BarHeader::mouseDown(const juce::MouseEvent& e)
{
    // Started ahead of the returns below, so a long touch on a button or a number counts too.
    LongPress::Manager::mouseDown(e, [this] { showMenu(); }, this);
    const bool onNumber = dynamic_cast<TransparentSlider*>(e.originalComponent) != nullptr;
    if (e.originalComponent != this && !onNumber)
        return; // the header's own buttons: never a bar click
    // Shift on a number starts its fine adjustment; only elsewhere does it
    // clear the bar.
    if (onNumber && e.mods.isShiftDown() && !e.mods.isPopupMenu())
        return;
    // Reached from the bare header and from a number pressed without Shift; a popup click on a
    // number gets here even with Shift.
    BarHelpers::handleBarClick(e.mods, pattern, barIndex, uiState.getCurrentMode(), this, menuHolder);
}

void BarHeader::mouseDrag(const juce::MouseEvent& e)
{
    LongPress::Manager::mouseDrag(e, this);
}

void BarHeader::mouseUp(const juce::MouseEvent& e)
{
    LongPress::Manager::mouseUp(e, this);
}

void BarHeader::resized()
{
    contents.setBounds(getLocalBounds());
    // The mode depends on the header's width against the reference width, not on pixels alone, so
    // it can change while this header keeps its size.
    const float reference = float(Utils::findReferenceBounds(*this).getWidth());
    const int mode = PatternViews::getHeaderSizeMode(float(getWidth()), reference, DevFolder::isMobileForced());
    if (mode != contents.sizeMode)
    {
        contents.sizeMode = mode;
        contents.createHeaderButtons();
    }
    // setBounds() lays the contents out only when their size changes, and then still in the old
    // mode, so the final layout has to be asked for here.
    contents.resized();
}

BarHeaders::BarHeaders(TQ::Sequencer::UIState::State& ui, const PatternRef& p, EventsContainer& c)
    : uiState(ui), pattern(p), container(c), timeline(c.time, false),
      timeListener(c.time.barsChanged, [this] { resized(); }),
      barCount([this] { return int(container.time.bars.size()); }, [this] { rebuild(); })
{
    // Added before any header, so the headers lie over it.
    addAndMakeVisible(timeline);
    setInterceptsMouseClicks(true, true);
    rebuild();
}

// A header's index is fixed for life, so all are replaced together and header i stands for bar i
// again.
void BarHeaders::rebuild()
{
    for (auto& h : headers)
        removeChildComponent(h.get());
    headers.clear();
    for (int i = 0; i < int(container.time.bars.size()); ++i)
    {
        headers.push_back(std::make_unique<BarHeader>(uiState, pattern, container, i));
        addAndMakeVisible(*headers.back());
    }
    // The strip's own size has not changed, so nothing else would give the new headers their
    // bounds.
    resized();
}

void BarHeaders::paint(juce::Graphics& g)
{
    if (Skins::isDarkMode())
        g.fillAll(juce::Colour(0xff0f0f0f));
    else
        g.fillAll(juce::Colour(DevFolder::isMobileForced() ? 0xff1e1e43 : 0xff14142f));
}

void BarHeaders::resized()
{
    timeline.setBounds(getLocalBounds());
    const auto fractions = PatternViews::getBarFractions(container.time.bars);
    const float w = float(getWidth()), h = float(getHeight());
    double start = 0.0;
    // Bounded by both sizes, because a bar change can arrive before the headers have been rebuilt
    // for the new count.
    for (std::size_t i = 0; i < headers.size() && i < fractions.size(); ++i)
    {
        // Rounded edges shared by neighbours, so headers neither overlap nor
        // leave gaps.
        const int left = juce::roundToInt(start * w);
        // Three equal bars in a width of 100 get the edges 0, 33, 67 and 100, so the widths are
        // 33, 34 and 33.
        start += fractions[i];
        headers[i]->setBounds(left, 0, juce::roundToInt(start * w) - left, juce::roundToInt(h));
    }
}
} // namespace TQ::GUI::Plugins::Tambrix
