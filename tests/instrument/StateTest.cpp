// The instrument state as a whole: what a new one holds, its document in
// both modes, the kit lock, the key bindings and the rules between values.

#include "instrument/state/State.h"
#include "instrument/state/ScreenStates.h"

#include "foundation/json/Saver.h"
#include "gui/base/keyboard/KeySource.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace TQ::Audio::Plugins::Tambrix;
using namespace TQ::GUI::Keyboard;
using TQ::ReflectorOptions;

namespace
{
// The two document modes. A host state also carries the screen, the channel, the slots, the
// randomizer and the stage switches; a file, which is a preset, leaves these out.
constexpr auto hostState = ReflectorOptions::hostState();
constexpr auto file = ReflectorOptions::file();

// Gives the normalised value, 0 to 1. The call goes through the base class because JUCE's own
// parameter classes make their override of getValue() private.
float valueOf(juce::AudioProcessorParameter& p)
{
    return p.getValue();
}

float masterOf(State& s)
{
    return valueOf(*s.kit.samplerState.params.master);
}

// A state that differs from a new one in every part of its document.
void edit(State& s)
{
    // A value that equals its default would let a part that is not saved or not loaded go
    // unnoticed, so a new part of the document needs an edit here that moves it off its default.
    auto& kit = s.kit.samplerState;
    kit.pads[0].name = "Boom";
    kit.pads[3].params->volume->setValueNotifyingHost(0.3f);
    kit.pads[7].params->adsr.decay->setValueNotifyingHost(0.4f);
    kit.params.reverb->setValueNotifyingHost(0.2f);
    kit.params.master->setValueNotifyingHost(0.6f);
    // Note 36 maps to 36 in a new state, so 35 shows whether a mapping came from this state.
    kit.noteMapping[36].number = 35;
    kit.liveEnable.pointer->aux = false;

    auto& seq = s.sequencer;
    seq.patterns.insertPattern(1);
    seq.patterns.patterns[1]->name = "Verse";
    seq.live.transport.tempo.setFloat(131.0f);
    seq.live.transport.swing->setValueNotifyingHost(0.6f);
    seq.live.slots.live->enable = 0;
    seq.live.slots.live->quantize = 1.0;
    seq.randomizer.stepRandomize.triggerChance = 0.8f;
    s.params.midiChannel = 9;
    s.name = "Edited";
    // The slots follow the patterns. After the insert above there are two patterns, and this
    // brings the slots to two as well, which the round trip counts.
    seq.rebuildSlots();
}

// Where two documents differ, as a JSON patch (empty when they are equal).
nlohmann::json differences(const nlohmann::json& a, const nlohmann::json& b)
{
    return nlohmann::json::diff(a, b);
}
} // namespace

TEST(State, ANewStateHoldsTheDefaults)
{
    State state;
    EXPECT_EQ(state.sequencer.patterns.size(), 1);
    ASSERT_EQ(state.sequencer.live.slots.size(), 1);
    EXPECT_NE(state.patternListener.getCurrent(), nullptr);
    EXPECT_EQ(state.params.midiChannel.load(), 1);
    EXPECT_EQ(state.getParams(), &state.params);
    EXPECT_EQ(static_cast<TQ::Audio::Plugin::StateBase&>(state).getParams(), &state.params)
        << "the processor family reads the list through the base";
    EXPECT_EQ(state.getLinks(), &state.links);
    EXPECT_EQ(state.getVersion().toString(), "0.2.3");
    EXPECT_EQ(state.getDefaultPresetFile().getFileName(), "This is Tambrix.json");
    EXPECT_EQ(state.getDefaultPresetFile().getParentDirectory().getFileName(), "Tutorial");
    EXPECT_FALSE(state.shared.kitLocked.load());

    for (auto& flag : state.params.displayFlags)
        EXPECT_FALSE(flag.getBool());
    EXPECT_TRUE(state.params.getEntries().empty());
    EXPECT_TRUE(state.params.getSubLists().empty());

    // The cast to ScreenState alone would also accept a class derived from it, so the second cast
    // rules out the tablet's screen.
    ASSERT_NE(dynamic_cast<ScreenState*>(state.screen.get()), nullptr);
    EXPECT_EQ(dynamic_cast<MobileScreenState*>(state.screen.get()), nullptr);
    EXPECT_EQ(state.screen->dimensions.width, -1);
    EXPECT_EQ(state.screen->dimensions.height, -1);
    // Below its opening size the editor's text would fall below legible sizes.
    EXPECT_EQ(state.screen->getMinimumSize(), (TQ::Dimensions<int>{960, 540}));

    EXPECT_EQ(state.uiState.getBrush(), 0);
    EXPECT_EQ(state.uiState.sliceCount, 1);
    EXPECT_EQ(state.uiState.playVelocity, 100);
    EXPECT_EQ(state.uiFlags.topView, noTopView);
    EXPECT_TRUE(state.uiFlags.sequencerScreen);

    state.kit.samplerState.pads.selected.setInt(5);
    // The note number is not stored with the brush but follows the kit's selection, so selecting
    // pad 5 is enough to change it.
    EXPECT_EQ(state.uiState.getNoteNum(), 5) << "the drum brush paints the selected pad";
    // The addresses are compared, not the values: the UI edits the sequencer's own randomizer
    // settings, and a copy would leave the sequencer with the old ones.
    EXPECT_EQ(state.uiState.randomizer, &state.sequencer.randomizer.stepRandomize);

    const auto& master = state.kit.samplerState.params;
    EXPECT_FALSE(master.multiOut->get());
    EXPECT_NEAR(master.master->get(), 1.0f, 1e-6f);
    EXPECT_NEAR(master.reverb->get(), 1.9952623f, 1e-5f);
    EXPECT_NEAR(master.room->get(), 1.9952623f, 1e-5f);
    EXPECT_NEAR(master.delay->get(), 1.0f, 1e-6f);
    const auto& stages = *state.kit.samplerState.liveEnable.pointer;
    EXPECT_TRUE(stages.sampler && stages.aux && stages.master);
}

