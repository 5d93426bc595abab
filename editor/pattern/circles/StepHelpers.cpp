/*
 * Carries out the edits on one beat and supplies the brush cursors and the slice count for a drag.
 * Setting the slice count, pasting, filling and clearing act at once, while shift, reverse and
 * randomize go through post() and run in a later message. Those posts and the menu entries may
 * outlive the beat or the component, so they hold a SequenceRef and a SafePointer and do nothing
 * once either is gone. The clipboard is one list shared by all beats.
 */
#include "editor/pattern/circles/StepHelpers.h"

#include "gui/base/undo/UndoLookup.h"
#include "gui/images/Images.h"
#include "gui/popups/DropDownMenu.h"

#include "foundation/singletons/Singleton.h"
#include "foundation/threads/Threads.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace TQ::GUI::Sequencer
{
using TQ::Sequencer::NoteEvent;
using TQ::Sequencer::TimedEvents;
using TQ::Sequencer::UIState::State;

// The listener's callback is empty, because only its being registered matters. It sits in a shared
// pointer so that copies of the ref, as lambdas make them, share one registration.
SequenceRef::SequenceRef(StepPulseSequencer& s)
    : sequence(&s), watch(std::make_shared<Events::Listener>(s.broadcaster, [] {}))
{
}

// The pointer is good only for the current message: the beat may be deleted before the next one,
// so ask again there instead of keeping it.
StepPulseSequencer* SequenceRef::find() const
{
    return watch != nullptr && watch->isRegistered() ? sequence : nullptr;
}

namespace Helpers
{
namespace
{
using Edit = std::function<void(StepPulseSequencer&)>;

// Runs the edit after the current event has returned, as one undo step, but
// only while both the component and the beat still exist.
void post(StepPulseSequencer& seq, Ref<juce::Component> comp, const juce::String& name, Edit edit)
{
    juce::Component::SafePointer<juce::Component> target(comp.get());
    // Everything is captured by value, since the caller's locals are gone when this runs.
    Threads::callAsync([target, ref = SequenceRef(seq), name, edit = std::move(edit)] {
        auto* s = ref.find();
        if (target == nullptr || s == nullptr)
            return;
        edit(*s);
        Undo::addUndoStep(target.getComponent(), name);
    });
}

// A menu entry's action on the beat, skipped once it or the component is gone.
CallbackFunc onBeat(StepPulseSequencer& seq, Ref<juce::Component> comp,
                    std::function<void(StepPulseSequencer&, juce::Component*)> action)
{
    juce::Component::SafePointer<juce::Component> target(comp.get());
    return [target, ref = SequenceRef(seq), action = std::move(action)] {
        if (auto* s = ref.find(); s != nullptr && target != nullptr)
            action(*s, target.getComponent());
    };
}

int currentNote(const State& ui)
{
    // getNoteNum may be unset, which counts as drum 0. Drum 3 gives note 39, and 15 or more gives
    // 51.
    return 36 + std::clamp(ui.getNoteNum ? ui.getNoteNum() : 0, 0, 15);
}
} // namespace

void setNumSlices(StepPulseSequencer& seq, Ref<juce::Component> comp, int n)
{
    n = std::clamp(n, minSlices, maxSlices);
    // Leaves before the undo calls, so a drag that stays on one count adds no "Split" steps.
    if (int(seq.steps.size()) == n)
        return;
    Utils::triggerUpdateAsync(comp);
    seq.setNumSteps(n);
    auto& undo = Undo::getInterface(comp.get());
    undo.beginTransaction();
    undo.markChanged();
    undo.endTransaction("Split");
}

TimedEvents<NoteEvent>& getNoteClipboard()
{
    static Singleton::Holder<TimedEvents<NoteEvent>> holder;
    auto& clipboard = *holder.get();
    // Checked on every call, so a caller always gets at least one step: pasting before anything
    // was copied gives a single step over the whole beat.
    if (clipboard.empty())
    {
        auto& step = clipboard.emplace_back();
        step.time = {0.0, 1.0};
    }
    return clipboard;
}

void copySteps(const StepPulseSequencer& seq)
{
    getNoteClipboard() = seq.steps;
}

void pasteSteps(StepPulseSequencer& seq, Ref<juce::Component> comp)
{
    // A copy first: pasting a beat into itself must not read what it writes.
    const auto steps = getNoteClipboard();
    seq.steps = steps;
    // Comes after the assignment because listeners may read the new steps. Their number can differ
    // from before, as a paste replaces the whole list.
    seq.broadcaster.trigger();
    Undo::addUndoStep(comp.get(), "Paste Circle");
}

void shiftStep(StepPulseSequencer& seq, Ref<juce::Component> comp, int direction)
{
    post(seq, comp, "Shift Beat", [direction](StepPulseSequencer& s) {
        // When nothing was rotated, neither the spacing nor the listeners are touched.
        if (TQ::Sequencer::Modifiers::rotateSteps(s.steps.begin(), s.steps.end(), direction))
        {
            s.respace();
            s.broadcaster.trigger();
        }
    });
}

void reverseStep(StepPulseSequencer& seq, Ref<juce::Component> comp)
{
    post(seq, comp, "Reverse Beat", [](StepPulseSequencer& s) {
        // Whole steps trade places and take their old times with them, so respace() has to run
        // before the listeners hear of the change.
        std::reverse(s.steps.begin(), s.steps.end());
        s.respace();
        s.broadcaster.trigger();
    });
}

bool fillCircle(StepPulseSequencer& seq, Ref<juce::Component> comp, const State& ui)
{
    const int note = currentNote(ui);
    const float velocity = ui.velocityParam.getValue();
    bool changed = false;
    for (auto& step : seq.steps)
    {
        // Steps that already match are passed over, so filling a full circle again adds no undo
        // step and returns false. The exact comparison works because the stored velocity came from
        // the same parameter.
        if (step.enabled && step.event.velocity == velocity && step.event.noteNum == note)
            continue;
        step.enabled = true;
        step.event.velocity = velocity;
        step.event.noteNum = note;
        changed = true;
    }
    if (changed)
        Undo::addUndoStep(comp.get(), "Fill Circle");
    return changed;
}

bool clearCircle(StepPulseSequencer& seq, Ref<juce::Component> comp)
{
    bool changed = false;
    for (auto& step : seq.steps)
    {
        // Must read enabled before the next line clears it. Note and velocity stay in the step, so
        // switching it on again finds them unchanged.
        changed = changed || step.enabled;
        step.enabled = false;
    }
    if (changed)
        Undo::addUndoStep(comp.get(), "Turn Off Notes");
    return changed;
}

bool fillOrClearCircle(StepPulseSequencer& seq, Ref<juce::Component> comp, const State& ui)
{
    return ui.paintValue ? fillCircle(seq, comp, ui) : clearCircle(seq, comp);
}

void randomizeStep(StepPulseSequencer& seq, Ref<juce::Component> comp,
                   TQ::Sequencer::Modifiers::StepRandomize* randomizer)
{
    // Without settings nothing is posted, so no undo step appears either.
    if (randomizer == nullptr)
        return;
    // The settings belong to the instrument state, which outlives the editor
    // and so the component the post waits for.
    post(seq, comp, "Randomize Pizza", [randomizer](StepPulseSequencer& s) { randomizer->randomize(s); });
}

juce::PopupMenu addSliceMenu(StepPulseSequencer& seq, Ref<juce::Component> comp, int first, int end)
{
    juce::PopupMenu menu;
    // end is not included: 10 and 20 give the entries 10 to 19. Only counts up to 9 get a shortcut
    // text.
    for (int n = first; n < end; ++n)
        DropDownMenu::addItem(menu, juce::String(n) + "pc",
                              onBeat(seq, comp, [n](StepPulseSequencer& s, juce::Component* c) { setNumSlices(s, c, n); }),
                              n <= 9 ? juce::String(n) : juce::String());
    return menu;
}

juce::PopupMenu getStepMenu(StepPulseSequencer& seq, Ref<juce::Component> comp, const State& ui)
{
    juce::PopupMenu menu;
    // Captured as a plain pointer that onBeat() does not check, so the state has to outlive the
    // menu.
    const auto* state = &ui;
    DropDownMenu::addItem(menu, "Copy", onBeat(seq, comp, [](StepPulseSequencer& s, juce::Component*) { copySteps(s); }),
                          "C");
    DropDownMenu::addItem(menu, "Paste",
                          onBeat(seq, comp, [](StepPulseSequencer& s, juce::Component* c) { pasteSteps(s, c); }), "V");
    DropDownMenu::addItem(menu, "Clear",
                          onBeat(seq, comp, [](StepPulseSequencer& s, juce::Component* c) { clearCircle(s, c); }),
                          "Shift");
    DropDownMenu::addItem(
        menu, "Fill", onBeat(seq, comp, [state](StepPulseSequencer& s, juce::Component* c) { fillCircle(s, c, *state); }),
        "Shift");
    DropDownMenu::addItem(menu, "Mirror",
                          onBeat(seq, comp, [](StepPulseSequencer& s, juce::Component* c) { reverseStep(s, c); }),
                          "Down Arrow");
    DropDownMenu::addItem(menu, "Shift Right",
                          onBeat(seq, comp, [](StepPulseSequencer& s, juce::Component* c) { shiftStep(s, c, 1); }),
                          "Right Arrow");
    DropDownMenu::addItem(menu, "Shift Left",
                          onBeat(seq, comp, [](StepPulseSequencer& s, juce::Component* c) { shiftStep(s, c, -1); }),
                          "Left Arrow");
    menu.addSubMenu("Slice 1-9", addSliceMenu(seq, comp, 1, 10));
    menu.addSubMenu("Slice 10-19", addSliceMenu(seq, comp, 10, 20));
    menu.addSubMenu("Slice 20-29", addSliceMenu(seq, comp, 20, 30));
    menu.addSubMenu("Slice 30-42", addSliceMenu(seq, comp, 30, 43));
    return menu;
}

// The cases are the brush values as plain numbers, so renumbering the brushes means changing them
// here too. An unknown brush gives an empty name, which getBrushCursor() turns into the default
// cursor.
juce::String getBrushCursorName(int brush, int drum)
{
    switch (brush)
    {
        case 0: return "DrumPointer " + juce::String(std::clamp(drum, 0, 15));
        case 1: return "VelocityBrush.png";
        case 2: return "SlicePointer.png";
        case 3: return "CopyPointer.png";
        case 4: return "PastePointer.png";
        case 5: return "RotateRight.png";
        case 6: return "RotateLeft.png";
        case 7: return "MirrorPointer.png";
        case 8: return "RandomizePointer.png";
        case 9: return "ShiftPointer.png";
        default: return {};
    }
}

juce::MouseCursor getBrushCursor(const State& ui)
{
    const int brush = ui.getCurrentMode();
    const auto name = getBrushCursorName(brush, brush == 0 && ui.getNoteNum ? ui.getNoteNum() : 0);
    if (name.isEmpty())
        return {};
    auto& map = ImageMap::getMap();
    // Creates the entry on first use; it then serves as the cache for this cursor.
    auto& info = map.entries[name];
    if (!info.paint)
        info.setResource(name);
    // Rendered again only when there is no image yet or the map's scale has changed, so repeated
    // cursor queries stay cheap.
    if (!info.image.isValid() || std::abs(info.scale - map.scale) >= 1.1920929e-7f)
    {
        info.image = info.render(map.scale);
        info.scale = map.scale;
    }
    if (!info.image.isValid())
        return {};
    // Four image pixels make one point on screen, so an image 128 pixels wide shows 32 points
    // wide.
    return juce::MouseCursor(juce::ScaledImage(info.image, 4.0), {2, 2});
}

// dy counts from the press, so pressCount must be the count at the press and not the one the drag
// has reached since; otherwise the movement would add up twice.
int sliceCountForDrag(int pressCount, float dy, float height)
{
    pressCount = std::clamp(pressCount, minSlices, maxSlices);
    // A circle without height, or a dy that is not finite, leaves the count as it was.
    if (!(height > 0.0f) || !std::isfinite(dy))
        return pressCount;
    // Counts 1…45 spread over 0…1; an upward drag of one circle height moves
    // by 0.05 of that. The small bias keeps an unmoved drag on its count
    // despite rounding.
    constexpr double span = double(maxSlices - minSlices);
    // Count 8 dragged up by one height of 100 gives 0.05 + 7/44, about 0.209, which the last line
    // turns into 10.2 and so 10. Dragged down by 400, x is below 0 and the result is the minimum.
    const double x = double(std::nearbyint(dy)) / double(height) * -0.05 + double(pressCount - 1) / span;
    if (x < 0.0)
        return minSlices;
    // x is limited before it is multiplied, so a huge drag can't overflow the conversion to int.
    return std::clamp(int(std::min(x, 1.0) * span + 1.0 + 1e-6), minSlices, maxSlices);
}
} // namespace Helpers
} // namespace TQ::GUI::Sequencer
