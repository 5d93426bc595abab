// Touch gestures with touches injected through a real window's peer (X11
// gives JUCE no touch events of its own, so the driver answers the toolkit's
// pointer query); needs a display (Xvfb).

#include "gui/input/LongPress.h"
#include "gui/input/MultiTouch.h"
#include "gui/input/Pointer.h"
#include "gui/tooltips/ToolTips.h"

#include "../ControlsSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

// After gtest: Xlib defines None.
#include <X11/Xlib.h>

using namespace TQ;

namespace
{
// Xlib's default error handler ends the process, so one that ignores errors is installed first.
// The static makes this happen once, and the handler then stays in place for the whole process.
bool haveDisplay()
{
    static const bool quiet = [] {
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        return true;
    }();
    juce::ignoreUnused(quiet);
    return TQ::Test::GUI::InputDriver::hasDisplay();
}

// Starts a long press from its own mouse handlers and counts them firing.
struct Pressable : juce::Component
{
    int fired = 0;
    void mouseDown(const juce::MouseEvent& e) override
    {
        ++downs;
        // Counted apart from the presses, so a test can tell that an injected touch arrived as a
        // touch and not as a mouse press.
        touches += GUI::Pointer::isTouch(e) ? 1 : 0;
        // The callback captures this, so it must not run once the component is gone. The component
        // is passed along as the press's owner.
        GUI::LongPress::Manager::mouseDown(e, [this] { ++fired; }, this);
    }
    int downs = 0, touches = 0;
    void mouseDrag(const juce::MouseEvent& e) override { GUI::LongPress::Manager::mouseDrag(e, this); }
    void mouseUp(const juce::MouseEvent& e) override { GUI::LongPress::Manager::mouseUp(e, this); }
};

struct Touch : ::testing::Test
{
    TQ::Test::GUI::TestRoot root;
    // Held by pointer so that a test can delete the widget while a finger is still on it.
    std::unique_ptr<Pressable> target = std::make_unique<Pressable>();
    std::unique_ptr<TQ::Test::GUI::InputDriver> driver;

    void SetUp() override
    {
        // GTEST_SKIP returns from this function alone, so a derived SetUp has to ask IsSkipped
        // before it goes on. The driver is then still null, which TearDown tolerates.
        if (!haveDisplay())
            GTEST_SKIP() << "no display";
        root.addAndMakeVisible(*target);
        target->setBounds(100, 100, 200, 100);
        driver = std::make_unique<TQ::Test::GUI::InputDriver>(root);
        // Let the window be mapped before events arrive.
        TQ::Test::pumpUntil([this] { return root.isShowing(); }, 2000);
        TQ::Test::pumpFor(100);
    }
    void TearDown() override
    {
        // The driver goes first, and messages still queued are then delivered while the window and
        // the widget exist.
        driver.reset();
        TQ::Test::pumpFor(20);
    }

    // The container's own manager. Pressable calls the static handlers, and for a widget inside
    // root those presses show up here.
    GUI::LongPress::Manager& manager() { return root.getLongPressManager(); }
};
} // namespace

TEST_F(Touch, ALongPressFiresOnceAfterHalfASecond)
{
    driver->touchDown({150, 150});
    EXPECT_EQ(target->downs, 1);
    EXPECT_EQ(target->touches, 1);
    EXPECT_TRUE(manager().isPending());
    TQ::Test::pumpFor(400);
    // 400 ms is short of the half second, so nothing may have fired yet. The wait after it is
    // generous, so a slow machine does not fail the test.
    EXPECT_EQ(target->fired, 0);
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return target->fired == 1; }, 1000));
    // The finger is still down, so this extra time would show a press that fires again.
    TQ::Test::pumpFor(100);
    EXPECT_EQ(target->fired, 1);
    driver->touchUp({150, 150});
}

