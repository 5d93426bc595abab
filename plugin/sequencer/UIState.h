#pragma once

// The step editor's brush state. The selected brush decides what a click on a
// step does; keys held down override it for as long as they are held (Ctrl
// for the slice brush, the arrows for rotate and mirror, "/" for randomize),
// so the brush in effect is worked out from the live keyboard on every call
// of getCurrentMode. The digit keys pick a slice count while held, c and v
// copy and paste, and Tab swaps between the drum brush and the last other
// brush. BrushParam and SplitParam expose the brush and the slice count to
// the toolbar's controls.
//
// Threads: message thread only (key actions, parameters, getCurrentMode).

#include "plugin/parameters/Kinds.h"
#include "plugin/sequencer/ScrollingState.h"

#include "gui/base/keyboard/Keyboard.h"

#include "foundation/events/Broadcaster.h"

#include <functional>

namespace TQ::Sequencer::Modifiers
{
class StepRandomize;
}

namespace TQ::Sequencer::UIState
{
enum Brush : int
{
    drum = 0,
    velocity = 1,
    slice = 2,
    copy = 3,
    paste = 4,
    rotateRight = 5,
    rotateLeft = 6,
    mirror = 7,
    randomize = 8,
    fill = 9
};

// The key that holds the randomize brush: "/".
juce::KeyPress getHoldKey();

class State
{
public:
    // Binds the editing keys on the editor's key table; the bindings live as
    // long as this state.
    explicit State(GUI::Keyboard::Map& editorKeys);

    // The brush in effect now; see the header comment for the keys.
    int getCurrentMode() const;

    // The selected brush, and the one in effect apart from held keys.
    void setBrush(int b);
    void setMode(int m);
    int getBrush() const { return brush; }
    int getMode() const { return mode; }

    // The drum (0 … 15) that the drum brush paints; the editor installs it.
    std::function<int()> getNoteNum = [] { return 0; };
    int sliceCount = 1;
    int playVelocity = 100; // notes played from the editor, 15 … 127
    bool paintValue = true; // what the fill brush paints
    int rememberedBrush = drum;

    // The settings the randomize brush applies; the instrument state points
    // it at its randomizer preset's.
    Modifiers::StepRandomize* randomizer = nullptr;

    Parameters::IntRef<int> velocityParam{playVelocity, 15.0f, 127.0f};
    Parameters::IntRef<int> sliceParam{sliceCount, 1.0f, 45.0f};

    // On while the kit's pads show their MIDI note editors; not saved.
    bool midiMapMode = false;
    Parameters::BoolRef midiMapParam{midiMapMode};

    // The pattern editor's zoom (at most 10 times across, 7 down) and scroll
    // positions.
    GUI::Scrolling::State scrolling{10.0f, 7.0f};
    // Where the bar list and the pattern list of the side menu were left
    // scrolled, so that a list built anew opens there; not saved.
    juce::Point<int> barListViewPosition;
    juce::Point<int> patternListViewPosition;

    // Runs whenever the brush in effect may look different: mode changes and
    // modifier changes. The mouse cursors by default.
    CallbackFunc refreshCursors;

private:
    void pressTab();

    int brush = drum;
    int mode = drum;
    GUI::Keyboard::Map keys;
    Events::Listener modListener;
};

// The brush as a parameter: setInt selects it; the value is the brush in
// effect (its number, not normalised).
class BrushParam : public Parameters::DefaultGesture
{
public:
    explicit BrushParam(State& s) : state(&s) {}

    void setInt(int b) override;
    float getValue() const override { return float(state->getCurrentMode()); }
    float getFloat() const override { return getValue(); }
    void setValueNotifyingHost(float) override {}

private:
    State* state;
};

// The slice count as a parameter: setting it selects the slice brush; reading
// it gives −1 while another brush is in effect.
class SplitParam : public Parameters::Parameter
{
public:
    explicit SplitParam(State& s) : state(&s) {}

    void setInt(int n) override;
    int getInt() const override;
    float getValue() const override { return 0.0f; }
    float getFloat() const override { return 0.0f; }
    void setValueNotifyingHost(float) override {}

private:
    State* state;
};
} // namespace TQ::Sequencer::UIState
