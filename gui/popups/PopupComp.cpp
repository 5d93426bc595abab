/*
 * Moves a popup into its container when content arrives and takes it down when the content goes.
 * compChanged() is the hub for both: with content it starts a timer that repeats addComp() until a
 * container is found, without content it runs the closing steps. A press on the catcher goes
 * through closeFromOutside() to clearComp(), and from there back to the closing branch. Callbacks
 * may delete the popup on the way, so they are copied and the popup is checked through a weak
 * pointer.
 */
#include "gui/popups/PopupComp.h"

#include "gui/base/layout/PlaceInParent.h"
#include "gui/popups/PopupContainer.h"

#include "foundation/threads/Threads.h"

namespace TQ::GUI
{
DummyClickComp::DummyClickComp()
{
    setPaintingIsUnclipped(false);
}

void DummyClickComp::mouseDown(const juce::MouseEvent&)
{
    // A copy: closing the popup deletes this catcher and its callback.
    const auto callback = onClick;
    callback();
}

void DummyClickComp::paint(juce::Graphics& g)
{
    g.setColour(colour);
    g.fillRect(getLocalBounds().toFloat());
}

PopupComp::PopupComp(juce::Component& ownerToUse, juce::Colour overlay) : owner(ownerToUse), overlayColour(overlay)
{
    // The popup's own empty area lets clicks through to the catcher behind it, while the content
    // still receives its own.
    setInterceptsMouseClicks(false, true);
}

PopupComp::~PopupComp()
{
    attachTimer.reset();
    clickCatcher.reset();
}

void PopupComp::compChanged()
{
    if (auto* content = getComp())
    {
        content->setVisible(true);
        addAndMakeVisible(*content, -1);
    }
    resized();

    if (getComp() == nullptr)
    {
        const auto closed = onClose;
        juce::Component::SafePointer<PopupComp> self(this);
        // onClose may delete this popup, so no member may be used after it until self has been
        // tested.
        closed();
        if (self == nullptr)
            return;
        clickCatcher.reset();
        owner.resized();
        return;
    }

    // Runs addComp at once, then every 33 ms until attached.
    auto timer = std::make_unique<Events::TimerCallback>([this] { addComp(); });
    // The timer is stored before the direct addComp() call, whose deferred stop looks for it in
    // attachTimer.
    attachTimer = std::move(timer);
    attachTimer->startTimer(attachIntervalMs);
    addComp();
}

void PopupComp::addComp()
{
    container = PopupContainer::find(this);
    // find() starts at the popup itself, so a popup that is also a container would otherwise be
    // added to itself.
    if (container == nullptr || container == this)
    {
        container = nullptr;
        return;
    }

    juce::Component::SafePointer<PopupComp> self(this);
    // addComp() may be running inside this timer's callback, and destroying the timer here would
    // destroy the function being executed.
    Threads::callAsync([self] {
        if (self != nullptr && self->attachTimer != nullptr)
        {
            self->attachTimer->stopTimer();
            self->attachTimer.reset();
        }
    });

    auto catcher = std::make_unique<DummyClickComp>();
    catcher->onClick = [self] {
        if (self != nullptr)
            self->closeFromOutside();
    };
    clickCatcher = std::move(catcher);
    clickCatcher->colour = overlayColour;
    clickCatcher->repaint();

    // The order sets the depth: the catcher goes in first, so the popup lies in front of it.
    container->addAndMakeVisible(*clickCatcher);
    container->addAndMakeVisible(*this);
    toFront(true);

    owner.resized();
    resized();
}

void PopupComp::closeFromOutside()
{
    const auto ask = canClose;
    if (!ask() || getComp() == nullptr)
        return;
    clearComp();
}

void PopupComp::resized()
{
    if (auto* content = getComp())
        Utils::placeWithin(*content, {0, 0}, {(float) getWidth(), (float) getHeight()}, {0, 0}, {1, 1},
                           Utils::stretchToFit, 1.0);
    if (clickCatcher != nullptr)
        Utils::fillParent(*clickCatcher);
}
} // namespace TQ::GUI
