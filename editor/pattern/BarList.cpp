/*
 * Supplies the items of the bar list: a pad for each bar, with its time signature and bar actions,
 * and a last pad that creates a bar. The list data makes these components on request and fires its
 * broadcaster through a listener on the bar count. Pads know their bar by index and leave the
 * edits to the bar helpers. A shared look-and-feel draws the scrollbar.
 */
#include "editor/pattern/BarList.h"

#include "editor/pattern/IndexedParams.h"
#include "editor/toolbar/actions/BarHelpers.h"

#include "foundation/files/DevFolder.h"
#include "foundation/singletons/Singleton.h"
#include "gui/input/LongPress.h"
#include "gui/skins/Skins.h"
#include "gui/sliders/TransparentSlider.h"

namespace TQ::GUI::Plugins::Tambrix
{
using TQ::Sequencer::Modifiers::EventsContainer;

// The first call sets the direction for everyone; the argument of later calls is ignored.
BarListLnF& BarListLnF::getInstance(bool vertical)
{
    static Singleton::Holder<BarListLnF> holder;
    static std::atomic<bool> configured{false};
    auto* lnf = holder.get();
    // exchange() returns the old value, so exactly one caller sees false and writes the direction.
    if (!configured.exchange(true))
        lnf->vertical = vertical;
    return *lnf;
}

// The thumb's start and size run along the bar's length. With start 50 and size 40, a vertical bar
// fills y 50 to 90 across its width, a horizontal one x 50 to 90 across its height. The direction
// comes from the member, not from the flag passed in.
void BarListLnF::drawScrollbar(juce::Graphics& g, juce::ScrollBar&, int x, int y, int width, int height, bool,
                               int thumbStart, int thumbSize, bool, bool)
{
    g.setColour(juce::Colour::fromRGBA(27, 27, 65, 255));
    g.fillRect(x, y, width, height);
    g.setColour(juce::Colour::fromRGBA(105, 105, 172, 255));
    if (vertical)
        g.fillRect(x, thumbStart, width, thumbSize);
    else
        g.fillRect(thumbStart, y, thumbSize, height);
}

// The skin is read at the call, which AddBarPad makes once in its constructor, so an existing pad
// keeps the pictures it was built with.
Buttons::ImageSet getAddPadImages()
{
    const Binaries::Resource off{"MeasurePadOff.svg"};
    const Binaries::Resource hover{Skins::isDarkMode() ? "DarkModeAddBarPadHover.svg" : "AddBarPadHover.svg"};
    return {off, off, hover, hover, off, off};
}

MeasurePad::MeasurePad(TQ::Sequencer::UIState::State& ui, const PatternRef& p, EventsContainer& c, int i)
    : uiState(ui), pattern(p), index(i), beats(Parameters::Connector(new BarNumParam(c, i))),
      noteValue(Parameters::Connector(new BarDenumParam(c, i))),
      deleteBarButton([this] { BarHelpers::deleteBar(pattern, index, this); }),
      duplicateBar([this] { BarHelpers::duplicateBar(pattern, index, this); }),
      addBar([this] { BarHelpers::insertBar(pattern, index, this); })
{
    setInterceptsMouseClicks(true, true);
    // Presses on the divider and the background fall through to the pad, which treats them as
    // clicks on the bar.
    devider.setInterceptsMouseClicks(false, false);
    background.setInterceptsMouseClicks(false, false);
    // Only the numbers are listened to. The three buttons are left out, so pressing one does not
    // count as a bar click as well.
    beats.addMouseListener(this, true);
    noteValue.addMouseListener(this, true);
    for (auto* child : std::initializer_list<juce::Component*>{&background, &beats, &devider, &noteValue,
                                                                &deleteBarButton, &duplicateBar, &addBar})
        addAndMakeVisible(*child);
}

MeasurePad::~MeasurePad()
{
    beats.removeMouseListener(this);
    noteValue.removeMouseListener(this);
    juce::PopupMenu::dismissAllActiveMenus();
}

void MeasurePad::showMenu()
{
    menuHolder.show(BarHelpers::getBarPopup(pattern, index, this), [] {});
}

void MeasurePad::mouseDown(const juce::MouseEvent& e)
{
    // Comes before the return below, so a long touch on a number opens the menu too.
    LongPress::Manager::mouseDown(e, [this] { showMenu(); }, this);
    // Shift on a number starts its fine adjustment; only elsewhere on the pad
    // does it clear the bar.
    const bool onNumber = dynamic_cast<TransparentSlider*>(e.originalComponent) != nullptr;
    if (onNumber && e.mods.isShiftDown() && !e.mods.isPopupMenu())
        return;
    BarHelpers::handleBarClick(e.mods, pattern, index, uiState.getCurrentMode(), this, menuHolder);
}

void MeasurePad::mouseDrag(const juce::MouseEvent& e)
{
    LongPress::Manager::mouseDrag(e, this);
}

void MeasurePad::mouseUp(const juce::MouseEvent& e)
{
    LongPress::Manager::mouseUp(e, this);
}

void MeasurePad::resized()
{
    place(beats, "MeasureBeats");
    place(noteValue, "MeasureNoteValue");
    place(deleteBarButton, "DeleteBar");
    place(background, "MeasurePad");
    place(duplicateBar, "DuplicateBar");
    place(addBar, "AddBar");
    place(devider, "BarDevider");
}

AddBarPad::AddBarPad(const PatternRef& p) : pattern(p), addBar([this] { BarHelpers::createBar(pattern, this); })
{
    addBar.display.setImages(getAddPadImages());
    addAndMakeVisible(addBar);
}

void AddBarPad::resized()
{
    place(addBar, "AddBarPad");
}

// viewPosition points into the editing state, so the value outlives this object, and the state
// must outlive it in turn.
BarListData::BarListData(const PatternRef& p, EventsContainer& c, TQ::Sequencer::UIState::State& ui)
    : uiState(ui), pattern(p), container(c), viewPosition(&ui.barListViewPosition),
      listener([this] { return int(container.time.bars.size()); }, [this] { broadcaster.trigger(); })
{
}

bool BarListData::isVertical()
{
    return !DevFolder::isMobileForced();
}

int BarListData::getNumItems()
{
    // One more than the bars, for the add pad: four bars give items 0 to 3 and the add pad as item
    // 4, and an empty pattern still offers the add pad.
    return int(container.time.bars.size()) + 1;
}

juce::LookAndFeel* BarListData::getLookAndFeel()
{
    return &BarListLnF::getInstance(isVertical());
}

juce::Component* BarListData::createItemComponent(int i)
{
    // Not just the item after the last bar: if bars went since the count was taken, a stale index
    // gets an add pad rather than a pad for a bar that is gone.
    if (i >= int(container.time.bars.size()))
        return new AddBarPad(pattern);
    return new MeasurePad(uiState, pattern, container, i);
}
} // namespace TQ::GUI::Plugins::Tambrix
