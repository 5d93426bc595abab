/*
 * Saves and loads a processor's whole state through the two calls a host uses, on the message
 * thread and on others. A block wraps JSON text that holds the state and, under "FlatParams", each
 * host parameter's exact value. On the message thread a load is complete on return. On another
 * thread it sets the parameters at once and leaves the rest to a pending task that needs the
 * message loop, and a save there waits for that loop. So the tests control closely when the loop
 * runs.
 */
#include "PluginTestSupport.h"
#include "ProcessorTestSupport.h"

#include "foundation/json/Json.h"
#include "foundation/serializing/BinaryText.h"
#include "plugin/parameters/Connector.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <random>
#include <thread>

using namespace TQ;
using TQ::Test::TestPlugin;

namespace
{
juce::MemoryBlock save(juce::AudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation(block);
    return block;
}

void load(juce::AudioProcessor& p, const juce::MemoryBlock& block)
{
    p.setStateInformation(block.getData(), (int) block.getSize());
}

nlohmann::json textOf(const juce::MemoryBlock& block)
{
    return Json::parse(Serializing::copyBinaryToText(block));
}

// Puts a valid frame around any text, so that a test can spoil the JSON and nothing else.
juce::MemoryBlock wrap(const std::string& text)
{
    juce::MemoryBlock block;
    // A juce::String made straight from a char pointer expects ASCII, hence the explicit UTF-8
    // conversion.
    Serializing::copyTextToBinary(juce::String::fromUTF8(text.c_str()), block);
    return block;
}

std::vector<float> hostValues(juce::AudioProcessor& p)
{
    std::vector<float> values;
    for (auto* parameter : p.getParameters())
        values.push_back(parameter->getValue());
    return values;
}

bool sameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    // The sizes are compared first because memcmp reads as many floats from b as a has. Comparing
    // bytes is stricter than ==: 0.0 and -0.0 count as different.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// Values that no parameter's display text keeps exactly.
void scatter(juce::AudioProcessor& p, unsigned seed)
{
    // The seed fixes the sequence, so a failing test fails again with the same values.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (auto* parameter : p.getParameters())
        parameter->setValue(unit(random));
}

// The state of a fresh instance with scattered parameters and the content.
juce::MemoryBlock stateWith(unsigned seed, int content)
{
    TestPlugin source;
    scatter(source, seed);
    source.getState().content = content;
    return save(source);
}

// Runs f on a thread of its own while this (the message) thread keeps the loop going.
void onHostThread(const std::function<void()>& f)
{
    std::atomic<bool> done{false};
    std::thread t(
        [&]
        {
            f();
            // Set after f() has returned, so that whoever sees it true can read what f() stored.
            done = true;
        });
    // Joining straight away would deadlock when f() saves, because the save waits for the message
    // thread, which would itself be waiting in join().
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return done.load(); }));
    t.join();
}
} // namespace

TEST(StateSaveLoad, RoundTripRestoresEveryHostParameterBitForBitAndTheState)
{
    TestPlugin source;
    scatter(source, 7);
    source.getState().content = 42;
    const auto words = juce::String::fromUTF8("Grüße \"quoted\"");
    source.getState().words = words;
    source.getState().screen->dimensions = {1001, 707};
    const auto block = save(source);

    // The block: "VC2!", the length, the text, its zero and one more.
    ASSERT_GE(block.getSize(), 10u);
    // With an empty text the smallest block is 4 + 4 + 1 + 1 = 10 bytes, which is the size checked
    // above.
    EXPECT_EQ(std::memcmp(block.getData(), "VC2!", 4), 0);
    const auto json = textOf(block);
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json["product"], "Tambrix");
    EXPECT_EQ(json["Screen"]["Dimensions"], (nlohmann::json{{"height", 707}, {"width", 1001}}));
    EXPECT_TRUE(json["Params"].contains("Swing"));
    EXPECT_TRUE(json["Params"]["Hi Hat Closed"].contains("Volume"));
    // One entry per host parameter, flat and keyed by the host's ID, in contrast to the nested
    // groups under "Params".
    EXPECT_EQ(json["FlatParams"].size(), (size_t) source.getParameters().size());
    // The forwarded tempo appears under the ID it was given, not as "BPM", and is the host's first
    // parameter.
    EXPECT_EQ(json["FlatParams"]["Transport-BPM"].get<double>(), (double) source.getParameters()[0]->getValue());

    TestPlugin target;
    load(target, block);
    EXPECT_TRUE(sameBits(hostValues(target), hostValues(source)));
    EXPECT_EQ(target.getState().content, 42);
    EXPECT_EQ(target.getState().words, words);
    EXPECT_EQ(target.getState().screen->dimensions, (Dimensions<int>{1001, 707}));
    // Saving what was just loaded gives the same bytes, so repeated saves and loads don't let the
    // state drift.
    EXPECT_EQ(save(target), block);
}

