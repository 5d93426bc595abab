// Starts the built program on an X display, waits for its main window, closes
// it the way a window manager does (a WM_DELETE_WINDOW client message), and
// checks what the program left: its settings keys and no crash report.
//
//     tambrix_window_closer <program>
//
// HOME (and the display) come from the caller. Every wait is bounded; the
// program is killed when it does not end by itself. Exit code 0 on success.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using Clock = std::chrono::steady_clock;

int fail(const char* what)
{
    std::fprintf(stderr, "window closer: %s\n", what);
    return 1;
}

// The first top-level window whose name is the title.
Window findWindow(Display* display, const char* title)
{
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, root, &root, &parent, &children, &count) == 0)
        return 0;
    for (unsigned int i = 0; i < count && found == 0; ++i)
    {
        // JUCE names its windows in UTF-8, which XFetchName does not return.
        XTextProperty name{};
        if (XGetWMName(display, children[i], &name) != 0 && name.value != nullptr)
        {
            if (std::strlen(title) == name.nitems && std::memcmp(name.value, title, name.nitems) == 0)
            {
                XWindowAttributes attributes{};
                if (XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
                    found = children[i];
            }
            XFree(name.value);
        }
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return fail("usage: tambrix_window_closer <program>");
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return fail("no display");
    // Without a window manager these atoms do not exist yet, and the program
    // would then not ask for the close message.
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XInternAtom(display, "WM_STATE", False);
    XSync(display, False);

    const pid_t child = fork();
    if (child == 0)
    {
        execl(argv[1], argv[1], (char*) nullptr);
        _exit(127);
    }

    const auto deadline = [](int seconds) { return Clock::now() + std::chrono::seconds(seconds); };
    const auto stopChild = [&] {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    };

    Window window = 0;
    for (auto end = deadline(60); window == 0 && Clock::now() < end;)
    {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            return fail("the program ended before its window opened");
        window = findWindow(display, "Tambrix");
        if (window == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (window == 0)
    {
        stopChild();
        return fail("no window named Tambrix appeared");
    }
    // Let the program run its first blocks and settle.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));

    // A busy machine can drop the first close on a window that is still
    // settling; a user would click again, so the message is repeated while the
    // program lives (a message to a window already gone is ignored).
    const auto sendClose = [&] {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = (long) deleteWindow;
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
    };

    int status = 0;
    bool ended = false;
    auto nextClose = Clock::now();
    for (auto end = deadline(60); !ended && Clock::now() < end;)
    {
        if (Clock::now() >= nextClose)
        {
            sendClose();
            nextClose = Clock::now() + std::chrono::seconds(5);
        }
        if (waitpid(child, &status, WNOHANG) == child)
            ended = true;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XCloseDisplay(display);
    if (!ended)
    {
        stopChild();
        return fail("the program did not end after the close message");
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return fail("the program did not end normally");

    const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    const auto settings = readFile(home + "/.config/Tambrix/Tambrix.settings");
    for (const char* key : {"filterstate", "windowX", "windowY", "audioSetup", "midiDevices", "shouldMuteInput"})
        if (settings.find(std::string("name=\"") + key + "\"") == std::string::npos)
        {
            std::fprintf(stderr, "window closer: the settings lack \"%s\"\n", key);
            return 1;
        }
    struct stat info{};
    if (stat((home + "/Documents/Corvane Logs").c_str(), &info) == 0)
        return fail("the program left a crash report");
    std::printf("window closer: the program closed and left its settings\n");
    return 0;
}
