#pragma once

// A registry of named functions through which one deliverable offers actions
// to shared code (the standalone program stores "Show Plugin Audio Settings";
// the plug-ins store nothing, and asking for it then gives a do-nothing call).
// Message thread only.

#include "foundation/threads/CallbackFunc.h"

#include <juce_core/juce_core.h>

#include <map>

namespace TQ::AppFunctions
{
class Manager
{
public:
    static Manager* getInstance();

    // The function stored under `name`; a do-nothing one is stored first when
    // there is none. The reference stays valid for the registry's life.
    CallbackFunc& getFunction(const juce::String& name);

private:
    std::map<juce::String, CallbackFunc> functions;
};
} // namespace TQ::AppFunctions