TEST(StateSaveLoad, DamagedOrForeignBlocksChangeNothingAndNeverThrow)
{
    const auto valid = []
    {
        TestPlugin p;
        scatter(p, 3);
        p.getState().content = 9;
        return save(p);
    }();
    const auto text = Serializing::copyBinaryToText(valid);

    auto withBytes = [](std::initializer_list<unsigned char> bytes)
    { return juce::MemoryBlock(std::data(bytes), bytes.size()); };
    // Writes whatever length it is told, true or not, and adds no closing zero, so the frame can
    // be spoiled independently of the text.
    auto header = [](std::int32_t length, const std::string& body)
    {
        juce::MemoryBlock b("VC2!", 4);
        b.append(&length, 4);
        b.append(body.data(), body.size());
        return b;
    };
    // The good "Swing" value and the content come before the bad one. A load that applied values
    // as it read them would change something before it met the error, and the checks below would
    // notice.
    const auto flat = [](const std::string& value)
    { return R"({"version": "0.2.3", "content": 5, "FlatParams": {"Swing": 0.5, "Kick-Volume": )" + value + "}}"; };

    struct Case
    {
        const char* what;
        juce::MemoryBlock block;
        const char* logged; // part of the log line, or null when nothing is logged
    };
    // Grouped by how far a block gets: first the frame is refused, then the JSON, then a document
    // that is no object, then a single parameter value of the wrong type. "byte 8 zero" has a
    // plausible length, but its text starts with a zero and is therefore empty.
    const Case cases[] = {
        {"empty", {}, nullptr},
        {"eight bytes", juce::MemoryBlock(valid.getData(), 8), "not a state block"},
        {"length 0", header(0, text), "not a state block"},
        {"negative length", header(-5, text), "not a state block"},
        {"byte 8 zero", header(100, std::string(1, '\0') + text), "not a state block"},
        {"wrong magic",
         [&]
         {
             auto b = valid;
             static_cast<char*>(b.getData())[0] = 'X';
             return b;
         }(),
         "not a state block"},
        {"no magic at all", withBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), "not a state block"},
        {"bad JSON", wrap("{\"version\": "), "not valid JSON"},
        {"cut short", header(1000000, text.substr(0, text.size() / 2)), "not valid JSON"},
        {"array", wrap("[1, 2, 3]"), "not a JSON object"},
        {"string", wrap("\"state\""), "not a JSON object"},
        {"number", wrap("12"), "not a JSON object"},
        {"FlatParams string", wrap(flat("\"0.5\"")), "type must be number, but is string"},
        {"FlatParams array", wrap(flat("[0.5]")), "type must be number, but is array"},
        {"FlatParams object", wrap(flat("{}")), "type must be number, but is object"},
        {"FlatParams null", wrap(flat("null")), "type must be number, but is null"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestPlugin plugin;
        scatter(plugin, 11);
        plugin.getState().content = 1;
        const auto before = hostValues(plugin);
        TQ::Test::ProcessorEvents events(plugin);

        TQ::Test::LogCapture log;
        load(plugin, c.block);
        // The same block again from another thread, where part of a load is put off and a mistake
        // could take another path.
        onHostThread([&] { load(plugin, c.block); });
        // Gives a wrongly scheduled load time to run before the state is checked.
        TQ::Test::pumpFor(30);

        EXPECT_TRUE(sameBits(hostValues(plugin), before));
        EXPECT_EQ(plugin.getState().content, 1);
        EXPECT_EQ(events.stateChanges, 0);
        // An empty block is passed over in silence; the others must explain themselves in the log.
        if (c.logged == nullptr)
            EXPECT_TRUE(log.text().isEmpty()) << log.text();
        else
            EXPECT_TRUE(log.text().startsWith("Preset load error: ") && log.text().contains(c.logged)) << log.text();
    }
}

