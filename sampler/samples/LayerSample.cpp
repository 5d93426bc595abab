#include "sampler/samples/LayerSample.h"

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
    if (made == nullptr)
        made = std::make_unique<Sampler::ResampledInternalBuffer>(nullptr);
    buffer = collect(RefCounted<Sampler::ResampledBuffer>(std::move(made)));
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
        saveTag<Sample::FileSystem>(part.sample, *child) || saveTag<Sample::Binary>(part.sample, *child) ||
            saveTag<Sample::RelativeFile>(part.sample, *child) || saveTag<Sample::FileBuffer>(part.sample, *child) ||
            saveTag<Sample::None>(part.sample, *child);
        return;
    }

    loadTag<Sample::FileSystem>(part.sample, *child);
    loadTag<Sample::Binary>(part.sample, *child);
    loadTag<Sample::RelativeFile>(part.sample, *child);
    loadTag<Sample::FileBuffer>(part.sample, *child);
    loadTag<Sample::None>(part.sample, *child);
    part.rebuildBuffer();
}

void LayerSample::setFactorySample(Layer& layer, int index)
{
    setFactorySample(layer, index, *Sample::List::getInstance());
}

void LayerSample::setFactorySample(Layer& layer, int index, Sample::List& catalogue)
{
    const auto& list = catalogue.getCategory(layer.category);
    if (index < 0 || index >= int(list.size()))
        return;
    layer.sample.sample.set(list[size_t(index)]);
    layer.sample.rebuildBuffer();
}
} // namespace TQ::Audio::DrumSampler
