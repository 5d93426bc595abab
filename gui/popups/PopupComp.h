#pragma once

// A popup: wherever it is created, once it has content it moves itself into
// the nearest PopupContainer (the editor), with a full-size click catcher
// behind it, and closes when the user clicks outside it (when canClose
// agrees). Until a container is reachable it retries every 33 ms. Removing
// the content closes the popup: onClose runs, the catcher goes and the owner
// lays out again; the empty popup stays in the container until its owner
// deletes it.
//
// Threads: message thread; the only deferred work (the stop of the attach
// timer) holds a weak reference to the popup.

#include "gui/base/components/OptionalComp.h"

#include "foundation/events/Timers.h"
#include "foundation/threads/CallbackFunc.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace TQ::GUI
{
// Fills its parent with a colour and reports presses.
class DummyClickComp : public juce::Component
{
public:
    DummyClickComp();

    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    juce::Colour colour{0x80000000};
    CallbackFunc onClick;
};

class PopupComp : public OptionalComp
{
public:
    static constexpr int attachIntervalMs = 33;

    // owner is laid out again whenever the popup opens or closes (a popup
    // that lays itself out passes itself); overlay colours the catcher.
    PopupComp(juce::Component& owner, juce::Colour overlay);
    ~PopupComp() override;

    void compChanged() override;
    void resized() override;

    // The catcher while open; null while closed.
    DummyClickComp* getClickCatcher() const { return clickCatcher.get(); }
    juce::Component* getContainer() const { return container; }
    bool isAttaching() const { return attachTimer != nullptr; }

    std::function<bool()> canClose = [] { return true; };
    CallbackFunc onClose;

private:
    void addComp();
    void closeFromOutside();

    juce::Component& owner;
    juce::Component* container = nullptr;
    std::unique_ptr<DummyClickComp> clickCatcher;
    std::unique_ptr<Events::TimerCallback> attachTimer;
    juce::Colour overlayColour;
};

// A popup whose content is of one type.
template <class T> class Popup : public PopupComp
{
public:
    using PopupComp::PopupComp;

    T* getContent() const { return dynamic_cast<T*>(getComp()); }

    template <typename... Args> T& open(Args&&... args)
    {
        auto* content = new T(std::forward<Args>(args)...);
        setComp(content);
        return *content;
    }

    void close() { clearComp(); }
};
} // namespace TQ::GUI
