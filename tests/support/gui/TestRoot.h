#pragma once

// The bench every GUI test and gallery case stands on.
//
// TestRoot is a stand-in for the product editor: a 960 x 540 bounds reference
// that holds an asset scheme (loading the named files), an undo holder (a
// recording fake unless a real history is installed), an update container
// counting updates, a main UI container counting rebuilds, the popup
// container, the value-label holder (the default labels), the save-dialog
// holder (counting the dialogs asked for) and a long-press container. Widgets under
// test are added to it and find all of these on their parent chain.
//
// NameRecorder hears every name that was asked for and inserted blank, and
// every resource warning (no box is opened while one exists).
//
// InputDriver sends mouse, wheel, key and touch events through a real
// window's ComponentPeer, as the platform would (needs a display: Xvfb).
// JUCE makes no touch input sources on Linux, so a touch arrives through the
// mouse source; while a finger is down `touching` is true and `finger` names
// it. The driver answers the toolkit's pointer query (GUI::Pointer) for as
// long as it exists, and the long press's count of pointers down while a
// finger is down. The one
// mouse source carries the first finger; a finger that touches down while
// another is held goes straight to the component under it (mouseDown, Drag
// and Up only), as JUCE would deliver a second touch source's events.

#include "gui/assets/AssetScheme.h"
#include "gui/base/containers/MainUIContainer.h"
#include "gui/base/layout/Layout.h"
#include "gui/base/undo/UndoLookup.h"
#include "gui/input/LongPress.h"
#include "gui/input/Pointer.h"
#include "gui/popups/PopupContainer.h"
#include "gui/presets/PresetMenu.h"
#include "gui/tooltips/ToolTips.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TQ::Test::GUI
{
// Records every transaction call; endTransaction of the outermost open
// transaction that was marked changed records a step of that name.
class RecordingUndo : public Undo::Interface
{
public:
    void beginTransaction() override;
    void markChanged() override;
    void endTransaction(const juce::String& name) override;

    std::vector<std::string> calls; // "begin", "mark", "end <name>"
    std::vector<std::string> steps;
    int openTransactions = 0;

private:
    bool changed = false;
};

// The skin's colour file (DarkModeColors.json in the dark skin, MobileColors.json
// in the tablet layout, else Colors.json), "Constants.json" and "Main.json".
std::vector<juce::String> defaultAssetFiles();

class TestRoot : public TQ::GUI::Utils::BoundsReferenceComp,
                 public TQ::GUI::AssetScheme::Holder,
                 public Undo::Holder,
                 public TQ::GUI::UpdateContainer,
                 public TQ::GUI::Containers::MainUIContainer,
                 public TQ::GUI::PopupContainer,
                 public TQ::GUI::ToolTips::Holder,
                 public TQ::GUI::PresetControls::DialogHolder,
                 public TQ::GUI::LongPress::Container
{
public:
    TestRoot();
    explicit TestRoot(const std::vector<juce::String>& files);
    ~TestRoot() override;

    // Adds each file to its table by its name: "...Colors.json" colours,
    // "Constants.json" constants, anything else layouts.
    void load(const std::vector<juce::String>& files);

    Undo::Interface* getUndoInterface() override { return undo; }
    void update() override { ++updates; }
    void rebuild() override { ++rebuilds; }
    // Counts the save dialogs asked for instead of opening one.
    void showSavePresetDialog(Presets::Base&, juce::Component*) override { ++saveDialogs; }

    // Edits record here unless another history is installed.
    RecordingUndo recorder;
    Undo::Interface* undo = &recorder;
    int updates = 0;
    int rebuilds = 0;
    int saveDialogs = 0;
};

class NameRecorder
{
public:
    NameRecorder();
    ~NameRecorder();

    bool empty() const { return missing.empty() && warnings.empty(); }
    std::string describe() const;

    std::vector<std::string> missing; // "<table> <name>"
    std::vector<std::string> warnings;
};

// Runs the message loop until the shared 10 ms timer has ticked that many
// times (within the bound): every polling widget has then looked at least
// once, however late a crowded machine runs the ticks. For checks that
// something does not change.
bool pumpTicks(int ticks, int timeoutMs = 2000);

// Renders the component (with its children) at the scale; a snapshot as the
// gallery takes it.
juce::Image render(juce::Component& component, float scale = 1.0f);

// The colour of one pixel of an image, and whether a pixel is close to one.
juce::Colour probe(const juce::Image& image, int x, int y);
bool near(juce::Colour a, juce::Colour b, int tolerance = 2);

class InputDriver
{
public:
    // Puts the component on the desktop as a window of its current size.
    explicit InputDriver(juce::Component& window);
    ~InputDriver();

    static bool hasDisplay();

    juce::ComponentPeer& peer() const;

    void mouseMove(juce::Point<float> p);
    void mouseDown(juce::Point<float> p, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier);
    void mouseDrag(juce::Point<float> p, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier);
    void mouseUp(juce::Point<float> p);
    void click(juce::Point<float> p);
    void wheel(juce::Point<float> p, float deltaY);
    void key(const juce::KeyPress& k);
    // A finger (touch index 0 and up), sent as the mouse (see above).
    void touchDown(juce::Point<float> p, int finger = 0);
    void touchMove(juce::Point<float> p, int finger = 0);
    void touchUp(juce::Point<float> p, int finger = 0);

private:
    void send(juce::MouseInputSource::InputSourceType type, juce::Point<float> p, juce::ModifierKeys mods,
              int touchIndex);
    // A finger beside the one the mouse source carries.
    struct ExtraFinger
    {
        juce::Component::SafePointer<juce::Component> target;
        juce::Point<float> downAt; // in the target
        juce::Time downTime;
        bool dragged = false;
    };
    enum class Phase { down, drag, up };
    void sendExtra(ExtraFinger& f, Phase phase, juce::Point<float> p);
    int fingersDown() const { return (peerFinger >= 0 ? 1 : 0) + (int) extra.size(); }

public:
    bool touching = false;
    int finger = -1;

private:
    juce::Component& window;
    juce::ModifierKeys held;
    juce::int64 time = 1000;
    int peerFinger = -1;
    std::map<int, ExtraFinger> extra;
    TQ::GUI::Pointer::Query previousQuery;
    std::function<int()> previousDownCounter;
};
} // namespace TQ::Test::GUI
