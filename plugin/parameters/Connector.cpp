#include "plugin/parameters/Connector.h"

#include "plugin/params/ParamHolder.h"
#include "plugin/parameters/AudioParamForwarder.h"
#include "plugin/parameters/Kinds.h"

namespace TQ::Parameters
{
Connector::Connector(Parameter& p) : parameter(&p)
{
}

// shared_ptr deletes the parameter itself when making the owner fails.
Connector::Connector(Parameter* p) : parameter(p), owner(p)
{
}

Connector::Connector(bool& b) : Connector(static_cast<Parameter*>(new BoolRef(b)))
{
}

Connector::Connector(Atomic<bool>& b) : Connector(static_cast<Parameter*>(new AtomicBool(b)))
{
}

Connector::Connector(juce::AudioProcessorParameter& p)
    : Connector(static_cast<Parameter*>(new AudioParamForwarderBase(p)))
{
}

Connector::Connector(Audio::ParamHolderBase& holder) : Connector(*holder.getParameter())
{
}

void UpdatingConnector::setValue(float x)
{
    Connector::setValue(x);
    update();
}

void UpdatingConnector::setInt(int i)
{
    Connector::setInt(i);
    update();
}

void UpdatingConnector::setBool(bool b)
{
    Connector::setBool(b);
    update();
}

void UpdatingConnector::setFloat(float x)
{
    Connector::setFloat(x);
    update();
}

void UpdatingConnector::setValueNotifyingHost(float x)
{
    Connector::setValueNotifyingHost(x);
    update();
}

MenuItems::Item UpdatingConnector::getMenuChoices()
{
    auto menu = Connector::getMenuChoices();
    setRecursiveFunc(menu, update);
    return menu;
}
} // namespace TQ::Parameters
