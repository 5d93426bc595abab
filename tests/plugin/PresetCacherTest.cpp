#include "ProcessorTestSupport.h"

#include "plugin/processor/PresetCacher.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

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
