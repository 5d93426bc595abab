// The kit's drum pads through their real parts: presses sent through a window
// (Xvfb) reach the select toggle and the audition player as a musician's
// would; file drops are injected as the platform delivers them. The effects
// are read from the instrument state (selected pad, randomizer selection,
// note mapping, pad samples), the GUI note queue and the undo history.

#include "editor/toolbar/kit/CustomSampleLoad.h"
#include "editor/toolbar/kit/DrumPad.h"
#include "editor/toolbar/widgets/Sliders.h"

#include "foundation/threads/Threads.h"
#include "gui/ControlsSupport.h"
#include "gui/base/keyboard/KeySource.h"
#include "gui/images/ImageMaps.h"
#include "instrument/state/State.h"
#include "plugin/undo/UndoManager.h"
#include "sampler/samples/AudioFiles.h"
#include "sampler/samples/SampleLimits.h"
#include "sequencer/random/StepRandomize.h"
#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <sys/stat.h>
#include <time.h>

#include <cmath>
#include <functional>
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
    // Lets the pads' 10 ms polls run until every pad shows what it should
    // (within a bound: a crowded machine may delay the ticks).
    bool settles(const std::function<bool(const DrumPad&)>& shows)
    {
        return TQ::Test::pumpUntil(
            [&]
            {
                for (const auto& pad : pads)
                    if (pad != nullptr && !shows(*pad))
                        return false;
                return true;
            },
            2000);
    }
    bool dimmedWhere(const std::function<bool(int)>& dimmed)
    {
        return settles([&](const DrumPad& pad) { return pad.isShowingOverlay() == dimmed(pad.drumIndex); });
    }
    static bool lit(const DrumPad& pad) { return pad.select.display.getStateIndex() % 2 == 0; }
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
    EXPECT_TRUE(settles([](const DrumPad& pad) { return lit(pad) == (pad.drumIndex == 3); }));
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
    EXPECT_TRUE(dimmedWhere([](int i) { return i != 1; }));

    // Clicks as the toggle takes them (the click fires on the press).
    auto& toggle = pads[5]->select.toggle;
    for (const std::vector<int> expected : {std::vector<int>{1, 5}, std::vector<int>{1}})
    {
        toggle.mouseDown(TQ::Test::mouseAt(toggle, 10, 10, TQ::Test::left()));
        toggle.mouseUp(TQ::Test::mouseAt(toggle, 10, 10));
        EXPECT_EQ(randomDrums(), expected);
        EXPECT_TRUE(dimmedWhere([&](int i) { return i == 5 ? expected.size() == 1 : i != 1; }));
    }
    EXPECT_EQ(selected(), 0) << "the brush's clicks select nothing";

    state.uiState.setMode(UI::drum);
    EXPECT_TRUE(dimmedWhere([](int i) { return i == 1; })) << "the mute shows again";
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
    EXPECT_TRUE(dimmedWhere([](int) { return false; }));

    keys.press(hold.getKeyCode());
    keys.modifiers = hold.getModifiers();
    EXPECT_TRUE(settles([](const DrumPad& pad)
                        { return pad.isShowingOverlay() == (pad.drumIndex != 3) && lit(pad) == (pad.drumIndex == 3); }));

    keys.release(hold.getKeyCode());
    keys.modifiers = {};
    EXPECT_TRUE(settles([](const DrumPad& pad) { return !pad.isShowingOverlay() && lit(pad) == (pad.drumIndex == 0); }))
        << "the selected pad is lit again";
}

TEST_F(Kit, DisabledPadsAreDimmedWithinAPoll)
{
    // As the audio thread writes the flags while pad 4 is soloed.
    for (int i = 0; i < 16; ++i)
        samplerPads()[i].playback->enabled = i == 4;
    EXPECT_TRUE(dimmedWhere([](int i) { return i != 4; }));
    // The dimmed pads still take their clicks: the overlay lets them through.
    EXPECT_EQ(root.getComponentAt(centreOf(7).toInt()), &pads[7]->select.toggle);

    for (int i = 0; i < 16; ++i)
        samplerPads()[i].playback->enabled = true;
    EXPECT_TRUE(dimmedWhere([](int) { return false; }));
}

