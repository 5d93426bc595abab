// The crash report, in children that really crash: this executable runs its
// tests normally, and with "--crash <kind>" it installs the handler and
// crashes in that way (a test starts it so, in a child process).

#include "support/TestSupport.h"

#include "standalone/crash/CrashReport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Uses up the stack: each call holds a 4096-byte block, so 8 MB last for at most about 2000 calls.
// The volatile block and the read of it after the inner call keep the compiler from turning the
// recursion into a loop.
__attribute__((noinline)) int recurse(int depth)
{
    volatile char block[4096];
    block[0] = (char) depth;
    return recurse(depth + 1) + block[0];
}

int crash(const char* kind)
{
    // Must come before the crash, or the process would die without a report.
    TQ::Standalone::CrashReport::install();
    if (std::strcmp(kind, "thread") == 0)
    {
        std::thread t([] {
            volatile int* nowhere = nullptr;
            *nowhere = 1;
        });
        // Keeps the main thread waiting until the signal ends the whole process. Leaving the scope
        // with the thread unjoined would call std::terminate and could bring SIGABRT instead of
        // SIGSEGV.
        t.join();
    }
    else if (std::strcmp(kind, "exception") == 0)
        throw std::runtime_error("an exception nothing caught");
    else if (std::strcmp(kind, "overflow") == 0)
        return recurse(0);
    // Reached for an unknown kind: a normal exit, which crashChild reports as 0.
    return 3;
}

// Path of this executable, set in main before the tests run because crashChild starts it again.
std::string self;

// Runs this executable crashing in the given way; returns the signal it died of (0 if none).
int crashChild(const char* kind)
{
    const pid_t child = fork();
    if (child == 0)
    {
        execl(self.c_str(), self.c_str(), "--crash", kind, (char*) nullptr);
        // Only reached when execl fails. _exit skips the exit handlers and stream flushes copied
        // from the parent, and the normal exit makes the result 0, which matches no expected
        // signal.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

juce::File logs()
{
    return juce::File::getSpecialLocation(juce::File::userDocumentsDirectory).getChildFile("Corvane Logs");
}
} // namespace

TEST(CrashReport, EachWayOfCrashingDiesOfItsSignalAndLeavesBothFiles)
{
    struct Case
    {
        const char* kind;
        int signal;
        const char* dumpLine;
    };
    // A stack overflow hits unmapped memory and so ends in SIGSEGV like the null write, while an
    // uncaught exception goes through std::terminate to SIGABRT.
    for (const auto& c : {Case{"thread", SIGSEGV, "signal: 11 (SIGSEGV)"}, Case{"overflow", SIGSEGV, "signal: 11 (SIGSEGV)"},
                          Case{"exception", SIGABRT, "terminate: an exception nothing caught"}})
    {
        SCOPED_TRACE(c.kind);
        // Files found afterwards can then only come from this round's child.
        logs().deleteRecursively();
        EXPECT_EQ(crashChild(c.kind), c.signal);
        const auto text = logs().getChildFile("Tambrix.txt");
        const auto dump = logs().getChildFile("Tambrix Dump");
        ASSERT_TRUE(text.existsAsFile());
        ASSERT_TRUE(dump.existsAsFile());
        juce::StringArray lines;
        // Splits at either character, so each CR LF pair leaves an empty string, which the next
        // call removes.
        lines.addTokens(text.loadFileAsString(), "\r\n", {});
        lines.removeEmptyStrings();
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines[0].startsWith("0: ")) << lines[0];
        EXPECT_TRUE(lines[0].contains("tambrixCrashHandler + 0x")) << lines[0];
        EXPECT_TRUE(text.loadFileAsString().contains("\r\n"));
        const auto dumpText = dump.loadFileAsString();
        EXPECT_TRUE(dumpText.contains(c.dumpLine)) << dumpText.substring(0, 400);
        EXPECT_TRUE(dumpText.contains("registers:"));
        EXPECT_TRUE(dumpText.contains("maps:\n"));
        EXPECT_TRUE(dumpText.contains("[stack]"));
    }
}

TEST(CrashReport, ASecondCrashReplacesTheFirstReport)
{
    logs().deleteRecursively();
    ASSERT_EQ(crashChild("thread"), SIGSEGV);
    ASSERT_TRUE(logs().getChildFile("Tambrix Dump").loadFileAsString().contains("SIGSEGV"));
    ASSERT_EQ(crashChild("exception"), SIGABRT);
    const auto dump = logs().getChildFile("Tambrix Dump").loadFileAsString();
    EXPECT_TRUE(dump.contains("SIGABRT"));
    EXPECT_FALSE(dump.contains("SIGSEGV"));
    // Equal first and last positions mean the heading does not occur twice, as it would if the
    // second report were appended.
    EXPECT_EQ(dump.indexOf("Tambrix crash"), dump.lastIndexOf("Tambrix crash"));
}

int main(int argc, char** argv)
{
    // Checked before the test runner starts, so that a child crashes instead of running the tests
    // again.
    if (argc >= 3 && std::strcmp(argv[1], "--crash") == 0)
        return crash(argv[2]);
    char path[4096] = {};
    // readlink writes no terminating zero, so the string is built from the returned length. If it
    // fails, argv[0] serves instead.
    const auto n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    self = n > 0 ? std::string(path, (size_t) n) : std::string(argv[0]);
    return TQ::Test::runTestsWithoutJuce(argc, argv);
}
