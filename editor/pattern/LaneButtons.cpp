/*
 * Stacks one box per lane evenly over the column's height and turns clicks and wheel moves into
 * edits of the lane or the view. LaneButtons owns the boxes and hands each the unrounded row
 * height; a LaneBoxSwitch swaps its content between the operate face and a LaneBox as the brush
 * changes; the LaneBox picks a size mode from that height and has its LaneContents make the
 * matching buttons. The row height has to arrive before the bounds, because the size mode is
 * chosen during layout.
 */
#include "editor/pattern/LaneButtons.h"

#include "editor/pattern/IndexedParams.h"
#include "editor/pattern/PatternViewRules.h"
#include "editor/toolbar/actions/LaneHelpers.h"
#include "editor/toolbar/widgets/ImageButtons.h"
#include "editor/toolbar/widgets/Outlines.h"

#include "foundation/files/DevFolder.h"
#include "gui/base/layout/Layout.h"
#include "gui/base/undo/UndoLookup.h"
#include "gui/skins/Skins.h"

#include <algorithm>

namespace TQ::GUI::Plugins::Tambrix
{
using TQ::Sequencer::Modifiers::EventsContainer;

namespace
{
// Each box leaves this share of its row free above it.
constexpr float laneGap = 0.05f;
} // namespace

void applyLaneBrush(TQ::Sequencer::UIState::State& uiState, const PatternRef& pattern, int lane, int brush,
                    juce::Component* component)
{
    const LaneRef ref(pattern, lane);
    // Slice and fill edit the steps here and record their own undo step; rotate, mirror and
    // randomize hand the component on to LaneHelpers instead.
    switch (brush)
    {
        case TQ::Sequencer::UIState::slice:
        {
            // A count the beats can hold, whatever the editing state says.
            const int count = std::clamp(uiState.sliceCount, 1, 45);
            if (auto* l = ref.find())
                for (auto& beat : l->pulses)
                    beat->setNumSteps(count);
            Undo::addUndoStep(component, "Split Lane");
            break;
        }
        case TQ::Sequencer::UIState::rotateRight: LaneHelpers::shiftLane(ref, component, 1); break;
        case TQ::Sequencer::UIState::rotateLeft: LaneHelpers::shiftLane(ref, component, -1); break;
        case TQ::Sequencer::UIState::mirror: LaneHelpers::reverseLane(ref, component); break;
        case TQ::Sequencer::UIState::randomize:
            if (uiState.randomizer != nullptr)
                LaneHelpers::randomizeLane(*uiState.randomizer, ref, component);
            break;
        case TQ::Sequencer::UIState::fill:
        {
            if (auto* l = ref.find())
            {
                // The whole lane is read before the first write, since the writes would change the
                // answer. With one step on out of eight, anyOn is true and all eight go off; the
                // next click finds none on and switches all eight on.
                bool anyOn = false;
                for (auto& beat : l->pulses)
                    for (auto& step : beat->steps)
                        anyOn = anyOn || step.enabled;
                for (auto& beat : l->pulses)
                    for (auto& step : beat->steps)
                        step.enabled = !anyOn;
            }
            Undo::addUndoStep(component, "Clear/Fill Lane");
            break;
        }
        default: break;
    }
}

LaneContents::LaneContents(const PatternRef& p, EventsContainer& c, int index)
    : pattern(p), container(c), laneIndex(index)
{
    for (auto* holder : {&addHolder, &soloHolder, &muteHolder, &deleteHolder})
        addAndMakeVisible(*holder);
    update();
}

void LaneContents::update()
{
    // A mode outside the four layouts leaves the present buttons as they are.
    if (sizeMode < 0 || sizeMode > 3)
        return;
    soloHolder.setComp(std::make_unique<SoloButton>(
        Parameters::Connector(new LaneFlagParam(container, laneIndex, LaneFlagParam::solo))));
    muteHolder.setComp(std::make_unique<MuteButton>(
        Parameters::Connector(new LaneFlagParam(container, laneIndex, LaneFlagParam::mute))));
    // Mode 3 has no places for add and delete in resized(), so buttons left from an earlier mode
    // are removed here.
    if (sizeMode == 3)
    {
        deleteHolder.clearComp();
        addHolder.clearComp();
        return;
    }
    auto p = pattern;
    const int i = laneIndex;
    // The callbacks carry their own copy of the pattern reference and the lane index, and a plain
    // pointer to this component. The pointer holds because the buttons sit in holders that are
    // members of this component.
    juce::Component* self = this;
    // One posted action per click: the helper itself records the step.
    deleteHolder.setComp(std::make_unique<DeleteLane>([p, i, self] { LaneHelpers::removeLane(p, i, self); }));
    addHolder.setComp(std::make_unique<AddLaneButton>([p, i, self] { LaneHelpers::addLane(p, i, self); }));
}

void LaneContents::resized()
{
    static const char* const names[4][4] = {
        {"SoloLane", "MuteLane", "AddLaneButton", "DeleteLaneButton"},
        {"SemiSoloLane", "SemiMuteLane", "SemiAddLaneButton", "SemiDeleteLaneButton"},
        {"MiniSoloLane", "MiniMuteLane", "MiniAddLaneButton", "MiniDeleteLaneButton"},
        {"HorizontalSoloLane", "HorizontalMuteLane", nullptr, nullptr},
    };
    // One row per size mode, in the order solo, mute, add, delete; a null name marks a button the
    // mode does without. The clamp keeps the index inside the table.
    const auto& row = names[std::clamp(sizeMode, 0, 3)];
    placeRelative(soloHolder, row[0]);
    placeRelative(muteHolder, row[1]);
    if (row[2] != nullptr)
    {
        placeRelative(addHolder, row[2]);
        placeRelative(deleteHolder, row[3]);
    }
}

LaneBox::LaneBox(const PatternRef& p, EventsContainer& c, int index)
    : background(std::make_unique<LaneBoxBackground>()), contents(p, c, index)
{
    addAndMakeVisible(*background);
    addAndMakeVisible(contents);
}

LaneBox::~LaneBox() = default;

void LaneBox::resized()
{
    background->setBounds(getLocalBounds());
    contents.setBounds(getLocalBounds());
    const float reference = float(Utils::findReferenceBounds(*this).getHeight());
    // A row height of 0 means no column has set one, as when the box stands alone; its own height
    // then decides the mode.
    const float height = rowHeight > 0.0f ? rowHeight : float(getHeight());
    const int mode = PatternViews::getLaneSizeMode(height, reference, DevFolder::isMobileForced());
    if (mode != contents.sizeMode)
    {
        contents.sizeMode = mode;
        contents.update();
    }
    // Laid out by hand because setBounds() calls resized() only when the size changes, while
    // update() may just have put new, unplaced buttons into the holders.
    contents.resized();
}

LaneBoxSwitch::LaneBoxSwitch(TQ::Sequencer::UIState::State& ui, const PatternRef& p, EventsContainer& c, int index)
    : uiState(ui), pattern(p), container(c), laneIndex(index)
{
    addAndMakeVisible(content);
    brushListener = std::make_unique<Parameters::Listener>(
        Parameters::Connector(new TQ::Sequencer::UIState::BrushParam(uiState)), [this] { update(); }, true);
}

LaneBoxSwitch::~LaneBoxSwitch()
{
    // The listener's callback calls update() on this box, so it ends before the other members go.
    brushListener.reset();
}

void LaneBoxSwitch::update()
{
    const bool operate = PatternViews::isLaneBrush(uiState.getCurrentMode());
    // Brush changes that keep the same kind of face stop here, so the buttons are not remade.
    // operateFace starts as false, so the test for a missing component is what lets the first lane
    // box be built.
    if (content.getComp() != nullptr && operate == operateFace)
        return;
    operateFace = operate;
    if (operate)
    {
        auto face = std::make_unique<LaneOperateBackground>([this] { applyBrushToLane(); });
        face->arrow.setImage(Skins::isDarkMode() ? "DarkModeLaneArrow.svg" : "LaneArrow.svg");
        content.setComp(std::move(face));
    }
    else
        content.setComp(std::make_unique<LaneBox>(pattern, container, laneIndex));
    // A new face has neither bounds nor row height yet, and this box's own size has not changed,
    // so nothing else would lay it out.
    resized();
}

void LaneBoxSwitch::applyBrushToLane()
{
    applyLaneBrush(uiState, pattern, laneIndex, uiState.getCurrentMode(), this);
}

void LaneBoxSwitch::setRowHeight(float height)
{
    rowHeight = height;
}

void LaneBoxSwitch::resized()
{
    // Set before the bounds, since LaneBox::resized() reads it to choose the size mode.
    if (auto* box = dynamic_cast<LaneBox*>(content.getComp()))
        box->rowHeight = rowHeight;
    content.setBounds(getLocalBounds());
}

LaneButtons::LaneButtons(TQ::Sequencer::UIState::State& ui, const PatternRef& p, EventsContainer& c)
    : uiState(ui), pattern(p), container(c),
      laneCount([this] { return int(container.lanes.size()); }, [this] { rebuild(); })
{
    setInterceptsMouseClicks(true, true);
    // The count listener calls nothing for the count it starts from, so the first boxes are made
    // here.
    rebuild();
}

LaneButtons::~LaneButtons()
{
    for (auto& box : boxes)
        box->removeMouseListener(this);
}

void LaneButtons::rebuild()
{
    for (auto& box : boxes)
    {
        box->removeMouseListener(this);
        removeChildComponent(box.get());
    }
    boxes.clear();
    for (int i = 0; i < int(container.lanes.size()); ++i)
    {
        auto box = std::make_unique<PaddedComp<LaneBoxSwitch>>(juce::Rectangle<float>(0.0f, laneGap, 1.0f, 1.0f - laneGap),
                                                                uiState, pattern, container, i);
        addAndMakeVisible(*box);
        box->addMouseListener(this, true);
        boxes.push_back(std::move(box));
    }
    // The column keeps its size through a rebuild, so the new boxes are placed by an explicit
    // call.
    resized();
}

void LaneButtons::resized()
{
    const float n = float(boxes.size());
    const float w = float(getWidth()), h = float(getHeight());
    for (std::size_t i = 0; i < boxes.size(); ++i)
    {
        // The box's share of its row (below its gap), before rounding.
        boxes[i]->content.setRowHeight((1.0f - laneGap) * h / n);
        // Each edge is rounded from the exact position, not summed from rounded heights, so
        // neighbours share an edge and the last box ends at the column's foot. Three lanes in 100
        // pixels get edges 0, 33, 67 and 100, hence heights of 33, 34 and 33, while all three are
        // told the same row height of about 31.67. With no lanes the loop never runs, so n is not
        // divided by.
        const int top = juce::roundToInt(float(i) / n * h);
        const int bottom = juce::roundToInt(float(i + 1) / n * h);
        boxes[i]->setBounds(0, top, juce::roundToInt(w), bottom - top);
    }
}

void LaneButtons::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const auto steps = PatternViews::getWheelSteps(wheel.deltaX, wheel.deltaY, e.mods.isAltDown());
    auto& s = uiState.scrolling;
    // Moves a normalised parameter by delta and stops at its ends: 0.95 plus 0.1 gives 1. A zero
    // delta writes nothing, so an axis the wheel did not move gets no change.
    const auto step = [](Parameters::Parameter& p, float delta)
    {
        if (delta != 0.0f)
            p.setValueNotifyingHost(juce::jlimit(0.0f, 1.0f, p.getValue() + delta));
    };
    if (e.mods.isCtrlDown())
    {
        step(s.zoomX, steps.horizontal);
        step(s.zoomY, steps.vertical);
    }
    else
    {
        step(s.scrollX, steps.horizontal);
        step(s.scrollY, steps.vertical);
    }
}
} // namespace TQ::GUI::Plugins::Tambrix