TEST_F(Kit, MapModeShowsOneNoteEditorPerPadThatEditsTheMapping)
{
    state.uiState.midiMapMode = true;
    ASSERT_TRUE(settles([](const DrumPad& pad) { return pad.isShowingMidiPad(); }));
    auto* editor = dynamic_cast<MidiPad*>(pads[7]->midiMapSlot.getComp());
    EXPECT_EQ(editor->getBounds(), pads[7]->getLocalBounds());
    // The editor takes the clicks on the pad.
    EXPECT_EQ(root.getComponentAt(centreOf(7).toInt()), &editor->slider);

    editor->connector.setInt(70);
    EXPECT_EQ(state.sequencer.mapping[36 + 7].number.load(), 70);
    editor->connector.setInt(500);
    EXPECT_EQ(state.sequencer.mapping[36 + 7].number.load(), 127);

    state.uiState.midiMapMode = false;
    EXPECT_TRUE(settles([](const DrumPad& pad) { return !pad.isShowingMidiPad(); }));

    // A pad built while the mode is on shows its editor at once.
    state.uiState.midiMapMode = true;
    DrumPad late(state, samplerPads(), state.uiState, 0);
    EXPECT_TRUE(late.isShowingMidiPad());
}

// Audio files in a folder of the test's own (copies of this executable run
// at once), drops injected as the platform delivers them, and the warnings
// the loads show, recorded instead of opening boxes.
struct Drop : Kit
{
    TQ::Test::ScratchFolder scratch;
    juce::StringArray warnings;

    void SetUp() override
    {
        Kit::SetUp();
        TQ::GUI::setResourceWarningPresenter([this](const juce::String& text) { warnings.add(text); });
    }
    void TearDown() override
    {
        TQ::GUI::setResourceWarningPresenter({});
        Kit::TearDown();
    }

    juce::File wav(const char* name, int frames, int channels = 1)
    {
        return TQ::Test::writeAudioFile(scratch / name, TQ::Test::makeTones(channels, frames, 44100), 44100);
    }

    nlohmann::json document()
    {
        auto d = state.toJson(TQ::ReflectorOptions::undoSnapshot());
        d["Seq"]["Seq"].erase("Slots");
        return d;
    }
    juce::String sampleName(int pad)
    {
        auto sample = samplerPads()[pad].layers[0].sample.sample.get();
        auto* file = dynamic_cast<const TQ::Audio::DrumSampler::Sample::FileBuffer*>(sample.get());
        return file != nullptr ? file->name : juce::String();
    }

    // Enter, then drop, as the platform delivers a drag over the pad.
    void dropOn(DrumPad& pad, const juce::StringArray& files)
    {
        pad.fileDragEnter(files, 5, 5);
        pad.filesDropped(files, 5, 5);
    }
    bool loaded(int pad)
    {
        return TQ::Test::pumpUntil([&] { return !CustomSample::isLoading(&samplerPads()[pad]); }, 10000);
    }
};

TEST_F(Drop, TheFirstDroppedFileLoadsAsOneUndoStepAndUndoRestoresThatPadOnly)
{
    const auto before = document();
    const auto other = wav("OtherHit.wav", 4410), first = wav("FirstHit.wav", 4410), second = wav("SecondHit.wav", 4410);
    dropOn(*pads[3], {other.getFullPathName()});
    ASSERT_TRUE(loaded(3));
    const auto withOther = document();
    dropOn(*pads[5], {first.getFullPathName(), second.getFullPathName(), "/nowhere/third.wav"});

    EXPECT_FALSE(pads[5]->dragging);
    ASSERT_TRUE(loaded(5));
    EXPECT_EQ(sampleName(5), "FirstHit");
    EXPECT_EQ(sampleName(3), "OtherHit");
    ASSERT_EQ(undo.getIndex(), 2);
    EXPECT_EQ(undo.getHistory()[2].name, "Load Custom Sample");
    EXPECT_TRUE(warnings.isEmpty());

    undo.undo();
    EXPECT_EQ(document(), withOther);
    undo.undo();
    EXPECT_EQ(document(), before);
}

