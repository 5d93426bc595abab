/*
 * Writes a back trace and a dump when a fatal signal arrives, using only static buffers filled
 * beforehand and plain system calls for output. install prepares the paths, the alternate stack
 * and the handlers. An uncaught exception passes through onTerminate, which keeps its text and
 * aborts, so it reaches the same signal handler. The handler writes both files once, then restores
 * the default action and raises the signal again.
 */
#include "standalone/crash/CrashReport.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>

#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

namespace TQ::Standalone::CrashReport
{
namespace
{
constexpr int maxPath = 4096;
constexpr int maxFrames = 128;
constexpr int fatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Everything the handler touches, prepared at install.
char documentsPath[maxPath];
char logsPath[maxPath];
char textPath[maxPath];
char dumpPath[maxPath];
// Stays empty unless onTerminate ran, and the dump then leaves out its line.
char terminateText[512];
void* frames[maxFrames];
alignas(16) char alternateStack[256 * 1024];
// 0 until the first fatal signal claims the report; it is never reset.
std::atomic<int> reporting{0};

void copyPath(char* target, const juce::String& path)
{
    // strncpy adds no terminator when it cuts a long path, so the last byte is set by hand.
    std::strncpy(target, path.toRawUTF8(), (size_t) maxPath - 1);
    target[maxPath - 1] = 0;
}

// A buffered writer of text to a descriptor with write(2) only.
class Out
{
public:
    explicit Out(int descriptor) : fd(descriptor) {}
    // The destructor writes what is left, so an Out must end before its descriptor is closed; the
    // inner blocks in the write functions see to that.
    ~Out() { flush(); }

    Out& text(const char* s)
    {
        while (s != nullptr && *s != 0)
            put(*s++);
        return *this;
    }
    Out& bytes(const char* s, size_t n)
    {
        for (size_t i = 0; i < n; ++i)
            put(s[i]);
        return *this;
    }
    Out& dec(long long v)
    {
        // Room enough for the 20 digits of the largest 64-bit value.
        char digits[24];
        int n = 0;
        const bool negative = v < 0;
        // Negating in unsigned arithmetic also works for the smallest long long, whose positive
        // counterpart does not fit the signed type.
        unsigned long long u = negative ? 0ull - (unsigned long long) v : (unsigned long long) v;
        do
        {
            // Digits come out lowest first and are printed backwards: 305 is stored as 5, 0, 3.
            // The do loop makes 0 print one digit.
            digits[n++] = (char) ('0' + u % 10);
            u /= 10;
        } while (u != 0);
        if (negative)
            put('-');
        while (n > 0)
            put(digits[--n]);
        return *this;
    }
    // Lower-case hexadecimal without leading zeros.
    Out& hex(unsigned long long u)
    {
        char digits[20];
        int n = 0;
        do
        {
            // Each step takes the lowest four bits: 0x2f stores f, then 2, and prints 2f.
            digits[n++] = "0123456789abcdef"[u & 15u];
            u >>= 4;
        } while (u != 0);
        while (n > 0)
            put(digits[--n]);
        return *this;
    }
    void flush()
    {
        size_t done = 0;
        while (done < used)
        {
            // A write may take only part of the buffer, so the loop goes on from where it stopped
            // and repeats an interrupted call. Another failure drops the rest, since a crash
            // report has nowhere to report an error.
            const auto w = ::write(fd, buffer + done, used - done);
            if (w <= 0 && errno != EINTR)
                break;
            if (w > 0)
                done += (size_t) w;
        }
        // Reset even after a failure, so that put has room again.
        used = 0;
    }

private:
    void put(char c)
    {
        if (used == sizeof(buffer))
            flush();
        buffer[used++] = c;
    }

