#include "standalone/app/FilterApp.h"

// The standalone program's application: the instrument's processor (made by
// the plug-in entry) in the program's own holder and windows. Only the
// standalone program refers to this function, so the plug-ins never link it.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

#if JucePlugin_Build_Standalone && JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP
juce::JUCEApplicationBase* juce_CreateApplication()
{
    TQ::Standalone::FilterApp::Options options;
    options.holder.createProcessor = [] { return std::unique_ptr<juce::AudioProcessor>(createPluginFilter()); };
    return new TQ::Standalone::FilterApp(std::move(options));
}
#endif