TEST_F(Drop, FilesThatAreNoUsableAudioChangeNothingAndSayWhy)
{
    const auto text = scratch / "notes.wav";
    text.replaceWithText("not audio at all");
    const auto fifo = scratch / "pipe.wav";
    ASSERT_EQ(mkfifo(fifo.getFullPathName().toRawUTF8(), 0600), 0);
    // A WAV whose header claims more frames than the sampler takes.
    const auto huge = wav("Huge.wav", 100);
    {
        juce::MemoryBlock bytes;
        huge.loadFileAsData(bytes);
        auto* data = static_cast<uint8_t*>(bytes.getData());
        for (size_t i = 12; i + 8 <= bytes.getSize(); ++i)
            if (memcmp(data + i, "data", 4) == 0)
            {
                const uint32_t claimed = uint32_t(TQ::Audio::Sampler::Limits::maxFrames + 1) * 2;
                memcpy(data + i + 4, &claimed, 4);
                break;
            }
        huge.replaceWithData(bytes.getData(), bytes.getSize());
    }

    // Each path with a part of the reason the warning must give (empty: any).
    const std::vector<std::pair<juce::String, const char*>> drops{
        {text.getFullPathName(), ""},
        {scratch.folder.getFullPathName(), "Not a file"},
        {fifo.getFullPathName(), "Not a file"},
        {huge.getFullPathName(), "claims"},
        {wav("Empty.wav", 0).getFullPathName(), "No audio"},
        {"relative/path.wav", "Not a file"}};
    const auto before = document();
    for (const auto& [path, reason] : drops)
    {
        SCOPED_TRACE(path);
        warnings.clear();
        dropOn(*pads[2], {path});
        ASSERT_TRUE(loaded(2));
        EXPECT_EQ(undo.getIndex(), 0);
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings[0].contains(juce::File::createFileWithoutCheckingPath(path).getFileName()));
        EXPECT_TRUE(warnings[0].contains(reason)) << warnings[0];
        EXPECT_GT(warnings[0].fromFirstOccurrenceOf(": ", false, false).length(), 3) << warnings[0];
    }
    EXPECT_EQ(document(), before);
    // No drop at all asks nothing.
    warnings.clear();
    dropOn(*pads[2], {});
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_EQ(undo.getIndex(), 0);
}

// The message thread's own time, which a crowded machine's scheduler does
// not lengthen: what the drop costs the editor, not how long it waited for
// a core (the wall-clock gaps are the bench's).
double messageThreadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1.0e6;
}

TEST_F(Drop, ALongFileDecodesWhileTheMessageLoopKeepsAnswering)
{
    const auto file = wav("Long.wav", 60 * 44100, 2);
    // The drop itself returns at once, then each dispatch turn while the
    // decode is under way is short; the turn that installs the sound is not
    // part of the decode.
    const auto dropped = messageThreadMs();
    dropOn(*pads[1], {file.getFullPathName()});
    double longestTurnMs = messageThreadMs() - dropped;
    auto* mm = juce::MessageManager::getInstance();
    const auto end = juce::Time::getMillisecondCounterHiRes() + 20000.0;
    while (CustomSample::isLoading(&samplerPads()[1]) && juce::Time::getMillisecondCounterHiRes() < end)
    {
        const auto turn = messageThreadMs();
        mm->runDispatchLoopUntil(1);
        if (CustomSample::isLoading(&samplerPads()[1]))
            longestTurnMs = std::max(longestTurnMs, messageThreadMs() - turn);
    }
    ASSERT_FALSE(CustomSample::isLoading(&samplerPads()[1]));
    // A sanitizer's instrumentation makes every turn several times longer; a
    // decode on the message thread would still take ten times the bound.
#if defined(TAMBRIX_SANITIZED)
    constexpr double turnBoundMs = 250.0;
#else
    constexpr double turnBoundMs = 50.0;
#endif
    EXPECT_LT(longestTurnMs, turnBoundMs);
    EXPECT_EQ(sampleName(1), "Long");
    EXPECT_EQ(undo.getIndex(), 1);
}

TEST_F(Drop, TheNewestDropOnAPadWins)
{
    const auto slow = wav("Slow.wav", 20 * 44100, 2), quick = wav("Quick.wav", 441);
    dropOn(*pads[4], {slow.getFullPathName()});
    dropOn(*pads[4], {quick.getFullPathName()});
    ASSERT_TRUE(loaded(4));
    // The older load must not land afterwards either: once the pool is idle
    // its result is posted, ahead of a marker posted now.
    ASSERT_TRUE(TQ::Test::pumpUntil([] { return TQ::Threads::getPool().getNumJobs() == 0; }, 10000));
    bool marker = false;
    TQ::Threads::callAsync([&marker] { marker = true; });
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return marker; }, 5000));
    EXPECT_EQ(sampleName(4), "Quick");
    EXPECT_EQ(undo.getIndex(), 1);
}

