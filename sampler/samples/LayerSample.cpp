/*
 * Keeps a layer's source and its playable buffer in step: a load or a catalogue pick that changes
 * the source goes on to rebuildBuffer, which brings a new buffer to the stored block size and
 * rate. Small helpers save and load one kind of source each, under its own tag. An undo snapshot
 * can hand back the very source the layer already has, and then the buffer stays too.
 */
#include "sampler/samples/LayerSample.h"

#include "foundation/serializing/SnapshotObjects.h"

#include "sampler/kit/Layer.h"
#include "sampler/samples/ResampledInternalBuffer.h"
#include "sampler/samples/SampleList.h"

namespace TQ::Audio::DrumSampler
{
LayerSample::LayerSample(const LayerSample& other)
    : sample(other.sample), buffer(other.buffer), maxBlockSize(other.maxBlockSize.load()),
      sampleRate(other.sampleRate.load())
{
}

LayerSample& LayerSample::operator=(const LayerSample& other)
{
    sample = other.sample;
    buffer = other.buffer;
    maxBlockSize.exchange(other.maxBlockSize.load());
    sampleRate.exchange(other.sampleRate.load());
    return *this;
}

void LayerSample::rebuildBuffer()
{
    std::unique_ptr<Sampler::ResampledBuffer> made;
    if (sample)
        made = sample->createBuffer();
    // With no source, or one that makes no buffer, an internal buffer without a source steps in,
    // so the update below never meets null.
    if (made == nullptr)
        made = std::make_unique<Sampler::ResampledInternalBuffer>(nullptr);
    buffer = collect(RefCounted<Sampler::ResampledBuffer>(std::move(made)));
    // A fresh buffer has no valid rate yet. While the layer's own rate is still 0, update returns
    // at once and the buffer keeps its empty audio.
    buffer->update(maxBlockSize.load(), sampleRate.load());
}

namespace
{
template <class Kind> void loadTag(Sample::Holder& holder, Reflector& sampleChild)
{
    if (auto* tagChild = sampleChild.getChild(Kind::tag))
    {
        auto source = makeCollected<Kind>();
        holder.set(source);
        source->reflect(*tagChild);
    }
}

// In an undo snapshot whose history keeps shared objects, a user's sample is
// referred to by its number ("kept") instead of being encoded again: it
// never changes once built, so every snapshot may share the live one.
bool saveKept(const Sample::Holder& holder, Reflector& sampleChild)
{
    auto* kept = sampleChild.getOptions().objects;
    auto file = std::dynamic_pointer_cast<const Sample::FileBuffer>(holder.get());
    if (kept == nullptr || file == nullptr)
        return false;
    if (auto* tagChild = sampleChild.getChild(Sample::FileBuffer::tag))
    {
        int number = int(kept->keep(file));
        tagChild->addProperty("kept", number);
    }
    return true;
}

bool loadKept(Sample::Holder& holder, Reflector& sampleChild)
{
    auto* kept = sampleChild.getOptions().objects;
    auto* tagChild = kept != nullptr ? sampleChild.getChild(Sample::FileBuffer::tag) : nullptr;
    if (tagChild == nullptr)
        return false;
    const auto number = tagChild->read("kept");
    // Without an integer the child is taken as a full FileBuffer, which the caller then loads by
    // its tag.
    if (number.getKind() != Reflector::Value::Kind::Int)
        return false;
    auto file = kept->find<Sample::FileBuffer>(number.getInt());
    // A number the store does not find still counts as handled: the layer gets a default
    // FileBuffer and not its former source.
    if (file == nullptr)
        holder.set(makeCollected<Sample::FileBuffer>());
    else
        holder.set(std::const_pointer_cast<Sample::FileBuffer>(file));
    return true;
}

template <class Kind> bool saveTag(const Sample::Holder& holder, Reflector& sampleChild)
{
    auto* kind = dynamic_cast<Kind*>(holder.get().get());
    if (kind == nullptr)
        return false;
    if (auto* tagChild = sampleChild.getChild(Kind::tag))
        kind->reflect(*tagChild);
    return true;
}
} // namespace

void LayerSample::reflect(Layer& layer, Reflector& r)
{
    r.addChild("Category", layer.category);

    auto& part = layer.sample;
    auto* child = r.getChild("Sample");
    if (child == nullptr)
        return;

    if (!r.isLoading())
    {
        if (!part.sample)
            return;
        // The chain stops at the first helper that returns true. saveKept has to come before the
        // FileBuffer save, or undo snapshots would encode the audio again.
        saveTag<Sample::FileSystem>(part.sample, *child) || saveTag<Sample::Binary>(part.sample, *child) ||
            saveTag<Sample::RelativeFile>(part.sample, *child) || saveKept(part.sample, *child) ||
            saveTag<Sample::FileBuffer>(part.sample, *child) || saveTag<Sample::None>(part.sample, *child);
        return;
    }

    // A shared user sample that is already the source keeps its buffer;
    // any other present "Sample" rebuilds it.
    const auto before = part.sample.get();
    loadTag<Sample::FileSystem>(part.sample, *child);
    loadTag<Sample::Binary>(part.sample, *child);
    loadTag<Sample::RelativeFile>(part.sample, *child);
    const bool kept = loadKept(part.sample, *child);
    if (!kept)
        loadTag<Sample::FileBuffer>(part.sample, *child);
    loadTag<Sample::None>(part.sample, *child);
    // The local copy of the old source keeps it alive during the load, so its address cannot be
    // reused and comparing pointers is reliable.
    if (!kept || part.sample.get() != before || part.buffer == nullptr)
        part.rebuildBuffer();
}

void LayerSample::setFactorySample(Layer& layer, int index)
{
    setFactorySample(layer, index, *Sample::List::getInstance());
}

void LayerSample::setFactorySample(Layer& layer, int index, Sample::List& catalogue)
{
    const auto& list = catalogue.getCategory(layer.category);
    // Each list starts with None, so index 0 selects no sample, and a list with 3 factory samples
    // accepts 0 to 3.
    if (index < 0 || index >= int(list.size()))
        return;
    layer.sample.sample.set(list[size_t(index)]);
    layer.sample.rebuildBuffer();
}
} // namespace TQ::Audio::DrumSampler
