/*
 * Drives the whole standalone application against fake audio devices and MIDI inputs, and checks
 * how it starts, saves, quits, places and sizes its window, and opens its settings dialog. The rig
 * holds the options, so a test sets them before make(); make() yields an app with its device
 * holder and processor, initialise() then brings up the main window, and end() tears the app down.
 * The settings file is what one run passes to the next. It is deleted before each test, and again
 * inside loops where an earlier pass could sway the result.
 */
#include "standalone/support/AppRig.h"
#include "support/TestSupport.h"

#include "foundation/singletons/AppFunctions.h"
#include "standalone/window/MainWindow.h"

#include <gtest/gtest.h>

using namespace TQ;
using TQ::Test::AppRig;
using TQ::Test::FakeDevice;

namespace
{
// googletest builds a new fixture for each test, so rig options do not leak from one test to
// another. Within a test that loops they persist, so each pass has to set the ones it depends on.
class App : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping in SetUp also keeps the test body from running, so the bodies may assume a
        // display.
        if (!TQ::Test::hasDisplay())
            GTEST_SKIP() << "needs an X display";
        AppRig::settingsFile().getParentDirectory().deleteRecursively();
    }

    // Quits as JUCE would after the request: shutdown, then deletion.
    static void end(std::unique_ptr<TQ::Test::TestApp>& app)
    {
        // Takes the caller's pointer by reference and leaves it null: whatever a test needs from
        // the app must be read before this, and what is on disk after it.
        app->shutdown();
        app.reset();
    }

    AppRig rig;
};

juce::Point<int> screenCentre()
{
    // The user area leaves out panels and task bars. The primary display is dereferenced
    // unchecked, which relies on the skip in SetUp.
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea.getCentre();
}
} // namespace

TEST_F(App, AFirstStartOpensTheDefaultDeviceMutedWithTheInitialStateAndACentredWindow)
{
    // The device and state checks come before initialise(), so they show that make() alone has
    // opened the device and set up the processor.
    auto app = rig.make();
    EXPECT_TRUE(app->getPluginHolder()->getDeviceStatus().isOpen());
    ASSERT_NE(FakeDevice::current(), nullptr);
    EXPECT_EQ(FakeDevice::current()->getName(), "Fake A");
    EXPECT_TRUE(app->getPluginHolder()->getInputMuteState().shouldMuteInput.load());
    EXPECT_EQ(AppRig::processorOf(*app).value, 5);
    EXPECT_EQ(app->getSettingsFile()->getFile(), AppRig::settingsFile().getFullPathName());

    app->initialise({});
    auto* window = app->getMainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->getName(), "Test");
    // Integer halving can put a centre off by one pixel on each axis, a distance of about 1.4,
    // hence the tolerance of 2.
    EXPECT_LE(window->getBounds().getCentre().getDistanceFrom(screenCentre()), 2);
    end(app);
}

TEST_F(App, AQuitBeforeTheWindowSavesNoStateButTheDeviceSettings)
{
    auto app = rig.make();
    // initialise() has not run, so there is no editor or window whose state or position could be
    // saved.
    app->systemRequestedQuit();
    EXPECT_EQ(app->quits, 1);
    end(app);
    EXPECT_FALSE(AppRig::isOnDisk("filterstate"));
    for (auto* key : {"audioSetup", "midiDevices", "shouldMuteInput"})
        EXPECT_TRUE(AppRig::isOnDisk(key)) << key;
    EXPECT_FALSE(AppRig::isOnDisk("windowX"));
}

