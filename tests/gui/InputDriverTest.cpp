/*
 * Sends mouse, wheel, key and touch input through an InputDriver and checks what a component
 * receives. The handlers append text to one log, so a single comparison at the end covers the
 * kind, position and order of events. Without a display the case is skipped.
 */
#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

using namespace TQ::Test::GUI;

namespace
{
struct Target : juce::Component
{
    // grabKeyboardFocus has no effect on a component that does not want focus, and the key would
    // then go unlogged.
    Target() { setWantsKeyboardFocus(true); }
    void mouseDown(const juce::MouseEvent& e) override { log.push_back(kind(e) + " down " + pos(e)); }
    void mouseDrag(const juce::MouseEvent& e) override { log.push_back(kind(e) + " drag " + pos(e)); }
    void mouseUp(const juce::MouseEvent& e) override { log.push_back(kind(e) + " up " + pos(e)); }
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& w) override
    {
        log.push_back("wheel " + juce::String(w.deltaY, 2).toStdString());
    }
    bool keyPressed(const juce::KeyPress& k) override
    {
        log.push_back("key " + k.getTextDescription().toStdString());
        return true;
    }
    static std::string kind(const juce::MouseEvent& e) { return e.source.isTouch() ? "touch" : "mouse"; }
    static std::string pos(const juce::MouseEvent& e) { return e.getPosition().toString().toStdString(); }
    std::vector<std::string> log;
};
} // namespace

TEST(InputDriverTest, EventsArriveThroughTheWindowPeer)
{
    if (!InputDriver::hasDisplay())
        GTEST_SKIP() << "needs a display";
    TestRoot root(std::vector<juce::String>{});
    Target target;
    root.addAndMakeVisible(target);
    // The offset origin shows that positions arrive in local coordinates: a press at (150, 150) is
    // logged as 50, 50.
    target.setBounds(100, 100, 200, 100);
    InputDriver driver(root);
    driver.mouseMove({150, 150});
    driver.mouseDown({150, 150});
    driver.mouseDrag({160, 150});
    driver.mouseUp({160, 150});
    driver.wheel({150, 150}, 0.5f);
    target.grabKeyboardFocus();
    driver.key(juce::KeyPress('a'));
    driver.touchDown({120, 120}, 1);
    EXPECT_TRUE(driver.touching);
    EXPECT_EQ(driver.finger, 1);
    driver.touchUp({120, 120}, 1);
    EXPECT_FALSE(driver.touching);
    // The plain move leaves no entry, as Target does not override mouseMove. The touch is expected
    // as "mouse", and 'a' as its text description, "A".
    EXPECT_EQ(target.log, (std::vector<std::string>{"mouse down 50, 50", "mouse drag 60, 50", "mouse up 60, 50",
                                                    "wheel 0.50", "key A", "mouse down 20, 20", "mouse up 20, 20"}));
}
