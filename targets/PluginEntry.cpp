#include "instrument/processor/Processor.h"

// What the VST3 client and the standalone program create: the instrument's
// processor, whose editor is the generic parameter editor for now.
//
// The generic editor has no transport buttons, so the standalone program
// starts its own transport at once and plays the groove it loaded; Return
// pauses and resumes it, the space bar stops it or starts it from the top.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    auto* processor = new TQ::Audio::Plugins::Tambrix::Processor();
    if (processor->isStandaloneProgram())
        processor->getState().sequencer.live.transport.playing.store(true);
    return processor;
}
