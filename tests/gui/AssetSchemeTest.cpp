/*
 * Checks how named colours, constants and layout boxes are read from JSON, and how widgets look
 * them up through the root they sit in. The first test feeds JSON text straight to the tables; the
 * others load files by name through a TestRoot, whose base holds the tables that a widget's scheme
 * reads. The developer-folder fixture puts a file on disk, and its test edits that file and pumps
 * until a poll has picked the change up. The steps of that test depend on their order, because
 * they compare with the layouts, values and file times left by the steps before.
 */
#include "gui/assets/AssetScheme.h"
#include "gui/widgets/Widget.h"

#include "foundation/files/DevFolder.h"

#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

using namespace TQ::GUI;
using TQ::Test::GUI::TestRoot;

TEST(AssetFormats, ColoursConstantsAndLayoutsReadAsTheFilesSay)
{
    AssetScheme::Colors colours;
    colours.load(nlohmann::json::parse(R"({
        "NoAlpha": {"r": 255, "g": 0, "b": 0},
        "Wide": {"r": 300, "g": 0, "b": 0, "a": 255},
        "Text": {"r": "5", "g": 5, "b": 5, "a": 255}
    })"));
    // A missing alpha reads as 0, so this red is fully transparent rather than opaque.
    EXPECT_EQ(colours.findOrAdd("NoAlpha").getARGB(), 0x00ff0000u);
    // A channel keeps its low 8 bits and is not clamped: 300 - 256 = 44, which is 0x2c.
    EXPECT_EQ(colours.findOrAdd("Wide").getARGB(), 0xff2c0000u);
    EXPECT_EQ(colours.findOrAdd("Text").getARGB(), 0xff050505u);
    EXPECT_EQ(colours.findOrAdd("Undefined").getARGB(), 0x00000000u);

    AssetScheme::Constants constants;
    constants.load(nlohmann::json::parse(R"({
        "Two": {"value": 2}, "Half": {"value": "0.5"}, "Word": {"value": "abc"}, "None": {}
    })"));
    EXPECT_EQ(constants.findOrAdd("Two"), 2.0);
    EXPECT_EQ(constants.findOrAdd("Half"), 0.5);
    // Text that is no number and an entry without a value both give 0, so a bad entry cannot be
    // told from a real zero.
    EXPECT_EQ(constants.findOrAdd("Word"), 0.0);
    EXPECT_EQ(constants.findOrAdd("None"), 0.0);

    Dimensions::Container dims;
    dims.load(nlohmann::json::parse(R"({"E": {"parent": "Plugin", "x": "12", "y": 3, "width": 4, "height": 5}})"));
    const auto& e = dims.findOrAdd("E");
    EXPECT_EQ(e.x, 12);
    EXPECT_EQ(e.placement, "");
    EXPECT_EQ(Dimensions::parsePlacement(e.placement), 64);

    // Not an object: nothing added.
    AssetScheme::Colors none;
    none.load(nlohmann::json::array({1, 2}));
    EXPECT_TRUE(none.values.empty());
}

TEST(AssetFormats, ShippedFilesLoadAndTheLaterFileWins)
{
    TestRoot root({"Colors.json", "Constants.json", "Main.json"});
    EXPECT_EQ(root.base.constants.table.findOrAdd("BeatSlice_Stroke"), 1.5);
    EXPECT_EQ(root.base.constants.table.findOrAdd("BottomMarginOffset"), 0.981);
    const auto& plugin = root.base.dims.table.findOrAdd("Plugin");
    EXPECT_EQ(plugin.width, 1920);
    EXPECT_EQ(plugin.height, 1080);
    EXPECT_EQ(root.base.colors.table.findOrAdd("PluginBack").getARGB(), 0xff282858u);

    root.load({"DarkModeColors.json"});
    // Loading adds to the tables already filled: the same name in the later file replaces the
    // earlier colour, here 0xff282858 by 0xff191919.
    EXPECT_EQ(root.base.colors.table.findOrAdd("PluginBack").getARGB(), 0xff191919u);
}

namespace
{
// A developer folder in the test's private home, removed afterwards.
struct DeveloperFolder : ::testing::Test
{
    // The folder must exist before a test body writes into it. The folder member is declared last,
    // but its initialiser has still run before this body does.
    DeveloperFolder() { folder.createDirectory(); }
    ~DeveloperFolder() override { folder.deleteRecursively(); }

