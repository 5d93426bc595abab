/*
 * Exercises the plug-in window through its sizes, undo history, rebuilds, licence windows and
 * shortcuts. createEditor() builds a window around a content component, and the size travels both
 * ways between window and state: setSize() is written to the state's screen at once, while a
 * changed screen resizes the window later, from the message loop. Tests of delayed effects
 * therefore pump messages until the result shows. The shortcut tests put in a manual key source
 * and a recording launcher, and refresh the key handling by hand.
 */
#include "ProcessorTestSupport.h"

#include "gui/base/keyboard/KeySource.h"
#include "gui/base/opensource/LicencesWindow.h"
#include "gui/base/undo/UndoLookup.h"
#include "plugin/editor/DefaultKeyboardHandler.h"
#include "plugin/generic/GenericEditor.h"
#include "plugin/undo/UndoManager.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace TQ;
using TQ::Test::TestPlugin;
using EditorPtr = std::unique_ptr<juce::AudioProcessorEditor>;

namespace
{
// createEditor() returns the plain JUCE type; this cast gives access to the content and the size
// limits. The reference is valid only while the EditorPtr holds the editor.
Audio::Plugin::StateEditorBase& asStateEditor(const EditorPtr& e)
{
    return *dynamic_cast<Audio::Plugin::StateEditorBase*>(e.get());
}
} // namespace

TEST(PluginEditor, OpensAtTheDefaultSizeAndKeepsItsSizeInTheState)
{
    TestPlugin plugin;
    auto& screen = *plugin.getState().screen;
    // Negative dimensions mean that no size was stored yet, so the editor opens at the screen's
    // default size and writes that size back.
    ASSERT_EQ(screen.dimensions, (Dimensions<int>{-1, -1}));

    EditorPtr editor(plugin.createEditor());
    EXPECT_EQ(editor->getWidth(), 800);
    EXPECT_EQ(editor->getHeight(), 600);
    EXPECT_EQ(screen.dimensions, (Dimensions<int>{800, 600}));
    EXPECT_TRUE(editor->isResizable());

    // Size rules of the base screen: 4:3, at least 400 x 300.
    auto& limits = asStateEditor(editor).getSizeConstrainer();
    EXPECT_DOUBLE_EQ(limits.getFixedAspectRatio(), 800.0 / 600.0);
    EXPECT_EQ(limits.getMinimumWidth(), 400);
    EXPECT_EQ(limits.getMinimumHeight(), 300);
    EXPECT_EQ(editor->getConstrainer(), &limits);

    editor->setSize(1000, 750);
    EXPECT_EQ(screen.dimensions, (Dimensions<int>{1000, 750}));
    // A width of 200 is under the minimum of 400. The exact corrected size is left open, but the
    // state must hold what the window really became, not what was asked for.
    editor->setSize(200, 900); // the limits apply
    EXPECT_GE(editor->getWidth(), 400);
    EXPECT_EQ(screen.dimensions.width, editor->getWidth());
    EXPECT_EQ(screen.dimensions.height, editor->getHeight());

    // A loaded state with other dimensions resizes the open editor within a tick.
    plugin.getState().loadFromJson(
        nlohmann::json::parse(R"({"version": "0.2.3", "Screen": {"Dimensions": {"width": 960, "height": 720}}})"),
        ReflectorOptions::hostState());
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return editor->getWidth() == 960; }, 1000));
    EXPECT_EQ(editor->getHeight(), 720);
    EXPECT_EQ(asStateEditor(editor).getContent()->getBounds(), editor->getLocalBounds());
}

TEST(PluginEditor, OwnsAnUndoHistoryThatBeginsWithTheOpeningState)
{
    TestPlugin plugin;
    // Set before the editor exists, because the history's first entry captures the state at
    // opening. The undo further down must come back to this 3.
    plugin.getState().content = 3;
    EditorPtr editor(plugin.createEditor());

    auto* content = asStateEditor(editor).getContent();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(&dynamic_cast<TQ::Test::TestContent*>(content)->state, &plugin.getState());

    // Edits inside the editor find its history.
    juce::Component inner;
    content->addChildComponent(inner);
    auto& undo = Undo::getInterface(&inner);
    auto* manager = dynamic_cast<Undo::Manager*>(&undo);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->getHistory().front().name, "Init");

    // The edit from 3 to 9 lies between begin and end and is marked as changed, so it forms one
    // step named "Edit". One undo then lands on the "Init" entry.
    undo.beginTransaction();
    plugin.getState().content = 9;
    undo.markChanged();
    undo.endTransaction("Edit");
    undo.undo();
    EXPECT_EQ(plugin.getState().content, 3);

    // Outside any editor the edits go nowhere.
    juce::Component loose;
    EXPECT_EQ(&Undo::getInterface(&loose), &Undo::getDoNothingInterface());
    content->removeChildComponent(&inner);
}

