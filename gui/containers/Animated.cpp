/*
 * Lays out content at relative rectangles and runs the timed arrival and departure of a single
 * child. A subclass sets the start position or alpha and passes a step function to startTicking();
 * each tick moves the holder one step until the end value is reached. The last tick moves the
 * timer out of its member, which is what makes isAnimating() false, and for a departure calls
 * finishLeaving(). The timer, the holder and the hiding flag are shared between Optional and its
 * subclasses.
 */
#include "gui/containers/Animated.h"

#include "gui/base/layout/Layout.h"

namespace TQ::GUI
{
PadderComp::PadderComp(juce::Component& c, juce::Rectangle<float> area) : content(c), relativeArea(area)
{
    // Clicks on the bare area pass through to what lies behind, while the content still receives
    // its own.
    setInterceptsMouseClicks(false, true);
}

PadderComp::~PadderComp() = default;

void PadderComp::resized()
{
    // The size comes from the content's parent, so nothing is laid out until the owner has added
    // the content somewhere.
    if (auto* parent = content.getParentComponent())
        Utils::placeWithin(content, {0.0f, 0.0f}, {(float) parent->getWidth(), (float) parent->getHeight()},
                           relativeArea.getPosition(), {relativeArea.getWidth(), relativeArea.getHeight()},
                           Utils::stretchToFit, 1.0);
}

namespace Animated
{
Optional::Optional()
{
    setInterceptsMouseClicks(false, true);
    addAndMakeVisible(holder);
}

// The timer goes first, so no tick reaches a half-destroyed holder.
Optional::~Optional() { timer.reset(); }

void Optional::resized() { Utils::fillParent(holder); }

void Optional::hide()
{
    // The flag is set even with no child to animate; it then stays set until show() builds one.
    hiding = true;
    if (holder.getComp() != nullptr)
        startDestroyAnimation();
}

bool Optional::advance()
{
    if (timer == nullptr)
        return false;
    // The tick may end the animation and clear the timer, yet the result is still true; the next
    // call then returns false.
    timer->timerCallback();
    return true;
}

void Optional::startTicking(const CallbackFunc& f)
{
    auto t = std::make_unique<Events::TimerCallback>(f);
    t->startTimer(tickMs);
    timer = std::move(t);
}

void Optional::finishLeaving()
{
    if (holder.getComp() != nullptr)
        holder.clearComp();
    hiding = false;
}

// ---------------------------------------------------------------- FadeInOut

void FadeInOut::startCreateAnimation()
{
    // A leaving child that is shown again also restarts from fully transparent.
    holder.setAlpha(0.0f);
    startTicking(
        [this]
        {
            if (holder.getAlpha() >= 1.0f)
            {
                auto ending = std::move(timer); // this callback's owner dies last
                return;
            }
            // JUCE clamps alpha to 0..1 and stores it in 8 bits. With step 0.08 the 13th tick
            // reaches 1 and the 14th ends the fade; a step below about 0.002 would round away and
            // never finish.
            holder.setAlpha(holder.getAlpha() + step);
        });
}

void FadeInOut::startDestroyAnimation()
{
    holder.setAlpha(1.0f);
    startTicking(
        [this]
        {
            if (holder.getAlpha() <= 0.0f)
            {
                // The timer is this callback's owner: take it out of the way
                // before the child goes, and let it die last.
                auto ending = std::move(timer);
                finishLeaving();
                juce::ignoreUnused(ending);
                return;
            }
            holder.setAlpha(holder.getAlpha() - step);
        });
}

void FadeInOut::stop()
{
    stopTicking();
    holder.setAlpha(1.0f);
}

// ---------------------------------------------------------------- Slide

Slide::Slide(int create, int destroy, float s) : createDirection(create), destroyDirection(destroy), step(s) {}

// The tick uses Slide's own offsets, so the timer ends here, before the base destructor runs.
Slide::~Slide() { timer.reset(); }

void Slide::resized()
{
    Utils::placeWithin(holder, {0.0f, 0.0f}, {(float) getWidth(), (float) getHeight()}, {offsetX, offsetY},
                       {1.0f, 1.0f}, Utils::stretchToFit, 1.0);
}

namespace
{
// The offset a direction moves and the sign of its motion.
float& axis(Slide& s, int direction) { return direction < 2 ? s.offsetX : s.offsetY; }
float sign(int direction) { return direction == 0 || direction == 2 ? -1.0f : 1.0f; }
} // namespace

void Slide::startCreateAnimation()
{
    offsetX = offsetY = 0.0f;
    // Starts one full size away, opposite to the motion: direction 1 (right) begins at -1 and
    // moves up to 0.
    axis(*this, createDirection) = -sign(createDirection);
    startTicking(
        [this]
        {
            auto& offset = axis(*this, createDirection);
            const auto s = sign(createDirection);
            offset += s * step;
            // Multiplying by the sign lets one test serve both ways. With step 0.08, direction 1
            // stands at about -0.04 after 12 ticks; the 13th passes 0 and is set to exactly 0.
            if (s * offset >= 0.0f)
            {
                offset = 0.0f;
                auto ending = std::move(timer); // this callback's owner dies last
                resized();
                return;
            }
            resized();
        });
}

void Slide::startDestroyAnimation()
{
    offsetX = offsetY = 0.0f;
    startTicking(
        [this]
        {
            auto& offset = axis(*this, destroyDirection);
            const auto s = sign(destroyDirection);
            offset += s * step;
            if (s * offset >= 1.0f)
            {
                offset = s;
                auto ending = std::move(timer);
                finishLeaving();
                resized();
                juce::ignoreUnused(ending);
                return;
            }
            resized();
        });
}

void Slide::stop()
{
    stopTicking();
    // Only the offsets change here; the holder moves at the next resized(), which show() calls
    // right after stop().
    offsetX = offsetY = 0.0f;
}
} // namespace Animated
} // namespace TQ::GUI
