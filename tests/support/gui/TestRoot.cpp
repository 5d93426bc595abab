/*
 * Lets GUI tests run widgets without the product: it loads assets into a root component, records
 * undo calls and resource complaints, reads back rendered pixels and plays input into a real
 * window. Input goes from the public mouse and touch calls through send to the window's peer, or
 * through sendExtra straight to a component for further fingers. NameRecorder and InputDriver
 * install process-wide hooks that capture this, so each must stay alive and in place until its
 * destructor takes them out.
 */
#include "support/gui/TestRoot.h"

#include "gui/assets/MissingNames.h"
#include "gui/images/ImageMaps.h"
#include "gui/skins/Skins.h"

#include "foundation/events/SharedTimer.h"
#include "foundation/files/DevFolder.h"
#include "support/TestSupport.h"

#include <cstdlib>

namespace TQ::Test::GUI
{
// XErrors.cpp: Xlib's macros must stay out of this file.
void ignoreXErrors();

void RecordingUndo::beginTransaction()
{
    calls.push_back("begin");
    // Only the outermost begin clears the mark, so a nested begin keeps a change already made by
    // the outer transaction.
    if (openTransactions++ == 0)
        changed = false;
}

void RecordingUndo::markChanged()
{
    calls.push_back("mark");
    changed = true;
}

void RecordingUndo::endTransaction(const juce::String& name)
{
    calls.push_back("end " + name.toStdString());
    // The first test keeps the count from going below zero on an unmatched end. For begin, begin,
    // mark, end "a", end "b", the count falls to 1 and then 0, so the only step is "b".
    if (openTransactions > 0 && --openTransactions == 0 && changed)
        steps.push_back(name.toStdString());
}

std::vector<juce::String> defaultAssetFiles()
{
    // Dark mode is asked first and wins when the mobile layout is forced as well.
    const juce::String colours = TQ::GUI::Skins::isDarkMode() ? "DarkModeColors.json"
                                 : DevFolder::isMobileForced() ? "MobileColors.json"
                                                               : "Colors.json";
    return {colours, "Constants.json", "Main.json"};
}

TestRoot::TestRoot() : TestRoot(defaultAssetFiles()) {}

TestRoot::TestRoot(const std::vector<juce::String>& files)
{
    setSize(960, 540);
    load(files);
}

TestRoot::~TestRoot() = default;

void TestRoot::load(const std::vector<juce::String>& files)
{
    for (const auto& f : files)
    {
        if (f.endsWith("Colors.json"))
            base.colors.add(f);
        else if (f == "Constants.json")
            base.constants.add(f);
        else
            base.dims.add(f);
    }
}

NameRecorder::NameRecorder()
{
    TQ::GUI::AssetScheme::setMissingNameObserver([this](const std::string& table, const std::string& name)
                                                 { missing.push_back(table + " " + name); });
    TQ::GUI::setResourceWarningPresenter([this](const juce::String& text) { warnings.push_back(text.toStdString()); });
}

NameRecorder::~NameRecorder()
{
    // The hooks are emptied, not handed back to an earlier recorder, so recorders must not
    // overlap.
    TQ::GUI::AssetScheme::setMissingNameObserver({});
    TQ::GUI::setResourceWarningPresenter({});
}

std::string NameRecorder::describe() const
{
    std::string text;
    for (const auto& m : missing)
        text += "missing " + m + "\n";
    for (const auto& w : warnings)
        text += "warning " + w + "\n";
    return text;
}

juce::Image render(juce::Component& component, float scale)
{
    return component.createComponentSnapshot(component.getLocalBounds(), true, scale);
}

juce::Colour probe(const juce::Image& image, int x, int y)
{
    // Coordinates are image pixels, not component units: in a render at scale 2, the point (10,
    // 20) is at pixel (20, 40).
    const juce::Image::BitmapData data(image, juce::Image::BitmapData::readOnly);
    return data.getPixelColour(x, y);
}

bool near(juce::Colour a, juce::Colour b, int tolerance)
{
    // Each channel, alpha included, must be within the tolerance by itself: with 2, 100 matches
    // 102 but not 103.
    const auto close = [&](juce::uint8 p, juce::uint8 q) { return std::abs((int) p - (int) q) <= tolerance; };
    return close(a.getAlpha(), b.getAlpha()) && close(a.getRed(), b.getRed()) && close(a.getGreen(), b.getGreen())
           && close(a.getBlue(), b.getBlue());
}

InputDriver::InputDriver(juce::Component& w) : window(w)
{
    // Called for its side effect: the X error handler must be in place before the window is
    // created.
    hasDisplay();
    window.addToDesktop(0);
    window.setVisible(true);
    // While a finger is down, the answer is that finger for whatever event is asked about, since
    // the event itself comes from the mouse source.
    previousQuery = TQ::GUI::Pointer::setQuery([this](const juce::MouseEvent& e) -> std::optional<int> {
        if (touching)
            return finger;
        return TQ::GUI::Pointer::getPlatformTouchIndex(e);
    });
}

InputDriver::~InputDriver()
{
    // The counter is replaced only while a finger is down; at other times there is nothing to give
    // back.
    if (touching)
        TQ::GUI::LongPress::Manager::getDownCounter() = previousDownCounter;
    TQ::GUI::Pointer::setQuery(std::move(previousQuery));
    if (window.isOnDesktop())
        window.removeFromDesktop();
}

bool pumpTicks(int ticks, int timeoutMs)
{
    int seen = 0;
    Events::Listener counter(*Events::SharedTimer::getInstance(), [&seen] { ++seen; });
    return TQ::Test::pumpUntil([&] { return seen >= ticks; }, timeoutMs);
}

bool InputDriver::hasDisplay()
{
    // Xvfb runs no window manager, so the window-manager atoms JUCE asks for
    // do not exist; a host installs its own handler for the errors that
    // follow, and JUCE only installs one in a standalone program.
    static const bool installed = (ignoreXErrors(), true);
    juce::ignoreUnused(installed);
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != 0;
}

// Valid only while the window is on the desktop, as getPeer returns null otherwise.
juce::ComponentPeer& InputDriver::peer() const { return *window.getPeer(); }

void InputDriver::send(juce::MouseInputSource::InputSourceType type, juce::Point<float> p, juce::ModifierKeys mods,
                       int touchIndex)
{
    // Events carry a made-up clock that moves 20 ms each, however fast the test runs: a first
    // click has its move at 1020, its press at 1040 and its release at 1060.
    time += 20;
    peer().handleMouseEvent(type, p, mods, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, time, {}, touchIndex);
}

void InputDriver::mouseMove(juce::Point<float> p)
{
    send(juce::MouseInputSource::InputSourceType::mouse, p, held, 0);
}

void InputDriver::mouseDown(juce::Point<float> p, juce::ModifierKeys buttons)
{
    // Remembered so that a later mouseMove still carries the buttons, and so that touchDown can
    // tell the mouse source is taken.
    held = buttons;
    send(juce::MouseInputSource::InputSourceType::mouse, p, held, 0);
}

void InputDriver::mouseDrag(juce::Point<float> p, juce::ModifierKeys buttons)
{
    held = buttons;
    send(juce::MouseInputSource::InputSourceType::mouse, p, held, 0);
}

void InputDriver::mouseUp(juce::Point<float> p)
{
    // A release is an event with no buttons left, so this must be cleared before sending.
    held = {};
    send(juce::MouseInputSource::InputSourceType::mouse, p, held, 0);
}

void InputDriver::click(juce::Point<float> p)
{
    mouseMove(p);
    mouseDown(p);
    mouseUp(p);
}

void InputDriver::wheel(juce::Point<float> p, float deltaY)
{
    juce::MouseWheelDetails details{0.0f, deltaY, false, false, false};
    time += 20;
    peer().handleMouseWheel(juce::MouseInputSource::InputSourceType::mouse, p, time, details);
}

void InputDriver::key(const juce::KeyPress& k) { peer().handleKeyPress(k); }

void InputDriver::sendExtra(ExtraFinger& f, Phase phase, juce::Point<float> p)
{
    // The component may have been deleted under the finger, or there was none at the point
    // pressed; the event is then dropped.
    auto* target = f.target.getComponent();
    if (target == nullptr)
        return;
    time += 20;
    const auto local = target->getLocalPoint(&window, p);
    // Stays true once the finger has moved, even if it returns to where it went down, so the
    // release still reports a drag.
    f.dragged = f.dragged || (phase == Phase::drag && local != f.downAt);
    const auto at = juce::Time(time);
    if (phase == Phase::down)
    {
        f.downAt = local;
        f.downTime = at;
    }
    // Built by hand and given to the target's own handler, so the pressed component keeps
    // receiving the finger even outside its bounds.
    const juce::MouseEvent e(juce::Desktop::getInstance().getMainMouseSource(), local,
                             juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure,
                             juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                             juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, target, target,
                             at, f.downAt, f.downTime, 1, f.dragged);
    switch (phase)
    {
        case Phase::down: target->mouseDown(e); break;
        case Phase::drag: target->mouseDrag(e); break;
        case Phase::up: target->mouseUp(e); break;
    }
}

void InputDriver::touchDown(juce::Point<float> p, int index)
{
    // While fingers are down they, not the one mouse source, are counted.
    if (!touching)
    {
        // Done for the first finger only; a second one would otherwise save this driver's own
        // counter as the previous one.
        auto& counter = TQ::GUI::LongPress::Manager::getDownCounter();
        previousDownCounter = counter;
        counter = [this] { return fingersDown(); };
    }
    touching = true;
    finger = index;
    // The mouse source is free: this finger takes it.
    if (peerFinger < 0 && !held.isAnyMouseButtonDown())
    {
        // Set before sending, so that the finger is already counted while its press is handled.
        peerFinger = index;
        send(juce::MouseInputSource::InputSourceType::mouse, p, juce::ModifierKeys::leftButtonModifier, 0);
        return;
    }
    auto& f = extra[index];
    // A point outside the window finds no component, but the entry still counts as a finger down.
    f.target = window.getComponentAt(p.toInt());
    sendExtra(f, Phase::down, p);
}

void InputDriver::touchMove(juce::Point<float> p, int index)
{
    finger = index;
    if (index == peerFinger)
        send(juce::MouseInputSource::InputSourceType::mouse, p, juce::ModifierKeys::leftButtonModifier, 0);
    else if (auto it = extra.find(index); it != extra.end())
        sendExtra(it->second, Phase::drag, p);
}

void InputDriver::touchUp(juce::Point<float> p, int index)
{
    finger = index;
    // The finger counts as lifted while its release is handled, as JUCE's
    // sources do.
    if (index == peerFinger)
    {
        peerFinger = -1;
        send(juce::MouseInputSource::InputSourceType::mouse, p, {}, 0);
    }
    else if (auto it = extra.find(index); it != extra.end())
    {
        // Copied because the entry must be gone before the release is handled, while sendExtra
        // still needs its target and press position.
        auto f = it->second;
        extra.erase(it);
        sendExtra(f, Phase::up, p);
    }
    // Updated after the release, so the pointer query still names the lifted finger during it.
    // With fingers 0 and 1 down, lifting 0 leaves one down and finger becomes 1; the mouse source
    // is free for the next finger to land.
    touching = fingersDown() > 0;
    finger = touching ? (peerFinger >= 0 ? peerFinger : extra.begin()->first) : -1;
    if (!touching)
        TQ::GUI::LongPress::Manager::getDownCounter() = previousDownCounter;
}
} // namespace TQ::Test::GUI