TEST(PluginEditor, RebuildRequestsReplaceTheContentOfEveryOpenEditor)
{
    TestPlugin first, second;
    EditorPtr a(first.createEditor()), b(second.createEditor());
    auto* oldA = asStateEditor(a).getContent();
    // The counter is static and shared by all content objects, so it is read after both editors
    // are open; from here on it grows only through rebuilds.
    const int made = TQ::Test::TestContent::made;

    // JUCE parents do not own children added this way, so this component may live on the stack
    // while the content around it is replaced.
    juce::Component inside;
    oldA->addAndMakeVisible(inside);
    GUI::Containers::MainUIContainer::triggerRebuildAll(&inside);
    EXPECT_EQ(TQ::Test::TestContent::made, made); // posted, not at once
    // The request comes from inside the first editor, yet both are rebuilt, each making one new
    // content: hence two more.
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return TQ::Test::TestContent::made == made + 2; }, 1000));
    EXPECT_NE(asStateEditor(a).getContent(), nullptr);

    // From the container itself, or from outside any container: nothing.
    GUI::Containers::MainUIContainer::triggerRebuildAll(a.get());
    juce::Component loose;
    GUI::Containers::MainUIContainer::triggerRebuildAll(&loose);
    // Rebuilds are posted, so the loop must run for a while before an unchanged count proves that
    // none was requested.
    TQ::Test::pumpFor(30);
    EXPECT_EQ(TQ::Test::TestContent::made, made + 2);
}

TEST(PluginEditor, EditorsShareOneLicenceWindowManager)
{
    using Manager = juce::SharedResourcePointer<GUI::OpenSourceLicenses::WindowManager>;
    TestPlugin plugin;
    {
        EditorPtr a(plugin.createEditor());
        EditorPtr b(plugin.createEditor());
        Manager probe;
        // Each holder of the shared pointer counts: two editors plus the probe itself make 3.
        EXPECT_EQ(probe.getReferenceCount(), 3);
    }
    Manager probe;
    EXPECT_EQ(probe.getReferenceCount(), 1); // the two editors let go
}

TEST(PluginEditor, ScreenRulesOfAProductScreen)
{
    // Turns off the resizing rules and sets its own sizes. It leaves the minimum size alone, which
    // is then half the default: 960 / 2 = 480.
    struct Fixed : Presets::Screen
    {
        bool isResizable() const override { return false; }
        bool keepsAspectRatio() const override { return false; }
        bool showsResizeCorner() const override { return false; }
        Dimensions<int> getDefaultSize() const override { return {960, 540}; }
        Dimensions<int> getMaximumSize() const override { return {1920, 1080}; }
    };
    TestPlugin plugin;
    // The screen has to be replaced before the editor is created, since the editor takes its
    // limits from the screen on opening.
    plugin.getState().screen = std::make_unique<Fixed>();
    EditorPtr editor(plugin.createEditor());
    auto& limits = asStateEditor(editor).getSizeConstrainer();
    // For JUCE's constrainer a ratio of 0 means that width and height may change independently.
    EXPECT_EQ(limits.getFixedAspectRatio(), 0.0);
    EXPECT_EQ(limits.getMinimumWidth(), 480);
    EXPECT_EQ(limits.getMaximumWidth(), 1920);
    EXPECT_FALSE(editor->isResizable());
    EXPECT_NE(dynamic_cast<Audio::Plugin::CornerLnF*>(&editor->getLookAndFeel()), nullptr);
    EXPECT_EQ(editor->getWidth(), 960);
}

TEST(PluginEditor, ProcessorsWithoutAnEditorOfTheirOwnGetTheGenericOne)
{
    TQ::Test::TestProcessor processor;
    EditorPtr editor(processor.createEditor());
    EXPECT_NE(dynamic_cast<GUI::GenericEditor::Editor*>(editor.get()), nullptr);
}

