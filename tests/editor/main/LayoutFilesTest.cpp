// The desktop editor over layout and colour files from the developer folder
// that break every bound: the reproducer of a 300-deep chain of parents, and
// a seeded mutation of every file the desktop form reads.

#include "../LayoutMutation.h"

#include "foundation/files/DevFolder.h"

#include <gtest/gtest.h>

using namespace TQ::Test::EditorSupport;

namespace
{
class LayoutFiles : public ::testing::Test
{
protected:
    TQ::Test::TemporaryHome home;
};
} // namespace

// Placed in the developer folder before the editor opens: the file is
// dropped with one line in the log, and the editor builds and paints.
TEST_F(LayoutFiles, AChainOfThreeHundredParentsIsDroppedWithOneWarning)
{
    juce::MemoryBlock bytes;
    ASSERT_TRUE(juce::File(TAMBRIX_SOURCE_DIR)
                    .getChildFile("tests/fixtures/damaged/layout-chain-of-300-parents.json")
                    .loadFileAsData(bytes));
    const auto files = TQ::Json::parse(static_cast<const char*>(bytes.getData()), bytes.getSize());
    ASSERT_TRUE(files.is_object());
    const auto folder = TQ::DevFolder::getFolder();
    ASSERT_TRUE(folder.createDirectory().wasOk());
    for (const auto& [name, content] : files.items())
        ASSERT_TRUE(TQ::Json::writeFile(content, folder.getChildFile(juce::String(name))));

    TQ::Test::LogCapture log;
    TQ::Audio::Plugins::Tambrix::State state;
    Host host(state);
    auto editor = std::make_unique<TQ::GUI::Plugins::Tambrix::Editor>(state);
    host.addAndMakeVisible(*editor);
    host.resized();
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return !editor->isLayoutPending(); }, 1000));
    (void) editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f);
    EXPECT_EQ(log.text().indexOf("not loaded"), log.text().lastIndexOf("not loaded")) << log.text();
    EXPECT_TRUE(log.text().contains("Asset file Main.json not loaded: the entry \"C64\" has a chain of parents"))
        << log.text();
    EXPECT_EQ(editor->base.dims.table.find("C0"), nullptr);
    editor.reset();
    folder.deleteRecursively();
}

TEST_F(LayoutFiles, MutatedLayoutAndColourFilesBuildAndPaint)
{
    TQ::Test::LayoutMutation::run(false, 2000, 20261229);
}
