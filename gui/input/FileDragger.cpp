/*
 * Keeps the drag state of a widget and reports enter, move, exit and drop through callbacks. The
 * handlers store the new position and files before calling out, so a callback reads current
 * values. A drop runs onDrop and then continues into fileDragExit, which runs onExit. The two
 * functions at the end wire a component's repaint to these callbacks.
 */
#include "gui/input/FileDragger.h"

namespace TQ::GUI
{
// Tells a drop whether its callback deleted the FileDragger.
struct FileDragger::Alive
{
};

FileDragger::FileDragger() : alive(std::make_shared<Alive>())
{
}

FileDragger::~FileDragger() = default;

bool FileDragger::isInterestedInFileDrag(const juce::StringArray&)
{
    return interested;
}

void FileDragger::fileDragEnter(const juce::StringArray& dragged, int x, int y)
{
    position = {x, y};
    dragging = true;
    files = dragged;
    // Calling a local copy lets the callback reassign onEnter while it runs.
    const auto callback = onEnter;
    callback();
}

void FileDragger::fileDragMove(const juce::StringArray&, int x, int y)
{
    position = {x, y};
    const auto callback = onMove;
    callback();
}

void FileDragger::fileDragExit(const juce::StringArray&)
{
    dragging = false;
    // The weak pointer expires together with the alive member, which shows whether onExit deleted
    // this object. The list is cleared after the callback, so onExit can still read it.
    const std::weak_ptr<Alive> guard = alive;
    const auto callback = onExit;
    callback();
    if (!guard.expired())
        files.clear();
}

void FileDragger::filesDropped(const juce::StringArray& dropped, int x, int y)
{
    position = {x, y};
    files = dropped;
    const std::weak_ptr<Alive> guard = alive;
    const auto callback = onDrop;
    callback();
    if (!guard.expired())
        fileDragExit(dropped);
}

juce::File FileDragger::getFirstFile() const
{
    return files.isEmpty() ? juce::File() : juce::File(files[0]);
}

void FileDragger::connectFileDrag(Ref<juce::Component> component, const CallbackFunc& drop)
{
    if (!component)
        return;
    juce::Component::SafePointer<juce::Component> target(component.get());
    const auto repaint = [target] {
        if (target != nullptr)
            target->repaint();
    };
    bool children = true, self = true;
    // Reads the present flags first, so the child setting is kept while clicks on the component
    // itself are switched on.
    component->getInterceptsMouseClicks(self, children);
    component->setInterceptsMouseClicks(true, children);
    onEnter = repaint;
    onExit = repaint;
    onDrop = [drop, repaint] {
        drop();
        repaint();
    };
}

namespace FileDragHelpers
{
void initDefault(Ref<juce::Component> component, const CallbackFunc& drop)
{
    auto* dragger = dynamic_cast<FileDragger*>(component.get());
    if (dragger == nullptr)
        return;
    juce::Component::SafePointer<juce::Component> target(component.get());
    const auto repaint = [target] {
        if (target != nullptr)
            target->repaint();
    };
    dragger->onEnter = repaint;
    dragger->onExit = repaint;
    // No repaint is added here: filesDropped goes on to onExit, which does it.
    dragger->onDrop = drop;
}
} // namespace FileDragHelpers
} // namespace TQ::GUI
