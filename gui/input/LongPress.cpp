/*
 * Detects a held finger by polling. The static handlers find the Manager for a component and start
 * or stop it, and a repeating timer runs tick. That checks the number of pressed pointers and the
 * elapsed time, then stops the timer and runs the stored callback once. The running timer is
 * itself the sign that a press is pending.
 */
#include "gui/input/LongPress.h"

#include "foundation/singletons/Singleton.h"

#include <cmath>

namespace TQ::GUI::LongPress
{
namespace
{
int countDownSources()
{
    int n = 0;
    for (auto& source : juce::Desktop::getInstance().getMouseSources())
        if (source.isDragging())
            ++n;
    return n;
}

int downCount()
{
    auto& counter = Manager::getDownCounter();
    return counter ? counter() : countDownSources();
}

juce::int64 now()
{
    return juce::Time::currentTimeMillis();
}
} // namespace

Manager::Manager() = default;

Manager::~Manager() = default;

Manager* Manager::getInstance()
{
    static Singleton::Holder<Manager> holder;
    return holder.get();
}

std::function<int()>& Manager::getDownCounter()
{
    static std::function<int()> counter;
    return counter;
}

Manager& Manager::getFor(const juce::Component* component)
{
    // Container is not a juce::Component, so the cast crosses over to the other base of a class
    // that derives from both.
    for (auto* c = component != nullptr ? component->getParentComponent() : nullptr; c != nullptr;
         c = c->getParentComponent())
        if (auto* container = dynamic_cast<const Container*>(c))
            return const_cast<Container*>(container)->getLongPressManager();
    return *getInstance();
}

void Manager::mouseDown(const juce::MouseEvent& e, const CallbackFunc& callback, juce::Component* component)
{
    if (!e.source.isTouch())
        return;
    auto& manager = getFor(component);
    // The finger that has just landed is counted too: 1 means it is alone, 2 cancels what the
    // first one began.
    if (downCount() == 1)
        manager.start(callback, component);
    else
        manager.stop();
}

void Manager::mouseUp(const juce::MouseEvent& e, juce::Component* component)
{
    if (!e.source.isTouch())
        return;
    if (downCount() == 0)
        getFor(component).stop();
}

void Manager::mouseDrag(const juce::MouseEvent& e, juce::Component* component)
{
    if (!e.source.isTouch())
        return;
    // A move of (3, 4) pixels gives 5 and keeps the press; (4, 4) gives 5.66, which rounds to 6
    // and cancels.
    const auto distance = e.getMouseDownPosition().toFloat().getDistanceFrom(e.position);
    if (juce::roundToInt(distance) >= cancelDistance)
        getFor(component).stop();
}

void Manager::start(const CallbackFunc& cb, juce::Component* component)
{
    // The widget may go while the press is pending; then nothing runs.
    juce::Component::SafePointer<juce::Component> owner(component);
    // Separates a press started without a component, whose callback still runs, from one whose
    // component has been deleted.
    const bool hasOwner = component != nullptr;
    callback = [cb, owner, hasOwner] {
        if (!hasOwner || owner != nullptr)
            cb();
    };
    // One timer, restarted: a press made from inside the callback must not
    // delete the timer that is running it.
    if (timer == nullptr)
        timer = std::make_unique<Events::TimerCallback>([this] { tick(); });
    pressTime = now();
    timer->startTimer(tickMs);
}

void Manager::stop()
{
    if (timer != nullptr)
        timer->stopTimer();
}

void Manager::tick()
{
    if (downCount() != 1)
    {
        stop();
        return;
    }
    // With ticks exactly 16 ms apart, the 31st comes at 496 ms and waits; the 32nd, at 512 ms,
    // fires.
    if (now() - pressTime < holdMs)
        return;
    // Stopping after the callback instead would cancel a new press that the callback starts.
    stop();
    // A copy: the callback may start another long press on this manager.
    const auto run = callback;
    run();
}
} // namespace TQ::GUI::LongPress
