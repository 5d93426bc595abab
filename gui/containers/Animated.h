#pragma once

// Places that show one component at a relative rectangle (PadderComp), and
// holders of one replaceable child that arrives and leaves animated: FadeInOut
// fades its holder's alpha in or out, Slide moves the holder in from or out to
// a side. Every animation ticks on its own 16 ms timer, which exists only
// while it runs; the end of a leave deletes the child.
//
// show<T>(args...) builds a T when none is shown (animated in), replaces a
// child of another type at once (no animation), brings a leaving T back, and
// otherwise does nothing. hide() starts the leave. A show always ends a
// pending hide: after it the child stays until the next hide.
//
// Threads: message thread.

#include "gui/base/components/OptionalComp.h"

#include "foundation/events/Timers.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace TQ::GUI
{
class PadderComp : public juce::Component
{
public:
    // The owner adds the content to this component and keeps it.
    PadderComp(juce::Component& content, juce::Rectangle<float> relativeArea = {0.0f, 0.0f, 1.0f, 1.0f});
    ~PadderComp() override;

    void resized() override;

    juce::Component& content;
    juce::Rectangle<float> relativeArea;
};

// Owns a T laid out at a relative rectangle of itself.
template <class T> class PaddedComp : public juce::Component
{
public:
    template <typename... Args>
    explicit PaddedComp(juce::Rectangle<float> relativeArea, Args&&... args)
        : content(std::forward<Args>(args)...), padder(content, relativeArea)
    {
        padder.addAndMakeVisible(content);
        addAndMakeVisible(padder);
        setInterceptsMouseClicks(false, true);
    }

    void resized() override { padder.setBounds(getLocalBounds()); }

    T content;
    PadderComp padder;
};

namespace Animated
{
constexpr int tickMs = 16;

class Optional : public juce::Component
{
public:
    Optional();
    ~Optional() override;

    void resized() override;

    virtual void startCreateAnimation() = 0;
    virtual void startDestroyAnimation() = 0;
    virtual void stop() = 0;

    template <class T, typename... Args> void show(Args&&... args)
    {
        auto* current = holder.getComp();
        if (current == nullptr)
        {
            hiding = false;
            holder.setComp(std::make_unique<T>(std::forward<Args>(args)...));
            startCreateAnimation();
        }
        else if (dynamic_cast<T*>(current) == nullptr)
        {
            hiding = false;
            holder.setComp(std::make_unique<T>(std::forward<Args>(args)...));
            stop();
            resized();
        }
        else if (hiding)
        {
            hiding = false;
            startCreateAnimation();
        }
    }

    void hide();

    // Drops the running animation where it stands (the alpha or offset
    // stays); a pending hide stays marked.
    void endAnimation() { stopTicking(); }
    bool isHiding() const { return hiding; }
    bool isAnimating() const { return timer != nullptr; }
    // Runs one tick of the running animation now (tests and the gallery step
    // through a fade this way); false when none runs.
    bool advance();
    juce::Component* getComp() const { return holder.getComp(); }

protected:
    // Replaces the running animation by one ticking f every 16 ms.
    void startTicking(const CallbackFunc& f);
    void stopTicking() { timer.reset(); }
    // The end of a leave: the child goes, the holder lays out, hiding clears.
    void finishLeaving();

    std::unique_ptr<Events::TimerCallback> timer;
    OptionalComp holder;
    bool hiding = false;
};

class FadeInOut : public Optional
{
public:
    explicit FadeInOut(float alphaStep = 0.08f) : step(alphaStep) {}

    void startCreateAnimation() override;
    void startDestroyAnimation() override;
    void stop() override;

    float step;
};

// Directions of motion: 0 left, 1 right, 2 up, 3 down.
class Slide : public Optional
{
public:
    Slide(int createDirection, int destroyDirection, float step = 0.08f);
    ~Slide() override;

    void resized() override;

    void startCreateAnimation() override;
    void startDestroyAnimation() override;
    void stop() override;

    int createDirection;
    int destroyDirection;
    float step;
    float offsetX = 0.0f, offsetY = 0.0f;
};
} // namespace Animated
} // namespace TQ::GUI
