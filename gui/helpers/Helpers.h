#pragma once

// Services for work that outlives the call that started it:
//   Callbacks::getSafeFunc   a callback that runs only while its component
//                            exists (it never keeps the component alive)
//   LnFController            takes a look-and-feel off a component before
//                            either dies
//   Helpers::launchFileBrowser  an asynchronous file chooser; the completion
//                            is skipped when the parent component given is
//                            gone by then
// The chooser goes through a replaceable launcher, so tests answer it
// without a dialog.
//
// Threads: message thread.

#include "foundation/threads/CallbackFunc.h"
#include "foundation/types/Ref.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace TQ::GUI::Callbacks
{
CallbackFunc getSafeFunc(Ref<juce::Component> component, const CallbackFunc& f);
} // namespace TQ::GUI::Callbacks

namespace TQ::GUI
{
class LnFController : public juce::ComponentListener
{
public:
    explicit LnFController(juce::Component& component);
    ~LnFController() override;

    void componentBeingDeleted(juce::Component& c) override;

private:
    void release();

    juce::Component::SafePointer<juce::Component> component;
};

// Names the look-and-feel type its component uses.
template <class LookAndFeelType> class LnFHolder : public LnFController
{
public:
    using LnFController::LnFController;
};
} // namespace TQ::GUI

namespace TQ::GUI::Helpers
{
// Starts a chooser and arranges for onDone to run when it ends; the chooser
// must stay alive until then (onDone owns it).
using ChooserLauncher = std::function<void(std::shared_ptr<juce::FileChooser> chooser, int flags,
                                           std::function<void(const juce::FileChooser&)> onDone)>;
// Replaces the launcher; an empty one restores JUCE's own dialog.
void setChooserLauncher(ChooserLauncher launcher);

// The chooser form: results are read from the chooser.
void launchFileBrowser(std::function<void(const juce::FileChooser&)> callback, int flags,
                       Ref<juce::Component> parent, const juce::String& title, const juce::File& initial,
                       const juce::String& patterns);
// The first chosen file; not called when the user cancelled.
void launchFileBrowser(std::function<void(juce::File)> callback, int flags, Ref<juce::Component> parent,
                       const juce::String& title, const juce::File& initial, const juce::String& patterns);
// The first chosen URL, or an empty URL when cancelled.
void launchFileBrowser(std::function<void(const juce::URL&)> callback, int flags, Ref<juce::Component> parent,
                       const juce::String& title, const juce::File& initial, const juce::String& patterns);
} // namespace TQ::GUI::Helpers
