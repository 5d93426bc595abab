// Pad documents come from kit files and host states that anyone can edit: a
// damaged one (values of the wrong kind, missing or extra members, a stored
// sample whose WAV image is broken) must load without crashing, leave every
// layer with a source and a buffer, and never take audio beyond the sampler's
// size bounds. Run under AddressSanitizer as well (TAMBRIX_SANITIZE=address).

#include "../samples/AudioFiles.h"

#include "sampler/kit/Pad.h"
#include "sampler/samples/SampleLimits.h"

#include "foundation/json/Json.h"

#include <gtest/gtest.h>

#include <random>

using namespace TQ::Audio::DrumSampler;
using TQ::ReflectorOptions;

namespace
{
// A pad with one layer of each kind that carries fields of its own.
nlohmann::json makeDocument()
{
    Pad pad;
    pad.name = "Fuzz";
    pad.resizeLayers(4);
    auto stored = std::make_shared<Sample::FileBuffer>();
    stored->audio = TQ::Test::makeTones(2, 300, 48000);
    stored->sampleRate = 48000;
    stored->name = "stored";
    pad.layers[0].sample.sample.set(stored);
    pad.layers[1].sample.sample.set(
        std::make_shared<Sample::Binary>(TQ::Binaries::Resource{"Missing.flac", "TambrixFactorySamples"}));
    pad.layers[2].sample.sample.set(std::make_shared<Sample::FileSystem>(juce::File("/nowhere/kick.wav")));
    pad.layers[3].sample.sample.set(
        std::make_shared<Sample::RelativeFile>(TQ::RelativeFiles::Object{"../../etc/passwd", "Nowhere"}));
    return TQ::Json::save(pad, ReflectorOptions::hostState());
}

void collectPointers(const nlohmann::json& node, const nlohmann::json::json_pointer& at,
                     std::vector<nlohmann::json::json_pointer>& out)
{
    out.push_back(at);
    if (node.is_object())
        for (auto it = node.begin(); it != node.end(); ++it)
            collectPointers(it.value(), at / it.key(), out);
    else if (node.is_array())
        for (size_t i = 0; i < node.size(); ++i)
            collectPointers(node[i], at / i, out);
}

nlohmann::json randomValue(std::mt19937& random)
{
    switch (random() % 7)
    {
    case 0: return nullptr;
    case 1: return (random() % 2) == 0;
    case 2: return int64_t(random()) - int64_t(random());
    case 3: return -1.0e300;
    case 4: return "x";
    case 5: return nlohmann::json::array({1, "two", nullptr});
    default: return nlohmann::json::object({{"text", 3}});
    }
}

// The stored WAV image with a few bytes changed (mostly in its header).
std::string damageImage(const std::string& base64, std::mt19937& random)
{
    juce::MemoryOutputStream decoded;
    juce::Base64::convertFromBase64(decoded, base64);
    juce::MemoryBlock bytes(decoded.getData(), decoded.getDataSize());
    auto* data = static_cast<uint8_t*>(bytes.getData());
    const size_t span = std::min<size_t>(bytes.getSize(), 64);
    for (int i = 0, n = 1 + int(random() % 6); i < n; ++i)
        data[random() % span] = uint8_t(random());
    size_t size = bytes.getSize();
    if (random() % 4 == 0)
        size = random() % size;
    return juce::Base64::toBase64(bytes.getData(), size).toStdString();
}
} // namespace

TEST(PadDocumentFuzz, DamagedDocumentsLoadWithoutHarm)
{
    const auto original = makeDocument();
    std::vector<nlohmann::json::json_pointer> pointers;
    collectPointers(original, {}, pointers);
    const nlohmann::json::json_pointer image("/Layers/0/Sample/FileBuffer/data");
    ASSERT_TRUE(original.contains(image));

    std::mt19937 random(20240611);
    int loadedStoredAudio = 0;
    for (int round = 0; round < 600; ++round)
    {
        auto doc = original;
        for (int i = 0, n = 1 + int(random() % 4); i < n; ++i)
        {
            const auto& at = pointers[random() % pointers.size()];
            if (random() % 3 == 0 && doc.contains(image))
                doc[image] = damageImage(original[image].get<std::string>(), random);
            else if (doc.contains(at) && !at.empty())
                doc[at] = randomValue(random);
        }

        Pad pad;
        TQ::Json::load(pad, doc, ReflectorOptions::hostState());
        for (const auto& layer : pad.layers)
        {
            ASSERT_TRUE(layer.sample.sample) << doc.dump().substr(0, 400);
            ASSERT_NE(layer.sample.buffer, nullptr);
            if (auto* stored = dynamic_cast<Sample::FileBuffer*>(layer.sample.sample.get().get()))
            {
                EXPECT_LE(stored->audio.getNumSamples(), TQ::Audio::Sampler::Limits::maxFrames);
                EXPECT_LE(stored->audio.getNumChannels(), TQ::Audio::Sampler::Limits::maxChannels);
                loadedStoredAudio += stored->audio.getNumSamples() > 0;
            }
        }
        // Whatever was loaded saves again.
        const auto saved = TQ::Json::save(pad, ReflectorOptions::hostState());
        EXPECT_TRUE(saved.contains("Layers"));
    }
    // Many damaged documents still carry an intact image.
    EXPECT_GT(loadedStoredAudio, 50);
}
