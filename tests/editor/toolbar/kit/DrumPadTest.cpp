// The kit's drum pads through their real parts: presses sent through a window
// (Xvfb) reach the select toggle and the audition player as a musician's
// would; file drops are injected as the platform delivers them. The effects
// are read from the instrument state (selected pad, randomizer selection,
// note mapping, pad samples), the GUI note queue and the undo history.

#include "editor/toolbar/kit/DrumPad.h"
#include "editor/toolbar/widgets/Sliders.h"

#include "gui/ControlsSupport.h"
#include "gui/base/keyboard/KeySource.h"
#include "instrument/state/State.h"
#include "plugin/undo/UndoManager.h"
#include "sequencer/random/StepRandomize.h"
#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <vector>

namespace
{
using namespace TQ::GUI::Plugins::Tambrix;
using TQ::Audio::Plugins::Tambrix::State;
using TQ::Test::GUI::InputDriver;
namespace UI = TQ::Sequencer::UIState;

std::vector<juce::String> kitLayout()
{
    auto files = TQ::Test::GUI::defaultAssetFiles();
    files.push_back("KitModule.json");
    return files;
}

// The 16 pads of one state, in the desktop kit's two rows, in a root that
// carries the state's undo history.
struct Kit : ::testing::Test
{
    State state;
    TQ::Undo::Manager undo{state};
    TQ::Test::GUI::TestRoot root{kitLayout()};
    std::vector<std::unique_ptr<DrumPad>> pads;

    void SetUp() override
    {
        root.undo = &undo;
        for (int i = 0; i < 16; ++i)
        {
            pads.push_back(std::make_unique<DrumPad>(state, samplerPads(), state.uiState, i));
            root.addAndMakeVisible(*pads.back());
            pads.back()->setBounds(10 + 74 * (i % 8), i < 8 ? 200 : 80, 73, 82);
        }
        root.setVisible(true);
    }
    void TearDown() override { juce::ModifierKeys::currentModifiers = {}; }

    TQ::Audio::DrumSampler::Pads& samplerPads() { return state.kit.samplerState.pads; }
    int selected() { return samplerPads().selected.getIntValue(); }
    std::vector<int>& randomDrums() { return state.uiState.randomizer->possibleNotes; }
    juce::Point<float> centreOf(int pad) { return pads[size_t(pad)]->getBounds().getCentre().toFloat(); }

