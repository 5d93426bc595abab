#include "instrument/processor/Processor.h"

// What the VST3 client and the standalone program create: the instrument's
// processor, whose editor is the generic parameter editor for now.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TQ::Audio::Plugins::Tambrix::Processor();
}
