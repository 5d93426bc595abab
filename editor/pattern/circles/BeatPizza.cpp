/*
 * Turns mouse gestures on a beat into edits of its step records and draws each record as a sector.
 * The circle receives the mouse and either applies a whole-beat brush through the helpers or hands
 * the event to its base class for the step brushes. A step edit changes the record first, then
 * marks the undo transaction, updates the container and repaints. Slices point straight at the
 * records, so they are rebuilt whenever the sequence broadcasts. Apart from edits, a shared timer
 * polls the play head and repaints a sector when its light changes.
 */
#include "editor/pattern/circles/BeatPizza.h"

#include "editor/pattern/circles/SliceDrawing.h"
#include "editor/pattern/circles/StepHelpers.h"

#include "gui/base/undo/UndoLookup.h"
#include "gui/helpers/Helpers.h"
#include "gui/input/LongPress.h"

#include "foundation/events/SharedTimer.h"

#include <algorithm>
#include <cmath>

namespace TQ::GUI::Sequencer
{
using TQ::Sequencer::NoteState;
using TQ::Sequencer::UIState::Brush;

// ---- Play-head follower ----

NotePlayHeadListenerBase::NotePlayHeadListenerBase(std::shared_ptr<TQ::Sequencer::PlayHead> head,
                                                   juce::Component& toRepaint)
    : playHead(std::move(head)), component(toRepaint),
      lastState(playHead != nullptr ? playHead->state.load() : NoteState::off),
      lastPosition(playHead != nullptr ? playHead->position.load() : 0.0),
      tick(*Events::SharedTimer::getInstance(), [this] {
          if (playHead == nullptr)
              return;
          const auto state = playHead->state.load();
          const auto position = playHead->position.load();
          // An idle or paused head ends the poll here, before the span is worked out.
          if (state == lastState && position == lastPosition)
              return;
          lastState = state;
          lastPosition = position;
          listener();
      })
{
}

NotePlayHeadListenerBase::~NotePlayHeadListenerBase() = default;

bool NotePlayHeadListenerBase::isInside() const
{
    if (playHead == nullptr || playHead->state.load() == NoteState::off)
        return false;
    const auto [start, length] = getSpan();
    return Drawing::isInside(start, length, playHead->position.load());
}

void NotePlayHeadListenerBase::listener()
{
    // The light is all the position changes in the drawing: a step the
    // position moves within looks the same.
    const bool inside = isInside();
    // Compared with the light last drawn: for a step from 0.25 to 0.5, a move from 0.3 to 0.4
    // repaints nothing, while one from 0.4 to 0.6 does.
    if (inside == lit)
        return;
    lit = inside;
    if (onRepaint)
        onRepaint();
    else
        component.repaint();
}

NotePlayHeadListener::NotePlayHeadListener(std::shared_ptr<TQ::Sequencer::PlayHead> head, juce::Component& toRepaint,
                                           const StepRecord& s)
    : NotePlayHeadListenerBase(std::move(head), toRepaint), step(s)
{
}

std::pair<double, double> NotePlayHeadListener::getSpan() const
{
    return {step.time.start, step.time.length};
}

// ---- Step ----

BeatSlice::BeatSlice(StepRecord& s, TQ::Sequencer::UIState::State& ui, StepPulseSequencer& seq)
    : step(&s), playHeadListener(seq.playHead, *this, s), uiState(&ui), sequence(&seq),
      enabledListener(std::make_unique<Events::ValueListenerDetails::Listener<bool>>(
          s.enabled, [this] { repaint(); }, true))
{
    // Narrows the play-head repaint to this sector; the default would repaint the whole slice,
    // whose box the other steps share.
    playHeadListener.onRepaint = [this] { repaintSector(); };
}

void BeatSlice::repaintSector()
{
    repaint(drawnArea);
}

void BeatSlice::updateDrawnArea()
{
    // The shadow's mask reaches 2 pixels past the wedge.
    auto area = outlinePath.getBounds().getUnion(sectorPath.getBounds());
    if (!wedgePath.isEmpty())
        area = area.getUnion(wedgePath.getBounds().expanded(2.0f));
    // Rounded outwards with a pixel to spare: edges at 10.4 and 20.2 become 10 and 21, then 9 and
    // 22. Paint skips all drawing outside this area, so it must be renewed whenever one of the
    // three paths changes.
    drawnArea = area.getSmallestIntegerContainer().expanded(1);
}

BeatSlice::~BeatSlice() = default;

bool BeatSlice::anyStepOn() const
{
    return std::any_of(sequence->steps.begin(), sequence->steps.end(), [](const auto& s) { return s.enabled; });
}

void BeatSlice::updateOutline()
{
    // The factors stack: a base width of 1.5 grows to 3.9 on a hovered step of a beat with no step
    // on. Half of that, 1.95, lies outside the sector's edge and still fits within outlineInset.
    auto width = float(scheme.getBase()->constants.table.findOrAdd("BeatSlice_Stroke"));
    if (!anyStepOn())
        width *= 1.3f;
    if (hovered)
        width *= 2.0f;
    outlinePath.clear();
    juce::PathStrokeType(width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath(outlinePath, sectorPath, {}, 1.0f);
    updateDrawnArea();
}

void BeatSlice::resized()
{
    Slice::resized();
    // The outline is stroked on the edge of the sector; inset the circle by
    // half its widest stroke so that it is never cut flat by the bounds.
    const float w = float(getWidth()), h = float(getHeight());
    // At 16 pixels or less on the shorter side, the sector stays as Slice::resized left it, since
    // the inset would take too large a share of it.
    if (std::min(w, h) > 8.0f * outlineInset)
    {
        const float inner = radialRange != nullptr ? radialRange->first : 0.0f;
        const float outer = radialRange != nullptr ? radialRange->second : 0.0f;
        // A 100 pixel box gives a 96 pixel circle, which the translation then moves to run from 2
        // to 98.
        sectorPath = Circular::makeSectorPath(w - 2.0f * outlineInset, h - 2.0f * outlineInset, start, length, inner,
                                              outer);
        sectorPath.applyTransform(juce::AffineTransform::translation(outlineInset, outlineInset));
    }
    updateOutline();
    const float inner = radialRange != nullptr ? radialRange->first : 0.0f;
    const float outer = radialRange != nullptr ? radialRange->second : 0.0f;
    wedgePath = Drawing::makeWedgePath(float(getWidth()), float(getHeight()), start, length, inner, outer);
    // Needed a second time: updateOutline measured the area while wedgePath still had its old
    // shape.
    updateDrawnArea();
    // The mask belongs to the old wedge, so it is dropped here and made again by the next paint
    // that needs it.
    shadowMade = false;
    shadowMask = {};
}

void BeatSlice::mouseEnter(const juce::MouseEvent&)
{
    if (hovered)
        return;
    hovered = true;
    updateOutline();
    repaint();
}

void BeatSlice::mouseExit(const juce::MouseEvent&)
{
    if (!hovered)
        return;
    hovered = false;
    updateOutline();
    // The whole slice, not just drawnArea: that area has already shrunk to the thinner outline and
    // would leave the edge of the wide one on screen.
    repaint();
}

void BeatSlice::mouseUp(const juce::MouseEvent& e)
{
    // A release also ends the hover, even with the pointer still over the step; the next
    // mouseEnter widens the outline again.
    mouseExit(e);
}

void BeatSlice::changed()
{
    Undo::getInterface(this).markChanged();
    if (auto* container = findUpdateContainer(this))
        container->update();
    repaint();
}

void BeatSlice::mouseDown(const juce::MouseEvent& e)
{
    switch (uiState->getCurrentMode())
    {
        case Brush::drum:
        {
            // Gives notes 36 to 51: a drum number of 20 is held at 15 and becomes 51.
            const int note = 36 + std::clamp(uiState->getNoteNum(), 0, 15);
            // A lit step of another drum stays on and only takes this drum.
            if (!step->enabled || step->event.noteNum == note)
                step->enabled = !step->enabled;
            // Taken after the toggle, as the value the rest of the drag paints. Pressing a lit
            // step of this drum turns it off and the drag clears; pressing a lit step of another
            // drum leaves it on and the drag lights.
            uiState->paintValue = step->enabled;
            step->event.noteNum = note;
            step->event.velocity = uiState->velocityParam.getValue();
            changed();
            break;
        }
        case Brush::velocity:
            velocityAtPress = step->event.velocity;
            // Runs the drag with no distance yet, so a plain press already counts as a change and
            // lifts a velocity below 0.1 to 0.1.
            mouseDrag(e);
            break;
        case Brush::fill:
            // Set before the helper runs, because the helper is handed this state.
            uiState->paintValue = !step->enabled;
            if (Helpers::fillOrClearCircle(*sequence, this, *uiState))
                repaint();
            break;
        default: break;
    }
}

void BeatSlice::mouseDrag(const juce::MouseEvent& e)
{
    switch (uiState->getCurrentMode())
    {
        case Brush::drum:
        {
            if (e.mods.isShiftDown())
            {
                if (Helpers::fillOrClearCircle(*sequence, this, *uiState))
                    repaint();
                return;
            }
            const int note = 36 + std::clamp(uiState->getNoteNum(), 0, 15);
            // A drag sends many events over one step; once the step matches, the rest must not
            // mark the transaction changed again.
            if (step->enabled == uiState->paintValue && step->event.noteNum == note)
                return;
            step->event.noteNum = note;
            step->enabled = uiState->paintValue;
            step->event.velocity = uiState->velocityParam.getValue();
            changed();
            break;
        }
        case Brush::velocity:
        {
            // A step of no height has no scale to drag along.
            if (getHeight() <= 0)
                return;
            const float dy = std::nearbyint(float(e.getPosition().y - e.getMouseDownY()));
            // Measured from the velocity at the press, not the current one, so events do not add
            // up. On a step 100 pixels high, pressing at 0.5 and moving up 30 gives 0.8; the next
            // line keeps the result at 0.1 or more.
            const float v = std::clamp(velocityAtPress - dy / float(getHeight()), 0.0f, 1.0f);
            step->event.velocity = std::max(v, 0.1f);
            changed();
            break;
        }
        default: break;
    }
}

void BeatSlice::paint(juce::Graphics& g)
{
    // Every step of a circle covers the circle's box, and a repaint of one
    // sector reaches them all: the others have nothing there to draw.
    if (!g.clipRegionIntersects(drawnArea))
        return;
    auto* base = scheme.getBase();
    const bool inside = playHeadListener.isInside();
    // Records what is being drawn, so the next poll does not repaint a light already on screen. It
    // comes after the clip test because a paint that misses this sector has not drawn its light.
    playHeadListener.lit = inside;

    if (!sectorPath.isEmpty())
    {
        if (inside)
        {
            // The light replaces the drum colour and shadow: white at 80 percent on a step that is
            // on, 40 percent on one that is off.
            g.setColour(juce::Colours::white.withAlpha(juce::uint8(step->enabled ? 0xCC : 0x66)));
            g.fillPath(sectorPath);
        }
        else if (step->enabled)
        {
            const auto drum = base->colors.table.findOrAdd(Drawing::drumColourId(step->event.noteNum));
            g.setColour(Drawing::velocityFill(drum, step->event.velocity));
            g.fillPath(sectorPath);
            const auto shadow = Drawing::shadowColour(step->event.velocity);
            // Sectors of up to half the circle get a shadow: two steps at 0.5 each do, a single
            // step filling the whole beat does not.
            if (length <= 0.5f && shadow.getAlpha() > 0 && !wedgePath.isEmpty())
            {
                // The blur depends on the shape alone; the velocity only
                // sets the colour it is filled with.
                if (!shadowMade)
                {
                    // Set before the attempt, so a mask that comes back invalid is not tried again
                    // at every paint, only after the next resize.
                    shadowMade = true;
                    shadowMask = Drawing::makeShadowMask(wedgePath, getLocalBounds().expanded(4), shadowOrigin);
                }
                if (shadowMask.isValid())
                {
                    g.setColour(shadow);
                    // The last argument uses the image as a mask for the current colour, which is
                    // why the colour is set just before.
                    g.drawImageAt(shadowMask, shadowOrigin.x, shadowOrigin.y, true);
                }
            }
        }
    }
    if (!outlinePath.isEmpty())
    {
        g.setColour(base->colors.table.findOrAdd(anyStepOn() ? "BeatSlice_Outline" : "BeatSlice_Outline_Off"));
        g.fillPath(outlinePath);
    }
}

// ---- Circle ----

BeatPizza::BeatPizza(StepPulseSequencer& seq, TQ::Sequencer::UIState::State& ui)
    : sequence(seq), uiState(ui), sizeListener(seq.broadcaster, [this] { rebuildSlices(); })
{
    // Must precede rebuildSlices, which lays the slices out from this range.
    radialRange = {0.0f, 1.0f};
    // The circle takes the mouse itself and its children get none directly, so a drag that changes
    // the slice count does not depend on a slice that the rebuild deletes.
    setInterceptsMouseClicks(true, false);
    rebuildSlices();
}

BeatPizza::~BeatPizza()
{
    // Its menu acts on this beat; other views' menus are left alone.
    if (menuHolder.isShowing)
        juce::PopupMenu::dismissAllActiveMenus();
    // Detached first, so that no broadcast can start a rebuild while the members are being
    // destroyed.
    sizeListener.detach();
}

void BeatPizza::rebuildSlices()
{
    slices.clear();
    const auto n = sequence.steps.size();
    if (n > 0)
    {
        // Sectors are equal whatever the steps' own times: four steps start at 0, 0.25, 0.5 and
        // 0.75. The play-head light goes by step.time instead. With no steps the circle is left
        // empty.
        const float share = 1.0f / float(n);
        float acc = 0.0f;
        for (auto& record : sequence.steps)
        {
            auto slice = std::make_unique<BeatSlice>(record, uiState, sequence);
            slice->start = acc;
            slice->length = share;
            slice->radialRange = &radialRange;
            sliceParent->addAndMakeVisible(*slice);
            slices.push_back(std::move(slice));
            acc += share;
        }
    }
    resized();
}

void BeatPizza::showMenu()
{
    menuHolder.show(Helpers::getStepMenu(sequence, this, uiState), [] {});
}

void BeatPizza::mouseDown(const juce::MouseEvent& e)
{
    // The press does not wait to learn whether it will be a long one: the brush below acts at
    // once, and the menu may follow.
    LongPress::Manager::mouseDown(e, Callbacks::getSafeFunc(this, [this] { showMenu(); }), this);
    const int brush = uiState.getCurrentMode();
    if (e.mods.isRightButtonDown())
    {
        showMenu();
        return;
    }
    switch (brush)
    {
        case Brush::slice:
        {
            // With Ctrl the press keeps the present number of steps and the drag starts from
            // there; without it, the count set in the state is applied first.
            const int n = e.mods.isCtrlDown() ? int(sequence.steps.size()) : uiState.sliceCount;
            splitPressCount = std::clamp(n, Helpers::minSlices, Helpers::maxSlices);
            Helpers::setNumSlices(sequence, this, n);
            break;
        }
        case Brush::copy: Helpers::copySteps(sequence); break;
        case Brush::paste: Helpers::pasteSteps(sequence, this); break;
        case Brush::rotateRight: Helpers::shiftStep(sequence, this, 1); break;
        case Brush::rotateLeft: Helpers::shiftStep(sequence, this, -1); break;
        case Brush::mirror: Helpers::reverseStep(sequence, this); break;
        case Brush::randomize: Helpers::randomizeStep(sequence, this, uiState.randomizer); break;
        default: Pizza::mouseDown(e); break;
    }
}

void BeatPizza::mouseDrag(const juce::MouseEvent& e)
{
    if (uiState.getCurrentMode() != Brush::slice)
    {
        Pizza::mouseDrag(e);
        return;
    }
    // Worked out from the count at the press and the whole distance since then, so rounding does
    // not build up from event to event.
    const int n = Helpers::sliceCountForDrag(splitPressCount, float(e.getPosition().y - e.getMouseDownY()),
                                             float(getHeight()));
    Helpers::setNumSlices(sequence, this, n);
}

juce::MouseCursor BeatPizza::getMouseCursor()
{
    return Helpers::getBrushCursor(uiState);
}
} // namespace TQ::GUI::Sequencer