    // Every queued message as text ("on 48 89", "off 48").
    std::vector<std::string> drainQueue()
    {
        std::vector<std::string> out;
        state.kit.samplerState.noteQueue.tryDrain(
            [&](const juce::MidiMessage& m)
            {
                if (m.isNoteOn())
                    out.push_back("on " + std::to_string(m.getNoteNumber()) + " " + std::to_string(m.getVelocity()));
                else if (m.isNoteOff())
                    out.push_back("off " + std::to_string(m.getNoteNumber()));
            });
        return out;
    }
    int noteOf(int pad) { return samplerPads()[pad].params->note->get(); }
    // Lets the pads' 10 ms polls run.
    void poll() { TQ::Test::pumpFor(40); }
};

TEST(DrumNames, IndicesNameTheirTypeAndOthersNothing)
{
    const std::vector<std::tuple<int, const char*, const char*, const char*>> table{
        {0, "KickColor", "KickIcon.svg", "KickPad"},     {4, "HiHatColor", "HiHatIcon.svg", "HiHatPad"},
        {8, "Crash2Color", "Crash2Icon.svg", "Crash2Pad"}, {15, "FX2Color", "FX2Icon.svg", "FX2Pad"},
        {-1, "", "", ""},                                 {16, "", "", ""}};
    for (const auto& [index, colour, icon, entry] : table)
    {
        EXPECT_EQ(getDrumColourName(index), colour) << index;
        EXPECT_EQ(getDrumIconName(index), icon) << index;
        EXPECT_EQ(getDrumPadEntryName(index), entry) << index;
    }
}

TEST_F(Kit, APressPlaysAndSelectsAndAClickOnTheSelectedPadKeepsIt)
{
    if (!InputDriver::hasDisplay())
        GTEST_SKIP() << "needs a display";
    InputDriver window(root);
    state.uiState.playVelocity = 127;
    const int stepsBefore = undo.getIndex();

    window.mouseDown(centreOf(3));
    EXPECT_EQ(selected(), 3);
    EXPECT_EQ(drainQueue(), (std::vector<std::string>{"on " + std::to_string(noteOf(3)) + " 127"}));
    // Leaving the pad before the release still ends the note, once.
    window.mouseDrag(centreOf(3) + juce::Point<float>(300, 0));
    window.mouseUp(centreOf(3) + juce::Point<float>(300, 0));
    EXPECT_EQ(drainQueue(), (std::vector<std::string>{"off " + std::to_string(noteOf(3))}));

    window.click(centreOf(3));
    EXPECT_EQ(selected(), 3);
    poll();
    EXPECT_EQ(pads[3]->select.display.getStateIndex() % 2, 0) << "shown selected";
    EXPECT_NE(pads[4]->select.display.getStateIndex() % 2, 0);
    // Selecting and playing are no edits.
    EXPECT_EQ(undo.getIndex(), stepsBefore);
}

TEST_F(Kit, ShiftPressNeitherSoundsNorSelectsThroughThePlayer)
{
    if (!InputDriver::hasDisplay())
        GTEST_SKIP() << "needs a display";
    InputDriver window(root);
    // JUCE takes the keys held from the keyboard's state, the buttons from the event.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys(juce::ModifierKeys::shiftModifier);
    window.mouseDown(centreOf(6));
    window.mouseUp(centreOf(6));
    EXPECT_EQ(drainQueue(), std::vector<std::string>{});
    // The select toggle still answers the click.
    EXPECT_EQ(selected(), 6);
}

TEST_F(Kit, AFullQueueTakesNoNoteAndThePadStillSelects)
{
    if (!InputDriver::hasDisplay())
        GTEST_SKIP() << "needs a display";
    auto& queue = state.kit.samplerState.noteQueue;
    int waiting = 0;
    while (queue.addNoteOff(1))
        ++waiting;
    ASSERT_EQ(waiting, 200);
    InputDriver window(root);
    window.click(centreOf(9));
    EXPECT_EQ(drainQueue().size(), 200u) << "nothing more was queued";
    EXPECT_EQ(selected(), 9);
}

TEST_F(Kit, ThePadsDeletedMidPressEndTheirNoteAndLeaveNothingOpen)
{
    if (!InputDriver::hasDisplay())
        GTEST_SKIP() << "needs a display";
    InputDriver window(root);
    const auto at = centreOf(2);
    window.mouseDown(at);
    const int note = noteOf(2);
    pads.clear();
    window.mouseUp(at);
    EXPECT_EQ(drainQueue(), (std::vector<std::string>{"on " + std::to_string(note) + " " +
                                                       std::to_string(TQ::Midi::NoteQueue::velocityByte(
                                                           state.uiState.velocityParam.getValue())),
                                                       "off " + std::to_string(note)}));
    EXPECT_EQ(undo.getIndex(), 0);
    EXPECT_EQ(selected(), 2);
}

TEST_F(Kit, TheRandomizeBrushTogglesMembershipAndDimsThePadsOutsideIt)
{
    randomDrums() = {1};
    samplerPads()[1].playback->enabled = false; // muted: the brush view ignores it
    state.uiState.setMode(UI::randomize);
    poll();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(pads[size_t(i)]->isShowingOverlay(), i != 1) << i;

    // Clicks as the toggle takes them (the click fires on the press).
    auto& toggle = pads[5]->select.toggle;
    for (const std::vector<int> expected : {std::vector<int>{1, 5}, std::vector<int>{1}})
    {
        toggle.mouseDown(TQ::Test::mouseAt(toggle, 10, 10, TQ::Test::left()));
        toggle.mouseUp(TQ::Test::mouseAt(toggle, 10, 10));
        EXPECT_EQ(randomDrums(), expected);
        poll();
        EXPECT_EQ(pads[5]->isShowingOverlay(), expected.size() == 1);
    }
    EXPECT_EQ(selected(), 0) << "the brush's clicks select nothing";

    state.uiState.setMode(UI::drum);
    poll();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(pads[size_t(i)]->isShowingOverlay(), i == 1) << "the mute shows again: " << i;
}

TEST_F(Kit, HoldingTheRandomizeKeyShowsTheRandomizerViewUntilItIsReleased)
{
    struct Source : TQ::GUI::Keyboard::ManualKeySource
    {
        Source() { TQ::GUI::Keyboard::setKeySource(this); }
        ~Source() override { TQ::GUI::Keyboard::setKeySource(nullptr); }
    } keys;
    const auto hold = UI::getHoldKey();
    randomDrums() = {3};
    poll();
    for (const auto& pad : pads)
        EXPECT_FALSE(pad->isShowingOverlay());

    keys.press(hold.getKeyCode());
    keys.modifiers = hold.getModifiers();
    poll();
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(pads[size_t(i)]->isShowingOverlay(), i != 3) << i;
        EXPECT_EQ(pads[size_t(i)]->select.display.getStateIndex() % 2 == 0, i == 3) << "lit: " << i;
    }

