/*
 * Turns JUCE mouse events into hover and pressed states and into callbacks, and lays out or paints
 * the small components that go with them. On a press, TransparentToggle runs the touch, then the
 * click if clickOnDown is set, and only then shows the pressed state; on a release a pending click
 * comes before the release callback. A callback may delete its component, so the handlers call
 * local copies and check a SafePointer before they use members again.
 */
#include "gui/buttons/TransparentToggle.h"

#include "gui/base/layout/Layout.h"

namespace TQ::GUI::Buttons
{
bool isInside(const juce::Component& c, const juce::MouseEvent& e)
{
    // The right and bottom edges are outside: at width 40, x = 39 is inside and x = 40 is not.
    return e.x >= 0 && e.x < c.getWidth() && e.y >= 0 && e.y < c.getHeight();
}

TransparentToggle::TransparentToggle(const CallbackFunc& click) : onClick(click)
{
}

void TransparentToggle::setMouseState(int state)
{
    // Every drag event comes through here, so the early return limits the broadcaster to real
    // changes.
    if (state == mouseState)
        return;
    mouseState = state;
    broadcaster.trigger();
}

void TransparentToggle::mouseEnter(const juce::MouseEvent&)
{
    setMouseState(1);
}

void TransparentToggle::mouseExit(const juce::MouseEvent&)
{
    setMouseState(0);
}

void TransparentToggle::mouseDown(const juce::MouseEvent& e)
{
    const bool right = e.mods.isRightButtonDown();
    SafePointer<TransparentToggle> self(this);
    if (right)
        run(onRightTouch);
    else
        run(onTouch);
    if (self == nullptr)
        return;
    if (clickOnDown)
    {
        if (right)
            run(onRightClick);
        else
            run(onClick);
    }
    if (self != nullptr)
        setMouseState(2);
}

void TransparentToggle::mouseDrag(const juce::MouseEvent& e)
{
    setMouseState(isInside(*this, e) ? 2 : 0);
}

void TransparentToggle::mouseUp(const juce::MouseEvent& e)
{
    // JUCE keeps the released button set in a mouse-up event's modifiers, so this still tells left
    // from right.
    const bool right = e.mods.isRightButtonDown();
    SafePointer<TransparentToggle> self(this);
    // A drag outside has set the state to 0, so a release there gives no click but still runs the
    // release callback below. Dragging back in restores 2, and with it the click.
    if (!clickOnDown && mouseState == 2)
    {
        if (right)
            run(onRightClick);
        else
            run(onClick);
    }
    if (self == nullptr)
        return;
    if (right)
        run(onRightRelease);
    else
        run(onRelease);
    if (self != nullptr)
        setMouseState(isInside(*this, e) ? 1 : 0);
}

void Transparent::setMouseState(int state)
{
    if (state == mouseState)
        return;
    mouseState = state;
    broadcaster.trigger();
}

void Transparent::mouseEnter(const juce::MouseEvent&)
{
    setMouseState(1);
}

void Transparent::mouseExit(const juce::MouseEvent&)
{
    setMouseState(0);
}

void Transparent::mouseDown(const juce::MouseEvent&)
{
    setMouseState(2);
    // The touch runs last and from a copy, as nothing of this object may be used after it.
    const auto touch = onTouch;
    touch();
}

void Transparent::mouseDrag(const juce::MouseEvent& e)
{
    setMouseState(isInside(*this, e) ? 2 : 0);
}

void Transparent::mouseUp(const juce::MouseEvent& e)
{
    SafePointer<Transparent> self(this);
    if (isInside(*this, e))
    {
        const auto click = onClick;
        click();
    }
    if (self != nullptr)
        setMouseState(0);
}

void TransparentToggleHolder::setChild(std::unique_ptr<juce::Component> child)
{
    // The assignment deletes the previous child, whose JUCE destructor takes it off this parent. A
    // null child leaves the holder empty.
    held = std::move(child);
    if (held != nullptr)
        addAndMakeVisible(*held);
    // Adding a child does not make JUCE call resized() on the parent, so the new child gets its
    // bounds here.
    resized();
}

void TransparentToggleHolder::resized()
{
    if (held == nullptr || held->getParentComponent() == nullptr)
        return;
    Utils::placeWithin(*held, {0, 0}, {(float) getWidth(), (float) getHeight()}, {0, 0}, {1, 1}, Utils::stretchToFit,
                       1.0);
}
} // namespace TQ::GUI::Buttons

namespace TQ::GUI
{
TextButton::TextButton(const juce::String& t, const CallbackFunc& click) : text(t), onClick(click)
{
}

void TextButton::mouseUp(const juce::MouseEvent& e)
{
    SafePointer<TextButton> self(this);
    if (Buttons::isInside(*this, e))
    {
        const auto click = onClick;
        click();
    }
    if (self != nullptr)
        repaint();
}

void TextButton::drawOutline(juce::Graphics& g)
{
    g.setColour(outlineColour.isTransparent() ? foregroundColour : outlineColour);
    // Inset by half the stroke, so the whole line lies inside the button.
    g.drawRoundedRectangle(getLocalBounds().toFloat().reduced(outlineThickness * 0.5f), cornerSize,
                           outlineThickness);
}

void TextButton::paint(juce::Graphics& g)
{
    g.setColour(backgroundColour);
    g.fillRoundedRectangle(getLocalBounds().toFloat(), cornerSize);
    drawOutline(g);
    g.setColour(foregroundColour);
    // With a fraction of 0.5, a button 30 pixels high gets a 15 pixel font, recomputed at each
    // paint.
    g.setFont(relativeFontHeight > 0.0f ? font.withHeight((float) getHeight() * relativeFontHeight) : font);
    g.drawText(text, getLocalBounds(), juce::Justification::centred, true);
}
} // namespace TQ::GUI