namespace
{
// Key source and launcher are global, so SetUp() replaces both and TearDown() puts them back;
// otherwise later tests would reach into a fixture that no longer exists.
struct ShortcutTest : ::testing::Test
{
    struct Product : TQ::Test::TestState
    {
        struct Guide : Links::Manager
        {
            juce::String getHelpLink() override { return "https://corvane.example/manual.pdf"; }
        } guide;
        Links::Manager* getLinks() override { return &guide; }
    };

    GUI::Keyboard::ManualKeySource keys;
    juce::StringArray launched;
    int updateChecks = 0;

    void SetUp() override
    {
        GUI::Keyboard::setKeySource(&keys);
        Links::setLauncher(
            [this](const juce::String& a)
            {
                launched.add(a);
                return true;
            });
    }
    void TearDown() override
    {
        GUI::Keyboard::setKeySource(nullptr);
        Links::setLauncher({});
    }

    // Refreshes after the press and again after the release, so the handler sees the key go up and
    // the next tap counts as a new press.
    void tap(GUI::CommercialPlugins::DefaultKeyboardHandler& handler, int key)
    {
        keys.press(key);
        handler.refresh();
        keys.release(key);
        handler.refresh();
    }
};
} // namespace

TEST_F(ShortcutTest, F1OpensTheHelpDocumentF2TheDefaultSizeF3TheUpdateCheck)
{
    Product state;
    // No component is passed here, so the effect of F2 is checked in the state's dimensions alone.
    GUI::CommercialPlugins::DefaultKeyboardHandler handler(nullptr, state, [this] { ++updateChecks; });

    tap(handler, juce::KeyPress::F1Key);
    EXPECT_EQ(launched, juce::StringArray{"https://corvane.example/manual.pdf"});

    state.screen->dimensions = {1200, 900};
    tap(handler, juce::KeyPress::F2Key);
    EXPECT_EQ(state.screen->dimensions, (Dimensions<int>{800, 600}));

    tap(handler, juce::KeyPress::F3Key);
    EXPECT_EQ(updateChecks, 1);

    // With shift held the keys are not the shortcuts.
    keys.modifiers = juce::ModifierKeys::shiftModifier;
    tap(handler, juce::KeyPress::F1Key);
    // Still 1 from the first tap: the press with shift added no launch.
    EXPECT_EQ(launched.size(), 1);
}

TEST_F(ShortcutTest, TheDefaultLinksProviderHasNoHelpDocumentAndTheBindingsEndWithTheHandler)
{
    TQ::Test::TestState state;
    {
        GUI::CommercialPlugins::DefaultKeyboardHandler handler(nullptr, state, [this] { ++updateChecks; });
        tap(handler, juce::KeyPress::F1Key);
        EXPECT_TRUE(launched.isEmpty()); // an empty address is refused before any launcher
        EXPECT_EQ(GeneralUtils::CurrentBrowserInfo::getInstance()->currentAddress.toString(false), "");
    }
    keys.press(juce::KeyPress::F3Key);
    // The bindings are kept in the state, which outlives the handler. The handler must take its
    // own out when it ends, or this refresh would call into a destroyed object.
    GUI::Keyboard::refreshAll(state.keys);
    EXPECT_EQ(updateChecks, 0);
}

TEST_F(ShortcutTest, F2BringsAnOpenEditorBackToItsDefaultSize)
{
    struct ProductEditor : juce::Component
    {
        explicit ProductEditor(TQ::Test::TestState& s) : handler(this, s, [] {}) {}
        GUI::CommercialPlugins::DefaultKeyboardHandler handler;
    };
    // Wraps the test processor so that createEditor() uses ProductEditor as the window's content,
    // which is why the cast on getContent() below finds it.
    Audio::Plugin::WithEditor<TQ::Test::TestProcessor, ProductEditor> plugin;
    EditorPtr editor(plugin.createEditor());
    editor->setSize(1200, 900);
    ASSERT_EQ(plugin.getState().screen->dimensions, (Dimensions<int>{1200, 900}));

    auto* content = dynamic_cast<ProductEditor*>(asStateEditor(editor).getContent());
    keys.press(juce::KeyPress::F2Key);
    content->handler.refresh();
    // F2 changes the stored dimensions first; the window follows from the message loop, going from
    // 1200 back to 800.
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return editor->getWidth() == 800; }, 1000));
    EXPECT_EQ(editor->getHeight(), 600);
}
