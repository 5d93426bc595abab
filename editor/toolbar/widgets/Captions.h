#pragma once

// The product's caption style and its captioned buttons. Captions never take
// clicks, so clicking the text of a button presses the button under it.
//
// Threads: message thread.

#include "editor/toolbar/widgets/ImageButtons.h"

#include "gui/labels/CustomLabel.h"

namespace TQ::GUI::Plugins::Tambrix
{
// "Montserrat-SemiBold.ttf", 0xffd7dbf6, relative height 0.028 on the tablet
// layout and 0.025 on the desktop; click-through.
void setControlFont(CustomLabel& label);
juce::Font getControlTypeface();

// A header or button caption, styled by setControlFont when it is made.
class HeaderLabel : public CustomLabel
{
public:
    explicit HeaderLabel(const juce::String& text);
};

// The standard control caption: SemiBold, 0xffd7dbf6, 0.02 on the tablet and
// 0.017 on the desktop; click-through.
class ControlLabel : public CustomLabel
{
public:
    explicit ControlLabel(const juce::String& text);
};

// A picture button with a caption drawn over it. Caption and callback may be
// given in either order.
class RectangleButton : public Widget
{
public:
    RectangleButton(const juce::String& caption, const CallbackFunc& onClick);
    RectangleButton(const CallbackFunc& onClick, const juce::String& caption) : RectangleButton(caption, onClick) {}
    ~RectangleButton() override;
    void resized() override;

    ImageButton& getButton() { return button; }
    HeaderLabel& getCaption() { return caption; }

protected:
    RectangleButton(const char* className, const juce::String& caption, const CallbackFunc& onClick);

private:
    // The picture goes first when the button dies, then the caption.
    HeaderLabel caption;
    ImageButton button;
};

// The randomizer's small "All" and "Clear" buttons, with a dark-skin look.
class SmallRectangleButton : public RectangleButton
{
public:
    SmallRectangleButton(const juce::String& caption, const CallbackFunc& onClick);
    SmallRectangleButton(const CallbackFunc& onClick, const juce::String& caption)
        : SmallRectangleButton(caption, onClick)
    {
    }
};
} // namespace TQ::GUI::Plugins::Tambrix