TEST_F(App, ClosingTheMainWindowSavesTheStateAndEveryKeyReachesTheDisk)
{
    // Added before make() so that the app finds it at its start. Nothing switches it on, which is
    // why the stored entry further down has active="0".
    rig.midi.available.add({"Keys", "k"});
    auto app = rig.make();
    app->initialise({});
    AppRig::processorOf(*app).value = 8;
    app->getMainWindow()->setTopLeftPosition(210, 160);
    // The position is read back rather than taken as 210, 160, so the later comparisons hold even
    // if the window lands elsewhere.
    const auto placed = app->getMainWindow()->getPosition();
    app->getMainWindow()->closeButtonPressed();
    EXPECT_EQ(app->quits, 1);
    // The state is already in the settings object when the close button returns; the disk is
    // checked only after end().
    EXPECT_EQ(app->getSettingsFile()->getValue("filterstate"), AppRig::encodedValue(8));
    end(app);

    EXPECT_EQ(AppRig::onDisk("filterstate"), AppRig::encodedValue(8));
    EXPECT_EQ(AppRig::onDisk("windowX").getIntValue(), placed.x);
    EXPECT_EQ(AppRig::onDisk("windowY").getIntValue(), placed.y);
    // Empty: the default device was never chosen explicitly.
    EXPECT_TRUE(AppRig::isOnDisk("audioSetup"));
    EXPECT_EQ(AppRig::onDisk("midiDevices"), R"(<Tree><Device id="k" name="Keys" active="0"/></Tree>)");
    EXPECT_EQ(AppRig::onDisk("shouldMuteInput"), "1");

    // The next run starts where this one ended.
    auto next = rig.make();
    // Without a stored state the value would be 5, so 8 can only come from the file.
    EXPECT_EQ(AppRig::processorOf(*next).value, 8);
    next->initialise({});
    EXPECT_EQ(next->getMainWindow()->getPosition(), placed);
    end(next);
}

TEST_F(App, CtrlQQuitsAsTheCloseButtonDoes)
{
    auto app = rig.make();
    app->initialise({});
    AppRig::processorOf(*app).value = 9;
    auto* window = app->getMainWindow();
    // The peer offers a key to the focused component first and then to its parents, so the focus
    // decides where the key starts.
    window->getEditor()->grabKeyboardFocus();
    auto* peer = window->getPeer();
    ASSERT_NE(peer, nullptr);
    // Through the focused editor, as the key arrives.
    peer->handleKeyPress(juce::KeyPress('q', juce::ModifierKeys::ctrlModifier, 'q'));
    EXPECT_EQ(app->quits, 1);
    EXPECT_EQ(app->getSettingsFile()->getValue("filterstate"), AppRig::encodedValue(9));
    // A plain Q is the editor's.
    peer->handleKeyPress(juce::KeyPress('q', {}, 'q'));
    // The count stays at 1 from Ctrl+Q, so the plain key asked for no second quit.
    EXPECT_EQ(app->quits, 1);
    end(app);
}

TEST_F(App, TheWindowKeepsTheEditorsSizeLimits)
{
    rig.productSizeRules = true;
    auto app = rig.make();
    app->initialise({});
    auto* window = app->getMainWindow();
    auto* limits = window->getConstrainer();
    ASSERT_NE(limits, nullptr);
    EXPECT_EQ(limits->getMinimumWidth(), 960);
    EXPECT_EQ(limits->getMinimumHeight(), 540);
    // setBoundsConstrained applies the constrainer, which a plain setBounds would bypass. 500 x
    // 281 is close to 16:9, and both sides are below the minimum, so the result is exactly 960 x
    // 540.
    window->setBoundsConstrained(window->getBounds().withSize(500, 281));
    EXPECT_EQ(window->getWidth(), 960);
    EXPECT_EQ(window->getHeight(), 540);
    end(app);
}