TEST_F(Touch, FivePixelsKeepItSixOrASecondFingerCancel)
{
    struct Case
    {
        const char* name;
        float move;
        bool secondFinger;
        bool pending;
    };
    // Movement up to and including 5 pixels is tolerated and 6 cancels. The second finger lands at
    // x 250, still inside the target, which spans 100 to 300.
    for (const auto& c : std::vector<Case>{{"5 px", 5, false, true}, {"6 px", 6, false, false},
                                           {"second finger", 0, true, false}})
    {
        driver->touchDown({150, 150});
        if (c.move > 0)
            driver->touchMove({150 + c.move, 150});
        if (c.secondFinger)
            driver->touchDown({250, 150}, 1);
        EXPECT_EQ(manager().isPending(), c.pending) << c.name;
        if (c.secondFinger)
        {
            // Lifting it again starts nothing new.
            driver->touchUp({250, 150}, 1);
            EXPECT_FALSE(manager().isPending()) << c.name;
        }
        // For the 5 pixel case this lift is what ends the pending press; in the other cases it was
        // already cancelled.
        driver->touchUp({150 + c.move, 150});
        EXPECT_FALSE(manager().isPending()) << c.name;
    }
    // The loop never waits out the half second, so even the case that stayed pending was lifted
    // before it could fire.
    EXPECT_EQ(target->fired, 0);
}

TEST_F(Touch, AMouseNeverStartsOne)
{
    driver->mouseDown({150, 150});
    EXPECT_FALSE(manager().isPending());
    driver->mouseUp({150, 150});
}

// Run under AddressSanitizer: the widget goes while its press is pending.
TEST_F(Touch, ALongPressOutlivingItsWidgetDoesNothing)
{
    driver->touchDown({150, 150});
    int fired = 0;
    // The process-wide manager serves a widget outside any container.
    juce::Component outside;
    {
        auto gone = std::make_unique<juce::Component>();
        auto e = juce::MouseEvent(juce::Desktop::getInstance().getMouseSource(0) != nullptr
                                      ? *juce::Desktop::getInstance().getMouseSource(0)
                                      : juce::Desktop::getInstance().getMainMouseSource(),
                                  {1, 1}, {}, 1, 0, 0, 0, 0, gone.get(), gone.get(), juce::Time::getCurrentTime(),
                                  {1, 1}, juce::Time::getCurrentTime(), 1, false);
        GUI::LongPress::Manager::mouseDown(e, [&] { ++fired; }, gone.get());
        // Deletes the widget under the finger that went down at the start. Its callback would
        // increment a member of the deleted object if it still ran.
        target.reset();
    }
    // Longer than the half second, so a press that was not dropped would fire within this wait.
    TQ::Test::pumpFor(700);
    EXPECT_EQ(fired, 0);
    driver->touchUp({150, 150});
}

namespace
{
// Passes its mouse events on to the recogniser and logs the callbacks as text, so that one
// comparison shows which gestures came, in which order and with what amounts.
struct Gestures : juce::Component
{
    GUI::Mouse::MultiTouch touch{*this};
    std::vector<std::string> log;

    Gestures()
    {
        touch.callbacks.twoFingerSwipe = [this](juce::Point<float> s) { log.push_back("swipe " + s.toString().toStdString()); };
        touch.callbacks.twoFingerPinch = [this](juce::Point<float>, juce::Point<float> p) {
            log.push_back("pinch " + p.toString().toStdString());
        };
    }
    void mouseDown(const juce::MouseEvent& e) override { touch.touchDown(e); }
    void mouseDrag(const juce::MouseEvent& e) override { touch.touchDrag(e); }
    void mouseUp(const juce::MouseEvent& e) override { touch.released(e); }
};
} // namespace

TEST_F(Touch, TwoFingersApartPinchWithoutSwipeAndFourAreIgnored)
{
    Gestures g;
    root.addAndMakeVisible(g);
    g.setBounds(300, 200, 200, 200);
    driver->touchDown({350, 300}, 0);
    driver->touchDown({450, 300}, 1);
    driver->touchMove({340, 300}, 0);
    driver->touchMove({460, 300}, 1);
    // Evaluated by hand after both moves, so the two fingers are judged together. They go from 100
    // to 120 pixels apart while their midpoint stays at x 400, which leaves a horizontal pinch and
    // no swipe.
    g.touch.evaluate();
    EXPECT_EQ(g.log, (std::vector<std::string>{"pinch 0.1, 0"}));
    driver->touchUp({340, 300}, 0);
    driver->touchUp({460, 300}, 1);

    g.log.clear();
    for (int f = 0; f < 4; ++f)
        driver->touchDown({320.0f + 40.0f * f, 300}, f);
    // The fingers move 10 pixels down together and also spread, from 320, 360, 400, 440 to 320,
    // 365, 410, 455. That holds both a swipe and a pinch, so an empty log means the number of
    // fingers ruled them out.
    for (int f = 0; f < 4; ++f)
        driver->touchMove({320.0f + 45.0f * f, 310}, f);
    g.touch.evaluate();
    EXPECT_TRUE(g.log.empty());
    for (int f = 0; f < 4; ++f)
        driver->touchUp({320.0f + 45.0f * f, 310}, f);
}

