/*
 * Turns clicks and menu picks on a bar into edits of a pattern's container. Except for copying,
 * which runs at once, each action hands postContainerEdit a name and a small function; that
 * function gets the container only when the posted action runs and PatternRef still finds the
 * pattern. Duplicating and clearing are worked out under Edits, while the other changes are left
 * to the container's own methods. Indexes were taken at click time, so the edits here test them
 * again against the bars they find.
 */
#include "editor/toolbar/actions/BarHelpers.h"

#include "gui/popups/DropDownMenu.h"
#include "gui/base/undo/UndoLookup.h"

#include "sequencer/Limits.h"
#include "sequencer/edits/BarClipboard.h"

namespace TQ::GUI::Plugins::Tambrix::BarHelpers
{
using Sequencer::Modifiers::EventsContainer;

namespace
{
// With 4 bars this accepts 0 to 3. The size is cast to int so that a negative index compares as
// negative instead of wrapping to a huge unsigned value.
bool isBar(const EventsContainer& c, int index)
{
    return index >= 0 && index < int(c.time.bars.size());
}

// Posts an edit of the pattern's container, found again when it runs.
void postContainerEdit(const PatternRef& pattern, juce::Component* component, const char* name,
                       std::function<void(EventsContainer&)> edit)
{
    // The PatternRef is captured by value, so the action carries its own copy and no container
    // pointer that could go stale while it waits.
    Undo::performAsyncAction(component, name, [pattern, edit = std::move(edit)] {
        if (auto* container = pattern.findContainer())
            edit(*container);
    });
}
} // namespace

void createBar(const PatternRef& pattern, juce::Component* component)
{
    // insertBar places the new bar after the index it is given, so the last index appends: with 3
    // bars it gets 2. The size is read inside the edit, so two quick clicks append one after the
    // other.
    postContainerEdit(pattern, component, "Add Bar",
                      [](EventsContainer& c) { c.insertBar(int(c.time.bars.size()) - 1); });
}

void insertBar(const PatternRef& pattern, int index, juce::Component* component)
{
    postContainerEdit(pattern, component, "Insert Bar", [index](EventsContainer& c) {
        // -1 is no bar but a valid place, the front, so it is let through beside the real indexes.
        if (index == -1 || isBar(c, index))
            c.insertBar(index);
    });
}

void duplicateBar(const PatternRef& pattern, int index, juce::Component* component)
{
    postContainerEdit(pattern, component, "Duplicate Bar",
                      [index](EventsContainer& c) { Edits::duplicateBar(c, index); });
}

void pasteBar(const PatternRef& pattern, int index, juce::Component* component)
{
    // Tested before posting, because once the action is posted its undo step is already under way.
    if (Sequencer::Modifiers::BarClipboard::getInstance()->bar.is_null())
        return;
    postContainerEdit(pattern, component, "Paste Bar", [index](EventsContainer& c) { c.pasteBar(index); });
}

void clearBar(const PatternRef& pattern, int index, juce::Component* component)
{
    postContainerEdit(pattern, component, "Clear Bar", [index](EventsContainer& c) { Edits::clearBar(c, index); });
}

void deleteBar(const PatternRef& pattern, int index, juce::Component* component)
{
    const auto* c = pattern.findContainer();
    if (c == nullptr || c->time.bars.size() < 2)
        return;
    postContainerEdit(pattern, component, "Delete Bar", [index](EventsContainer& c) { c.deleteBar(index); });
}

void copyBar(const PatternRef& pattern, int index)
{
    if (auto* c = pattern.findContainer())
        c->copyBar(index);
}

juce::PopupMenu getBarPopup(const PatternRef& pattern, int index, juce::Component* component)
{
    // The menu's items can run after the view is gone. The SafePointer turns null when the
    // component is deleted, and each item copies it. The [=] captures also copy the PatternRef
    // itself, although it came in by reference.
    juce::Component::SafePointer<juce::Component> view(component);
    juce::PopupMenu menu;
    DropDownMenu::addItem(menu, "Copy", [=] { copyBar(pattern, index); }, "C");
    DropDownMenu::addItem(menu, "Paste", [=] { pasteBar(pattern, index, view); }, "V");
    DropDownMenu::addItem(menu, "Clear", [=] { clearBar(pattern, index, view); }, "Shift");
    DropDownMenu::addItem(menu, "Duplicate", [=] { duplicateBar(pattern, index, view); });
    DropDownMenu::addItem(menu, "Delete", [=] { deleteBar(pattern, index, view); });
    DropDownMenu::addItem(menu, "Insert Here", [=] { insertBar(pattern, index, view); });
    DropDownMenu::addItem(menu, "Append", [=] { createBar(pattern, view); });
    return menu;
}

void handleBarClick(const juce::ModifierKeys& mods, const PatternRef& pattern, int index, int brush,
                    juce::Component* component, DropDownMenu::Holder& menuHolder)
{
    // The order decides when several rules match: a right click with Shift held opens the menu,
    // and Shift with brush 4 clears instead of pasting.
    if (mods.isRightButtonDown())
        menuHolder.show(getBarPopup(pattern, index, component), [] {});
    else if (mods.isShiftDown())
        clearBar(pattern, index, component);
    else if (brush == 4)
        pasteBar(pattern, index, component);
    else if (brush == 3)
        copyBar(pattern, index);
}

namespace Edits
{
void duplicateBar(EventsContainer& c, int k)
{
    if (!isBar(c, k) || int(c.time.bars.size()) >= Sequencer::Limits::maxBars)
        return;
    // The span and the copies of every lane are taken before anything changes. Inserting after bar
    // k leaves bars 0 to k as they were, so the same span still names bar k's place when the
    // copies are pasted below.
    const auto span = c.getBarSpan(k);
    std::vector<Sequencer::Modifiers::Pulses> copies;
    copies.reserve(c.lanes.size());
    for (auto& lane : c.lanes)
        copies.push_back(lane->pulses.copyRange(span));

    // Copies bar k's entry to k + 1: with k = 1, bars A B C become A B B C. The inserted value
    // lies in the same vector, which std::vector::insert handles for an lvalue argument.
    c.time.bars.insert(c.time.bars.begin() + k + 1, c.time.bars[std::size_t(k)]);
    for (std::size_t i = 0; i < c.lanes.size(); ++i)
    {
        // In front of bar k's own beats, which now make up bar k + 1.
        c.lanes[i]->pulses.pasteRange(copies[i], span);
        c.lanes[i]->broadcaster.trigger();
    }
    // Triggered once the bar list and all lanes have grown, so a listener that reads both finds
    // them in step.
    c.time.barsChanged.trigger();
    c.broadcaster.trigger();
}

void clearBar(EventsContainer& c, int k)
{
    if (!isBar(c, k))
        return;
    const auto span = c.getBarSpan(k);
    for (auto& lane : c.lanes)
    {
        // The range's last index is inclusive, hence the <= in the loop; the test against count
        // keeps the index inside the lane.
        const auto range = lane->pulses.findRange(span);
        for (int i = range.first; i <= range.last && i < lane->pulses.count(); ++i)
        {
            auto& beat = *lane->pulses[std::size_t(i)];
            // A beat without steps gets a default one first, so the one step kept is a real step.
            // A beat of 4 steps keeps its first and drops the other three.
            if (beat.steps.empty())
                beat.steps.emplace_back();
            beat.steps.resize(1);
            auto& step = beat.steps.front();
            // The kept step starts at 0 and fills the whole beat, whatever part of it the step
            // covered before. Only its time and enabled flag are reset; its other fields stay.
            step.time = {0.0, beat.length};
            step.enabled = false;
            beat.broadcaster.trigger();
        }
        lane->broadcaster.trigger();
    }
    c.broadcaster.trigger();
}
} // namespace Edits
} // namespace TQ::GUI::Plugins::Tambrix::BarHelpers