TEST_F(App, WithoutAnOpenDeviceTheMainWindowSaysWhyAboveTheEditorAndOpensTheSettingsOnAClick)
{
    for (bool sizeRules : {false, true})
    {
        SCOPED_TRACE(sizeRules ? "resizable editor" : "fixed editor");
        // The last run's device choice is not this one's.
        AppRig::settingsFile().getParentDirectory().deleteRecursively();
        rig.productSizeRules = sizeRules;
        rig.devices = {TQ::Test::named("Broken"), TQ::Test::named("Fake B")};
        // The fake type's default device index is 0, so the device that fails has to come first in
        // the list; the second one is there to be opened later.
        rig.devices[0].failOpen = true;
        auto app = rig.make();
        app->initialise({});
        auto* window = app->getMainWindow();
        auto* content = dynamic_cast<GUI::Standalone::StandaloneEditorHolder*>(window->getContentComponent());
        ASSERT_NE(content, nullptr);
        auto& line = content->getStatusLine();
        auto* editor = window->getEditor();
        const juce::Point<int> editorSize = sizeRules ? juce::Point<int>(960, 540) : juce::Point<int>(400, 300);
        EXPECT_TRUE(line.isShowing());
        EXPECT_TRUE(line.getText().startsWith("No audio device is open: The fake device refused to open"));
        // A band of its own: the whole editor, at its size, lies below it.
        const auto editorArea = content->getLocalArea(editor->getParentComponent(), editor->getBounds());
        EXPECT_EQ(line.getBounds(), juce::Rectangle<int>(0, 0, editorSize.x, GUI::Standalone::DeviceStatusLine::height));
        EXPECT_EQ(editorArea, juce::Rectangle<int>(0, line.getBottom(), editorSize.x, editorSize.y));
        // The band adds to the content height and takes nothing from the editor: with the size
        // rules the content is 540 plus the band, without them 300 plus the band.
        EXPECT_EQ(window->getContentComponent()->getHeight(), editorSize.y + line.getHeight());
        if (sizeRules)
        {
            // The minimum grows with the band; otherwise the window could shrink until the editor
            // was less than 540 high.
            EXPECT_EQ(window->getConstrainer()->getMinimumHeight(), 540 + line.getHeight());
        }

        const juce::Point<float> at(20.0f, 10.0f);
        // A hand-made single click: press and release share one position and the drag flag is
        // false.
        const juce::MouseEvent click(juce::Desktop::getInstance().getMainMouseSource(), at,
                                     juce::ModifierKeys::leftButtonModifier, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &line,
                                     &line, juce::Time::getCurrentTime(), at, juce::Time::getCurrentTime(), 1, false);
        line.mouseUp(click);
        EXPECT_NE(window->getSettingsWindow(), nullptr);

        // A device opens: the band goes and the window is the editor's size again.
        auto& manager = app->getPluginHolder()->getDeviceManager();
        auto setup = manager.getAudioDeviceSetup();
        setup.outputDeviceName = "Fake B";
        // An empty string means success here; any other text is the error. The assertion stops the
        // test before it waits for a band that would not go.
        ASSERT_EQ(manager.setAudioDeviceSetup(setup, true), "");
        // The device manager announces changes through the message loop, so the messages must be
        // pumped before the layout is checked.
        EXPECT_TRUE(TQ::Test::pumpUntil([&] { return !line.isVisible(); }, 2000));
        EXPECT_EQ(window->getContentComponent()->getBounds().getHeight(), editorSize.y);
        EXPECT_EQ(editor->getBounds(), juce::Rectangle<int>(0, 0, editorSize.x, editorSize.y));
        if (sizeRules)
        {
            EXPECT_EQ(window->getConstrainer()->getMinimumHeight(), 540);
        }
        end(app);
    }
}

TEST_F(App, AnUnreadableFileOrAStateTextThatCannotBeDecodedStartsWithTheDefaults)
{
    // Two kinds of damage: an entry without characters makes the whole file garbage, the others
    // put a bad state into a well-formed file. In JUCE's text form of a memory block the number
    // before the dot is the byte count, so 99999999999 is beyond a 32-bit int and -5 is negative.
    for (const char* state : {"", "99999999999.x", "-5.x"})
    {
        SCOPED_TRACE(state);
        AppRig::settingsFile().getParentDirectory().deleteRecursively();
        if (*state == 0)
        {
            // The directory was deleted at the top of the pass and must exist before the text can
            // be written.
            ASSERT_TRUE(AppRig::settingsFile().getParentDirectory().createDirectory().wasOk());
            ASSERT_TRUE(AppRig::settingsFile().replaceWithText("\x01\x02 not a settings file <"));
        }
        else
        {
            // Uses the app's own options so that the file has the format the app reads; save()
            // writes it at once, before the app is made.
            juce::PropertiesFile file(AppRig::settingsFile(), Standalone::FilterApp::getSettingsOptions());
            file.setValue("filterstate", state);
            file.setValue("shouldMuteInput", false);
            ASSERT_TRUE(file.save());
        }
        auto app = rig.make();
        EXPECT_EQ(AppRig::processorOf(*app).value, 5);
        EXPECT_EQ(FakeDevice::current()->getName(), "Fake A");
        end(app);
    }
}

TEST_F(App, TheStateIsSavedOnItsOwnShortlyAfterAChange)
{
    rig.autosaveQuietMs = 100;
    auto app = rig.make();
    app->initialise({});
    auto& p = AppRig::processorOf(*app);
    p.value = 11;
    // Setting the plain int tells nobody; this call notifies the processor's listeners of a
    // change.
    p.updateHostDisplay();
    EXPECT_TRUE(TQ::Test::pumpUntil(
        [&] { return app->getSettingsFile()->getValue("filterstate") == AppRig::encodedValue(11); }, 3000));
    // The settings file writes itself after its own delay.
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return AppRig::onDisk("filterstate") == AppRig::encodedValue(11); }, 6000));
    end(app);
}

