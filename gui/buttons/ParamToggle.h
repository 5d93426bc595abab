#pragma once

// A toggle wired to a boolean parameter. A press opens a host gesture and an
// undo transaction (for an undoable parameter), a click flips the parameter
// and closes them as one step named after the parameter, a release closes
// what is still open; the picture follows the parameter through a polling
// listener, which takes a clicked value as seen (so a change elsewhere that
// undoes the click before the next poll still shows). Every beginGesture and beginTransaction is matched by one end,
// also when the toggle is destroyed between press and release.
//
// Threads: message thread.

#include "gui/buttons/TransparentToggle.h"

#include "foundation/undo/UndoInterface.h"
#include "plugin/parameters/ParamListener.h"

namespace TQ::GUI::Buttons
{
class ParamToggleConnector
{
public:
    ParamToggleConnector(const Parameters::Connector& connector, TransparentToggle& toggle);
    ~ParamToggleConnector();

    ParamToggleConnector(const ParamToggleConnector&) = delete;
    ParamToggleConnector& operator=(const ParamToggleConnector&) = delete;

private:
    void resolveUndo();
    void touch();
    void click();
    void release();
    void close();

    Undo::Interface* undo = nullptr;
    TransparentToggle& toggle;
    Parameters::Connector connector;
    bool gestureClosed = true;
    bool undoable;
    juce::String name;
    Parameters::Listener listener;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// An invisible toggle bound to a parameter.
class ParamTransparentToggle : public TransparentToggle
{
public:
    explicit ParamTransparentToggle(const Parameters::Connector& connector);

private:
    ParamToggleConnector paramConnector;
};
} // namespace TQ::GUI::Buttons
