// Valid files written by the program's writers, damaged a few bytes at a time
// by a seeded generator (the same inputs on every run), each opened and read
// the way the sampler does. Run under AddressSanitizer and UBSan (with
// allocations over 256 MB counted as faults) by scripts/asan.sh; here every
// input must also come back within a second.

#include "LoadingFixtures.h"

#include "plugin/audio/AudioReading.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstring>
#include <random>

namespace
{
constexpr int inputsPerReader = 4000;
constexpr int maxFramesRead = 1 << 18;

class Mutator
{
public:
    explicit Mutator(unsigned seed) : random(seed) {}

    std::vector<unsigned char> mutate(const juce::MemoryBlock& seedFile)
    {
        const auto* first = static_cast<const unsigned char*>(seedFile.getData());
        std::vector<unsigned char> data(first, first + seedFile.getSize());
        for (int n = pick(1, 4); --n >= 0 && !data.empty();)
        {
            switch (pick(0, 6))
            {
                case 0: data[position(data)] ^= (unsigned char) (1u << pick(0, 7)); break;
                case 1: data[position(data)] = (unsigned char) pick(0, 255); break;
                case 2: writeWord(data); break;
                case 3: data.resize(size_t(pick(0, int(data.size()) - 1))); break;
                case 4:
                {
                    std::vector<unsigned char> extra(size_t(pick(1, 16)));
                    for (auto& b : extra)
                        b = (unsigned char) pick(0, 255);
                    data.insert(data.begin() + long(position(data)), extra.begin(), extra.end());
                    break;
                }
                case 5:
                {
                    const auto at = position(data);
                    const auto n = std::min(data.size() - at, size_t(pick(1, 64)));
                    data.erase(data.begin() + long(at), data.begin() + long(at + n));
                    break;
                }
                default:
                {
                    const auto from = position(data), to = position(data);
                    const auto n = std::min({data.size() - from, data.size() - to, size_t(pick(1, 32))});
                    std::copy_n(data.begin() + long(from), n, data.begin() + long(to));
                    break;
                }
            }
        }
        return data;
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, std::max(low, high))(random); }

private:
    // Headers hold the lengths and counts that matter: half the changes go there.
    size_t position(const std::vector<unsigned char>& data)
    {
        const auto end = pick(0, 1) == 0 ? std::min<size_t>(data.size(), 96) : data.size();
        return size_t(pick(0, int(end) - 1));
    }

    // A length-like value, in either byte order.
    void writeWord(std::vector<unsigned char>& data)
    {
        static const std::uint32_t words[] = {0,          1,          2,          0x7f,       0xff,       0xffff,
                                              0x10000,    0x7fffffff, 0x80000000, 0xfffffffe, 0xffffffff, 0x5c18};
        const auto word = words[pick(0, int(std::size(words)) - 1)] + std::uint32_t(pick(-1, 1));
        const bool big = pick(0, 1) == 1;
        const auto at = position(data);
        for (size_t i = 0; i < 4 && at + i < data.size(); ++i)
            data[at + i] = (unsigned char) (big ? word >> (24 - 8 * i) : word >> (8 * i));
    }

    std::mt19937 random;
};

// Ogg pages carry a checksum, so damage would only ever reach the page
// reader; with the sums made good again it reaches the Vorbis decoder.
void fixOggChecksums(std::vector<unsigned char>& data)
{
    static const auto table = []
    {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i)
        {
            auto r = i << 24;
            for (int b = 0; b < 8; ++b)
                r = (r & 0x80000000u) != 0 ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    for (size_t at = 0; at + 27 <= data.size(); ++at)
    {
        if (std::memcmp(data.data() + at, "OggS", 4) != 0)
            continue;
        const size_t segments = data[at + 26];
        if (at + 27 + segments > data.size())
            return;
        size_t length = 27 + segments;
        for (size_t i = 0; i < segments; ++i)
            length += data[at + 27 + i];
        if (at + length > data.size())
            return;
        std::fill_n(data.begin() + long(at + 22), 4, 0);
        std::uint32_t crc = 0;
        for (size_t i = 0; i < length; ++i)
            crc = (crc << 8) ^ table[((crc >> 24) ^ data[at + i]) & 0xff];
        for (int i = 0; i < 4; ++i)
            data[at + 22 + size_t(i)] = (unsigned char) (crc >> (8 * i));
        at += length - 1;
    }
}

struct Outcome
{
    bool opened = false;
    double seconds = 0;
};

// Opens the bytes and reads them through as the sampler's stream does, then
// once more from a point in the middle.
Outcome openAndRead(const std::vector<unsigned char>& data, Mutator& mutator)
{
    const auto start = std::chrono::steady_clock::now();
    Outcome outcome;
    auto reader = TQ::Audio::createReaderFor(std::make_unique<juce::MemoryInputStream>(data.data(), data.size(), false));
    if (reader != nullptr)
    {
        outcome.opened = true;
        juce::AudioBuffer<float> block(2, 4096);
        const auto frames = std::min<juce::int64>(reader->lengthInSamples, maxFramesRead);
        for (juce::int64 at = 0; at < frames; at += block.getNumSamples())
            reader->read(&block, 0, block.getNumSamples(), at, true, true);
        reader->read(&block, 0, block.getNumSamples(), mutator.pick(0, int(std::max<juce::int64>(frames, 1))), true,
                     true);
    }
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return outcome;
}
} // namespace

class SeededMutation : public ::testing::TestWithParam<const char*>
{
};

TEST_P(SeededMutation, DamagedCopiesOfValidFilesAreReadOrRefusedQuickly)
{
    const juce::String reader = GetParam();
    std::vector<juce::MemoryBlock> seeds;
    for (const auto& e : TQ::Test::encodings())
        if (juce::String(e.name).startsWith(reader))
        {
            auto format = e.make();
            seeds.push_back(TQ::Test::encode(*format, TQ::Test::makeSignal(e.channels, 1500), e.bits));
        }
    ASSERT_FALSE(seeds.empty());

    Mutator mutator(unsigned(reader.hashCode()) & 0x7fffffffu);
    int opened = 0;
    double slowest = 0;
    for (int i = 0; i < inputsPerReader; ++i)
    {
        auto input = mutator.mutate(seeds[size_t(i) % seeds.size()]);
        if (reader == "Ogg")
            fixOggChecksums(input);
        const auto outcome = openAndRead(input, mutator);
        opened += outcome.opened ? 1 : 0;
        slowest = std::max(slowest, outcome.seconds);
        ASSERT_LT(outcome.seconds, 1.0) << "input " << i;
    }
    // The damage must leave enough files readable to reach the decoders.
    EXPECT_GT(opened, inputsPerReader / 10) << "slowest input: " << slowest << " s";
}

INSTANTIATE_TEST_SUITE_P(Readers, SeededMutation, ::testing::Values("WAV", "AIFF", "FLAC", "Ogg"),
                         [](const auto& info) { return std::string(info.param); });