TEST_F(Drop, AResultWhosePadViewIsGoneStillReachesThePadAndTheHistory)
{
    const auto hit = wav("LateHit.wav", 4410);
    dropOn(*pads[6], {hit.getFullPathName()});
    dropOn(*pads[7], {(scratch / "missing.wav").getFullPathName()});
    pads[6].reset();
    pads[7].reset();
    ASSERT_TRUE(loaded(6));
    ASSERT_TRUE(loaded(7));
    EXPECT_EQ(sampleName(6), "LateHit");
    EXPECT_EQ(undo.getIndex(), 1);
    // A refusal for a view that went shows nothing.
    EXPECT_TRUE(warnings.isEmpty());
}

// A history that counts its steps, in a holder a test may delete.
struct CountingHolder : juce::Component, TQ::Undo::Holder
{
    struct Count : TQ::Undo::Interface
    {
        int& steps;
        explicit Count(int& s) : steps(s) {}
        void endTransaction(const juce::String&) override { ++steps; }
    };
    explicit CountingHolder(int& steps) : count(steps) { addAndMakeVisible(view); }
    TQ::Undo::Interface* getUndoInterface() override { return &count; }

    Count count;
    juce::Component view;
};

TEST(CustomSampleLoad, TheStepGoesToAHistoryThatStillStandsAndNoneToOneThatWent)
{
    TQ::Test::ScratchFolder scratch;
    const auto file = TQ::Test::writeAudioFile(scratch / "Hit.wav", TQ::Test::makeTones(1, 4410, 44100), 44100);
    TQ::Audio::DrumSampler::Pads pads;
    for (const bool holderStays : {true, false})
    {
        SCOPED_TRACE(holderStays);
        int steps = 0;
        auto holder = std::make_unique<CountingHolder>(steps);
        pads[3].resizeLayers(2);
        ASSERT_TRUE(CustomSample::load(holder->view, pads, 3, file));
        if (!holderStays)
            holder.reset();
        ASSERT_TRUE(TQ::Test::pumpUntil([&] { return !CustomSample::isLoading(&pads[3]); }, 10000));
        EXPECT_EQ(pads[3].layers.size(), 1u);
        EXPECT_EQ(steps, holderStays ? 1 : 0);
    }
}

TEST(CustomSampleLoad, AKitGoneBeforeItsDecodeEndsIsLeftAlone)
{
    TQ::Test::ScratchFolder scratch;
    const auto file = TQ::Test::writeAudioFile(scratch / "Hit.wav", TQ::Test::makeTones(1, 44100, 44100), 44100);
    juce::Component view;
    auto pads = std::make_unique<TQ::Audio::DrumSampler::Pads>();
    const auto* key = &(*pads)[0];
    EXPECT_FALSE(CustomSample::load(view, *pads, 16, file));
    EXPECT_FALSE(CustomSample::load(view, *pads, -1, file));
    ASSERT_TRUE(CustomSample::load(view, *pads, 0, file));
    pads.reset();
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return !CustomSample::isLoading(key); }, 10000));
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

// A sounding pad's level wanders by a few alpha units from tick to tick:
// those are not drawn; a step the eye sees is, and a glow that fades out
// after its pad falls silent is drawn at every tick as before.
TEST(PadMeterGlow, OnlyAStepOfTheGlowThatShowsRepaints)
{
    TQ::Audio::LevelMeterSource source;
    PadMeter meter(source, 0);
    const auto settle = [&](float level, int ticks = 30) {
        source.set(level, 0.0f);
        for (int i = 0; i < ticks; ++i)
            meter.reader.tick();
    };
    const auto alphaOf = [](float level) { return PadMeter::alphaFor(std::cbrt(level)); };
    settle(0.001f);
    EXPECT_EQ(meter.getShownAlpha(), 180);
    ASSERT_GT(alphaOf(0.0011f), 180);
    ASSERT_LT((alphaOf(0.0011f) - 180) * PadMeter::alphaShare, alphaOf(0.0011f));
    settle(0.0011f);
    EXPECT_EQ(meter.getShownAlpha(), 180) << "a step nobody sees";
    settle(0.01f);
    EXPECT_EQ(meter.getShownAlpha(), alphaOf(0.01f));
    settle(1.0f);
    EXPECT_EQ(meter.getShownAlpha(), 255);
    for (int i = 0; i < 80; ++i)
    {
        settle(0.0f, 1);
        ASSERT_EQ(meter.getShownAlpha(), PadMeter::alphaFor(meter.reader.getLevel())) << "tick " << i;
    }
    EXPECT_EQ(meter.getShownAlpha(), 0);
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