// The stored position and where the window goes.
TEST_F(App, TheWindowGoesToItsStoredPositionOrTheCentre)
{
    struct Case
    {
        // The coordinates are texts, as they are stored; an empty x means that neither key is
        // written. The expected point is only read when the window is not centred.
        const char* name;
        juce::String x, y;
        bool centred;
        juce::Point<int> at;
    };
    // A window may hang over the left edge but not the top: at x = -100 a window about 400 wide
    // still shows some 300 pixels and stays there, while y = -100 sends it to the centre.
    const std::vector<Case> cases{
        {"missing", {}, {}, true, {}},
        {"x -100", "-100", "200", false, {-100, 200}},
        {"far left", "-32000", "300", true, {}},
        {"y -100", "300", "-100", true, {}},
        {"on screen", "200", "150", false, {200, 150}},
        {"off every display", "9000", "7000", true, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        AppRig::settingsFile().getParentDirectory().deleteRecursively();
        if (c.x.isNotEmpty())
        {
            juce::PropertiesFile file(AppRig::settingsFile(), Standalone::FilterApp::getSettingsOptions());
            file.setValue("windowX", c.x);
            file.setValue("windowY", c.y);
            ASSERT_TRUE(file.save());
        }
        auto app = rig.make();
        app->initialise({});
        const auto bounds = app->getMainWindow()->getBounds();
        if (c.centred)
            EXPECT_LE(bounds.getCentre().getDistanceFrom(screenCentre()), 2);
        else
            EXPECT_EQ(bounds.getPosition(), c.at);
        end(app);
    }
}

TEST_F(App, OnlyAResizableEditorGivesTheWindowACornerResizer)
{
    for (bool resizable : {false, true})
    {
        rig.resizableEditor = resizable;
        // The settings are kept between the passes; a stored position does no harm because only
        // the resizing and the size are checked.
        auto app = rig.make();
        app->initialise({});
        auto* window = app->getMainWindow();
        EXPECT_EQ(window->isResizable(), resizable);
        bool hasCorner = false;
        // Looks for the actual corner component as well as the window's flag, and the comparison
        // also fails if a fixed window has one.
        for (auto* child : window->getChildren())
            hasCorner |= dynamic_cast<juce::ResizableCornerComponent*>(child) != nullptr;
        EXPECT_EQ(hasCorner, resizable);
        EXPECT_EQ(window->getContentComponent()->getWidth(), 400);
        EXPECT_EQ(window->getContentComponent()->getHeight(), 300);
        end(app);
    }
}

TEST_F(App, TheAudioSettingsFunctionOpensTheDialogCentredOnTheEditorAndQuittingClosesIt)
{
    auto app = rig.make();
    app->initialise({});
    auto* window = app->getMainWindow();
    AppFunctions::Manager::getInstance()->getFunction(GUI::Standalone::audioSettingsFunction)();
    // A SafePointer turns null when its component is deleted, so it can still be tested after the
    // app is gone, where a raw pointer would dangle.
    juce::Component::SafePointer<juce::Component> dialog(window->getSettingsWindow());
    ASSERT_NE(dialog.getComponent(), nullptr);
    EXPECT_EQ(dialog->getName(), "Audio/MIDI Settings");
    EXPECT_TRUE(dialog->isVisible());
    const auto editorCentre = window->getEditor()->getScreenBounds().getCentre();
    // Within the dialog's own frame.
    EXPECT_LE(dialog->getScreenBounds().getCentre().getDistanceFrom(editorCentre), 5)
        << dialog->getScreenBounds().toString() << " around " << window->getEditor()->getScreenBounds().toString();
    // A second call brings the same dialog forward.
    AppFunctions::Manager::getInstance()->getFunction(GUI::Standalone::audioSettingsFunction)();
    EXPECT_EQ(window->getSettingsWindow(), dialog.getComponent());

    // The dialog is still open at this point, so the shutdown has to delete it along with the
    // window.
    app->systemRequestedQuit();
    end(app);
    EXPECT_EQ(dialog.getComponent(), nullptr);
    // The function no longer reaches the deleted window.
    AppFunctions::Manager::getInstance()->getFunction(GUI::Standalone::audioSettingsFunction)();
}
