#include "foundation/links/Links.h"

#include "foundation/files/DevFolder.h"
#include "foundation/singletons/Singleton.h"

#include <cerrno>
#include <mutex>
#include <string>

#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TQ::Links
{
namespace
{
std::mutex launcherLock;

Launcher& launcherSlot()
{
    static Launcher launcher;
    return launcher;
}
} // namespace

void setLauncher(Launcher launcher)
{
    const std::lock_guard<std::mutex> guard(launcherLock);
    launcherSlot() = std::move(launcher);
}

namespace
{
bool hasOnlyPrintables(const juce::String& address)
{
    for (auto c : address)
        if (c < 0x21 || c == 0x7f)
            return false;
    return true;
}

bool hasPrefixAndMore(const juce::String& lower, const char* prefix)
{
    return lower.startsWith(prefix) && lower.length() > (int) std::char_traits<char>::length(prefix);
}

bool isWebAddress(const juce::String& lower)
{
    return hasPrefixAndMore(lower, "http://") || hasPrefixAndMore(lower, "https://");
}
} // namespace

bool isOpenableAddress(const juce::String& address)
{
    if (!hasOnlyPrintables(address))
        return false;
    const auto lower = address.toLowerCase();
    return isWebAddress(lower) || hasPrefixAndMore(lower, "mailto:");
}

bool isPageAddress(const juce::String& address)
{
    if (!hasOnlyPrintables(address))
        return false;
    const auto lower = address.toLowerCase();
    // "file:///" and a path: a file of this machine, never one on a host.
    return isWebAddress(lower) || hasPrefixAndMore(lower, "file:///");
}

bool launchInSystemBrowser(const juce::String& address)
{
    if (!isOpenableAddress(address))
        return false;

    Launcher launcher;
    {
        const std::lock_guard<std::mutex> guard(launcherLock);
        launcher = launcherSlot();
    }
    return launcher ? launcher(address) : launchWithXdgOpen(address);
}

namespace
{
// xdg-open with the one argument, by fork and execvp (never a shell).
bool startXdgOpen(const std::string& argument)
{
    // Everything the children need is prepared before forking: after fork only
    // async-signal-safe calls are allowed in a threaded process.
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(argument.c_str()), nullptr};

    const pid_t child = fork();
    if (child < 0)
        return false;

    if (child == 0)
    {
        // The grandchild runs xdg-open; the child leaves at once, so the
        // grandchild belongs to init and never lingers as our zombie.
        const pid_t grandchild = fork();
        if (grandchild == 0)
        {
            setsid();
            // The host's files, sockets and devices are none of the browser's business.
            syscall(SYS_close_range, 3u, ~0u, 0u);
            execvp(program, argv);
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }

    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace

bool launchWithXdgOpen(const juce::String& address)
{
    if (!isOpenableAddress(address))
        return false;
    return startXdgOpen(address.toStdString());
}

bool showFolder(const juce::File& folder)
{
    // A full path always starts with "/", so it can never read as an option.
    const auto path = folder.getFullPathName();
    if (path.isEmpty() || !folder.isDirectory() || !path.startsWithChar('/'))
        return false;
    return startXdgOpen(path.toStdString());
}

Settings& getSettings()
{
    static Settings settings;
    return settings;
}

void Manager::openManual()
{
    GeneralUtils::CurrentBrowserInfo::getInstance()->open(juce::URL(getHelpLink()), true);
}

Manager* Manager::getDefault()
{
    static Singleton::Holder<Manager> holder;
    return holder.get();
}

void openWebsite()
{
    GeneralUtils::CurrentBrowserInfo::getInstance()->open(juce::URL(getSettings().website), true);
}
} // namespace TQ::Links

namespace TQ::GeneralUtils
{
CurrentBrowserInfo::CurrentBrowserInfo() : isTabletForced([] { return DevFolder::isMobileForced(); }) {}

CurrentBrowserInfo* CurrentBrowserInfo::getInstance()
{
    static Singleton::Holder<CurrentBrowserInfo> holder;
    return holder.get();
}

void CurrentBrowserInfo::open(const juce::URL& url, bool forceExternal)
{
    // Copied, then moved in: JUCE's copy assignment of a URL hands memcpy the
    // null data of its empty post-data block.
    currentAddress = juce::URL(url);
    // Only pages go to the panel: it has no use for a mail address, and it
    // is not there at all when it cannot start.
    if (!forceExternal && isTabletForced && isTabletForced() && Links::isPageAddress(url.toString(true)) &&
        (!canShowInApp || canShowInApp()))
    {
        inApp = true;
        broadcaster.trigger();
        return;
    }
    inApp = false;
    Links::launchInSystemBrowser(url.toString(true));
}
} // namespace TQ::GeneralUtils
