#include "PlaceholderInstrument.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TQ::Audio::Plugins::Tambrix::PlaceholderPlugin();
}
