#include "ProcessorTestSupport.h"

#include "foundation/json/Json.h"
#include "foundation/serializing/BinaryText.h"
#include "plugin/processor/PresetCacher.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

using namespace TQ;

TEST(PresetCacher, StartsWithNullAndRefreshesOnceAfterChanges)
{
    TQ::Test::TestPlugin plugin;
    int serialised = 0;
    Audio::Plugin::PresetCacher cacher(plugin,
                                       [&]
                                       {
                                           ++serialised;
                                           return nlohmann::json{{"content", serialised}};
                                       });
    EXPECT_TRUE(cacher.readNewest().is_null());
    EXPECT_EQ(cacher.getWriteIndex(), 1);

    auto* swing = TQ::Test::findHostParameter(plugin, "Swing");
    for (float v : {0.1f, 0.2f, 0.3f})
        swing->setValueNotifyingHost(v);
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return serialised == 1; }, 3000));
    TQ::Test::pumpFor(1100);
    EXPECT_EQ(serialised, 1);
    EXPECT_EQ(cacher.readNewest()["content"], 1);
}

TEST(PresetCacher, WritersSkipTheSlotLastRead)
{
    TQ::Test::TestPlugin plugin;
    Audio::Plugin::PresetCacher cacher(plugin, [] { return nlohmann::json(); });
    cacher.write(nlohmann::json(1)); // slot 1
    EXPECT_EQ(cacher.readNewest(), 1);
    EXPECT_EQ(cacher.getReadIndex(), 1);

    std::vector<int> visited;
    for (int i = 0; i < 5; ++i)
    {
        visited.push_back(cacher.getWriteIndex());
        cacher.write(nlohmann::json(10 + i));
    }
    EXPECT_EQ(visited, (std::vector<int>{2, 3, 4, 0, 2}));
    EXPECT_EQ(cacher.readNewest(), 14);
}

TEST(PresetCacher, AnAudioUnitSavesOnAHostThreadFromTheCacheWithTheCurrentParameters)
{
    // Only JUCE's Audio Unit wrappers get a cache; a host thread then never
    // waits for the message thread.
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_AudioUnit);
    auto plugin = std::make_unique<TQ::Test::TestPlugin>();
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    auto* swing = TQ::Test::findHostParameter(*plugin, "Swing");

    const auto onHostThread = [&](const std::function<void()>& f)
    {
        std::thread t(f);
        t.join(); // no message loop runs meanwhile
    };
    const auto hostSave = [&]
    {
        nlohmann::json json;
        onHostThread(
            [&]
            {
                juce::MemoryBlock block;
                plugin->getStateInformation(block);
                json = Json::parse(Serializing::copyBinaryToText(block));
            });
        return json;
    };

    // Before anything changed the cache holds nothing: only "FlatParams".
    swing->setValue(0.25f);
    auto saved = hostSave();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved["FlatParams"]["Swing"], 0.25);

    // A host-thread load followed at once by a save: the loaded members with
    // the parameter values of the moment.
    onHostThread(
        [&]
        {
            juce::MemoryBlock block;
            Serializing::copyTextToBinary(R"({"version": "0.2.3", "content": 7, "FlatParams": {"Swing": 0.75}})",
                                          block);
            plugin->setStateInformation(block.getData(), (int) block.getSize());
        });
    swing->setValue(0.5f);
    saved = hostSave();
    EXPECT_EQ(saved["content"], 7);
    EXPECT_EQ(saved["FlatParams"]["Swing"], 0.5);

    // Changes on the message thread (after the load was applied there) reach
    // the cache within about a second.
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return !plugin->getPresetTask().isPending(); }));
    EXPECT_EQ(plugin->getState().content, 7);
    plugin->getState().content = 11;
    swing->setValueNotifyingHost(0.125f);
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return hostSave().value("content", -1) == 11; }, 3000));
    plugin.reset();
}
