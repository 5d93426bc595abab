/*
 * Replaces the process's allocation functions with ones that log each block's address, size and
 * call stack in a fixed table while recording is on, and uses page protection and a SIGSEGV
 * handler to log the first access to each closed heap page. Per block the order is protect, the
 * measured code, unprotect, addBlock: protect resets the touch log that addBlock folds into the
 * running page counts. At the end report joins those counts with the allocation table and names
 * both through addr2line. All of this state is global to the process, and what the handler reads
 * lies in memory that protect leaves open.
 */
#include "TouchedMap.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <signal.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The replacements at the end of the code reach the real allocator through these glibc entry
// points; calling malloc there would recurse.
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void* __libc_memalign(size_t, size_t);
extern "C" void __libc_free(void*);

namespace TQ::Bench::TouchedMap
{
namespace
{
constexpr size_t pageSize = 4096;
constexpr int frames = 10;
// One slot of an open-addressing table. A probe ends at an empty slot but passes over a removed
// one; 1 can mark removal because no allocation has that address.
struct Record
{
    std::uintptr_t ptr = 0; // 0: empty, 1: removed
    size_t size = 0;
    void* callers[frames]{};
};
// A power of two, so that tableSize - 1 works as the wrap-around mask. The table does not grow,
// and add probes until it finds a slot, so live records must stay below this number.
constexpr size_t tableSize = size_t(1) << 20;
Record* table = nullptr;
std::atomic<bool> recording{false};
// Set while add takes a backtrace, so that an allocation made by the unwinder does not enter add
// again. Its address also tells protect where this thread's thread-local storage lies.
thread_local bool inside = false;

struct Touch
{
    std::uintptr_t page, pc;
};
constexpr size_t maxTouches = size_t(1) << 16;
Touch* touched = nullptr;
std::atomic<size_t> numTouched{0};
struct Range
{
    std::uintptr_t lo, hi;
};
constexpr size_t maxRanges = 4096;
// A plain mapped array rather than a vector: the handler walks it while the heap is closed, and
// protect must be able to recognise its mapping and leave it open.
Range* ranges = nullptr;
size_t numRanges = 0;

std::map<std::uintptr_t, int> pageBlocks; // page: blocks that touched it
std::map<std::uintptr_t, std::uintptr_t> pagePc;

// Goes straight to the kernel, past the replaced malloc. The pages arrive zeroed, which makes
// every table slot start as empty.
void* mapped(size_t bytes)
{
    return mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
}

void ensureTables()
{
    if (table == nullptr)
    {
        table = (Record*) mapped(tableSize * sizeof(Record));
        touched = (Touch*) mapped(maxTouches * sizeof(Touch));
        ranges = (Range*) mapped(maxRanges * sizeof(Range));
    }
}

// Drops the four low bits, which are zero in 16-byte aligned blocks: 0x1000 and 0x1010 become
// 0x100 and 0x101. The multiplier is odd, so aligned addresses within one 16 MiB span get
// different slots.
size_t slotOf(std::uintptr_t p)
{
    return (size_t) ((p >> 4) * 0x9E3779B97F4A7C15ull) & (tableSize - 1);
}

void add(void* p, size_t size)
{
    if (p == nullptr || !recording.load() || inside)
        return;
    inside = true;
    auto key = (std::uintptr_t) p;
    for (size_t i = slotOf(key);; i = (i + 1) & (tableSize - 1))
        if (table[i].ptr <= 1 || table[i].ptr == key)
        {
            table[i].ptr = key;
            table[i].size = size;
            backtrace(table[i].callers, frames);
            break;
        }
    inside = false;
}

// Works with recording off too, so that blocks freed later do not linger as live. The slot becomes
// 1, not 0: if A and B both hash to slot 7 and B sits in 8, emptying 7 would end the search for B
// too early.
void remove(void* p)
{
    if (p == nullptr || table == nullptr)
        return;
    auto key = (std::uintptr_t) p;
    for (size_t i = slotOf(key); table[i].ptr != 0; i = (i + 1) & (tableSize - 1))
        if (table[i].ptr == key)
        {
            table[i].ptr = 1;
            return;
        }
}

// Runs on the thread that made the access. Once the page is open, returning repeats the
// instruction, which now succeeds, so later accesses to that page cost nothing until the next
// protect.
void onFault(int sig, siginfo_t* info, void* context)
{
    const auto address = (std::uintptr_t) info->si_addr;
    const auto page = address & ~(std::uintptr_t)(pageSize - 1);
    for (size_t i = 0; i < numRanges; ++i)
        if (address >= ranges[i].lo && address < ranges[i].hi)
        {
            mprotect((void*) page, pageSize, PROT_READ | PROT_WRITE);
            // Each fault claims its own index, even when threads fault together. The count runs on
            // past maxTouches while the store stops, which is why readers clamp it.
            const auto n = numTouched.fetch_add(1);
            if (n < maxTouches)
                touched[n] = {page, (std::uintptr_t)((ucontext_t*) context)->uc_mcontext.gregs[REG_RIP]};
            return;
        }
    // A fault outside the closed ranges is a real crash: with the default action restored, raising
    // the signal again ends the process as it would have without this handler.
    signal(sig, SIG_DFL);
    raise(sig);
}
} // namespace

void startRecordingAllocations()
{
    ensureTables();
    void* warm[2];
    backtrace(warm, 2); // its first call loads the unwinder, which allocates
    recording = true;
}
void stopRecordingAllocations()
{
    recording = false;
}

// Rebuilds the ranges on every call, since the heap may have gained mappings since the last one.
// Returns false when nothing was found to close.
bool protect()
{
    ensureTables();
    static bool installed = false;
    if (!installed)
    {
        struct sigaction action
        {
        };
        action.sa_sigaction = onFault;
        // SA_SIGINFO passes the fault address and registers; SA_NODEFER keeps the signal unblocked
        // in the handler, so its raise takes effect at once.
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigaction(SIGSEGV, &action, nullptr);
        installed = true;
    }
    {
        // This scope ends before any page is closed, so its strings, streams and vectors are
        // already freed by then.
        numRanges = 0;
        std::ifstream maps("/proc/self/maps");
        std::string line;
        const auto stackAddress = (std::uintptr_t) &line;
        const auto own = [](std::uintptr_t lo, std::uintptr_t hi, const void* p, size_t bytes)
        { return (std::uintptr_t) p < hi && (std::uintptr_t) p + bytes > lo; };
        // Other threads' stacks stay open: a fault there could not be handled.
        // So does this thread's control block, which the kernel writes on
        // every return to the thread (its restartable-sequence area).
        std::vector<std::uintptr_t> stacks{stackAddress, (std::uintptr_t) __builtin_thread_pointer(),
                                           (std::uintptr_t) &inside};
        // The next-to-last word of a blocked thread's syscall file is its stack pointer. A file
        // holding only "running" leaves beforeLast empty and adds nothing.
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        {
            std::ifstream syscall(entry.path() / "syscall");
            std::string word, last, beforeLast;
            while (syscall >> word)
            {
                beforeLast = last;
                last = word;
            }
            if (beforeLast.rfind("0x", 0) == 0)
                stacks.push_back(std::stoull(beforeLast, nullptr, 16));
        }
        std::vector<Range> found;
        while (std::getline(maps, line))
        {
            std::istringstream fields(line);
            std::string span, perms, offset, device, inode, path;
            fields >> span >> perms >> offset >> device >> inode >> path;
            // Keeps private writable mappings with no file behind them. A file's data has an
            // inode, and named areas such as [stack] have a path other than [heap].
            if (perms != "rw-p" || inode != "0" || (!path.empty() && path != "[heap]"))
                continue;
            const auto dash = span.find('-');
            const auto lo = std::stoull(span.substr(0, dash), nullptr, 16);
            const auto hi = std::stoull(span.substr(dash + 1), nullptr, 16);
            // The handler reads the tables and numRanges, so a mapping that holds one of them has
            // to stay open, or the handler would fault itself.
            if (std::any_of(stacks.begin(), stacks.end(), [&](auto sp) { return sp >= lo && sp < hi; }) ||
                own(lo, hi, table, tableSize * sizeof(Record)) || own(lo, hi, touched, maxTouches * sizeof(Touch)) ||
                own(lo, hi, ranges, maxRanges * sizeof(Range)) || own(lo, hi, &numRanges, 8))
                continue;
            found.push_back({lo, hi});
        }
        for (const auto& r : found)
            if (numRanges < maxRanges)
                ranges[numRanges++] = r;
    }
    // Zeroed before the first range closes, because touches can be logged from that moment on.
    numTouched = 0;
    for (size_t i = 0; i < numRanges; ++i)
        mprotect((void*) ranges[i].lo, ranges[i].hi - ranges[i].lo, PROT_NONE);
    return numRanges > 0;
}

size_t unprotect()
{
    for (size_t i = 0; i < numRanges; ++i)
        mprotect((void*) ranges[i].lo, ranges[i].hi - ranges[i].lo, PROT_READ | PROT_WRITE);
    return std::min(numTouched.load(), maxTouches);
}

// The set and maps here allocate, so on closed pages they would log touches of their own. A page
// logged twice, as when two threads fault on it together, counts once: touches A, B, A add 1 to A
// and 1 to B.
void addBlock()
{
    const size_t n = std::min(numTouched.load(), maxTouches);
    std::set<std::uintptr_t> seen;
    for (size_t i = 0; i < n; ++i)
        if (seen.insert(touched[i].page).second)
        {
            ++pageBlocks[touched[i].page];
            // emplace keeps an existing entry, so the instruction reported is the one from the
            // first block that touched the page.
            pagePc.emplace(touched[i].page, touched[i].pc);
        }
}

namespace
{
std::map<std::uintptr_t, std::string> symbols;

// Fills symbols, with "?" for an address that lies in no loaded object. Addresses are grouped so
// that addr2line starts once per object file, and are given as offsets from its load base:
// 0x7f0000001234 in an object at 0x7f0000000000 becomes 0x1234.
void resolve(const std::set<std::uintptr_t>& pcs)
{
    // Per object file, its addresses through addr2line.
    std::map<std::string, std::vector<std::pair<std::uintptr_t, std::uintptr_t>>> perFile;
    for (auto pc : pcs)
    {
        Dl_info info{};
        if (dladdr((void*) pc, &info) != 0 && info.dli_fname != nullptr)
            perFile[info.dli_fname].push_back({pc, pc - (std::uintptr_t) info.dli_fbase});
        else
            symbols[pc] = "?";
    }
    for (auto& [file, list] : perFile)
    {
        std::string path = "/tmp/touched-addresses.txt";
        {
            // The inner scope closes the file, and so flushes it, before addr2line reads it.
            std::ofstream out(path);
            for (auto& [pc, offset] : list)
                out << std::hex << "0x" << offset << "\n";
        }
        // -a opens each address's entry; -i lists the functions it is inlined in, innermost first.
        const std::string command = "addr2line -a -i -f -C -e '" + file + "' < " + path;
        FILE* pipe = popen(command.c_str(), "r");
        char text[8192];
        size_t next = 0;
        std::string* current = nullptr;
        bool isFunction = true;
        while (pipe != nullptr && fgets(text, sizeof text, pipe) != nullptr)
        {
            text[strcspn(text, "\n")] = 0;
            // An address line opens the next entry; answers come in the order the offsets were
            // written, so next walks the list in step.
            if (text[0] == '0' && text[1] == 'x')
            {
                if (next >= list.size())
                    break;
                current = &symbols[list[next++].first];
                isFunction = true;
                continue;
            }
            if (current == nullptr)
                continue;
            std::string t = text;
            if (isFunction)
            {
                // Cuts the argument list, then joins inlined functions and their locations into
                // one string, such as "inner @a.h:10 < outer @b.cpp:20".
                const auto paren = t.find('(');
                t = t.substr(0, paren == std::string::npos ? 80 : std::min<size_t>(paren, 80));
                *current += (current->empty() ? "" : " < ") + t;
            }
            else
            {
                const auto slash = t.rfind('/');
                *current += " @" + (slash != std::string::npos ? t.substr(slash + 1) : t);
            }
            isFunction = !isFunction;
        }
        if (pipe != nullptr)
            pclose(pipe);
    }
}

// An allocation's first caller outside the allocators and the standard library.
std::uintptr_t siteOf(const Record& r, int skip)
{
    // A return address points after the call, possibly at another source line; one byte less falls
    // inside the call itself.
    return frames > skip ? (std::uintptr_t) r.callers[skip] - 1 : 0;
}
} // namespace

namespace
{
// Where a record was made: its first callers outside the allocators and
// the standard library, by name.
std::string siteName(const Record& r)
{
    std::string site;
    int kept = 0;
    for (int f = 2; f < frames && kept < 3; ++f)
    {
        std::string name = symbols[siteOf(r, f)];
        // Leaves only the innermost function: "inner @a.h:10 < outer @b.cpp:20" becomes "inner".
        // Names are then skipped by prefix, and up to three that remain are joined, innermost
        // first.
        name = name.substr(0, name.find(" @"));
        name = name.substr(0, name.find(" < "));
        static const char* skipped[] = {"malloc",   "calloc",     "aligned_alloc",   "operator new",
                                        "std::",    "void std::", "juce::HeapBlock", "void juce::HeapBlock",
                                        "decltype", "?"};
        if (name.empty() ||
            std::any_of(std::begin(skipped), std::end(skipped), [&](const char* s) { return name.rfind(s, 0) == 0; }))
            continue;
        site += (kept++ > 0 ? " < " : "") + name.substr(0, 60);
    }
    return site.empty() ? "?" : site;
}
} // namespace

// Call with recording off, since live points into the table and the report allocates as it works.
// blocks should be the number of addBlock calls, as it is the divisor and the threshold's base.
void report(int blocks, bool everyPage)
{
    std::vector<const Record*> live;
    for (size_t i = 0; i < tableSize; ++i)
        if (table[i].ptr > 1)
            live.push_back(&table[i]);
    std::set<std::uintptr_t> pcs;
    for (auto& [page, pc] : pagePc)
        pcs.insert(pc);
    for (auto* r : live)
        for (int f = 1; f < frames; ++f)
            pcs.insert(siteOf(*r, f));
    resolve(pcs);
    std::map<std::string, int> perSite;
    int total = 0;
    for (auto& [page, count] : pageBlocks)
    {
        // Doubling avoids rounding the half: of 5 blocks, a count of 2 is dropped (4 < 5) and 3 is
        // kept.
        if (count * 2 < blocks)
            continue;
        ++total;
        // The page goes to the largest record on it.
        const Record* largest = nullptr;
        // Any overlap counts, so a record spanning several pages competes on each: one at 0x1ff0
        // of 0x20 bytes ends at 0x2010 and reaches page 0x2000.
        for (const auto* r : live)
            if (r->ptr < page + pageSize && r->ptr + r->size > page && (largest == nullptr || r->size > largest->size))
                largest = r;
        const std::string site = largest == nullptr ? "(made before recording)"
                                                    : siteName(*largest) + " [" + std::to_string(largest->size) + " B]";
        ++perSite[site];
        if (everyPage)
            std::printf("page %lx in %d/%d blocks, first touched by %s; %s\n", (unsigned long) page, count, blocks,
                        symbols[pagePc[page]].c_str(), site.c_str());
    }
    std::vector<std::pair<int, std::string>> sorted;
    for (auto& [site, n] : perSite)
        sorted.push_back({n, site});
    // Sorting through reverse iterators puts the largest counts first.
    std::sort(sorted.rbegin(), sorted.rend());
    std::printf("pages touched in at least half of %d blocks, by the largest record on each (where it was made):\n",
                blocks);
    for (auto& [n, site] : sorted)
        std::printf("%5d  %s\n", n, site.c_str());
    std::printf("%5d  in all\n", total);
    // Every page in every block: a hit's pages are touched in few blocks.
    long touches = 0;
    // Includes pages below the half threshold: counts 4, 4 and 1 over 4 blocks give 9 / 4 = 2.25
    // pages.
    for (auto& [page, count] : pageBlocks)
        touches += count;
    std::printf("%7.1f  pages a block touches on average\n", (double) touches / blocks);
}
} // namespace TQ::Bench::TouchedMap

