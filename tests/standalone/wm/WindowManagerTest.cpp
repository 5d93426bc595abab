// The main window as a window manager (openbox) treats it: the frame it puts
// around the window, the focus it hands over and the sizes it asks for. Run
// by the integration check that starts the X server and the window manager;
// skipped anywhere else.

#include "standalone/support/AppRig.h"
#include "support/TestSupport.h"

#include "standalone/window/MainWindow.h"

#include <gtest/gtest.h>

// Last: Xlib's macros would clash with the names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

using namespace TQ;
using TQ::Test::AppRig;

namespace
{
// A connection of its own, as a pager or a task bar would send its requests.
struct Client
{
    Client() : display(XOpenDisplay(nullptr)) {}
    ~Client()
    {
        if (display != nullptr)
            XCloseDisplay(display);
    }

    void send(::Window window, const char* message, long l0, long l1 = 0, long l2 = 0, long l3 = 0, long l4 = 0)
    {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window;
        e.xclient.message_type = XInternAtom(display, message, False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = l0;
        e.xclient.data.l[1] = l1;
        e.xclient.data.l[2] = l2;
        e.xclient.data.l[3] = l3;
        e.xclient.data.l[4] = l4;
        XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XFlush(display);
    }

    // Width and height only, from a pager (source 2).
    void askForSize(::Window window, int width, int height)
    {
        send(window, "_NET_MOVERESIZE_WINDOW", (1 << 10) | (1 << 11) | (2 << 12), 0, 0, width, height);
    }

    void activate(::Window window) { send(window, "_NET_ACTIVE_WINDOW", 2, CurrentTime); }

    Display* display;
};

::Window handleOf(juce::Component& window)
{
    return (::Window) (juce::pointer_sized_int) window.getWindowHandle();
}

class UnderWindowManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (std::getenv("TAMBRIX_WM_TEST") == nullptr || !TQ::Test::hasDisplay())
            GTEST_SKIP() << "runs under the window manager of its integration check";
        AppRig::settingsFile().getParentDirectory().deleteRecursively();
        ASSERT_NE(client.display, nullptr);
    }

    static void end(std::unique_ptr<TQ::Test::TestApp>& app)
    {
        app->shutdown();
        app.reset();
    }

    // Opens the main window and waits until the window manager has framed it.
    std::unique_ptr<TQ::Test::TestApp> open()
    {
        auto app = rig.make();
        app->initialise({});
        auto* window = app->getMainWindow();
        EXPECT_TRUE(TQ::Test::pumpUntil(
            [window]
            {
                auto* peer = window->getPeer();
                if (peer == nullptr || !window->isShowing())
                    return false;
                const auto frame = peer->getFrameSizeIfPresent();
                return frame && frame->getTop() > 0;
            },
            5000))
            << "the window manager framed no window";
        TQ::Test::pumpFor(200);
        return app;
    }

    static bool editorHasFocus(TQ::Test::TestApp& app)
    {
        auto* editor = app.getMainWindow()->getEditor();
        return editor != nullptr && editor->hasKeyboardFocus(true);
    }

    AppRig rig;
    Client client;
};
} // namespace

TEST_F(UnderWindowManager, RestartsPutTheWindowBackWhereItWas)
{
    {
        juce::PropertiesFile file(AppRig::settingsFile(), Standalone::FilterApp::getSettingsOptions());
        file.setValue("windowX", 301);
        file.setValue("windowY", 220);
        ASSERT_TRUE(file.save());
    }
    for (int run = 0; run < 4; ++run)
    {
        SCOPED_TRACE(run);
        auto app = open();
        auto* window = app->getMainWindow();
        EXPECT_TRUE(TQ::Test::pumpUntil([&] { return window->getScreenPosition() == juce::Point<int>(301, 220); }, 3000))
            << window->getScreenPosition().toString();
        end(app);
    }
}

TEST_F(UnderWindowManager, TheEditorTakesTheKeysWhenTheWindowOpensAndComesBack)
{
    auto app = open();
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return editorHasFocus(*app); }, 3000));

    juce::DocumentWindow other("Other", juce::Colours::grey, juce::DocumentWindow::closeButton);
    other.setUsingNativeTitleBar(true);
    other.setContentOwned(new juce::Component(), false);
    other.getContentComponent()->setWantsKeyboardFocus(true);
    other.setBounds(100, 100, 300, 200);
    other.setVisible(true);
    client.activate(handleOf(other));
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return other.isActiveWindow() && !editorHasFocus(*app); }, 3000));

    client.activate(handleOf(*app->getMainWindow()));
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return editorHasFocus(*app); }, 3000));
    other.setVisible(false);
    end(app);
}

TEST_F(UnderWindowManager, TheLastSizeAskedForIsLaidOutAndNoneBelowTheEditorsSmallest)
{
    rig.productSizeRules = true;
    auto app = open();
    auto* window = app->getMainWindow();
    const auto handle = handleOf(*window);
    // Requests that follow each other faster than the window can answer.
    const std::vector<std::vector<juce::Point<int>>> bursts{
        {{1280, 720}, {1600, 900}, {1120, 630}},
        {{500, 281}},
        {{500, 281}, {960, 540}},
        {{800, 450}, {1440, 810}},
        // Off the editor's aspect ratio: the editor keeps its width.
        {{1000, 700}},
        {{1200, 675}, {1000, 500}, {1280, 720}},
    };
    for (const auto& burst : bursts)
    {
        SCOPED_TRACE(juce::String(burst.back().x) + "x" + juce::String(burst.back().y));
        for (const auto size : burst)
            client.askForSize(handle, size.x, size.y);
        const int wantedWidth = juce::jmax(960, burst.back().x);
        const juce::Point<int> wanted(wantedWidth, wantedWidth * 540 / 960);
        const auto laidOut = [&]
        {
            auto* content = window->getContentComponent();
            return window->getWidth() == wanted.x && window->getHeight() == wanted.y && content->getWidth() == wanted.x
                   && content->getHeight() == wanted.y && window->getEditor()->getWidth() == wanted.x
                   && window->getEditor()->getHeight() == wanted.y;
        };
        EXPECT_TRUE(TQ::Test::pumpUntil(laidOut, 3000))
            << "window " << window->getBounds().toString() << ", content "
            << window->getContentComponent()->getBounds().toString() << ", editor "
            << window->getEditor()->getBounds().toString();
        // And it stays so.
        TQ::Test::pumpFor(300);
        EXPECT_TRUE(laidOut()) << "window " << window->getBounds().toString() << ", content "
                               << window->getContentComponent()->getBounds().toString() << ", editor "
                               << window->getEditor()->getBounds().toString();
    }
    end(app);
}
