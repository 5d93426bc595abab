#include "gui/licences/LicenceList.h"
#include "instrument/processor/Processor.h"

// What the VST3 client and the standalone program create: the instrument's
// processor, whose editor is the generic parameter editor for now.
//
// The generic editor has no transport buttons, so the standalone program
// starts its own transport at once and plays the groove it loaded; Return
// pauses and resumes it, the space bar stops it or starts it from the top.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // The licences window shows the toolkit's list from the first instance on.
    static const bool licencesInstalled = [] {
        TQ::GUI::OpenSourceLicenses::install();
        return true;
    }();
    juce::ignoreUnused(licencesInstalled);
    auto* processor = new TQ::Audio::Plugins::Tambrix::Processor();
    if (processor->isStandaloneProgram())
        processor->getState().sequencer.live.transport.playing.store(true);
    return processor;
}
