#pragma once

// The undo and redo buttons of the top toolbar. The toolbar is built before
// it is placed in an editor, and the history belongs to the editor, so the
// buttons sit in an UndoComp: an empty frame that builds its content over
// the nearest undo holder's interface each time its parent chain changes
// (and is empty without a holder, or when the holder's interface offers no
// undo parameter).
//
// Each button is lit while its step is possible; a click performs it.
//
// Threads: message thread.

#include "editor/toolbar/widgets/ImageButtons.h"

#include "foundation/undo/UndoInterface.h"
#include "gui/base/components/OptionalComp.h"
#include "gui/base/layout/Layout.h"
#include "gui/widgets/Widget.h"

#include <memory>

namespace TQ::GUI
{
// Whether T can be built over the interface; by default always.
template <class T> bool canBuildOver(Undo::Interface&)
{
    return true;
}

template <class T> class UndoComp : public juce::Component
{
public:
    UndoComp()
    {
        setInterceptsMouseClicks(false, true);
        addAndMakeVisible(host);
    }
    ~UndoComp() override { host.clearComp(); }

    void parentHierarchyChanged() override
    {
        for (auto* c = getParentComponent(); c != nullptr; c = c->getParentComponent())
            if (auto* holder = dynamic_cast<Undo::Holder*>(c))
            {
                auto* undo = holder->getUndoInterface();
                if (undo == nullptr || !canBuildOver<T>(*undo))
                    host.clearComp();
                else
                    host.setComp(std::make_unique<T>(*undo));
                return;
            }
        // Taken out of every holder: buttons kept over the old history would
        // outlive it if it went first.
        host.clearComp();
    }

    void resized() override
    {
        if (host.getParentComponent() != nullptr)
            Utils::fillParent(host);
    }

    T* getContent() const { return dynamic_cast<T*>(host.getComp()); }

private:
    OptionalComp host;
};
} // namespace TQ::GUI

namespace TQ::GUI::Plugins::Tambrix
{
class UndoRedoWidget : public Widget
{
public:
    explicit UndoRedoWidget(Undo::Interface& undo);
    ~UndoRedoWidget() override;
    void resized() override;

    Undo::Interface& undo;
    UndoButton undoButton;
    RedoButton redoButton;
};
} // namespace TQ::GUI::Plugins::Tambrix

namespace TQ::GUI
{
// An interface that makes no undo parameter gets no buttons.
template <> bool canBuildOver<Plugins::Tambrix::UndoRedoWidget>(Undo::Interface& undo);
} // namespace TQ::GUI
