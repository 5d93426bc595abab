/*
 * Shows timed events as rectangles on a grid of rows and edits them with the mouse and a few keys.
 * Editor takes the mouse input itself, finds the clip and the part under the pointer through the
 * holders of EventsList, and writes straight into the shared event list that Controller points to.
 * Changed positions are announced by timeChanged, which only re-places the holders; a changed set
 * of events needs eventsChanged, which rebuilds holders and row lines. Holder i always has to
 * stand for event i, so additions, removals and reordering must be followed by eventsChanged.
 */
#include "editor/pattern/pianoroll/PianoRollEditor.h"

#include "gui/base/keyboard/ModManager.h"
#include "gui/base/layout/PlaceInParent.h"

#include <algorithm>
#include <cmath>

namespace TQ::GUI::Sequencer::PianoRoll
{
namespace
{
void placeAt(juce::Component& c, juce::Rectangle<float> r)
{
    Utils::placeInParent(c, r.getX(), r.getY(), r.getWidth(), r.getHeight());
}

int rowsOf(const TimedEvents& e)
{
    return std::max(1, e.numRows);
}

void forEachEvent(TimedEvents& list, const std::function<void(Event&)>& f)
{
    for (auto& e : list.events)
        f(*e);
}
} // namespace

// ---- Geometry ----

namespace Geometry
{
juce::Rectangle<float> relativeBounds(const Event& e, double viewLength, int numRows)
{
    const float l = float(viewLength > 0.0 ? viewLength : 1.0);
    const float r = float(std::max(1, numRows));
    return {float(e.grid.time.start) / l, 1.0f - 1.0f / r - float(e.grid.row) / r, float(e.grid.time.length) / l,
            1.0f / r};
}

// Not clamped: a pointer dragged outside the view gives a time below 0 or beyond the view length.
float timeAt(float x, float width, double viewLength)
{
    return width > 0.0f ? float(viewLength) * (x / width) : 0.0f;
}

int rowAt(float y, float height, int numRows)
{
    const int r = std::max(1, numRows);
    if (!(height > 0.0f))
        return 0;
    return std::clamp(int(float(r) * (1.0f - y / height)), 0, r - 1);
}

// Truncates to whole pixels: a reference width of 1920 gives 3, and one below 500 gives 0.
int handleWidth(int referenceWidth)
{
    return int(float(referenceWidth) * 0.002f);
}
} // namespace Geometry

// ---- Controller ----

Controller::Controller(TimedEvents& e) : events(&e) {}

Controller::~Controller() = default;

std::unique_ptr<juce::Component> Controller::createComponent(int index)
{
    return std::make_unique<EventRect>(*events->events[std::size_t(index)]);
}

// Erasing destroys the events while their rectangles still refer to them, so the trigger that
// rebuilds the holders has to follow directly. Without a selection nothing is announced.
void Controller::deleteSelected()
{
    auto& list = events->events;
    const auto before = list.size();
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& e) { return e->selected; }), list.end());
    if (list.size() != before)
        eventsChanged.trigger();
}

// ---- Pieces ----

EventRect::EventRect(Event& e)
    : event(e), selectListener(e.selected, [this] { repaint(); }, false),
      hoverListener(e.hovered, [this] { repaint(); }, false)
{
    setInterceptsMouseClicks(false, false);
}

EventRect::~EventRect() = default;

void EventRect::paint(juce::Graphics& g)
{
    // Selection wins over hovering when both are set.
    g.fillAll(event.selected ? juce::Colours::blue : (event.hovered ? juce::Colours::white : juce::Colours::grey));
    g.setColour(juce::Colours::white);
    g.drawRect(getLocalBounds().toFloat(), 1.0f);
}

EventResizer::EventResizer()
{
    setInterceptsMouseClicks(false, false);
}

void EventResizer::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::white);
}

EventHolder::EventHolder()
{
    addAndMakeVisible(content);
    addAndMakeVisible(left);
    addAndMakeVisible(right);
}

EventHolder::~EventHolder() = default;

void EventHolder::resized()
{
    content.setBounds(getLocalBounds());
    const int w = Geometry::handleWidth(Utils::findReferenceBounds(*this).getWidth());
    left.setBounds(0, 0, w, getHeight());
    right.setBounds(getWidth() - w, 0, w, getHeight());
}

EventsList::EventsList(Controller& c)
    : controller(c), timeListener(c.timeChanged, [this] { resized(); }),
      eventsListener(c.eventsChanged, [this] { listener(); })
{
    setInterceptsMouseClicks(false, false);
    listener();
}

EventsList::~EventsList() = default;