    keys.release(hold.getKeyCode());
    keys.modifiers = {};
    poll();
    for (const auto& pad : pads)
        EXPECT_FALSE(pad->isShowingOverlay());
    EXPECT_EQ(pads[0]->select.display.getStateIndex() % 2, 0) << "the selected pad is lit again";
}

TEST_F(Kit, DisabledPadsAreDimmedWithinAPoll)
{
    // As the audio thread writes the flags while pad 4 is soloed.
    for (int i = 0; i < 16; ++i)
        samplerPads()[i].playback->enabled = i == 4;
    poll();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(pads[size_t(i)]->isShowingOverlay(), i != 4) << i;
    // The dimmed pads still take their clicks: the overlay lets them through.
    EXPECT_EQ(root.getComponentAt(centreOf(7).toInt()), &pads[7]->select.toggle);

    for (int i = 0; i < 16; ++i)
        samplerPads()[i].playback->enabled = true;
    poll();
    for (const auto& pad : pads)
        EXPECT_FALSE(pad->isShowingOverlay());
}

TEST_F(Kit, MapModeShowsOneNoteEditorPerPadThatEditsTheMapping)
{
    state.uiState.midiMapMode = true;
    poll();
    for (const auto& pad : pads)
        ASSERT_TRUE(pad->isShowingMidiPad());
    auto* editor = dynamic_cast<MidiPad*>(pads[7]->midiMapSlot.getComp());
    EXPECT_EQ(editor->getBounds(), pads[7]->getLocalBounds());
    // The editor takes the clicks on the pad.
    EXPECT_EQ(root.getComponentAt(centreOf(7).toInt()), &editor->slider);

    editor->connector.setInt(70);
    EXPECT_EQ(state.sequencer.mapping[36 + 7].number.load(), 70);
    editor->connector.setInt(500);
    EXPECT_EQ(state.sequencer.mapping[36 + 7].number.load(), 127);

    state.uiState.midiMapMode = false;
    poll();
    for (const auto& pad : pads)
        EXPECT_FALSE(pad->isShowingMidiPad());

    // A pad built while the mode is on shows its editor at once.
    state.uiState.midiMapMode = true;
    DrumPad late(state, samplerPads(), state.uiState, 0);
    EXPECT_TRUE(late.isShowingMidiPad());
}

// Audio files written into the test's home.
struct Drop : Kit
{
    // A folder of this process's own: tests run in parallel processes (and
    // other checkouts on the same machine), and one's tear-down must not
    // delete the files another is writing.
    juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                            .getChildFile("drum-pad-drops-" + juce::String::toHexString(juce::Random().nextInt64()));

    void SetUp() override
    {
        Kit::SetUp();
        folder.createDirectory();
    }
    void TearDown() override
    {
        folder.deleteRecursively();
        Kit::TearDown();
    }

    juce::File wav(const char* name, int frames)
    {
        auto file = folder.getChildFile(name);
        file.deleteFile();
        juce::WavAudioFormat format;
        auto stream = file.createOutputStream();
        std::unique_ptr<juce::AudioFormatWriter> writer(format.createWriterFor(stream.release(), 44100, 1, 16, {}, 0));
        juce::AudioBuffer<float> audio(1, std::max(frames, 1));
        for (int i = 0; i < audio.getNumSamples(); ++i)
            audio.setSample(0, i, std::sin(float(i) * 0.1f) * 0.5f);
        if (frames > 0)
            writer->writeFromAudioSampleBuffer(audio, 0, frames);
        return file;
    }

