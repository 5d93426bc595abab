/*
 * Shows the pattern as rows of beat circles and hands mouse events down from the lanes area to
 * row, circle and slice. Rows are rebuilt when the container broadcasts or when the shared timer
 * finds another bar count, and a row's circles when its lane broadcasts. The same timer drives the
 * paste previews. A press opens one undo transaction, which the release or the destructor closes.
 * Because rebuilding deletes components, a raw pointer to a circle must not be kept across it.
 */
#include "editor/pattern/circles/SeqsDisplay.h"

#include "editor/pattern/circles/StepHelpers.h"
#include "editor/pattern/circles/ZoomGestures.h"

#include "gui/base/layout/PlaceInParent.h"
#include "gui/base/mouse/SystemPointer.h"
#include "gui/base/undo/UndoLookup.h"
#include "gui/input/LongPress.h"
#include "gui/input/Pointer.h"

#include "foundation/events/SharedTimer.h"

#include <algorithm>

namespace TQ::GUI::Sequencer
{
using TQ::Sequencer::UIState::Brush;

namespace
{
// The rectangle is in fractions of the parent's size, not in pixels.
void placeAt(juce::Component& c, juce::Rectangle<float> r)
{
    Utils::placeInParent(c, r.getX(), r.getY(), r.getWidth(), r.getHeight());
}

// The circle under the event's point; the paste previews never count.
BeatPizza* pizzaUnder(std::vector<std::unique_ptr<ScaledPizza>>& pizzas, const juce::MouseEvent& e)
{
    for (auto& scaled : pizzas)
        if (Forwarding::getComponentAt(&scaled->pizza, e) != nullptr)
            return &scaled->pizza;
    return nullptr;
}

// Looks the slice up afresh for each event instead of using the forwarding target, so a drag can
// cross from circle to circle. Null between circles, outside every sector, or when the slice is
// not a BeatSlice.
BeatSlice* sliceUnder(std::vector<std::unique_ptr<ScaledPizza>>& pizzas, const juce::MouseEvent& e)
{
    auto* pizza = pizzaUnder(pizzas, e);
    if (pizza == nullptr)
        return nullptr;
    for (auto& slice : pizza->slices)
        if (slice->forwardedHitTest(e.getEventRelativeTo(slice.get()).getPosition()))
            return dynamic_cast<BeatSlice*>(slice.get());
    return nullptr;
}
} // namespace

// ---- Preview ----

PreviewPizza::PreviewPizza(TQ::Sequencer::UIState::State& ui) : uiState(ui)
{
    setInterceptsMouseClicks(false, false);
    // The steps are copied in before the circle is built over them. The preview keeps this copy,
    // so a later change to the clipboard shows only in the next preview.
    sequence.steps = Helpers::getNoteClipboard();
    holder.setComp(std::make_unique<BeatPizza>(sequence, uiState));
    holder.getComp()->setInterceptsMouseClicks(false, false);
    holder.setAlpha(0.5f);
    holder.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(holder);
}

PreviewPizza::~PreviewPizza()
{
    holder.clearComp();
}

void PreviewPizza::resized()
{
    holder.setBounds(getLocalBounds());
}

// ---- One circle ----

ScaledPizza::ScaledPizza(StepPulseSequencer& seq, TQ::Sequencer::UIState::State& ui)
    : sequence(seq), uiState(ui), pizza(seq, ui)
{
    setInterceptsMouseClicks(false, false);
    previewHolder.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(pizza);
    addAndMakeVisible(previewHolder);
}

ScaledPizza::~ScaledPizza()
{
    previewHolder.clearComp();
}

void ScaledPizza::resized()
{
    // Both get the same box, so the preview lies exactly where the circle it replaces was.
    const juce::Rectangle<float> area(0.1f, 0.1f, 0.8f, 0.8f);
    placeAt(pizza, area);
    placeAt(previewHolder, area);
}

void ScaledPizza::timer(int brush, juce::Point<float> mouseOnScreen)
{
    bool wanted = false;
    if (brush == Brush::paste)
    {
        // A null source component means screen coordinates in JUCE. The right and bottom edges are
        // excluded: a box 50 wide takes x from 0 up to but not including 50, so two boxes sharing
        // an edge do not both match.
        const auto mouse = getLocalPoint(nullptr, mouseOnScreen);
        wanted = mouse.x >= 0.0f && mouse.y >= 0.0f && mouse.x < float(getWidth()) && mouse.y < float(getHeight());
    }
    // Components are made or deleted only when the answer changes; on the other ticks the poll
    // ends here.
    if (wanted == isPreviewShown())
        return;
    if (wanted)
        previewHolder.setComp(std::make_unique<PreviewPizza>(uiState));
    else
        previewHolder.clearComp();
    // The circle is made transparent instead of invisible, so it keeps its visible flag and its
    // place while the preview stands in for it.
    const float alpha = wanted ? 0.0f : 1.0f;
    if (pizza.getAlpha() != alpha)
        pizza.setAlpha(alpha);
}

// ---- One lane ----

SeqDisplay::SeqDisplay(TimedSteps& l, const Bars& b, TQ::Sequencer::UIState::State& ui)
    : lane(l), bars(b), uiState(ui), sequenceListener(l.broadcaster, [this] { listener(); })
{
    setInterceptsMouseClicks(false, false);
    // The first build is done by hand; later ones come through the lane's broadcaster.
    listener();
}

SeqDisplay::~SeqDisplay()
{
    // Detached before any member goes, so a broadcast can't call listener() on a half-destroyed
    // display.
    sequenceListener.detach();
}

void SeqDisplay::listener()
{
    // The circle it points to is about to be deleted. A stale pointer could also match a new
    // circle at the same address, and the drag would then skip that one.
    lastDragPizza = nullptr;
    pizzas.clear();
    for (auto& beat : lane.pulses)
    {
        // Each circle holds a reference to its beat, so the lane has to broadcast whenever beats
        // are added or removed.
        auto pizza = std::make_unique<ScaledPizza>(*beat, uiState);
        pizzaParent->addAndMakeVisible(*pizza);
        pizzas.push_back(std::move(pizza));
    }
    resized();
}

void SeqDisplay::pollPreviews(int brush, juce::Point<float> mouseOnScreen)
{
    for (auto& pizza : pizzas)
        pizza->timer(brush, mouseOnScreen);
}

// Places each circle at the sum of the beat lengths before it, divided by the length of all bars.
// With 4 beats in total, a first beat of length 2 gets a box 1/4 wide, because width is capped at
// one beat, and the next circle starts at 2/4. A beat of length 0.5 gets 1/8.
void SeqDisplay::resized()
{
    double total = 0.0;
    for (const auto& bar : bars)
        total += bar.getLength();
    // Without bars there is nothing to divide by, and the circles keep their old bounds.
    if (!(total > 0.0))
        return;
    double x = 0.0;
    // Circles follow the beats only after a broadcast, so the two lists can differ in size for a
    // while; the shorter one ends the loop.
    for (std::size_t i = 0; i < pizzas.size() && i < lane.pulses.size(); ++i)
    {
        const double len = lane.pulses[i]->duration.getLength();
        placeAt(*pizzas[i], {float(x) / float(total), 0.0f, float(std::min(1.0, len)) / float(total), 1.0f});
        x += len;
    }
}

bool SeqDisplay::forwardedHitTest(juce::Point<int> point)
{
    // The whole box counts, not just the circles, so a brush drag can begin in a gap and still
    // reach a circle later.
    return getLocalBounds().contains(point);
}

void SeqDisplay::mouseDown(const juce::MouseEvent& e)
{
    for (auto& scaled : pizzas)
        if (forwarding.tryMouseDown(&scaled->pizza, e))
            return;
}

void SeqDisplay::mouseDrag(const juce::MouseEvent& e)
{
    LongPress::Manager::mouseDrag(e, this);
    switch (uiState.getCurrentMode())
    {
        case Brush::drum:
            if (auto* slice = sliceUnder(pizzas, e))
                slice->mouseDrag(e);
            break;
        case Brush::paste:
        case Brush::randomize:
        {
            auto* pizza = pizzaUnder(pizzas, e);
            // One edit per visit: a drag over A, A, B, A edits A, B and A. A gap leaves
            // lastDragPizza as it is, so leaving A and coming straight back does not edit it
            // twice.
            if (pizza == nullptr || pizza == lastDragPizza)
                break;
            lastDragPizza = pizza;
            if (uiState.getCurrentMode() == Brush::paste)
                Helpers::pasteSteps(pizza->sequence, this);
            else
                Helpers::randomizeStep(pizza->sequence, this, uiState.randomizer);
            break;
        }
        default: forwarding.dragTarget(e); break;
    }
}

void SeqDisplay::mouseUp(const juce::MouseEvent& e)
{
    LongPress::Manager::mouseUp(e, this);
    // Lets the next gesture edit the same circle again.
    lastDragPizza = nullptr;
    forwarding.releaseTarget(e);
}

void SeqDisplay::mouseMove(const juce::MouseEvent& e)
{
    for (auto& scaled : pizzas)
        if (forwarding.tryMove(&scaled->pizza, e))
            return;
    forwarding.exitTarget(e);
}

void SeqDisplay::mouseExit(const juce::MouseEvent& e)
{
    forwarding.exitTarget(e);
}

juce::MouseCursor SeqDisplay::getMouseCursor()
{
    return Helpers::getBrushCursor(uiState);
}

// ---- Row content ----

SeqDisplayEditor::SeqDisplayEditor(TimedSteps& lane, const Bars& bars, TQ::Sequencer::UIState::State& ui)
    : display(lane, bars, ui)
{
    // Added first, so it lies behind the circles.
    addAndMakeVisible(background);
    addAndMakeVisible(display);
}

SeqDisplayEditor::~SeqDisplayEditor() = default;

void SeqDisplayEditor::resized()
{
    background.setBounds(getLocalBounds());
    display.setBounds(getLocalBounds());
}

// ---- Lanes ----

SeqsDisplay::SeqsDisplay(EventsContainer& container, TQ::Sequencer::UIState::State& ui)
    : events(container), uiState(ui), barCount(container.time.bars.size()),
      previewTick(*Events::SharedTimer::getInstance(),
                  [this] {
                      // Only the paste brush shows previews: the other brushes
                      // need neither the pointer nor a walk once the previews
                      // are gone.
                      const int brush = uiState.getCurrentMode();
                      // After a switch from paste to another brush one more walk takes place, with
                      // previewsPolled still true; it removes the previews and clears the flag,
                      // and the following ticks return at once.
                      const bool paste = brush == Brush::paste;
                      if (!paste && !previewsPolled)
                          return;
                      previewsPolled = paste;
                      // The empty point is harmless, as ScaledPizza::timer() reads the mouse only
                      // for the paste brush.
                      const auto mouse = paste ? Mouse::getScreenPosition(juce::Desktop::getInstance().getMainMouseSource())
                                               : juce::Point<float>();
                      for (auto& row : rows)
                          row->content.display.pollPreviews(brush, mouse);
                  }),
      timeListener(*Events::SharedTimer::getInstance(),
                   [this] {
                       // Only the number of bars is compared, so a bar that merely changes its
                       // length causes no rebuild here.
                       if (events.time.bars.size() == barCount)
                           return;
                       barCount = events.time.bars.size();
                       rebuildLanes();
                   }),
      sizeListener(container.broadcaster, [this] { rebuildLanes(); })
{
    touch.callbacks.twoFingerPinch = [this](juce::Point<float> c, juce::Point<float> s) { pinch(c, s); };
    touch.callbacks.threeFingerSwipe = [this](juce::Point<float> m) { swipe(m); };
    // Takes the mouse itself and keeps JUCE from delivering events to the rows, which get them
    // through forwarding instead.
    setInterceptsMouseClicks(true, false);
    rebuildLanes();
}

SeqsDisplay::~SeqsDisplay()
{
    closeTransaction();
    sizeListener.detach();
}

void SeqsDisplay::closeTransaction()
{
    transaction.close("Sequencer");
}

void SeqsDisplay::rebuildLanes()
{
    rows.clear();
    for (auto& lane : events.lanes)
    {
        auto row = std::make_unique<SeqRow>(juce::Rectangle<float>(0.0f, 0.05f, 1.0f, 0.95f), *lane,
                                            events.time.bars, uiState);
        row->setInterceptsMouseClicks(false, true);
        row->padder.setInterceptsMouseClicks(false, true);
        rowParent->addAndMakeVisible(*row);
        row->resized();
        rows.push_back(std::move(row));
    }
    // Called by hand because JUCE calls resized() only when the size changes, and here only the
    // rows did.
    resized();
}

void SeqsDisplay::resized()
{
    if (rows.empty())
        return;
    // Four rows get 0.25 each, at y 0, 0.25, 0.5 and 0.75. The check above keeps the division from
    // meeting zero rows.
    const float share = 1.0f / float(rows.size());
    float y = 0.0f;
    for (auto& row : rows)
    {
        placeAt(*row, {0.0f, y, 1.0f, share});
        y += share;
    }
}

void SeqsDisplay::mouseDown(const juce::MouseEvent& e)
{
    // One transaction per gesture however many fingers join it.
    transaction.open(*this);
    // Registered before the count below, so the new finger is included in it. A second finger
    // therefore presses no step and only joins the gesture.
    touch.touchDown(e);
    if (touch.getTouches().size() > 1)
        return;
    for (auto& row : rows)
        if (forwarding.tryMouseDown(row.get(), e))
            return;
}

void SeqsDisplay::mouseDrag(const juce::MouseEvent& e)
{
    const auto fingers = touch.getTouches().size();
    // With two or more fingers down the movement feeds the gestures alone, so a pinch does not
    // paint steps. A mouse drag, or a single finger, goes on to the pressed row.
    if (Pointer::isTouch(e) && fingers >= 2)
    {
        touch.touchDrag(e);
        return;
    }
    forwarding.dragTarget(e);
}

void SeqsDisplay::mouseUp(const juce::MouseEvent& e)
{
    closeTransaction();
    touch.released(e);
    forwarding.releaseTarget(e);
}

void SeqsDisplay::mouseMove(const juce::MouseEvent& e)
{
    for (auto& row : rows)
        if (forwarding.tryMove(row.get(), e))
            return;
    forwarding.exitTarget(e);
}

void SeqsDisplay::mouseExit(const juce::MouseEvent& e)
{
    forwarding.exitTarget(e);
}

void SeqsDisplay::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The wheel stays here and is not forwarded, so over a circle too it changes the zoom or
    // scroll values.
    Zoom::wheel(uiState.scrolling, wheel.deltaX, wheel.deltaY, e.mods.isAltDown(), e.mods.isCtrlDown());
}

