/*
 * Builds the catalogue by parsing each embedded file name into a category key and appending a
 * source to that key's list. Lookups share getCategory, so asking for an unknown key adds a list.
 */
#include "sampler/samples/SampleList.h"

#include "sampler/kit/Layer.h"
#include "sampler/samples/FactoryLibrary.h"
#include "sampler/samples/SampleName.h"

#include "foundation/singletons/Singleton.h"

namespace TQ::Audio::DrumSampler::Sample
{
List::List() : List(FactoryLibrary::category) {}

List::List(const juce::String& resourceCategory)
{
    for (const auto& [fileName, info] : Binaries::getCategory(resourceCategory))
    {
        const auto key = getSampleCategory(parseSampleName(fileName));
        getCategory(key).push_back(makeCollected<Binary>(Binaries::Resource{fileName, resourceCategory}));
    }
}

List* List::getInstance()
{
    static Singleton::Holder<List> holder;
    return holder.get();
}

List::Entries& List::getCategory(const juce::String& key)
{
    auto it = categories.find(key);
    if (it == categories.end())
        it = categories.emplace(key, Entries{makeCollected<None>()}).first;
    return it->second;
}

// Comparing names and not pointers also finds a source that a document load created separately. If
// two entries share a name, the first one wins, and a result of 0 can mean None or not found.
int List::indexOf(const Layer& layer)
{
    const auto& holder = layer.sample.sample;
    if (!holder)
        return 0;
    const auto name = holder->getName();
    const auto& entries = getCategory(layer.category);
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i]->getName() == name)
            return int(i);
    return 0;
}
} // namespace TQ::Audio::DrumSampler::Sample