    void write(const juce::String& name, const juce::String& text) { folder.getChildFile(name).replaceWithText(text); }

    // A widget that counts its layouts and paints.
    struct Counting : Widget
    {
        void resized() override { ++layouts; }
        int layouts = 0;
    };

    juce::File folder = TQ::DevFolder::getFolder();
};
} // namespace

TEST_F(DeveloperFolder, EditsReloadWithin200MsAndBadJsonKeepsValues)
{
    write("Live.json", R"({"Box": {"parent": "Plugin", "x": 0, "y": 0, "width": 960, "height": 540}})");
    // The root reads Live.json here, so the file has to be written first.
    TestRoot root({"Main.json", "Live.json"});
    Counting widget;
    juce::Component child;
    EXPECT_FALSE(widget.scheme.isCached());
    // Before it joins the root the widget sees the empty fallback.
    EXPECT_EQ(widget.scheme.getBase(), AssetScheme::getFallback().getBase());
    root.addAndMakeVisible(widget);
    EXPECT_TRUE(widget.scheme.isCached());
    EXPECT_EQ(widget.scheme.getBase(), &root.base);
    EXPECT_EQ(widget.scheme.entry("Box").width, 960);

    // Joining the root may already have caused layouts, so the test waits for a count above this
    // one and not for a fixed number.
    const int before = widget.layouts;
    const auto file = folder.getChildFile("Live.json");
    write("Live.json", R"({"Box": {"parent": "Plugin", "x": 0, "y": 0, "width": 480, "height": 540}})");
    // Two writes in quick succession can carry the same file time. Setting it 5 s ahead makes the
    // edit differ for certain, and the later steps use 10 s and 20 s so that they differ from this
    // one too.
    file.setLastModificationTime(juce::Time::getCurrentTime() + juce::RelativeTime::seconds(5));
    const auto start = juce::Time::getMillisecondCounter();
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return widget.layouts > before; }, 2000));
    EXPECT_LE(juce::Time::getMillisecondCounter() - start, 400u); // a 200 ms poll, with slack for a busy machine
    EXPECT_EQ(widget.scheme.entry("Box").width, 480);

    // Invalid JSON: one reload that changes nothing.
    write("Live.json", R"({"Box": {"width": 10,}})");
    file.setLastModificationTime(juce::Time::getCurrentTime() + juce::RelativeTime::seconds(10));
    const int afterEdit = widget.layouts;
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return widget.layouts > afterEdit; }, 2000));
    EXPECT_EQ(widget.scheme.entry("Box").width, 480);

    // Delete, recreate, touch: one reload each.
    int reloads = 0;
    // Registered after the two reloads above, so the count starts at zero for the steps that
    // follow.
    TQ::Events::Listener counter(root.base, [&] { ++reloads; });
    file.deleteFile();
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return reloads == 1; }, 2000));
    // A deleted file counts as a change, yet the values read from it stay: the box keeps 480 until
    // a readable file is back.
    EXPECT_EQ(widget.scheme.entry("Box").width, 480);
    write("Live.json", R"({"Box": {"parent": "Plugin", "x": 0, "y": 0, "width": 240, "height": 540}})");
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return reloads == 2; }, 2000));
    EXPECT_EQ(widget.scheme.entry("Box").width, 240);
    file.setLastModificationTime(juce::Time::getCurrentTime() + juce::RelativeTime::seconds(20));
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return reloads == 3; }, 2000));
    // Longer than two polls of 200 ms, so a reload repeated for the same file time would show up
    // in the count.
    TQ::Test::pumpFor(450);
    EXPECT_EQ(reloads, 3);
}

TEST(AssetScheme, AWidgetOutlivingItsHolderLooksAgain)
{
    Widget widget;
    {
        TestRoot root({"Colors.json"});
        root.addAndMakeVisible(widget);
        EXPECT_EQ(widget.scheme.colour("PluginBack").getARGB(), 0xff282858u);
        root.removeChildComponent(&widget);
    }
    // The root and its base are destroyed by now. A pointer still cached from the lookup above
    // would dangle, so the scheme has to search again and end at the fallback.
    EXPECT_EQ(widget.scheme.getBase(), AssetScheme::getFallback().getBase());
}
