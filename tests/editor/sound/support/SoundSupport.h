#pragma once

// What the sound editor's tests (desktop and tablet executables) share: a
// test root with the panels' layouts over a state that carries its real
// undo history, the holder built in it at the module's design size, the
// shared timer's polls, the history's step names, the notes queued for the
// processor and a short WAV file to load.

#include "editor/sound/SoundsModule.h"

#include "../../../gui/ControlsSupport.h"
#include "foundation/files/DevFolder.h"
#include "instrument/state/State.h"
#include "plugin/processor/ForwardingParameter.h"
#include "plugin/undo/UndoManager.h"
#include "sampler/kit/Pads.h"
#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <string>
#include <vector>

namespace SoundSupport
{
using TQ::Audio::Plugins::Tambrix::State;

inline bool tablet()
{
    return TQ::DevFolder::isMobileForced();
}

inline std::vector<juce::String> soundLayouts()
{
    auto files = TQ::Test::GUI::defaultAssetFiles();
    if (tablet())
        for (const char* f : {"MobileSoundsModule.json", "MobileRandomizerModule.json", "SoundsScreenOverlays.json"})
            files.push_back(f);
    else
        for (const char* f : {"SoundModule.json", "TopToolbar.json", "KitModule.json"})
            files.push_back(f);
    return files;
}

// The module's design size in the root: the desktop module 1:1, the tablet
// one at half its size.
inline juce::Rectangle<int> moduleBounds()
{
    return tablet() ? juce::Rectangle<int>(0, 0, 960, 240) : juce::Rectangle<int>(0, 0, 972, 283);
}

inline void poll()
{
    TQ::Test::pumpFor(40);
}

struct Fixture
{
    Fixture()
    {
        root.undo = &history;
        root.setVisible(true);
    }
    ~Fixture() { holder.reset(); }

    TQ::GUI::Plugins::Tambrix::SoundsModule& build()
    {
        holder = std::make_unique<TQ::GUI::Plugins::Tambrix::SoundsModuleHolder>(state);
        root.addAndMakeVisible(*holder);
        holder->setBounds(moduleBounds());
        return module();
    }
    TQ::GUI::Plugins::Tambrix::SoundsModule& module() { return *holder->getModule(); }
    TQ::Audio::DrumSampler::Pads& pads() { return state.kit.samplerState.pads; }
    TQ::Audio::DrumSampler::Pad& pad(int i) { return pads()[i]; }

    std::vector<std::string> steps() const
    {
        std::vector<std::string> names;
        for (size_t i = 1; i <= size_t(history.getIndex()); ++i)
            names.push_back(history.getHistory()[i].name.toStdString());
        return names;
    }

    std::vector<std::string> drainQueue()
    {
        std::vector<std::string> out;
        state.kit.samplerState.noteQueue.tryDrain(
            [&](const juce::MidiMessage& m)
            {
                if (m.isNoteOn())
                    out.push_back("on " + std::to_string(m.getNoteNumber()));
                else if (m.isNoteOff())
                    out.push_back("off " + std::to_string(m.getNoteNumber()));
            });
        return out;
    }

    TQ::Audio::ForwardingParameter* host(const juce::String& id)
    {
        for (auto& h : state.params.ownedHolders)
            if (auto* f = dynamic_cast<TQ::Audio::ForwardingParameter*>(h->getParameter()))
                if (f->getParameterID() == id)
                    return f;
        return nullptr;
    }

    TQ::Test::TemporaryHome home;
    TQ::Test::GUI::NameRecorder names;
    State state;
    TQ::Undo::Manager history{state};
    TQ::Test::GUI::TestRoot root{soundLayouts()};
    std::unique_ptr<TQ::GUI::Plugins::Tambrix::SoundsModuleHolder> holder;
};

// A short mono WAV named "Clank.wav" in the folder.
inline juce::File writeWav(const juce::File& folder, const juce::String& name = "Clank.wav")
{
    auto file = folder.getChildFile(name);
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(new juce::FileOutputStream(file), 44100.0, 1, 16, {}, 0));
    juce::AudioBuffer<float> audio(1, 2000);
    for (int i = 0; i < audio.getNumSamples(); ++i)
        audio.setSample(0, i, 0.5f * std::sin(float(i) * 0.05f));
    writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
    return file;
}
} // namespace SoundSupport
