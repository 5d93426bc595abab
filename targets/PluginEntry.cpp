#include "editor/Editor.h"
#include "gui/licences/LicenceList.h"
#include "instrument/processor/Processor.h"
#include "plugin/editor/WithEditor.h"

// What the VST3 client and the standalone program create: the instrument's
// processor with the instrument's own editor.
//
// The toolbar with the transport buttons is not in the editor yet, so the
// standalone program starts its own transport at once and plays the groove it
// loaded; Return pauses and resumes it, the space bar stops it or starts it
// from the top.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // The licences window shows the toolkit's list from the first instance on.
    static const bool licencesInstalled = [] {
        TQ::GUI::OpenSourceLicenses::install();
        return true;
    }();
    juce::ignoreUnused(licencesInstalled);
    using ProductProcessor =
        TQ::Audio::Plugin::WithEditor<TQ::Audio::Plugins::Tambrix::Processor, TQ::GUI::Plugins::Tambrix::Editor>;
    auto* processor = new ProductProcessor();
    if (processor->isStandaloneProgram())
        processor->getState().sequencer.live.transport.playing.store(true);
    return processor;
}
