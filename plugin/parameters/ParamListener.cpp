#include "plugin/parameters/ParamListener.h"

#include "foundation/events/SharedTimer.h"

namespace TQ::Parameters
{
Listener::Listener(const Connector& c, const CallbackFunc& callbackToUse, bool callNow)
    : connector(c), callback(callbackToUse), timer(*Events::SharedTimer::getInstance(), [this] { poll(); })
{
    lastValue = connector.getValue();
    if (callNow)
        callback();
}

Listener::~Listener()
{
    // No poll may start once destruction has begun.
    timer.detach();
}

void Listener::poll()
{
    if (connector.getValue() == lastValue)
        return;
    lastValue = connector.getValue();
    callback();
}

IntListener::IntListener(const Connector& c, const CallbackFunc& callbackToUse)
    : connector(c), callback(callbackToUse), timer(*Events::SharedTimer::getInstance(), [this] { poll(); })
{
    lastValue = connector.getInt();
}

IntListener::~IntListener()
{
    timer.detach();
}

void IntListener::poll()
{
    if (connector.getInt() == lastValue)
        return;
    lastValue = connector.getInt();
    callback();
}
} // namespace TQ::Parameters