TEST(StateSaveLoad, BlocksThatStillLoad)
{
    TestPlugin plugin;
    auto* swing = TQ::Test::findHostParameter(plugin, "Swing");
    auto* mute = TQ::Test::findHostParameter(plugin, "Master-Mute");

    // A length beyond the block: the text ends with the block.
    {
        // "Nobody" is no parameter of this product. The unknown ID is skipped and doesn't spoil
        // the rest of the load.
        const std::string text = R"({"version": "0.2.3", "content": 3, "FlatParams": {"Swing": 0.25, "Nobody": 1.0}})";
        juce::MemoryBlock b("VC2!", 4);
        const std::int32_t length = 100000;
        b.append(&length, 4);
        b.append(text.data(), text.size());
        load(plugin, b);
        EXPECT_EQ(plugin.getState().content, 3);
        EXPECT_EQ(swing->getValue(), 0.25f);
    }

    // "FlatParams" true gives 1; one that is not an object sets nothing but
    // the state still loads.
    load(plugin, wrap(R"({"version": "0.2.3", "FlatParams": {"Master-Mute": true}})"));
    EXPECT_EQ(mute->getValue(), 1.0f);
    load(plugin, wrap(R"({"version": "0.2.3", "content": 8, "FlatParams": 5})"));
    EXPECT_EQ(plugin.getState().content, 8);

    // An empty object: nothing set, nothing loaded.
    TQ::Test::ProcessorEvents events(plugin);
    load(plugin, wrap("{}"));
    EXPECT_EQ(events.stateChanges, 0);
}

TEST(StateSaveLoad, RandomlyDamagedBlocksNeverCrash)
{
    TestPlugin source;
    scatter(source, 5);
    const auto valid = save(source);
    std::mt19937 random(1234);

    // One plugin takes all 300 blocks, so a load that left it in a bad condition would be met by
    // the next.
    TestPlugin plugin;
    TQ::Test::LogCapture log;
    for (int round = 0; round < 300; ++round)
    {
        auto block = valid;
        auto* bytes = static_cast<unsigned char*>(block.getData());
        // Gives 1 to 8 changed bytes, as the remainder runs from 0 to 7.
        const int edits = 1 + (int) (random() % 8);
        for (int e = 0; e < edits; ++e)
            bytes[random() % block.getSize()] = (unsigned char) random();
        // The + 1 lets the size run from 0 up to the whole block, so cuts at any place are
        // covered, including none and an empty block.
        const auto size = (int) (random() % (block.getSize() + 1));
        plugin.setStateInformation(block.getData(), size);
    }
    // Nothing is compared, because a damaged block may still be valid. Getting here without a
    // crash or an exception is the result.
    SUCCEED();
}

TEST(StateSaveLoad, AMessageThreadLoadIsCompleteOnReturnAndTellsTheHost)
{
    TestPlugin source;
    source.getState().content = 77;
    source.getState().screen->dimensions = {640, 480};
    const auto block = save(source);

    TestPlugin plugin;
    TQ::Test::ProcessorEvents events(plugin);
    // The loop is not run between this call and the checks, so the load can't have put anything
    // off.
    load(plugin, block);
    EXPECT_EQ(plugin.getState().content, 77);
    EXPECT_EQ(plugin.getState().screen->dimensions, (Dimensions<int>{640, 480}));
    // Exactly one message to the host, however many fields and parameters the load changed.
    EXPECT_EQ(events.stateChanges, 1);
}

