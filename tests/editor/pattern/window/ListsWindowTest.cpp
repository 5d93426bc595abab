// The side menu's lists and the bar headers in a real window: renaming a
// pattern ends as the keyboard focus leaves the name (Return, Escape, a
// click elsewhere, another text field, the window losing the focus), and a
// finger held on a header or pad opens its menu. Runs alone, since another
// window on the display would take the focus.

#include "editor/pattern/PatternFixture.h"

#include "editor/pattern/BarList.h"
#include "editor/pattern/PatternList.h"
#include "editor/pattern/PatternModule.h"
#include "editor/pattern/RightSideMenu.h"
#include "editor/toolbar/actions/PatternHelpers.h"

using namespace PatternTest;
using namespace TQ::GUI::Plugins::Tambrix;

namespace
{
// Gives nullptr both for an index outside the list and for an item of another type than T. The
// list's first child has to be the ItemList itself.
template <class T> T* item(juce::Component& list, int i)
{
    auto* l = dynamic_cast<TQ::GUI::ItemList::List*>(list.getChildComponent(0));
    const auto& items = l->getItems().getItems();
    if (i < 0 || i >= int(items.size()))
        return nullptr;
    return dynamic_cast<T*>(items[std::size_t(i)]->host.getComp());
}

class ListsWindow : public Fixture
{
protected:
    void SetUp() override
    {
        // A skip here keeps the test body from running, but TearDown still runs, with the pointers
        // below still null.
        if (!TQ::Test::GUI::InputDriver::hasDisplay())
            GTEST_SKIP() << "needs a display";
        // A second pattern, so that there is a pad(1) to click on and a pattern that can be
        // deleted.
        patterns().insertPattern(1);
        root.setSize(960, 540);
        menu = std::make_unique<RightSideMenu>(state);
        root.addAndMakeVisible(*menu);
        menu->setBounds(780, 0, 170, 500);
        module = PatternModule::create(state);
        root.addAndMakeVisible(*module);
        module->setBounds(0, 0, 760, 500);
        driver = std::make_unique<TQ::Test::GUI::InputDriver>(root);
        tick();
    }
    void TearDown() override
    {
        // The driver works on root, so it goes before the views that root shows.
        driver.reset();
        module.reset();
        menu.reset();
    }

    // Looks the pad up on each call, since the pads are rebuilt when the pattern list changes and
    // a kept reference would dangle. The menu must be showing its pattern list.
    PatternPad& pad(int i) { return *item<PatternPad>(*menu->getPatternList(), i); }
    // A point of c where the window finds c itself, not one of its children.
    juce::Point<float> ownPoint(juce::Component& c)
    {
        // Tries every third pixel, row by row from the top left, and takes the first hit. The
        // result is in root's coordinates, as clickAt and the driver's touches take them. If
        // children cover all tried points, the test is marked failed but goes on with (0, 0).
        for (int y = 2; y < c.getHeight(); y += 3)
            for (int x = 2; x < c.getWidth(); x += 3)
            {
                const auto p = root.getLocalPoint(&c, juce::Point<int>(x, y));
                if (root.getComponentAt(p) == &c)
                    return p.toFloat();
            }
        ADD_FAILURE() << "no point of the component's own";
        return {};
    }
    void clickAt(juce::Point<float> p, juce::ModifierKeys mods = TQ::Test::left())
    {
        // The pointer moves there first, as a real one would; the modifiers go with the press
        // only.
        driver->mouseMove(p);
        driver->mouseDown(p, mods);
        driver->mouseUp(p);
    }
    void type(const juce::String& text)
    {
        for (auto c : text)
            driver->key(juce::KeyPress(int(c), 0, c));
    }

    MenuCatcher menus;
    std::unique_ptr<RightSideMenu> menu;
    std::unique_ptr<PatternModule> module;
    std::unique_ptr<TQ::Test::GUI::InputDriver> driver;
};
} // namespace