// The state is saved, loaded into a new one and saved again, and the two documents must match.
// This finds a value that is written but not read back. A value that is not written at all would
// escape it, which is why single keys and values are checked as well.
TEST(State, FullStateRoundTripGivesTheSameDocument)
{
    State source;
    edit(source);
    const auto saved = source.toJson(hostState);
    EXPECT_TRUE(saved.contains("Screen"));
    EXPECT_EQ(saved["Channel"], 9);
    EXPECT_TRUE(saved["Seq"]["Seq"].contains("Slots"));
    EXPECT_TRUE(saved["Seq"].contains("Randomize"));
    EXPECT_TRUE(saved["Sampler"].contains("LiveEnable"));
    // The key is there but holds null. A locked save, by contrast, has no such key, and contains()
    // tells the two apart.
    EXPECT_TRUE(saved["Seq"]["MidiMapping"].is_null());

    State restored;
    ASSERT_TRUE(restored.loadFromJson(saved, hostState));
    // The patch names the path of each difference, so a failure shows which value was lost.
    const auto patch = differences(saved, restored.toJson(hostState));
    EXPECT_TRUE(patch.empty()) << patch.dump();
    EXPECT_EQ(restored.params.midiChannel.load(), 9);
    EXPECT_EQ(restored.sequencer.patterns.size(), 2);
    EXPECT_EQ(restored.sequencer.live.slots.size(), 2);
    EXPECT_EQ(restored.kit.samplerState.pads[0].name, "Boom");
    EXPECT_NEAR(masterOf(restored), masterOf(source), 1e-3f) << "as exact as the saved text";
}

TEST(State, APresetKeepsMasterAndChannelAndStartsAtTheFirstPattern)
{
    State source;
    edit(source);
    // The preset gets a third pattern so that its count differs from the target's two; otherwise
    // the size check after loading would prove nothing.
    source.sequencer.patterns.insertPattern(2);
    const auto preset = source.toJson(file);
    for (const char* absent : {"Screen", "Channel"})
        EXPECT_FALSE(preset.contains(absent)) << absent;
    EXPECT_FALSE(preset["Seq"]["Seq"].contains("Slots"));
    EXPECT_FALSE(preset["Seq"].contains("Randomize"));
    EXPECT_FALSE(preset["Sampler"].contains("LiveEnable"));

    State target;
    target.kit.samplerState.params.master->setValueNotifyingHost(0.25f);
    target.params.midiChannel = 4;
    // The reference is kept across the load and read afterwards, so loading has to write into the
    // existing live object; replacing it would leave this reference dangling.
    auto& live = *target.sequencer.live.slots.live;
    target.sequencer.patterns.insertPattern(1);
    // Index 1 is valid only because of the pattern inserted just before. The three positions start
    // away from the values expected after loading, so a load that does not touch them fails.
    live.current = 1;
    live.queued = 1;
    live.requested = 0;

    ASSERT_TRUE(target.loadFromJson(preset, file));
    EXPECT_FLOAT_EQ(masterOf(target), 0.25f);
    EXPECT_EQ(target.params.midiChannel.load(), 4);
    EXPECT_EQ(live.current.load(), 0);
    // -1 means that no pattern is waiting. A queued index kept from the old song would switch the
    // new one to a pattern the musician did not choose there.
    EXPECT_EQ(live.queued.load(), -1);
    EXPECT_EQ(live.requested.load(), -1);
    EXPECT_EQ(target.sequencer.patterns.size(), 3);
    EXPECT_EQ(target.kit.samplerState.pads[0].name, "Boom") << "the rest of the kit comes with the preset";
}