using namespace TQ::Bench::TouchedMap;

extern "C" void* malloc(size_t size)
{
    void* p = __libc_malloc(size);
    add(p, size);
    return p;
}
extern "C" void* calloc(size_t n, size_t size)
{
    void* p = __libc_calloc(n, size);
    // The product can only overflow when calloc has returned null, which add ignores.
    add(p, n * size);
    return p;
}
extern "C" void* realloc(void* old, size_t size)
{
    // Removed before the call, because the allocator may free the old block and hand its address
    // out again.
    remove(old);
    void* p = __libc_realloc(old, size);
    add(p, size);
    return p;
}
extern "C" int posix_memalign(void** out, size_t alignment, size_t size)
{
    void* p = __libc_memalign(alignment, size);
    if (p == nullptr)
        return 12;
    add(p, size);
    *out = p;
    return 0;
}
extern "C" void* aligned_alloc(size_t alignment, size_t size)
{
    void* p = __libc_memalign(alignment, size);
    add(p, size);
    return p;
}
extern "C" void* memalign(size_t alignment, size_t size)
{
    void* p = __libc_memalign(alignment, size);
    add(p, size);
    return p;
}
extern "C" void free(void* p)
{
    // The record goes first: once the block is freed, another thread may receive the same address
    // and record it, and a later remove would delete that new record.
    remove(p);
    __libc_free(p);
}
