/*
 * Keeps an editor and the view around it the same size, whichever of them changes first, and ties
 * the editor's removal to the view's destruction.
 */
#include "plugin/generic/PluginWindow.h"

#include "foundation/threads/Threads.h"

namespace TQ::Audio::Plugin
{
ContentView::ContentView(juce::AudioProcessor& p) : processor(p) {}

ContentView::~ContentView()
{
    if (editor != nullptr)
    {
        editor->removeComponentListener(this);
        // The processor has to forget its active editor before the object goes away.
        processor.editorBeingDeleted(editor);
        delete editor;
    }
}

void ContentView::setEditor(juce::AudioProcessorEditor* newEditor)
{
    jassert(editor == nullptr);
    editor = newEditor;
    if (editor == nullptr)
        return;
    addAndMakeVisible(editor);
    setSize(editor->getWidth(), editor->getHeight());
    // Listening starts after the first sizing, so taking in the editor does not trigger the
    // broadcaster.
    editor->addComponentListener(this);
}

void ContentView::resized()
{
    if (editor != nullptr)
        editor->setBounds(getLocalBounds());
}

void ContentView::componentMovedOrResized(juce::Component& c, bool, bool)
{
    if (&c != editor)
        return;
    setSize(editor->getWidth(), editor->getHeight());
    broadcaster.trigger();
}

void Window::closeButtonPressed()
{
    // Deferred, so that an onClose that deletes the window does not do so while this method is
    // still running.
    Threads::callAsync(onClose);
}
} // namespace TQ::Audio::Plugin