TEST(StateSaveLoad, HostThreadLoadSetsParametersAtOnceAndTheRestAtTheNextTick)
{
    const auto block = stateWith(21, 5);
    TestPlugin source;
    // Loaded on the message thread, this instance is the reference for the values the other thread
    // should produce.
    load(source, block);

    TestPlugin plugin;
    // Joined without running the loop, which works because a load, unlike a save, doesn't wait for
    // the message thread.
    std::thread([&] { load(plugin, block); }).join();
    EXPECT_TRUE(sameBits(hostValues(plugin), hostValues(source)));
    EXPECT_EQ(plugin.getState().content, 0);
    EXPECT_TRUE(plugin.getPresetTask().isPending());
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return plugin.getState().content == 5; }, 1000));
    // Checked again after the delayed part, which must not replace the exact values by ones
    // rounded through their text.
    EXPECT_TRUE(sameBits(hostValues(plugin), hostValues(source)));
}

TEST(StateSaveLoad, OfSeveralPendingLoadsOnlyTheLastIsApplied)
{
    TestPlugin plugin;
    int loads = 0;
    // Counts completed loads, since the final content alone wouldn't show whether the first block
    // had been applied on the way.
    Events::Listener counted(plugin.getState().afterLoad, [&] { ++loads; });
    std::thread(
        [&]
        {
            load(plugin, wrap(R"({"version": "0.2.3", "content": 1, "words": "first"})"));
            load(plugin, wrap(R"({"version": "0.2.3", "content": 2})"));
        })
        .join();
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return plugin.getState().content == 2; }, 1000));
    // Goes on running the loop so that a second, unwanted load would be counted.
    TQ::Test::pumpFor(30);
    EXPECT_EQ(loads, 1);
    // The second block has no "words". Had the first been applied or merged, "first" would be
    // here.
    EXPECT_EQ(plugin.getState().words, "");
}

TEST(StateSaveLoad, ASaveRightAfterAHostThreadLoadDescribesTheLoadedState)
{
    const auto block = stateWith(4, 31);
    TestPlugin plugin;
    juce::MemoryBlock saved;
    onHostThread(
        [&]
        {
            load(plugin, block);
            // Follows the load on the same thread, before the loop has had to apply it. The save
            // must bring the pending state in first, or it would pair the new parameters with the
            // old content.
            saved = save(plugin);
        });
    EXPECT_EQ(textOf(saved)["content"], 31);
    EXPECT_EQ(plugin.getState().content, 31);
    EXPECT_EQ(saved, block);
}

TEST(StateSaveLoad, TwoInstancesKeepTheirOwnLoadsAndSaves)
{
    TestPlugin a, b;
    std::vector<juce::MemoryBlock> blocks;
    for (int i = 0; i < 4; ++i)
        blocks.push_back(stateWith(100 + (unsigned) i, 1000 + i));

    juce::MemoryBlock savedA, savedB;
    onHostThread(
        [&]
        {
            load(a, blocks[0]);
            load(b, blocks[1]);
            // Comes between the two loads of a, so it must describe the first block and not the
            // later one.
            savedA = save(a);
            load(a, blocks[2]);
            load(b, blocks[3]);
            savedB = save(b);
        });
    EXPECT_EQ(savedA, blocks[0]);
    EXPECT_EQ(savedB, blocks[3]);

    // After its last load a has not been saved, so its content 1002 may still be pending and is
    // waited for. The save of b has already brought in 1003.
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return a.getState().content == 1002; }, 1000));
    EXPECT_EQ(b.getState().content, 1003);
    EXPECT_EQ(save(a), blocks[2]);
    EXPECT_EQ(save(b), blocks[3]);
}

TEST(StateSaveLoad, AHostThreadSaveWaitsForTheMessageThread)
{
    TestPlugin plugin;
    plugin.getState().content = 12;
    std::atomic<bool> done{false};
    juce::MemoryBlock saved;
    std::thread t(
        [&]
        {
            saved = save(plugin);
            done = true;
        });
    // Long enough for the thread to reach its save; as the message loop stands still, the save
    // must still be waiting afterwards.
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the loop does not run meanwhile
    EXPECT_FALSE(done.load());
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return done.load(); }));
    t.join();
    EXPECT_EQ(textOf(saved)["content"], 12);
}

