// The kit's 16 drum pads at the size the editor gives them, in each of their
// modes: playing (one selected, one under the pointer, three glowing at
// different levels, one muted and so dimmed), the randomize brush (the drums
// of the randomizer's selection lit, the others dimmed), MIDI mapping (every
// pad shows its note editor) and a file dragged over one pad.

#include "Gallery.h"

#include "editor/toolbar/kit/DrumPad.h"
#include "gui/skins/SolidFill.h"

#include "foundation/files/DevFolder.h"
#include "instrument/state/State.h"
#include "sequencer/random/StepRandomize.h"
#include "support/gui/TestRoot.h"

namespace
{
using namespace TQ;
using namespace TQ::GUI::Plugins::Tambrix;

enum class Mode
{
    play,
    randomize,
    midiMap,
    drop
};

struct DrumPadsPage : GUI::Widget
{
    explicit DrumPadsPage(Mode m) : mode(m) {}

    void parentHierarchyChanged() override
    {
        GUI::Widget::parentHierarchyChanged();
        auto* root = dynamic_cast<Test::GUI::TestRoot*>(getParentComponent());
        if (root == nullptr || built)
            return;
        built = true;
        root->load({tablet ? "MobileKitModule.json" : "KitModule.json"});
        build();
        resized();
    }

    void build()
    {
        addAndMakeVisible(back);
        auto& samplerPads = state.kit.samplerState.pads;
        samplerPads.selected.setIntValue(2);
        if (mode == Mode::randomize)
        {
            state.uiState.randomizer->possibleNotes = {0, 1, 4, 5, 9};
            state.uiState.setMode(Sequencer::UIState::randomize);
        }
        if (mode == Mode::midiMap)
            state.uiState.midiMapMode = true;
        if (mode == Mode::play)
            samplerPads[12].playback->enabled = false;
        for (int i = 0; i < 16; ++i)
        {
            pads.push_back(std::make_unique<DrumPad>(state, samplerPads, state.uiState, i));
            addAndMakeVisible(*pads.back());
        }
        if (mode == Mode::play)
        {
            const std::vector<std::pair<int, float>> levels{{0, 0.3f}, {4, 0.02f}, {9, 0.0005f}};
            for (const auto& [pad, level] : levels)
                samplerPads[pad].playback->postStrip.set(level, level);
        }
    }

    void resized() override
    {
        back.setBounds(getLocalBounds());
        // Two rows of eight, as the desktop kit holds them (the top row is
        // pads 8 to 15); a tablet pad is the pattern screen's tall one.
        const int w = tablet ? 58 : 37, h = tablet ? 150 : 41, gap = tablet ? 2 : 1;
        for (size_t i = 0; i < pads.size(); ++i)
        {
            const int column = int(i) % 8, row = i < 8 ? 1 : 0;
            pads[i]->setBounds(8 + column * (w + gap), 8 + row * (h + 6), w, h);
        }
    }

    // Brings the pads to what the page shows: the polls' first ticks, the
    // hovered pad, the dragged file.
    void prepare()
    {
        for (auto& pad : pads)
            for (int t = 0; t < 3; ++t)
                pad->meter.reader.tick();
        if (mode == Mode::play)
        {
            pads[6]->select.toggle.mouseState = 1;
            pads[6]->select.toggle.broadcaster.trigger();
        }
        if (mode == Mode::drop)
            pads[3]->fileDragEnter({"/tmp/Snap.wav"}, 5, 5);
    }

    const Mode mode;
    const bool tablet = DevFolder::isMobileForced();
    Audio::Plugins::Tambrix::State state;
    GUI::Generic::SolidFill back{"KitModule"};
    std::vector<std::unique_ptr<DrumPad>> pads;
    bool built = false;
};

Gallery::Case padCase(const char* name, Mode mode)
{
    Gallery::Case c;
    c.name = name;
    c.make = [mode] { return std::make_unique<DrumPadsPage>(mode); };
    c.width = 500;
    c.height = 330;
    c.prepare = [](juce::Component& page)
    {
        if (auto* p = dynamic_cast<DrumPadsPage*>(&page))
            p->prepare();
    };
    return c;
}

const Gallery::Registrar play{padCase("drum-pads", Mode::play)};
const Gallery::Registrar randomize{padCase("drum-pads-randomize", Mode::randomize)};
const Gallery::Registrar midiMap{padCase("drum-pads-midi-map", Mode::midiMap)};
const Gallery::Registrar drop{padCase("drum-pads-drop", Mode::drop)};
} // namespace
