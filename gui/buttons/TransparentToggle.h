#pragma once

// The invisible click surfaces under every clickable picture. A
// TransparentToggle turns mouse and touch input into callbacks and a mouse
// state (0 normal, 1 hover, 2 pressed), triggering its broadcaster on every
// change of that state so that a picture above it follows; getValue is the
// boolean the picture shows. Any callback may delete the toggle: nothing is
// touched after it once the toggle is gone.
//
// Transparent is the plain click area (touch at the press, click at a release
// inside); TextButton a painted text button; TransparentToggleHolder keeps one
// owned child stretched over itself.
//
// Threads: message thread.

#include "foundation/events/Broadcaster.h"
#include "foundation/threads/CallbackFunc.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace TQ::GUI::Buttons
{
// Whether the event's integer position lies within the component.
bool isInside(const juce::Component& c, const juce::MouseEvent& e);

class TransparentToggle : public juce::Component, public Events::HasBroadcaster
{
public:
    explicit TransparentToggle(const CallbackFunc& onClick);

    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    CallbackFunc onClick;
    CallbackFunc onTouch;
    CallbackFunc onRelease;
    // By default the left-button member as it is when called.
    std::function<void()> onRightTouch = [this] { run(onTouch); };
    std::function<void()> onRightRelease = [this] { run(onRelease); };
    std::function<void()> onRightClick = [this] { run(onClick); };
    std::function<bool()> getValue = [] { return false; };
    bool clickOnDown = false;
    int mouseState = 0;

private:
    // Copies first: the callback may delete this toggle.
    static void run(const CallbackFunc& f)
    {
        const auto copy = f;
        copy();
    }
    static void run(const std::function<void()>& f)
    {
        const auto copy = f;
        copy();
    }
    void setMouseState(int state);
};

class Transparent : public juce::Component, public Events::HasBroadcaster
{
public:
    Transparent() = default;

    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    CallbackFunc onTouch;
    CallbackFunc onClick;
    int mouseState = 0;

private:
    void setMouseState(int state);
};

class TransparentToggleHolder : public juce::Component
{
public:
    TransparentToggleHolder() = default;

    // Owns the child (the previous one is deleted), shows it and adds it.
    void setChild(std::unique_ptr<juce::Component> child);
    juce::Component* getChild() const { return held.get(); }

    // Centres the pictures of every image toggle display inside it.
    void centreImages();

    void resized() override;

private:
    std::unique_ptr<juce::Component> held;
};

} // namespace TQ::GUI::Buttons

namespace TQ::GUI
{
class TextButton : public juce::Component, public juce::SettableTooltipClient
{
public:
    TextButton(const juce::String& text, const CallbackFunc& onClick);

    void mouseEnter(const juce::MouseEvent&) override { repaint(); }
    void mouseExit(const juce::MouseEvent&) override { repaint(); }
    void mouseDown(const juce::MouseEvent&) override { repaint(); }
    void mouseDrag(const juce::MouseEvent&) override { repaint(); }
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    virtual void drawOutline(juce::Graphics& g);

    juce::String text;
    CallbackFunc onClick;
    juce::Colour backgroundColour{0xff232323};
    juce::Colour foregroundColour{0xffffffff};
    // The outline's own colour; the text's while transparent.
    juce::Colour outlineColour{0x00000000};
    float cornerSize = 2.0f;
    float outlineThickness = 1.0f;
    // The text's font; its height is this fraction of the button's height
    // when above 0, else the font's own.
    juce::Font font;
    float relativeFontHeight = 0.0f;
};
} // namespace TQ::GUI