namespace
{
// A value tooltip on a knob, pressed through the window.
struct TipTouch : Touch
{
    TQ::Test::Log& log = root.recorder.calls;
    TQ::Test::LoggingParam param{log, "Drive", true, 0.5f};
    juce::Component knob;
    std::unique_ptr<GUI::ToolTips::Label> tip;

    void SetUp() override
    {
        Touch::SetUp();
        // A skip in the base SetUp does not stop this one. Without the check the knob and its
        // label would be set up although there is no driver.
        if (IsSkipped())
            return;
        root.addAndMakeVisible(knob);
        knob.setBounds(400, 300, 96, 96);
        tip = std::make_unique<GUI::ToolTips::Label>(knob, Parameters::Connector(param));
    }
    void TearDown() override
    {
        // The label is attached to the knob, so it goes before the driver and before the base
        // class runs the remaining messages.
        tip.reset();
        Touch::TearDown();
    }
    bool editing() const
    {
        // There is no value label until a press shows one and none after it closes, so null counts
        // as not editing.
        auto* label = tip->getValueLabel();
        return label != nullptr && label->value.isEditing();
    }
};
} // namespace

TEST_F(TipTouch, AFingerHeldHalfASecondOpensTheEntryAMouseHeldAsLongDoesNot)
{
    const juce::Point<float> centre{480, 380};
    driver->touchDown(centre);
    // The label appears with the press itself; the entry inside it has to wait for the long press.
    ASSERT_NE(tip->getValueLabel(), nullptr);
    EXPECT_FALSE(editing());
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return editing(); }, 1500));
    driver->touchUp(centre);
    EXPECT_TRUE(editing()); // the entry outlives the lift
    // Ends the entry as the Return key would. The label may go later through the message loop, so
    // its removal is polled for.
    tip->getValueLabel()->value.getEditor()->onReturnKey();
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return tip->getValueLabel() == nullptr; }, 1000));

    // Away from the tap (the driver's clock would make it a double click).
    const juce::Point<float> corner{410, 310};
    driver->mouseMove(corner);
    driver->mouseDown(corner);
    ASSERT_NE(tip->getValueLabel(), nullptr);
    // Longer than the delay after which the finger opened the entry, so the mouse had time enough
    // to do the same.
    TQ::Test::pumpFor(700);
    EXPECT_FALSE(editing());
    driver->mouseUp(corner);
    // With no entry open the label goes on the release at once, without running messages.
    EXPECT_EQ(tip->getValueLabel(), nullptr);
}

TEST_F(TipTouch, ADoubleTapResetsToTheDefaultAsOneStep)
{
    // Away from the default of 0.5, so that the reset shows in the value.
    param.value = 0.8f;
    const juce::Point<float> centre{448, 348};
    // No messages run between the taps, and the driver's clock puts them close enough together to
    // count as a double tap.
    for (int tap = 0; tap < 2; ++tap)
    {
        driver->touchDown(centre);
        driver->touchUp(centre);
    }
    EXPECT_FLOAT_EQ(param.value, 0.5f);
    // One gesture for two taps: the first tap must not open an edit of its own.
    EXPECT_EQ(std::count(log.begin(), log.end(), "beginGesture"), 1);
    EXPECT_EQ(root.recorder.steps, (std::vector<std::string>{"Drive"}));
    EXPECT_EQ(root.recorder.openTransactions, 0);
    EXPECT_EQ(tip->getValueLabel(), nullptr);
}