    int fd;
    char buffer[2048];
    size_t used = 0;
};

const char* baseName(const char* path)
{
    // Returns a pointer into the path itself and so needs no memory: "/usr/lib/libm.so" gives
    // "libm.so", and a path without a slash comes back whole.
    const char* name = path;
    for (const char* p = path; *p != 0; ++p)
        if (*p == '/')
            name = p + 1;
    return name;
}

const char* signalName(int s)
{
    switch (s)
    {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

int openReplacing(const char* path)
{
    ::mkdir(documentsPath, 0755);
    ::mkdir(logsPath, 0755);
    // The folders usually exist already and mkdir then fails, so its result is ignored; whether
    // the file can be opened is what decides.
    return ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

void writeBackTrace(int count)
{
    const int fd = openReplacing(textPath);
    if (fd < 0)
        return;
    {
        Out out(fd);
        for (int i = 0; i < count; ++i)
        {
            Dl_info info{};
            // Frames without a symbol are skipped but keep their number, so the indexes in the
            // file can have gaps.
            if (::dladdr(frames[i], &info) == 0 || info.dli_sname == nullptr)
                continue;
            out.dec(i).text(": ");
            if (info.dli_fname != nullptr && *info.dli_fname != 0)
                out.text(baseName(info.dli_fname)).text(": ");
            out.text(info.dli_sname).text(" + 0x");
            // The distance of the frame's address from the start of its symbol.
            out.hex((unsigned long long) ((const char*) frames[i] - (const char*) info.dli_saddr)).text("\r\n");
        }
    }
    ::close(fd);
}

void writeRegisters(Out& out, void* context)
{
    if (context == nullptr)
        return;
    const auto* uc = static_cast<const ucontext_t*>(context);
    out.text("registers:\n");
#if defined(__x86_64__)
    // The names follow the order of the gregs array, so entry i labels register i; reordering them
    // would mislabel the values.
    static constexpr const char* names[] = {"r8",  "r9",  "r10", "r11", "r12", "r13",    "r14",    "r15",
                                            "rdi", "rsi", "rbp", "rbx", "rdx", "rax",    "rcx",    "rsp",
                                            "rip", "efl", "csgsfs", "err", "trapno", "oldmask", "cr2"};
    for (int i = 0; i < (int) (sizeof(names) / sizeof(names[0])); ++i)
        out.text("  ").text(names[i]).text(" 0x").hex((unsigned long long) uc->uc_mcontext.gregs[i]).text("\n");
#elif defined(__aarch64__)
    for (int i = 0; i < 31; ++i)
        out.text("  x").dec(i).text(" 0x").hex((unsigned long long) uc->uc_mcontext.regs[i]).text("\n");
    out.text("  sp 0x").hex((unsigned long long) uc->uc_mcontext.sp).text("\n");
    out.text("  pc 0x").hex((unsigned long long) uc->uc_mcontext.pc).text("\n");
#else
    (void) uc;
#endif
}

void writeDump(int signalNumber, const siginfo_t* info, void* context)
{
    const int fd = openReplacing(dumpPath);
    if (fd < 0)
        return;
    {
        Out out(fd);
        out.text("Tambrix crash\n");
        out.text("signal: ").dec(signalNumber).text(" (").text(signalName(signalNumber)).text(")\n");
        if (info != nullptr)
        {
            out.text("code: ").dec(info->si_code).text("\n");
            out.text("address: 0x").hex((unsigned long long) (uintptr_t) info->si_addr).text("\n");
            out.text("sender: ").dec(info->si_pid).text("\n");
        }
        out.text("process: ").dec((long long) ::getpid()).text("\n");
        out.text("thread: ").dec((long long) ::syscall(SYS_gettid)).text("\n");
        if (terminateText[0] != 0)
            out.text("terminate: ").text(terminateText).text("\n");
        writeRegisters(out, context);
        out.text("maps:\n");
        // Puts the signal and register part into the file before the maps are read, so that it
        // survives if that step goes wrong.
        out.flush();

        const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
        if (maps >= 0)
        {
            char chunk[4096];
            for (;;)
            {
                const auto n = ::read(maps, chunk, sizeof(chunk));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    break;
                // The maps are copied in chunks until read returns 0, as their size is not known
                // in advance.
                out.bytes(chunk, (size_t) n);
            }
            ::close(maps);
        }
    }
    ::close(fd);
}

void onTerminate()
{
    // Not a signal context yet: the exception's text may be taken normally.
    const char* what = "terminate called without an active exception";
    if (auto current = std::current_exception())
    {
        try
        {
            // Rethrowing is the way to reach the exception's type and text from an exception_ptr.
            std::rethrow_exception(current);
        }
        catch (const std::exception& e)
        {
            what = e.what();
        }
        catch (...)
        {
            what = "uncaught exception of unknown type";
        }
    }
    // Copies at most 511 bytes; the static array's last byte stays zero and ends the text.
    std::strncpy(terminateText, what, sizeof(terminateText) - 1);
    // Raises SIGABRT, whose handler writes the report with the text stored above.
    std::abort();
}
} // namespace

juce::File getLogsFolder()
{
    return juce::File::getSpecialLocation(juce::File::userDocumentsDirectory).getChildFile("Corvane Logs");
}

void install()
{
    const auto logs = getLogsFolder();
    copyPath(documentsPath, logs.getParentDirectory().getFullPathName());
    copyPath(logsPath, logs.getFullPathName());
    copyPath(textPath, logs.getChildFile("Tambrix.txt").getFullPathName());
    copyPath(dumpPath, logs.getChildFile("Tambrix Dump").getFullPathName());

    // The first back trace loads the unwinder, which allocates.
    ::backtrace(frames, maxFrames);
    // Likewise a first dladdr call, so that anything it sets up on first use is done before a
    // crash.
    Dl_info info{};
    ::dladdr((void*) &tambrixCrashHandler, &info);

    // A thread that overflowed its stack has no room left for a handler. The alternate stack
    // applies only to the thread that calls sigaltstack.
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof(alternateStack);
    ::sigaltstack(&stack, nullptr);

    struct sigaction action{};
    action.sa_sigaction = &tambrixCrashHandler;
    // SA_SIGINFO passes the signal's details and the registers; SA_ONSTACK selects the alternate
    // stack where the thread has one.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // No further signals are blocked, so a different fatal signal during the report enters the
    // handler again and finds reporting set.
    sigemptyset(&action.sa_mask);
    for (int s : fatalSignals)
        ::sigaction(s, &action, nullptr);

    std::set_terminate(&onTerminate);
}
} // namespace TQ::Standalone::CrashReport

extern "C" void tambrixCrashHandler(int signalNumber, siginfo_t* info, void* context)
{
    using namespace TQ::Standalone::CrashReport;
    const int savedErrno = errno;
    int expected = 0;
    // Only the first entry writes; a later one goes straight to the default action.
    if (reporting.compare_exchange_strong(expected, 1))
    {
        const int count = ::backtrace(frames, maxFrames);
        writeBackTrace(count);
        writeDump(signalNumber, info, context);
    }
    // The default action ends the process once the handler returns.
    struct sigaction fallback{};
    // The signal is blocked while its own handler runs, so the raise below stays pending until the
    // return and then meets the default action.
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signalNumber, &fallback, nullptr);
    errno = savedErrno;
    ::raise(signalNumber);
}
