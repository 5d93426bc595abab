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
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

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

    // The window's bottom-right corner on the screen.
    juce::Point<int> bottomRightOf(::Window window)
    {
        XWindowAttributes a{};
        ::Window child = 0;
        int x = 0, y = 0;
        if (XGetWindowAttributes(display, window, &a) == 0
            || !XTranslateCoordinates(display, window, DefaultRootWindow(display), a.width, a.height, &x, &y, &child))
            return {};
        return {x, y};
    }

    // A drag with the first button, as a user's hand makes it.
    void drag(juce::Point<int> from, juce::Point<int> to)
    {
        XTestFakeMotionEvent(display, -1, from.x, from.y, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XFlush(display);
        TQ::Test::pumpFor(100);
        for (int step = 1; step <= 10; ++step)
        {
            const auto at = from + (to - from) * step / 10;
            XTestFakeMotionEvent(display, -1, at.x, at.y, CurrentTime);
            XFlush(display);
            TQ::Test::pumpFor(30);
        }
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XFlush(display);
    }

    // The window's size as the X server has it.
    juce::Point<int> sizeOf(::Window window)
    {
        XWindowAttributes a{};
        if (XGetWindowAttributes(display, window, &a) == 0)
            return {};
        return {a.width, a.height};
    }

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
        // Below the smallest size by about a frame.
        {{958, 515}},
        {{800, 450}, {1440, 810}},
        // Off the editor's aspect ratio: the manager keeps the width.
        {{1000, 700}},
        {{1000, 700}, {1280, 720}},
        {{1200, 675}, {1000, 500}, {1280, 720}},
    };
    for (const auto& burst : bursts)
    {
        SCOPED_TRACE(juce::String(burst.back().x) + "x" + juce::String(burst.back().y));
        for (const auto size : burst)
            client.askForSize(handle, size.x, size.y);
        const int wantedWidth = juce::jmax(960, burst.back().x);
        const juce::Point<int> wanted(wantedWidth, wantedWidth * 540 / 960);
        // The window has the size the manager gave and the editor fills it,
        // centred, to the pixel its aspect ratio allows.
        const auto laidOut = [&]
        {
            auto* content = window->getContentComponent();
            const auto editor = window->getEditor()->getBounds();
            return client.sizeOf(handle) == wanted && window->getWidth() == wanted.x
                   && window->getHeight() == wanted.y && content->getBounds() == window->getLocalBounds()
                   && content->getLocalBounds().contains(editor) && wanted.x - editor.getWidth() <= 1
                   && wanted.y - editor.getHeight() <= 1 && editor.getX() == (wanted.x - editor.getWidth()) / 2
                   && editor.getY() == (wanted.y - editor.getHeight()) / 2;
        };
        const auto describe = [&]
        {
            return "window " + window->getBounds().toString() + " (manager's " + client.sizeOf(handle).toString()
                   + "), content " + window->getContentComponent()->getBounds().toString() + ", editor "
                   + window->getEditor()->getBounds().toString();
        };
        EXPECT_TRUE(TQ::Test::pumpUntil(laidOut, 3000)) << describe();
        // And it stays so.
        TQ::Test::pumpFor(300);
        EXPECT_TRUE(laidOut()) << describe();
    }
    end(app);
}

// With no audio device open, a band above the editor says so: the limits and
// the ratio leave it out.
TEST_F(UnderWindowManager, TheManagerIsToldTheEditorsOwnLimits)
{
    for (const int band : {0, GUI::Standalone::DeviceStatusLine::height})
    {
        SCOPED_TRACE(band);
        AppRig::settingsFile().getParentDirectory().deleteRecursively();
        rig.productSizeRules = true;
        rig.devices = {TQ::Test::named("Output")};
        rig.devices[0].failOpen = band > 0;
        auto app = open();
        auto* window = app->getMainWindow();
        const auto handle = handleOf(*window);
        // As after any move or resize: JUCE writes hints of its own on each.
        window->setTopLeftPosition(window->getPosition() + juce::Point<int>(10, 10));
        for (const auto& [asked, given] : std::vector<std::pair<juce::Point<int>, juce::Point<int>>>{
                 {{958, 515}, {960, 540}}, {{1280, 720}, {1280, 720}}, {{1000, 700}, {1000, 562}}})
        {
            client.askForSize(handle, asked.x, asked.y + band);
            const auto wanted = given + juce::Point<int>(0, band);
            EXPECT_TRUE(TQ::Test::pumpUntil([&] { return client.sizeOf(handle) == wanted; }, 3000))
                << asked.toString() << " gave " << client.sizeOf(handle).toString();
        }

        XSizeHints hints{};
        long supplied = 0;
        ASSERT_NE(XGetWMNormalHints(client.display, handle, &hints, &supplied), 0);
        ASSERT_NE(hints.flags & PMinSize, 0);
        EXPECT_EQ(hints.min_width, 960);
        EXPECT_EQ(hints.min_height, 540 + band);
        ASSERT_NE(hints.flags & PMaxSize, 0);
        EXPECT_EQ(hints.max_width, 3840);
        EXPECT_EQ(hints.max_height, 2160 + band);
        ASSERT_NE(hints.flags & PBaseSize, 0);
        EXPECT_EQ(hints.base_height, band);
        ASSERT_NE(hints.flags & PAspect, 0);
        EXPECT_NEAR((double) hints.min_aspect.x / hints.min_aspect.y, 960.0 / 540.0, 0.001);
        EXPECT_NEAR((double) hints.max_aspect.x / hints.max_aspect.y, 960.0 / 540.0, 0.001);
        end(app);
    }
}

TEST_F(UnderWindowManager, AUserCannotDragTheWindowBelowTheEditorsSmallest)
{
    rig.productSizeRules = true;
    auto app = open();
    auto* window = app->getMainWindow();
    const auto handle = handleOf(*window);
    client.askForSize(handle, 1280, 720);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return client.sizeOf(handle) == juce::Point<int>(1280, 720); }, 3000));

    // The grip at the frame's bottom-right corner, dragged far up and left.
    const auto corner = client.bottomRightOf(handle) + juce::Point<int>(-4, 3);
    client.drag(corner, corner - juce::Point<int>(600, 400));
    const auto smallest = [&]
    {
        return client.sizeOf(handle) == juce::Point<int>(960, 540)
               && window->getEditor()->getBounds() == juce::Rectangle<int>(0, 0, 960, 540);
    };
    EXPECT_TRUE(TQ::Test::pumpUntil(smallest, 3000))
        << "manager's " << client.sizeOf(handle).toString() << ", editor " << window->getEditor()->getBounds().toString();
    TQ::Test::pumpFor(200);
    EXPECT_TRUE(smallest()) << client.sizeOf(handle).toString();
    end(app);
}