TEST(State, AnOlderOrForeignDocumentIsRefused)
{
    State source;
    edit(source);
    auto document = source.toJson(file);
    // Only the header changes. The body still holds two patterns, so a load that went ahead would
    // show in the pattern count.
    document["version"] = "0.2.2";
    State target;
    EXPECT_FALSE(target.validate(document));
    target.loadFromJson(document, file);
    EXPECT_EQ(target.sequencer.patterns.size(), 1) << "a refused header leaves the state as it was";

    // The version is put right again, so the product name alone must cause this refusal.
    document["version"] = "0.2.3";
    document["product"] = "Tambrix Kit";
    EXPECT_FALSE(target.validate(document));
}

// The stored value is turned into a number and then limited to 0..16: the text "12" gives 12, "x"
// gives 0, 99 gives 16 and -3 gives 0. A missing key is a different case and changes nothing.
TEST(State, ChannelFromADocument)
{
    struct Case
    {
        nlohmann::json stored;
        int expected;
    };
    State state;
    for (const auto& c : {Case{12, 12}, Case{"12", 12}, Case{"x", 0}, Case{0, 0}, Case{99, 16}, Case{-3, 0}})
    {
        // No row expects 1, so starting there shows that the load itself set the channel.
        state.params.midiChannel = 1;
        auto document = state.toJson(hostState);
        document["Channel"] = c.stored;
        state.loadFromJson(document, hostState);
        EXPECT_EQ(state.params.midiChannel.load(), c.expected) << c.stored.dump();
    }
    state.params.midiChannel = 7;
    auto document = state.toJson(hostState);
    document.erase("Channel");
    state.loadFromJson(document, hostState);
    EXPECT_EQ(state.params.midiChannel.load(), 7) << "a missing channel keeps the channel";
}

TEST(State, TheKitLockKeepsTheWholeKit)
{
    // Every pad parameter, name and sample, the master values, the mapping
    // and the stage switches stay as they were through a locked load, in
    // either mode; the patterns and the transport still load.
    struct Case
    {
        const char* name;
        ReflectorOptions options;
        bool locked;
    };
    for (const auto& c : {Case{"preset, locked", file, true}, Case{"full state, locked", hostState, true},
                          Case{"preset, unlocked", file, false}, Case{"full state, unlocked", hostState, false}})
    {
        SCOPED_TRACE(c.name);
        State source;
        edit(source);
        const auto document = source.toJson(c.options);

        State target;
        target.shared.kitLocked = c.locked;
        // The kit is compared in host state mode even for the preset rows, since a file leaves out
        // the stage switches and a change to them would go unseen.
        const auto kitBefore = target.kit.toJson(hostState);
        ASSERT_TRUE(target.loadFromJson(document, c.options));
        const auto kitAfter = target.kit.toJson(hostState);

        // The unlocked rows must show a difference. They prove that the document does change the
        // kit, without which the locked rows would pass for nothing.
        EXPECT_EQ(differences(kitBefore, kitAfter).empty(), c.locked);
        EXPECT_EQ(target.kit.samplerState.noteMapping[36].number.load(), c.locked ? 36 : 35);
        EXPECT_EQ(target.sequencer.patterns.size(), 2) << "the song loads either way";
        EXPECT_FLOAT_EQ(target.sequencer.live.transport.tempo.getTempo(), 131.0f);
    }
}

// A host can give back parameter values by ID, apart from the document, so the lock has to hold
// there too. The answer depends on the ID: pads, effects and master belong to the kit and are
// refused while it is locked, but the swing belongs to the song and still gets through.
TEST(State, ALockedKitIsNotWrittenOverByAHostStatesExactValues)
{
    State state;
    EXPECT_TRUE(state.acceptsHostValue("Kick-Volume"));
    state.shared.kitLocked = true;
    for (const char* kitId : {"Kick-Volume", "FX 2-Crush-Enable", "Master-Master", "Master-Filter-Cutoff"})
        EXPECT_FALSE(state.acceptsHostValue(kitId)) << kitId;
    for (const char* songId : {"Swing", "SwingRef"})
        EXPECT_TRUE(state.acceptsHostValue(songId)) << songId;
}

