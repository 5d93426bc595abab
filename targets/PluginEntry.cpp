#include "editor/Editor.h"
#include "gui/licences/LicenceList.h"
#include "instrument/processor/Processor.h"
#include "plugin/editor/WithEditor.h"

// What the VST3 client and the standalone program create: the instrument's
// processor with the instrument's own editor.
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
    return new ProductProcessor();
}