void SeqsDisplay::mouseMagnify(const juce::MouseEvent& e, float scaleFactor)
{
    // The event's position is relative to the component it was made for, so the size must come
    // from that same component.
    const auto* origin = e.eventComponent != nullptr ? e.eventComponent : this;
    Zoom::magnify(uiState.scrolling, e.position, float(origin->getWidth()), float(origin->getHeight()), scaleFactor);
}

void SeqsDisplay::pinch(juce::Point<float> centre, juce::Point<float> spread)
{
    // PinchFrame is not a Component itself, so the object is cast across to its Component side for
    // its size and coordinates.
    auto* frame = dynamic_cast<juce::Component*>(findParentComponentOfClass<PinchFrame>());
    if (frame == nullptr)
        return;
    const auto p = frame->getLocalPoint(this, centre);
    Zoom::pinch(uiState.scrolling, p, float(frame->getWidth()), float(frame->getHeight()), spread);
}

void SeqsDisplay::swipe(juce::Point<float> movement)
{
    Zoom::swipe(uiState.scrolling, movement);
}

juce::MouseCursor SeqsDisplay::getMouseCursor()
{
    return Helpers::getBrushCursor(uiState);
}

// ---- Padder ----

SeqsPadder::SeqsPadder(EventsContainer& container, TQ::Sequencer::UIState::State& ui) : display(container, ui)
{
    // The strip the display leaves free lets clicks through to whatever lies behind it.
    setInterceptsMouseClicks(false, true);
    addAndMakeVisible(display);
}

SeqsPadder::~SeqsPadder() = default;

void SeqsPadder::resized()
{
    // A fraction of the height: 0.9 would give the display the upper 90 % and leave the rest
    // empty. It is looked up on every layout, so a changed constant shows at the next resize.
    const auto c = float(scheme.getBase()->constants.table.findOrAdd("BottomMarginOffset"));
    placeAt(display, {0.0f, 0.0f, 1.0f, c});
}
} // namespace TQ::GUI::Sequencer