// Rebuilds everything instead of patching, which keeps holder and event indices equal; hitTest and
// lassoChanged depend on that match.
void EventsList::listener()
{
    holders.clear();
    for (int i = 0; i < int(controller.events->events.size()); ++i)
    {
        auto holder = std::make_unique<EventHolder>();
        holder->content.setComp(controller.createComponent(i));
        addAndMakeVisible(*holder);
        holders.push_back(std::move(holder));
    }
    resized();
}

void EventsList::resized()
{
    auto& list = *controller.events;
    // Bounded by both sizes, since a layout may arrive after events were removed but before the
    // holders are rebuilt.
    for (std::size_t i = 0; i < holders.size() && i < list.events.size(); ++i)
        placeAt(*holders[i], Geometry::relativeBounds(*list.events[i], list.length, list.numRows));
}

RowGrid::RowGrid(Controller& c) : controller(c), eventsListener(c.eventsChanged, [this] { listener(); })
{
    setInterceptsMouseClicks(false, false);
    listener();
}

RowGrid::~RowGrid() = default;

// One line more than there are rows, so both outer edges get one. As rowsOf is at least 1 there
// are at least two lines, and the division by n - 1 in resized stays valid.
void RowGrid::listener()
{
    lines.clear();
    for (int i = 0; i <= rowsOf(*controller.events); ++i)
    {
        auto line = std::make_unique<Generic::SolidFill>("");
        line->colour = juce::Colours::white;
        addAndMakeVisible(*line);
        lines.push_back(std::move(line));
    }
    resized();
}

void RowGrid::resized()
{
    const float n = float(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        placeAt(*lines[i], {0.0f, float(i) / (n - 1.0f) - 0.0025f, 1.0f, 0.005f});
}

// ---- Editor ----

Editor::Editor(Controller& c, Keyboard::Map& keyboard)
    : controller(c), rowGrid(c), eventsList(c), keys(keyboard.getKeys())
{
    using Keyboard::ModManager;
    ModManager::addKeyListener(keys, juce::KeyPress::deleteKey, [this] { deleteSelected(); }, {});
    ModManager::addKeyListener(keys, juce::KeyPress::backspaceKey, [this] { deleteSelected(); }, {});
    ModManager::addKeyListener(keys, 'a', [this] { selectAll(); }, {});
    // The children receive no clicks, so every press and drag arrives here and hitTest has to work
    // out which clip was meant.
    setInterceptsMouseClicks(true, false);
    eventsList.setInterceptsMouseClicks(false, false);
    lasso.onLassoChanged = [this] { lassoChanged(); };
    addAndMakeVisible(rowGrid);
    addAndMakeVisible(eventsList);
    addAndMakeVisible(lasso);
}

Editor::~Editor() = default;

// Keeps the shortcuts from acting while the editor is hidden or a text field has the focus, where
// delete or the letter a belongs to the text.
bool Editor::keysMayAct() const
{
    if (!isShowing())
        return false;
    return dynamic_cast<juce::TextEditor*>(juce::Component::getCurrentlyFocusedComponent()) == nullptr;
}

void Editor::selectAll()
{
    if (keysMayAct())
        forEachEvent(*controller.events, [](Event& e) { e.selected = true; });
}

void Editor::deleteSelected()
{
    if (keysMayAct())
        controller.deleteSelected();
}

void Editor::resized()
{
    for (auto* c : std::initializer_list<juce::Component*>{&eventsList, &lasso, &rowGrid})
        placeAt(*c, {0.0f, 0.0f, 1.0f, 1.0f});
}

// Gives the event index or -1, and sets part to 0 for the left handle, 1 for the right and 2 for
// the body. A miss leaves part untouched, so callers preset it to 2. Where clips overlap, the
// lowest index wins.
int Editor::hitTest(juce::Point<int> p, int& part) const
{
    for (std::size_t i = 0; i < eventsList.holders.size(); ++i)
    {
        const auto& holder = *eventsList.holders[i];
        const auto bounds = getLocalArea(&eventsList, holder.getBounds());
        if (!bounds.contains(p))
            continue;
        const auto local = p - bounds.getPosition();
        part = holder.left.getBounds().contains(local) ? 0 : (holder.right.getBounds().contains(local) ? 1 : 2);
        return int(i);
    }
    return -1;
}

void Editor::mouseMove(const juce::MouseEvent& e)
{
    int part = 2;
    const int hit = hitTest(e.getPosition(), part);
    setMouseCursor(hit >= 0 && part < 2 ? juce::MouseCursor::LeftRightResizeCursor : juce::MouseCursor::NormalCursor);
    auto& list = controller.events->events;
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i]->hovered = int(i) == hit;
}