    nlohmann::json document()
    {
        auto d = state.toJson(TQ::ReflectorOptions::undoSnapshot());
        d["Seq"]["Seq"].erase("Slots");
        return d;
    }

    // Enter, then drop, as the platform delivers a drag over the pad.
    void dropOn(DrumPad& pad, const juce::StringArray& files)
    {
        pad.fileDragEnter(files, 5, 5);
        pad.filesDropped(files, 5, 5);
    }
};

TEST_F(Drop, TheFirstDroppedFileLoadsAsOneUndoStepAndUndoRestoresTheKit)
{
    const auto before = document();
    const auto first = wav("FirstHit.wav", 4410), second = wav("SecondHit.wav", 4410);
    dropOn(*pads[5], {first.getFullPathName(), second.getFullPathName(), "/nowhere/third.wav"});

    EXPECT_FALSE(pads[5]->dragging);
    const auto after = document().dump();
    EXPECT_NE(after.find("FirstHit"), std::string::npos);
    EXPECT_EQ(after.find("SecondHit"), std::string::npos);
    ASSERT_EQ(undo.getIndex(), 1);
    EXPECT_EQ(undo.getHistory()[1].name, "Load Custom Sample");

    undo.undo();
    EXPECT_EQ(document(), before);
}

TEST_F(Drop, FilesThatAreNoUsableAudioChangeNothing)
{
    const auto text = folder.getChildFile("notes.wav");
    text.replaceWithText("not audio at all");
    const std::vector<juce::StringArray> drops{{text.getFullPathName()},
                                               {},
                                               {"relative/path.wav"},
                                               {folder.getFullPathName()},
                                               {wav("Empty.wav", 0).getFullPathName()}};
    const auto before = document();
    for (const auto& files : drops)
    {
        dropOn(*pads[2], files);
        EXPECT_EQ(undo.getIndex(), 0) << files.joinIntoString(",");
    }
    EXPECT_EQ(document(), before);
}

TEST_F(Drop, AHoveringFileHighlightsThePadUntilItLeaves)
{
    auto& pad = *pads[0];
    const auto centre = [&] { return pad.createComponentSnapshot(pad.getLocalBounds()).getPixelAt(36, 60); };
    const auto plain = centre();
    pad.fileDragEnter({"/tmp/a.wav"}, 5, 5);
    const auto lit = centre();
    EXPECT_GT(lit.getBrightness(), plain.getBrightness() + 0.2f);
    pad.fileDragExit({"/tmp/a.wav"});
    EXPECT_EQ(centre(), plain);
}

TEST(PadMeterGlow, TheLevelSetsTheDrumColoursAlpha)
{
    for (const auto& [value, alpha] : std::vector<std::pair<float, int>>{
             {0.0f, 0}, {-1.0f, 0}, {1.0f, 255}, {3.0f, 255}, {0.1f, 180}})
        EXPECT_EQ(PadMeter::alphaFor(value), alpha) << value;
}

TEST(PadMeterGlow, AQuietHitLightsThePadThroughTheReader)
{
    TQ::Test::GUI::TestRoot root;
    TQ::Audio::LevelMeterSource source;
    PadMeter meter(source, 0);
    root.addAndMakeVisible(meter);
    meter.setBounds(0, 0, 20, 20);
    source.set(0.001f, 0.0f);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return meter.reader.getLevel() > 0.09f; }, 1000));
    const auto pixel = meter.createComponentSnapshot(meter.getLocalBounds()).getPixelAt(10, 10);
    EXPECT_NEAR(pixel.getAlpha(), 180, 1);
    const auto kick = meter.scheme.colour("KickColor");
    EXPECT_NEAR(pixel.getRed(), kick.getRed(), 2);
    EXPECT_NEAR(pixel.getBlue(), kick.getBlue(), 2);
    // Two ticks bring it down once the pad is silent.
    source.set(0.0f, 0.0f);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return PadMeter::alphaFor(meter.reader.getLevel()) == 0; }, 1000));
    EXPECT_EQ(meter.createComponentSnapshot(meter.getLocalBounds()).getPixelAt(10, 10).getAlpha(), 0);
}
} // namespace