TEST(StateSaveLoad, AFailingStateLoadIsLoggedAndLeavesStateAndParametersAsTheyWere)
{
    // Throws in the middle of a load, after the base has already filled in the new content and
    // words, so keeping the old state takes a real restore. The isLoading() check lets the source
    // below save the same content without throwing.
    struct Fragile : TQ::Test::TestState
    {
        void reflectContent(Reflector& r) override
        {
            TestState::reflectContent(r);
            if (r.isLoading() && content == 666)
                throw std::runtime_error("the content is cursed");
        }
    };
    using FragilePlugin = Audio::Plugin::WithEditor<TQ::Test::TestProcessorOf<Fragile>, TQ::Test::TestContent>;

    FragilePlugin source;
    scatter(source, 8);
    source.getState().content = 666;
    const auto block = save(source);

    FragilePlugin plugin;
    scatter(plugin, 9);
    plugin.getState().content = 4;
    plugin.getState().words = "mine";
    const auto before = hostValues(plugin);

    TQ::Test::LogCapture log;
    // On this thread the parameters are set before the state is tried, so the later failure has to
    // take them back as well.
    onHostThread([&] { load(plugin, block); });
    // Waits for the task and not for a content value, because a failed load is meant to leave the
    // content unchanged.
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return !plugin.getPresetTask().isPending(); }, 1000));
    // The whole log is compared, so restoring the old state must not add a message of its own.
    EXPECT_EQ(log.text(), "Preset load error: the content is cursed\n");
    EXPECT_EQ(plugin.getState().content, 4);
    EXPECT_EQ(plugin.getState().words, "mine");
    EXPECT_TRUE(sameBits(hostValues(plugin), before));
}

TEST(StateSaveLoad, WithoutAStateNothingIsSavedOrLoaded)
{
    // A processor base without a state: saving must leave the caller's block as it is, not empty
    // it, and loading must simply return.
    Audio::Plugin::SharedBase bare;
    juce::MemoryBlock block("keep", 4);
    bare.getStateInformation(block);
    EXPECT_EQ(block, juce::MemoryBlock("keep", 4));
    bare.setStateInformation(block.getData(), (int) block.getSize());
}

TEST(StateSaveLoad, NumbersThatAreNotFiniteNeverReachAParameterOrTheSavedState)
{
    // Hand-edited or damaged texts ("nan" and "inf" read as numbers) and JSON
    // numbers beyond a float: the parameters stay finite and within 0..1, and
    // the state saved afterwards loads again.
    TestPlugin plugin;
    auto* gain = TQ::Test::findHostParameter(plugin, "Master-Gain");
    auto* cutoff = TQ::Test::findHostParameter(plugin, "Master-Filter-Cutoff");
    auto* mute = TQ::Test::findHostParameter(plugin, "Master-Mute");
    // The two routes are spoiled in different ways: "Params" holds texts, and "FlatParams" holds
    // numbers such as 1e39, which is beyond a float's largest value of about 3.4e38.
    load(plugin, wrap(R"({"version": "0.2.3", "content": 4,
                          "Params": {"Master": {"Gain": "nan", "Filter": {"Cutoff": "-nan"}}},
                          "FlatParams": {"Master-Mute": 1e39, "Swing": -1e39}})"));
    EXPECT_EQ(plugin.getState().content, 4);
    // A value that is not a number fails both comparisons, so this range check catches it too.
    for (auto* p : plugin.getParameters())
        EXPECT_TRUE(p->getValue() >= 0.0f && p->getValue() <= 1.0f) << p->getName(50);
    // The oversized number ends at the top of the range, whereas the unreadable texts below leave
    // their parameters at the default.
    EXPECT_EQ(mute->getValue(), 1.0f);
    EXPECT_EQ(gain->getValue(), gain->getDefaultValue());
    EXPECT_EQ(cutoff->getValue(), cutoff->getDefaultValue());

    // Typed through a connector: the text is refused, the value stays.
    gain->setValueNotifyingHost(0.25f);
    Parameters::Connector(*gain).setValueFromText("nan");
    EXPECT_EQ(gain->getValue(), 0.25f);

    // A new content value, so that the target below shows it loaded this block and not the earlier
    // text.
    plugin.getState().content = 6;
    const auto block = save(plugin);
    TestPlugin target;
    load(target, block);
    EXPECT_EQ(target.getState().content, 6);
    EXPECT_TRUE(sameBits(hostValues(target), hostValues(plugin)));
}
