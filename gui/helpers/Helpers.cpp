/*
 * Guards delayed work against components that vanish first, and detaches look-and-feels in time.
 * The three launchFileBrowser() forms differ only in how they read the result: all go through
 * launch(), which wraps the completion with the parent check and passes it to the replaceable
 * launcher or to JUCE's dialog.
 */
#include "gui/helpers/Helpers.h"

namespace TQ::GUI::Callbacks
{
// A null component gives a callback that never runs f. The copy of f lives as long as the returned
// callback, along with whatever it captured.
CallbackFunc getSafeFunc(Ref<juce::Component> component, const CallbackFunc& f)
{
    juce::WeakReference<juce::Component> weak(component.get());
    return [weak, f]
    {
        if (weak.get() != nullptr)
            f();
    };
}
} // namespace TQ::GUI::Callbacks

namespace TQ::GUI
{
LnFController::LnFController(juce::Component& c) : component(&c) { c.addComponentListener(this); }

LnFController::~LnFController() { release(); }

// JUCE calls this at the start of the component's destructor, before weak pointers to it are
// cleared, so release() can still reach it.
void LnFController::componentBeingDeleted(juce::Component&) { release(); }

void LnFController::release()
{
    auto* c = component.getComponent();
    if (c == nullptr)
        return;
    // Does nothing when none is set; otherwise tells the component and its
    // children of the change.
    c->setLookAndFeel(nullptr);
    // Without this the component would keep a pointer to a listener that may be destroyed before
    // it. Clearing the pointer next makes a second release() do nothing.
    c->removeComponentListener(this);
    component = nullptr;
}
} // namespace TQ::GUI

namespace TQ::GUI::Helpers
{
namespace
{
ChooserLauncher& launcher()
{
    // Starts empty, which selects JUCE's own dialog until setChooserLauncher() is called.
    static ChooserLauncher l;
    return l;
}

void launch(const std::function<void(const juce::FileChooser&)>& completion, int flags, Ref<juce::Component> parent,
            const juce::String& title, const juce::File& initial, const juce::String& patterns)
{
    auto chooser = std::make_shared<juce::FileChooser>(title, initial, patterns, true, false, parent.get());
    juce::Component::SafePointer<juce::Component> owner(parent.get());
    // A null SafePointer alone cannot tell a parent that has gone from one that was never given;
    // without a parent the completion must still run.
    const bool hadParent = parent.get() != nullptr;
    // The completion holds the chooser (it keeps the dialog alive) and only a
    // weak reference to the parent: a view closed meanwhile gets no call.
    auto onDone = [completion, owner, hadParent, chooser](const juce::FileChooser& fc)
    {
        if (hadParent && owner == nullptr)
            return;
        completion(fc);
    };
    if (launcher())
        launcher()(chooser, flags, onDone);
    else
        chooser->launchAsync(flags, [chooser, onDone](const juce::FileChooser& fc) { onDone(fc); });
}
} // namespace

void setChooserLauncher(ChooserLauncher l) { launcher() = std::move(l); }

void launchFileBrowser(std::function<void(const juce::FileChooser&)> callback, int flags,
                       Ref<juce::Component> parent, const juce::String& title, const juce::File& initial,
                       const juce::String& patterns)
{
    launch(callback, flags, parent, title, initial, patterns);
}

void launchFileBrowser(std::function<void(juce::File)> callback, int flags, Ref<juce::Component> parent,
                       const juce::String& title, const juce::File& initial, const juce::String& patterns)
{
    launch(
        [callback](const juce::FileChooser& fc)
        {
            const auto results = fc.getResults();
            // A cancelled dialog has no results. With several files chosen, only the first is
            // passed on.
            if (!results.isEmpty())
                callback(results[0]);
        },
        flags, parent, title, initial, patterns);
}

void launchFileBrowser(std::function<void(const juce::URL&)> callback, int flags, Ref<juce::Component> parent,
                       const juce::String& title, const juce::File& initial, const juce::String& patterns)
{
    launch(
        [callback](const juce::FileChooser& fc)
        {
            const auto results = fc.getURLResults();
            callback(results.isEmpty() ? juce::URL() : results[0]);
        },
        flags, parent, title, initial, patterns);
}
} // namespace TQ::GUI::Helpers