TEST(State, ALockedSaveLeavesTheLegacyMappingOut)
{
    State state;
    // The key is expected even though this state has no older mapping to store; only the lock
    // removes it.
    EXPECT_TRUE(state.toJson(file)["Seq"].contains("MidiMapping"));
    state.shared.kitLocked = true;
    EXPECT_FALSE(state.toJson(file)["Seq"].contains("MidiMapping"));
}

TEST(State, AnOlderDocumentsMappingLoads)
{
    State source;
    // The document has the current version, so the header check lets it through and only the place
    // of the mapping is the older one.
    auto document = source.toJson(file);
    TQ::Midi::NoteMapper::State legacy;
    // Maps note 38 to 70. Loading must carry this from the sequencer's part of the document over
    // to the kit's own table, where it is looked up below.
    legacy.set(38, 70, 0);
    document["Seq"]["MidiMapping"] = TQ::Json::save(legacy);

    State target;
    target.loadFromJson(document, file);
    EXPECT_EQ(target.kit.samplerState.noteMapping[38].number.load(), 70);
}

namespace
{
// Runs a state's key bindings from keys the test presses itself. Each press or release is followed
// at once by a refresh, so the tests need neither a timer nor a window.
struct StateKeys : ::testing::Test
{
    ManualKeySource keys;
    std::unique_ptr<State> state;

    void SetUp() override
    {
        // The key source is installed before the state exists and removed after the state is gone,
        // so the bindings have a valid source for their whole life. Keep TearDown in the reverse
        // order of this.
        setKeySource(&keys);
        state = std::make_unique<State>();
        // There is no editor whose cursors could change, but a brush change may still call this,
        // so it gets an empty function.
        state->uiState.refreshCursors = [] {};
    }
    void TearDown() override
    {
        state.reset();
        setKeySource(nullptr);
    }

    void tap(int key)
    {
        // Press and release are refreshed separately. With a single refresh after both, the
        // bindings would see the key up before and after and miss the tap.
        press(key);
        release(key);
    }
    void press(int key)
    {
        keys.press(key);
        refreshAll(state->keys);
    }
    void release(int key)
    {
        keys.release(key);
        refreshAll(state->keys);
    }
};
} // namespace

TEST_F(StateKeys, TheStatesKeyBindings)
{
    using namespace TQ::Sequencer::UIState;
    auto& ui = state->uiState;

    // Holding a digit paints slices with that count; letting go restores the brush.
    press('3');
    EXPECT_EQ(ui.getCurrentMode(), slice);
    EXPECT_EQ(ui.sliceCount, 3);
    release('3');
    EXPECT_EQ(ui.getCurrentMode(), drum);
    // Releasing the digit ends the slice mode but keeps the count, so the next slices start from
    // 3.
    EXPECT_EQ(ui.sliceCount, 3);

    press('c');
    EXPECT_EQ(ui.getCurrentMode(), copy);
    release('c');
    press('v');
    EXPECT_EQ(ui.getCurrentMode(), paste);
    release('v');
    EXPECT_EQ(ui.getCurrentMode(), drum);

    // Tab swaps between the drum brush and the last other brush.
    tap(juce::KeyPress::tabKey);
    EXPECT_EQ(ui.getBrush(), drum) << "nothing remembered yet";
    // Choosing velocity gives Tab something to remember: the first tap then goes to drum, the
    // second back to velocity.
    BrushParam(ui).setInt(velocity);
    tap(juce::KeyPress::tabKey);
    EXPECT_EQ(ui.getBrush(), drum);
    tap(juce::KeyPress::tabKey);
    EXPECT_EQ(ui.getBrush(), velocity);

    // Finger drumming at the play velocity.
    auto& queue = state->kit.samplerState.noteQueue;
    tap('a');
    std::vector<juce::MidiMessage> played;
    queue.tryDrain([&](const juce::MidiMessage& m) { played.push_back(m); });
    // One tap queues two messages, one for the press and one for the release. The size is asserted
    // because the next lines index the list.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].getNoteNumber(), state->kit.samplerState.pads[0].params->note->get());
    EXPECT_EQ(played[0].getVelocity(), 96);

    // In a plug-in the transport is the host's.
    tap(juce::KeyPress::returnKey);
    tap(juce::KeyPress::spaceKey);
    EXPECT_FALSE(state->sequencer.live.transport.playing.load());
}

