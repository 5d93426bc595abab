#include "gui/base/keyboard/KeySource.h"
#include "gui/base/keyboard/ModManager.h"

#include "support/TestSupport.h"
#include "support/XQueue.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

// Asking the server for the keys reads the events that came before its answer
// into Xlib's queue, out of the event loop's sight: a drag would stop
// following the pointer, a drop would wait for the next move. The poll's own
// tick has them handled.
TEST(ModifierPoll, HandsOnTheEventsItsAskingLeftWaiting)
{
    if (!TQ::Test::GUI::InputDriver::hasDisplay())
        GTEST_SKIP() << "needs an X display";
    TQ::GUI::Keyboard::setKeySource(nullptr);
    ASSERT_NE(TQ::GUI::Keyboard::ModManager::getInstance(), nullptr);
    juce::Component window;
    window.setSize(300, 200);
    window.addToDesktop(0);
    window.setVisible(true);
    TQ::Test::pumpFor(200);
    ASSERT_EQ(window.getWidth(), 300);

    ASSERT_GT(TQ::Test::resizeLeavingTheEventQueued(window, {40, 40, 420, 260}), 0);
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return window.getWidth() == 420 && window.getHeight() == 260; }, 2000))
        << window.getBounds().toString();
}