void Editor::mouseDown(const juce::MouseEvent& e)
{
    auto& list = *controller.events;
    int part = 2;
    dragIndex = hitTest(e.getPosition(), part);
    // 3 stands for no clip drag; the parts 0 to 2 from hitTest serve directly as the other modes.
    dragMode = 3;
    forEachEvent(list, [](Event& ev) { ev.hovered = false; });
    if (dragIndex >= 0 && std::size_t(dragIndex) < list.events.size())
    {
        // Adds to the selection without clearing it, so pressing one of several selected clips
        // drags them all.
        list.events[std::size_t(dragIndex)]->selected = true;
        controller.pressTime = Geometry::timeAt(float(e.x), float(getWidth()), list.length);
        controller.pressRow = float(Geometry::rowAt(float(e.y), float(getHeight()), list.numRows));
        // The snapshot that moves are measured from; it must be taken before the first drag
        // changes the grid.
        forEachEvent(list, [](Event& ev) { ev.dragOrigin = ev.grid; });
        dragMode = part;
        return;
    }
    dragIndex = -1;
    if (!e.mods.isShiftDown())
        forEachEvent(list, [](Event& ev) { ev.selected = false; });
    // Driven from here rather than as a mouse listener, so the rubber band
    // sees exactly the events the editor sees.
    lasso.rectHost.setComp(new Lasso::Rect());
    lasso.startPoint = e.getEventRelativeTo(&lasso).getPosition();
    lasso.rectHost.setBounds(0, 0, 0, 0);
}

// Replaces the selection on each change of the band: clips it no longer touches are deselected. An
// empty band selects nothing.
void Editor::lassoChanged()
{
    auto& list = *controller.events;
    const auto area = getLocalArea(&lasso, lasso.rectHost.getBounds());
    for (std::size_t i = 0; i < list.events.size(); ++i)
    {
        bool inside = false;
        if (i < eventsList.holders.size() && !area.isEmpty())
            inside = area.intersects(getLocalArea(&eventsList, eventsList.holders[i]->getBounds()));
        list.events[i]->selected = inside;
    }
}

void Editor::mouseDrag(const juce::MouseEvent& e)
{
    auto& list = *controller.events;
    if (dragIndex < 0)
    {
        if (lasso.rectHost.getComp() != nullptr)
            lasso.mouseDrag(e.getEventRelativeTo(&lasso));
        return;
    }
    const double t = double(Geometry::timeAt(float(e.x), float(getWidth()), list.length));
    if (dragMode == 2)
    {
        const float row = float(Geometry::rowAt(float(e.y), float(getHeight()), list.numRows));
        const double dT = t - double(controller.pressTime);
        // Moves use the whole distance since the press, not the last step. A clip that started at
        // 4, pressed at time 2 and dragged to 3.5, goes to 5.5, and a row held back by the clamp
        // follows again once the pointer returns.
        const int dR = int(row - controller.pressRow);
        forEachEvent(list, [&](Event& ev) {
            if (!ev.selected)
                return;
            ev.grid.row = std::clamp(ev.dragOrigin.row + dR, 0, rowsOf(list) - 1);
            ev.grid.time.start = ev.dragOrigin.time.start + dT;
            ev.grid.time.length = ev.dragOrigin.time.length;
        });
    }
    else if (dragMode == 1)
    {
        // Each selected clip keeps its own start and ends at the pointer's time, so clips of
        // different lengths come to end together. A pointer left of the start gives length 0.
        forEachEvent(list, [&](Event& ev) {
            if (ev.selected)
                ev.grid.time.length = std::max(0.0, t - ev.grid.time.start);
        });
    }
    else if (dragMode == 0)
    {
        forEachEvent(list, [&](Event& ev) {
            if (!ev.selected)
                return;
            // The right end stays fixed and the start cannot pass it. For a clip from 2 to 6 with
            // offset 0, dragging to 3 gives offset 1, start 3 and length 3.
            const double end = ev.grid.time.start + ev.grid.time.length;
            const double newStart = end - t < 0.0 ? end : t;
            // The clip's window moves with the edge: what stays in view keeps
            // its place in time.
            ev.clip.time.start += newStart - ev.grid.time.start;
            // Assigned only after the offset, whose shift is measured from the old start.
            ev.grid.time.start = newStart;
            ev.grid.time.length = end - newStart;
        });
    }
    else
    {
        return;
    }
    controller.timeChanged.trigger();
}

void Editor::mouseUp(const juce::MouseEvent& e)
{
    lasso.mouseUp(e);
    controller.pressTime = 0.0f;
    controller.pressRow = 0.0f;
    auto& list = controller.events->events;
    for (auto& ev : list)
        ev->dragOrigin = {};
    // A clip stretched down to less than 0.01 is removed on release rather than during the drag,
    // so it can still be widened again until then. The check covers all clips, selected or not.
    const auto before = list.size();
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& ev) { return ev->grid.time.length < 0.01; }),
               list.end());
    if (list.size() != before)
        controller.eventsChanged.trigger();
    dragIndex = -1;
}
} // namespace TQ::GUI::Sequencer::PianoRoll
