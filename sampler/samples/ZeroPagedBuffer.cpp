/*
 * Reserves one zeroed block, split into equal channel stretches, and manages which of its pages
 * take up memory. The constructor settles between a mapping and a calloc block, and the mapped
 * flag it leaves steers the other methods: the destructor picks the matching way to free, and
 * release and residentBytes treat pages one by one only in a mapping. Frame ranges are clamped to
 * the capacity obtained, which can be smaller than the size asked for.
 */
#include "sampler/samples/ZeroPagedBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace TQ::Audio::Sampler
{
namespace
{
std::size_t pageSize() noexcept
{
    // Asked of the system once and then kept. The lower bound also covers sysconf returning -1, so
    // the divisions by this size never meet zero.
    static const std::size_t size = (std::size_t) std::max(4096L, sysconf(_SC_PAGESIZE));
    return size;
}

// Works for any nonzero step, not just powers of two: 4100 bytes to a step of 4096 gives 8192,
// while 8192 and 0 stay as they are.
std::size_t roundUp(std::size_t bytes, std::size_t to) noexcept
{
    return (bytes + to - 1) / to * to;
}

// The smallest size tried before falling back to ordinary zeroed memory.
constexpr std::int64_t smallestMappedFrames = 1 << 16;
} // namespace

ZeroPagedBuffer::ZeroPagedBuffer(int channelsToUse, std::int64_t framesPerChannel)
    : numChannels(std::clamp(channelsToUse, 0, maxChannels))
{
    std::int64_t frames = std::max<std::int64_t>(framesPerChannel, 0);
    // Leaves base and the channel pointers null with a capacity of 0.
    if (numChannels == 0 || frames == 0)
        return;

    // A request of 200000 frames is tried at 200000 and 100000; 50000 is below the 65536 limit and
    // ends the loop. A request of 1000 frames is tried just once.
    for (; frames >= std::min(framesPerChannel, smallestMappedFrames); frames /= 2)
    {
        // Whole pages per channel make every channel start on a page boundary, which madvise in
        // populate needs and which keeps release from dropping a page shared by two channels.
        const auto perChannel = roundUp((std::size_t) frames * sizeof(float), pageSize());
        const auto total = perChannel * (std::size_t) numChannels;
        // No swap is reserved: the pages exist only once they are written.
        void* p = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p != MAP_FAILED)
        {
            base = p;
            mappedBytes = total;
            channelBytes = perChannel;
            capacity = frames;
            mapped = true;
            break;
        }
        if (frames == 1)
            break;
    }

    if (!mapped)
    {
        // The system gave no address space: plain zeroed memory of a modest size.
        capacity = std::min(framesPerChannel, smallestMappedFrames);
        channelBytes = roundUp((std::size_t) capacity * sizeof(float), 64);
        base = std::calloc((std::size_t) numChannels, channelBytes);
        if (base == nullptr)
        {
            // With no channels and no capacity, the loops of the other methods have nothing to
            // visit.
            capacity = 0;
            channelBytes = 0;
            numChannels = 0;
            return;
        }
    }

    for (int c = 0; c < numChannels; ++c)
        channels[c] = reinterpret_cast<float*>(static_cast<char*>(base) + channelBytes * (std::size_t) c);
}

ZeroPagedBuffer::~ZeroPagedBuffer()
{
    if (mapped)
        munmap(base, mappedBytes);
    else
        std::free(base);
}

void ZeroPagedBuffer::touch(std::int64_t numFrames, std::int64_t firstFrame) noexcept
{
    firstFrame = std::clamp<std::int64_t>(firstFrame, 0, capacity);
    // Clamping the count to what is left after firstFrame also keeps this sum from overflowing on
    // a huge numFrames.
    const auto end = firstFrame + std::clamp<std::int64_t>(numFrames, 0, capacity - firstFrame);
    const auto step = (std::int64_t)(pageSize() / sizeof(float));
    for (int c = 0; c < numChannels; ++c)
    {
        // A write makes the page the process's own; a read would not.
        volatile float* data = channels[c];
        for (std::int64_t i = firstFrame; i < end; i += step)
            data[i] = data[i];
    }
}

bool ZeroPagedBuffer::populate(std::int64_t numFrames) noexcept
{
#ifdef MADV_POPULATE_WRITE
    numFrames = std::clamp<std::int64_t>(numFrames, 0, capacity);
    if (!mapped)
        return false;
    const auto bytes = roundUp((std::size_t) numFrames * sizeof(float), pageSize());
    // A failure part way leaves the earlier channels populated, though the result is false.
    for (int c = 0; c < numChannels && bytes > 0; ++c)
        if (madvise(channels[c], bytes, MADV_POPULATE_WRITE) != 0)
            return false;
    return true;
#else
    (void) numFrames;
    return false;
#endif
}

void ZeroPagedBuffer::release(std::int64_t from, std::int64_t to) noexcept
{
    from = std::clamp<std::int64_t>(from, 0, capacity);
    to = std::clamp<std::int64_t>(to, from, capacity);
    if (from == to)
        return;

    for (int c = 0; c < numChannels; ++c)
    {
        char* begin = reinterpret_cast<char*>(channels[c] + from);
        char* end = reinterpret_cast<char*>(channels[c] + to);
        // Pages of a calloc block belong to the allocator, so the range is only cleared and stays
        // allocated.
        if (!mapped)
        {
            std::memset(begin, 0, (std::size_t)(end - begin));
            continue;
        }
        // Whole pages go back to the system; the pieces at either edge are zeroed.
        const auto offset = (std::size_t)(begin - static_cast<char*>(base));
        char* pageBegin = static_cast<char*>(base) + roundUp(offset, pageSize());
        char* pageEnd =
            static_cast<char*>(base) + (std::size_t)(end - static_cast<char*>(base)) / pageSize() * pageSize();
        // No whole page lies inside the range. With 4096-byte pages, frames 100 to 200 of the
        // first channel are bytes 400 to 800: pageBegin becomes 4096 and pageEnd 0.
        if (pageBegin >= pageEnd)
        {
            std::memset(begin, 0, (std::size_t)(end - begin));
            continue;
        }
        std::memset(begin, 0, (std::size_t)(pageBegin - begin));
        // For private anonymous memory the dropped pages read as zero on the next access. Frames
        // 100 to 3000 of the first channel, bytes 400 to 12000, drop the page from 4096 to 8192
        // and clear both sides by hand.
        madvise(pageBegin, (std::size_t)(pageEnd - pageBegin), MADV_DONTNEED);
        std::memset(pageEnd, 0, (std::size_t)(end - pageEnd));
    }
}

std::int64_t ZeroPagedBuffer::framesPerPage() noexcept
{
    return (std::int64_t)(pageSize() / sizeof(float));
}

std::size_t ZeroPagedBuffer::residentBytes() const noexcept
{
    if (base == nullptr)
        return 0;
    if (!mapped)
        return channelBytes * (std::size_t) numChannels;
    const auto pages = mappedBytes / pageSize();
    std::vector<unsigned char> flags(pages);
    // mincore fills one byte per page, whose lowest bit tells whether the page is resident. A
    // failed call is reported as 0 bytes.
    if (mincore(base, mappedBytes, flags.data()) != 0)
        return 0;
    std::size_t resident = 0;
    for (auto f : flags)
        if ((f & 1) != 0)
            ++resident;
    return resident * pageSize();
}
} // namespace TQ::Audio::Sampler
