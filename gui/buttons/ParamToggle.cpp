#include "gui/buttons/ParamToggle.h"

#include "gui/base/undo/UndoLookup.h"

namespace TQ::GUI::Buttons
{
ParamToggleConnector::ParamToggleConnector(const Parameters::Connector& c, TransparentToggle& t)
    : toggle(t), connector(c), undoable(c.isUndoable()), name(c.getName()),
      listener(c, [this] { toggle.broadcaster.trigger(); })
{
    resolveUndo();
    toggle.onTouch = [this] { touch(); };
    toggle.onClick = [this] { click(); };
    toggle.onRelease = [this] { release(); };
    toggle.getValue = [this] { return connector.getBool(); };
    toggle.broadcaster.trigger();
}

ParamToggleConnector::~ParamToggleConnector()
{
    close();
}

void ParamToggleConnector::resolveUndo()
{
    undo = connector.isUndoable() ? &Undo::getInterface(&toggle) : &Undo::getDoNothingInterface();
}

void ParamToggleConnector::touch()
{
    resolveUndo();
    gestureClosed = false;
    if (undoable)
    {
        connector.beginGesture();
        undo->beginTransaction();
    }
}

void ParamToggleConnector::close()
{
    if (gestureClosed)
        return;
    gestureClosed = true;
    if (undoable)
    {
        connector.endGesture();
        undo->endTransaction(name);
    }
}

void ParamToggleConnector::click()
{
    // The flip may rebuild the panel and delete the toggle with this
    // connector; the bookkeeping after it runs only while both live.
    const std::weak_ptr<bool> guard = alive;
    struct After
    {
        std::weak_ptr<bool> guard;
        ParamToggleConnector* self;
        ~After()
        {
            if (guard.expired())
                return;
            // The clicked value is shown now and taken as seen: a host (or
            // the audio thread) that undoes it before the next poll is then
            // still a change the picture follows.
            self->listener.markSeen();
            self->toggle.broadcaster.trigger();
            if (self->undoable)
                self->undo->markChanged();
            self->close();
        }
    } after{guard, this};
    connector.setBool(!connector.getBool());
}

void ParamToggleConnector::release()
{
    close();
}

ParamTransparentToggle::ParamTransparentToggle(const Parameters::Connector& c)
    : TransparentToggle(CallbackFunc()), paramConnector(c, *this)
{
}
} // namespace TQ::GUI::Buttons
