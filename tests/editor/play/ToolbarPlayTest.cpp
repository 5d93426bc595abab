// The default groove played from the toolbar in the plug-in's editor window:
// a real click on play while the processor renders blocks on a thread of its
// own, as a host's audio thread would, then stop. The processor runs its own
// clock (no host play head), as it does when the host's transport is idle.

#include "../BlockRenderer.h"
#include "../EditorSupport.h"

#include "editor/MainView.h"
#include "editor/toolbar/transport/TransportArea.h"

#include <gtest/gtest.h>

#include <memory>

using namespace TQ::GUI::Plugins::Tambrix;

namespace
{
class ToolbarPlay : public TQ::Test::EditorSupport::EditorWindowFixture<::testing::Test>
{
protected:
    using Renderer = TQ::Test::EditorSupport::BlockRenderer<Product>;

    void SetUp() override
    {
        openWindow(false);
        if (plugin != nullptr)
            renderer = std::make_unique<Renderer>(*plugin);
    }
    void TearDown() override
    {
        stopRendering();
        closeWindow();
    }

    TQ::Sequencer::TransportControl& transport() { return plugin->getState().sequencer.live.transport; }
    TransportArea& transportArea()
    {
        auto& toolbar = dynamic_cast<Main*>(editor->getContentHolder().getComp())->topToolbar;
        return *toolbar.transport;
    }
    void clickOn(juce::Component& c)
    {
        const auto p = window->getLocalArea(&c, c.getLocalBounds().toFloat()).getCentre();
        driver->mouseMove(p);
        driver->click(p);
    }

    void startRendering() { renderer->start(); }
    void stopRendering()
    {
        if (renderer != nullptr)
            renderer->stop();
    }
    bool renderMore(int more) { return renderer->renderMore(more); }

    TQ::Test::TemporaryHome home;
    std::unique_ptr<Renderer> renderer;
};
} // namespace

// The first step's notes come out in the first block that plays (or, when
// the click fell inside a block, the one after it); stop rewinds to 0 and
// the groove falls silent.
TEST_F(ToolbarPlay, PlayStartsTheDefaultGrooveAndStopRewinds)
{
    ASSERT_EQ(plugin->getState().name, "This is Tambrix");
    startRendering();
    ASSERT_TRUE(renderMore(5));
    EXPECT_FALSE(transport().playing.load());

    clickOn(transportArea().playPause);
    ASSERT_TRUE(transport().playing.load());
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return transport().beatPosition.load() > 1.0; }, 5000));

    clickOn(transportArea().stop);
    EXPECT_FALSE(transport().playing.load());
    ASSERT_TRUE(renderMore(5));
    EXPECT_EQ(transport().beatPosition.load(), 0.0);
    stopRendering();

    const auto& blocks = renderer->blocks;
    size_t first = 0;
    while (first < blocks.size() && blocks[first].beatAfter <= 0.0)
        ++first;
    ASSERT_LT(first, blocks.size()) << "no block played";
    ASSERT_TRUE(first + 1 < blocks.size());
    const bool onTime = !blocks[first].noteOns.empty() || !blocks[first + 1].noteOns.empty();
    EXPECT_TRUE(onTime) << "no note-on within one block of the first step";
    if (!blocks[first].noteOns.empty())
        EXPECT_LT(blocks[first].noteOns.front().offset, Renderer::blockSize);
    for (size_t i = 0; i < first; ++i)
        EXPECT_TRUE(blocks[i].noteOns.empty()) << "a note before play, block " << i;
    // The last blocks, after stop, are silent and stand at 0.
    for (size_t i = blocks.size() - 3; i < blocks.size(); ++i)
    {
        EXPECT_TRUE(blocks[i].noteOns.empty()) << i;
        EXPECT_EQ(blocks[i].beatAfter, 0.0) << i;
    }
}