TEST_F(ListsWindow, RenamingEndsAsTheFocusLeavesTheName)
{
    ASSERT_NE(menu->getPatternList(), nullptr);
    juce::TextEditor other;
    root.addAndMakeVisible(other);
    // Starts at y 510, below the menu and the module, which both end at 500, so it covers neither.
    other.setBounds(0, 510, 200, 24);

    struct Case
    {
        const char* how;
        std::function<void()> end;
        bool kept;
    };
    // The endings run in this order on the same pattern, each starting from the name the one
    // before left. Return keeps "Verse 1"; Escape then drops "Verse 2", so "Verse 1" must still be
    // there when the third case begins.
    const std::vector<Case> cases{
        {"Return", [&] { driver->key(juce::KeyPress(juce::KeyPress::returnKey)); }, true},
        {"Escape", [&] { driver->key(juce::KeyPress(juce::KeyPress::escapeKey)); }, false},
        {"a click on the other pad", [&] { clickAt(ownPoint(pad(1))); }, true},
        {"another text field", [&] { other.grabKeyboardFocus(); }, true},
        {"the window losing the focus", [&] { driver->peer().handleFocusLoss(); }, true},
    };
    const int start = steps();
    int n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.how);
        const auto before = patterns().patterns[0]->name;
        clickAt(ownPoint(pad(0)), TQ::Test::right());
        ASSERT_TRUE(menus.choose("Rename"));
        // The editor has to hold the focus before any key is sent, or the typed text would go
        // elsewhere and there would be no focus to lose.
        ASSERT_TRUE(TQ::Test::pumpUntil(
            [&] { return pad(0).nameBox.getEditor() != nullptr && pad(0).nameBox.getEditor()->hasKeyboardFocus(true); },
            2000));
        tick(); // the loop runs before a person types
        // The count makes each name new, so a kept name cannot be mistaken for one left by an
        // earlier case.
        const auto typed = "Verse " + juce::String(++n);
        type(typed);
        ASSERT_EQ(pad(0).nameBox.getEditor()->getText(), typed) << "the edit starts with the name selected";
        c.end();
        settle();
        ASSERT_TRUE(TQ::Test::pumpUntil([&] { return !pad(0).nameBox.isEditing(); }, 2000));
        EXPECT_EQ(patterns().patterns[0]->name, c.kept ? typed : before);
        EXPECT_NE(pad(0).nameBox.getLabel(), nullptr) << "the label is back";
        // Undoes the focus loss of the last case, since the rename after the loop needs a focused
        // window again.
        driver->peer().handleFocusGain();
    }
    EXPECT_EQ(steps(), start) << "renaming is no undo step";

    // The pattern deleted while its name is edited: the pads are rebuilt,
    // and the next press anywhere reaches nothing of the old box.
    clickAt(ownPoint(pad(1)), TQ::Test::right());
    ASSERT_TRUE(menus.choose("Rename"));
    tick();
    // Index 1 is the pattern being renamed; pattern 0 stays, and its pad takes the next click.
    TQ::GUI::Plugins::Tambrix::PatternHelpers::deletePattern(patterns(), 1, menu.get());
    settle();
    tick();
    ASSERT_EQ(patterns().size(), 1);
    clickAt(ownPoint(pad(0)));
    settle();
    EXPECT_FALSE(pad(0).nameBox.isEditing());
}

TEST_F(ListsWindow, AFingerHeldOnAHeaderOrPadOpensItsMenu)
{
    struct Case
    {
        const char* what;
        std::function<juce::Component&()> target;
        const char* firstItem;
    };
    // Targets are functions because the bar pad may not exist until its own case has switched the
    // side menu over to the bar list. That case comes last, as the pattern pad needs the pattern
    // list. The return type is spelled out because a plain lambda would return a component by
    // value.
    const std::vector<Case> cases{
        {"bar header", [&]() -> juce::Component& { return *module->headers.getHeaders().headers[0]; }, "Copy"},
        {"pattern pad", [&]() -> juce::Component& { return pad(0); }, "Export MIDI"},
        {"bar pad",
         [&]() -> juce::Component&
         {
             if (menu->getBarList() == nullptr)
             {
                 // The switch's centre in screen coordinates minus root's screen position gives
                 // the point within root that clickAt expects.
                 clickAt(menu->viewSwitch.getScreenBounds().getCentre().toFloat() -
                         root.getScreenPosition().toFloat());
                 tick();
             }
             return *item<MeasurePad>(*menu->getBarList(), 0);
         },
         "Copy"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto& target = c.target();
        const auto p = ownPoint(target);
        // The catcher's list may already hold menus from earlier cases, so a new one shows only as
        // a larger count.
        const auto shown = menus.menus.size();
        driver->touchDown(p);
        // Pumping the message loop lets time pass with the finger still down. It is lifted only
        // once the menu is there, since an earlier lift would make this a tap.
        ASSERT_TRUE(TQ::Test::pumpUntil([&] { return menus.menus.size() > shown; }, 3000)) << "no menu";
        driver->touchUp(p);
        EXPECT_EQ(menus.texts().front(), c.firstItem);
        menus.close();
        settle();
    }
}
