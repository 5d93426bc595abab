#pragma once

// The piano-roll editor: events of a piano-roll list drawn as rectangles on a
// grid of rows (row 0 at the bottom), their x and width the event's start and
// length in beats over the list's view length. The user selects events
// (click, lasso, A), moves them in time and across rows, stretches either
// end and deletes them (Delete, Backspace, or shrinking one below 0.01
// beats). What each rectangle shows comes from a Controller. Edits here
// record no undo steps.
//
// The keys act only while the editor is showing and no text editor has the
// keyboard focus, so typing a pattern's name never deletes clips.
//
// Threads: message thread only.

#include "gui/base/components/OptionalComp.h"
#include "gui/base/keyboard/Keyboard.h"
#include "gui/lasso/Lasso.h"
#include "gui/skins/SolidFill.h"
#include "gui/widgets/Widget.h"
#include "sequencer/pianoroll/PianoRoll.h"

#include "foundation/events/Broadcaster.h"
#include "foundation/events/ValueListener.h"

#include <memory>
#include <vector>

namespace TQ::GUI::Sequencer::PianoRoll
{
using TQ::Sequencer::PianoRoll::Event;
using TQ::Sequencer::PianoRoll::TimedEvents;

namespace Geometry
{
// The event's rectangle as fractions of the editor: x start / L, width
// length / L, rows of 1 / R from the bottom.
juce::Rectangle<float> relativeBounds(const Event& e, double viewLength, int numRows);
// The beat under x of a w-wide editor.
float timeAt(float x, float width, double viewLength);
// The row under y of an h-high editor, within 0 … R - 1.
int rowAt(float y, float height, int numRows);
// The resize handles' width for a reference width.
int handleWidth(int referenceWidth);
} // namespace Geometry

class Controller
{
public:
    explicit Controller(TimedEvents& events);
    virtual ~Controller();

    // A new component showing event `index` (the caller owns it).
    virtual std::unique_ptr<juce::Component> createComponent(int index);

    // Removes the selected events; eventsChanged when any went.
    void deleteSelected();

    Events::Broadcaster eventsChanged;
    Events::Broadcaster timeChanged;
    TimedEvents* events;
    float pressTime = 0.0f;
    float pressRow = 0.0f;
};

// The base controller's rectangle: blue selected, white hovered, else grey.
class EventRect : public Widget
{
public:
    explicit EventRect(Event& event);
    ~EventRect() override;
    void paint(juce::Graphics& g) override;

    Event& event;

private:
    Events::ValueListenerDetails::Listener<bool> selectListener;
    Events::ValueListenerDetails::Listener<bool> hoverListener;
};

class EventResizer : public juce::Component
{
public:
    EventResizer();
    void paint(juce::Graphics& g) override;
};

class EventHolder : public Widget
{
public:
    EventHolder();
    ~EventHolder() override;
    void resized() override;

    EventResizer left, right;
    OptionalComp content;
};

class EventsList : public Widget
{
public:
    explicit EventsList(Controller& controller);
    ~EventsList() override;
    void resized() override;
    // Rebuilds the holders, one per event.
    void listener();

    Controller& controller;
    std::vector<std::unique_ptr<EventHolder>> holders;

private:
    Events::Listener timeListener;
    Events::Listener eventsListener;
};

class RowGrid : public Widget
{
public:
    explicit RowGrid(Controller& controller);
    ~RowGrid() override;
    void resized() override;
    // Makes numRows + 1 lines anew.
    void listener();

    Controller& controller;
    std::vector<std::unique_ptr<Generic::SolidFill>> lines;

private:
    Events::Listener eventsListener;
};

class Editor : public Widget
{
public:
    Editor(Controller& controller, Keyboard::Map& keyboard);
    ~Editor() override;

    void resized() override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    // The keys' actions, when the keys may act (see the header comment).
    void selectAll();
    void deleteSelected();
    bool keysMayAct() const;

    int dragIndex = -1;
    int dragMode = 3; // 0 left edge, 1 right edge, 2 move, 3 none
    Controller& controller;
    RowGrid rowGrid;
    EventsList eventsList;
    Lasso::Display lasso;

private:
    // The holder under the point (editor coordinates) and which part of it:
    // 0 left handle, 1 right handle, 2 body.
    int hitTest(juce::Point<int> p, int& part) const;
    void lassoChanged();

    Keyboard::Map keys;
};
} // namespace TQ::GUI::Sequencer::PianoRoll
