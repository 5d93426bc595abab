// The sound editor and the randomizer screen: the desktop module at its
// design size, the tablet one at half of it. The sound editor for a
// one-layer pad, the two-layer kick and a pad playing a user's file, and with
// the sampler stage or the aux stage switched off; the randomizer as it
// starts and with its drum section switched off.

#include "Gallery.h"

#include "editor/sound/SoundsModule.h"
#include "editor/sound/randomizer/RandomizerModule.h"

#include "foundation/files/DevFolder.h"
#include "gui/widgets/Widget.h"
#include "instrument/state/State.h"
#include "sampler/kit/SamplerState.h"
#include "support/gui/TestRoot.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
using namespace TQ::GUI::Plugins::Tambrix;

constexpr int margin = 10;
const bool tablet = TQ::DevFolder::isMobileForced();

std::vector<juce::String> layouts()
{
    if (tablet)
        return {"MobileSoundsModule.json", "MobileRandomizerModule.json", "SoundsScreenOverlays.json"};
    return {"SoundModule.json", "TopToolbar.json", "KitModule.json"};
}

// A short tone as a user's file in the temporary folder.
juce::File userFile()
{
    auto file = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("Gallery Clank.wav");
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(new juce::FileOutputStream(file), 44100.0, 1, 16, {}, 0));
    juce::AudioBuffer<float> audio(1, 4410);
    for (int i = 0; i < audio.getNumSamples(); ++i)
        audio.setSample(0, i, 0.4f * std::sin(float(i) * 0.07f));
    writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
    return file;
}

struct Page : TQ::GUI::Widget
{
    explicit Page(bool randomizerScreen) : randomizer(randomizerScreen) {}
    ~Page() override { view.reset(); }

    void parentHierarchyChanged() override
    {
        TQ::GUI::Widget::parentHierarchyChanged();
        auto* root = dynamic_cast<TQ::Test::GUI::TestRoot*>(getParentComponent());
        if (root == nullptr || view != nullptr)
            return;
        root->load(layouts());
        if (randomizer && tablet)
            view = std::make_unique<MobileRandomizerModule>(state.sequencer.randomizer);
        else if (randomizer)
            view = std::make_unique<RandomizerModule>(state.sequencer.randomizer);
        else
            view = std::make_unique<SoundsModuleHolder>(state);
        addAndMakeVisible(*view);
        resized();
    }
    void resized() override
    {
        if (view != nullptr)
            view->setBounds(margin, margin, width(randomizer), height(randomizer));
    }
    static int width(bool) { return tablet ? 960 : 972; }
    static int height(bool randomizerScreen)
    {
        if (tablet)
            return randomizerScreen ? 60 : 240;
        return 283;
    }

    const bool randomizer;
    TQ::Audio::Plugins::Tambrix::State state;
    std::unique_ptr<juce::Component> view;
};

TQ::Gallery::Case soundCase(const char* name, bool randomizer, std::function<void(Page&)> then)
{
    TQ::Gallery::Case c{name, [randomizer] { return std::make_unique<Page>(randomizer); },
                        Page::width(randomizer) + 2 * margin, Page::height(randomizer) + 2 * margin};
    // Some colour files leave these out on purpose: their fills paint
    // nothing there.
    if (randomizer)
        c.undefinedColours = {"VelocityRandomizerBack", "MobileRandomizerModule", "MobileRandomizerPresetBack"};
    c.prepare = [then](juce::Component& page)
    {
        auto& p = dynamic_cast<Page&>(page);
        then(p);
        // Selections, overlays and values follow on the shared timer's polls.
        juce::MessageManager::getInstance()->runDispatchLoopUntil(80);
        p.resized();
    };
    return c;
}

auto& stages(Page& p)
{
    return *p.state.kit.samplerState.liveEnable.pointer;
}

const TQ::Gallery::Registrar oneLayer{soundCase("sound-editor-one-layer", false,
                                                [](Page& p) { p.state.kit.samplerState.pads.selected.setIntValue(2); })};
const TQ::Gallery::Registrar twoLayers{soundCase("sound-editor-two-layers", false, [](Page&) {})};
const TQ::Gallery::Registrar userSample{soundCase("sound-editor-user-sample", false,
                                                  [](Page& p)
                                                  {
                                                      auto& pad = p.state.kit.samplerState.pads[0];
                                                      pad.loadAudioFile(juce::URL(userFile()));
                                                      pad.playback->broadcaster.trigger();
                                                  })};
const TQ::Gallery::Registrar samplerOff{soundCase("sound-editor-sampler-off", false,
                                                  [](Page& p) { stages(p).sampler.store(false); })};
const TQ::Gallery::Registrar auxOff{soundCase("sound-editor-aux-off", false,
                                              [](Page& p) { stages(p).aux.store(false); })};
const TQ::Gallery::Registrar randomizer{soundCase("randomizer", true, [](Page&) {})};
const TQ::Gallery::Registrar randomizerOff{soundCase("randomizer-drums-off", true,
                                                     [](Page& p)
                                                     { p.state.sequencer.randomizer.stepRandomize.noteNumbers = false; })};
} // namespace
