/*
 * Checks helpers whose work can outlast the component it is meant for: guarded callbacks,
 * look-and-feel owners, rebuild requests and file choosers. Several tests delete a component while
 * something still refers to it, then run the pending work and count what happened. Posted work
 * runs when the message loop is pumped, so some counts are read both before and after pumping.
 */
#include "gui/helpers/Helpers.h"

#include "gui/base/containers/MainUIContainer.h"
#include "foundation/threads/Threads.h"

#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

using namespace TQ::GUI;

TEST(SafeCallbacks, RunOnlyWhileTheComponentExists)
{
    int runs = 0;
    auto comp = std::make_unique<juce::Component>();
    auto safe = Callbacks::getSafeFunc(comp.get(), [&] { ++runs; });
    safe();
    EXPECT_EQ(runs, 1);
    TQ::Threads::callAsync(safe); // posted before the deletion
    comp.reset();
    safe();
    // Gives the posted call time to be delivered, as the count would otherwise stay at 1 merely
    // because nothing had run yet.
    TQ::Test::pumpFor(30);
    EXPECT_EQ(runs, 1);
    // A null component counts as one that no longer exists: the returned function can be called
    // but does nothing.
    Callbacks::getSafeFunc(nullptr, [&] { ++runs; })();
    EXPECT_EQ(runs, 1);
}

TEST(LnFControllerTest, TakesTheLookOffBeforeTheComponentDies)
{
    juce::LookAndFeel_V4 look;
    struct Seeing : juce::Component
    {
        void lookAndFeelChanged() override { ++changes; }
        int changes = 0;
    };
    {
        auto comp = std::make_unique<Seeing>();
        comp->setLookAndFeel(&look);
        LnFController controller(*comp);
        comp.reset(); // componentBeingDeleted clears it; the controller's end finds nothing
    }
    Seeing kept;
    kept.setLookAndFeel(&look);
    {
        LnFHolder<juce::LookAndFeel_V4> holder(kept);
    }
    EXPECT_EQ(&kept.getLookAndFeel(), &juce::LookAndFeel::getDefaultLookAndFeel());
    // One change comes from setting the look above and one from the holder taking it off, so
    // creating the holder changed nothing.
    EXPECT_EQ(kept.changes, 2);
}

TEST(RebuildAll, AskedFromInsideAContainerOnly)
{
    TQ::Test::GUI::TestRoot root(std::vector<juce::String>{});
    TQ::Test::GUI::TestRoot other(std::vector<juce::String>{});
    juce::Component inside;
    root.addAndMakeVisible(inside);
    Containers::MainUIContainer::triggerRebuildAll(&root); // the container itself: nothing
    juce::Component outside;
    Containers::MainUIContainer::triggerRebuildAll(&outside);
    TQ::Test::pumpFor(30);
    EXPECT_EQ(root.rebuilds, 0);

    // One request rebuilds every container of the process, once it has unwound.
    Containers::MainUIContainer::triggerRebuildAll(&inside);
    EXPECT_EQ(root.rebuilds, 0);
    // Waits on the root that does not contain the asking component, which shows that the request
    // reaches beyond its own container.
    TQ::Test::pumpUntil([&] { return other.rebuilds == 1; });
    EXPECT_EQ(root.rebuilds, 1);
}

TEST(FileChooser, CancelCallsNothingOrAnEmptyUrl)
{
    // Keeps the choosers alive after launching, because the stored callbacks are handed them
    // further down.
    std::vector<std::shared_ptr<juce::FileChooser>> open;
    std::vector<std::function<void(const juce::FileChooser&)>> pending;
    std::vector<int> flagsSeen;
    // Records each launch instead of opening a dialog. The lambda refers to this test's local
    // vectors, so it must be taken out again before they go.
    Helpers::setChooserLauncher(
        [&](std::shared_ptr<juce::FileChooser> chooser, int flags, std::function<void(const juce::FileChooser&)> done)
        {
            open.push_back(chooser);
            pending.push_back(std::move(done));
            flagsSeen.push_back(flags);
        });
    int files = 0;
    std::vector<juce::URL> urls;
    const int flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
    Helpers::launchFileBrowser(std::function<void(juce::File)>([&](juce::File) { ++files; }), flags, nullptr, "Load",
                               {}, "*.json");
    Helpers::launchFileBrowser(std::function<void(const juce::URL&)>([&](const juce::URL& u) { urls.push_back(u); }),
                               flags, nullptr, "Load", {}, "*.json");
    // A chooser whose view closed before it ended calls nothing.
    auto view = std::make_unique<juce::Component>();
    Helpers::launchFileBrowser(std::function<void(const juce::URL&)>([&](const juce::URL& u) { urls.push_back(u); }),
                               flags, view.get(), "Load", {}, "*.json");
    view.reset();
    // Closing the view does not withdraw its launch: all three callbacks are still pending. The
    // loop and the index below rely on these entries.
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_EQ(flagsSeen[0], flags);
    for (std::size_t i = 0; i < pending.size(); ++i)
        pending[i](*open[i]); // cancelled: no results
    EXPECT_EQ(files, 0);
    // The file version stays silent on cancel, while the URL version reports an empty URL. The
    // third launch would have added a second one, but its view is gone.
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_TRUE(urls[0].isEmpty());
    Helpers::setChooserLauncher({});
}