// The rules run from the event loop and not inside setBool() or setInt(), so each change is pumped
// before the next. Two changes in one round could hide which of them switched a flag.
TEST(StateRules, SliceCountAndTheTwoDisplayFlags)
{
    State state;
    auto& flag2 = state.params.getDisplayFlag(2);
    auto& flag3 = state.params.getDisplayFlag(3);

    flag2.setBool(true);
    TQ::Test::pumpFor(40);
    state.uiState.sliceParam.setInt(4);
    TQ::Test::pumpFor(40);
    EXPECT_FALSE(flag2.getBool()) << "a new slice count turns flag 2 off";

    flag3.setBool(true);
    TQ::Test::pumpFor(40);
    flag2.setBool(true);
    TQ::Test::pumpFor(40);
    EXPECT_FALSE(flag3.getBool()) << "flag 2 on turns flag 3 off";
    EXPECT_TRUE(flag2.getBool());

    flag3.setBool(true);
    TQ::Test::pumpFor(40);
    // The rule works one way only: flag 2 turns flag 3 off, but with flag 2 still on from above,
    // turning on flag 3 leaves both on.
    EXPECT_TRUE(flag2.getBool()) << "flag 3 leaves flag 2 alone";
}

TEST(StateRules, ASwingChangeRendersTheSlotsAgain)
{
    State state;
    int renders = 0;
    TQ::Events::Listener counter(state.sequencer.live.broadcaster, [&] { ++renders; });
    // Lets notifications from construction run out first, so that a render counted later comes
    // from the swing.
    TQ::Test::pumpFor(40);
    ASSERT_EQ(renders, 0);

    state.sequencer.live.transport.swing->setValueNotifyingHost(0.7f);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return renders > 0; }, 1000));
    // The count starts again from zero; otherwise the renders of the first change would satisfy
    // the second wait at once.
    renders = 0;
    state.sequencer.live.transport.swingRef->setValueNotifyingHost(0.0f);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return renders > 0; }, 1000));
}

// The lock keeps presets and host states out of the kit, but an undo snapshot must pass it. Edits
// by hand are still possible on a locked kit, and without this exception they could not be undone.
TEST(State, UndoPutsBackALockedKitsEdits)
{
    State state;
    state.shared.kitLocked = true;
    const auto snapshot = state.toJson(ReflectorOptions::undoSnapshot());
    auto& volume = *state.kit.samplerState.pads[4].params->volume;
    const float before = valueOf(volume);
    volume.setValueNotifyingHost(0.1f);
    ASSERT_TRUE(state.loadFromJson(snapshot, ReflectorOptions::undoSnapshot()));
    EXPECT_NEAR(valueOf(volume), before, 1e-3f);
}

TEST(State, AHostileDocumentLoadsIntoTheFixedShapes)
{
    // What the audio thread indexes keeps its size, and numbers come back
    // into their ranges, whatever a document lists.
    State source;
    auto document = source.toJson(hostState);
    auto& pads = document["Sampler"]["Pads"]["Pads"];
    // 40 pads stand against the kit's fixed 16, so the extra ones have to be dropped rather than
    // make the array grow.
    while (pads.size() < 40)
        pads.push_back(pads[0]);
    auto& mappings = document["Sampler"]["Mapping"]["Mappings"];
    for (auto& m : mappings)
        m["number"] = 999;
    // Together with the 999 written above, this covers numbers on both sides of 0..127, and the
    // 300 entries run past the 128 notes of the table.
    while (mappings.size() < 300)
        mappings.push_back({{"number", -5}, {"type", 0}});
    auto& patterns = document["Seq"]["Patterns"]["Patterns"];
    while (patterns.size() < 40)
        patterns.push_back(patterns[0]);
    auto& slots = document["Seq"]["Seq"]["Slots"]["Slots"];
    while (slots.size() < 100)
        slots.push_back(slots[0]);
    document["Seq"]["Seq"]["Slots"]["Live"]["quantize"] = 0.0;
    document["Channel"] = 1000;

    State state;
    ASSERT_TRUE(state.loadFromJson(document, hostState));
    EXPECT_EQ(state.kit.samplerState.pads.size(), 16);
    for (int note = 0; note < 128; ++note)
    {
        const int number = state.kit.samplerState.noteMapping[note].number.load();
        EXPECT_TRUE(number >= 0 && number <= 127) << note;
    }
    EXPECT_LE(state.sequencer.patterns.size(), 27);
    // The document lists 100 slots, but the count must follow the patterns that were accepted, one
    // slot for each.
    EXPECT_EQ(state.sequencer.live.slots.size(), state.sequencer.patterns.size());
    // The document holds 0.0 here, which must not reach the live value as a step length.
    EXPECT_GT(state.sequencer.live.slots.live->quantize.load(), 0.0);
    EXPECT_EQ(state.params.midiChannel.load(), 16);
}
