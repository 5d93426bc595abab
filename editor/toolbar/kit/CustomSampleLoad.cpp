#include "editor/toolbar/kit/CustomSampleLoad.h"

#include "gui/base/undo/UndoLookup.h"
#include "gui/images/ImageMaps.h"

#include "foundation/threads/Threads.h"

#include "sampler/kit/Pads.h"

#include <cstdint>
#include <map>
#include <memory>

namespace TQ::GUI::Plugins::Tambrix::CustomSample
{
namespace
{
using Audio::DrumSampler::Pad;

// The newest request number per pad (message thread). An entry goes when its
// newest request has finished, so the map holds only loads under way; the
// numbers never repeat, so a late older result never passes for a new one.
std::map<const Pad*, std::uint64_t>& newestRequests()
{
    static std::map<const Pad*, std::uint64_t> requests;
    return requests;
}

// What the pool thread fills in; read on the message thread after it.
struct Decode
{
    juce::File file;
    std::shared_ptr<Audio::DrumSampler::Sample::FileBuffer> decoded;
    juce::String error;
};

// What the result needs on the message thread; made and read there only.
struct Request
{
    Request(juce::Component& v, Pad& p) : view(&v), pad(&p), key(&p), step(&v) {}

    juce::Component::SafePointer<juce::Component> view;
    juce::WeakReference<Pad> pad;
    const Pad* key;
    Undo::LaterStep step;
    std::uint64_t number = 0;
};

void finish(const Request& request, const Decode& result)
{
    auto& requests = newestRequests();
    const auto newest = requests.find(request.key);
    if (newest == requests.end() || newest->second != request.number)
        return;
    requests.erase(newest);

    // A kit that went (its plug-in closed) has no pad to take the sound.
    auto* pad = request.pad.get();
    if (pad == nullptr)
        return;
    if (result.decoded == nullptr)
    {
        if (request.view != nullptr)
            showResourceWarning("\"" + result.file.getFileName() + "\" could not be loaded: " + result.error);
        return;
    }
    pad->installDecodedFile(result.decoded);
    request.step.record("Load Custom Sample");
}
} // namespace

void load(juce::Component& view, Pad& pad, const juce::File& file)
{
    auto request = std::make_shared<Request>(view, pad);
    static std::uint64_t lastNumber = 0;
    request->number = ++lastNumber;
    newestRequests()[&pad] = request->number;
    auto decode = std::make_shared<Decode>();
    decode->file = file;
    Threads::runOnPoolThenOnMessageThread(
        [decode] { decode->decoded = Pad::decodeAudioFile(juce::URL(decode->file), &decode->error); },
        [request, decode] { finish(*request, *decode); });
}

bool load(juce::Component& view, Audio::DrumSampler::Pads& pads, int padIndex, const juce::File& file)
{
    if (padIndex < 0 || padIndex >= pads.size())
        return false;
    load(view, pads[padIndex], file);
    return true;
}

bool isLoading(const Pad* pad)
{
    return newestRequests().count(pad) > 0;
}
} // namespace TQ::GUI::Plugins::Tambrix::CustomSample
