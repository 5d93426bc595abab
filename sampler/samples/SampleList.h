#pragma once

// The factory sample catalogue: the embedded factory samples grouped by the
// category their file names give (INST, or INST-TYPE: "Snare-Body"), each
// list led by a None entry at index 0 and followed by the samples in the
// order of their file names. The default kit picks "entry n of a category"
// from it, and the sound editor steps through a layer's category with the
// sample-choice parameter.
//
// Threads: the process-wide catalogue is built once, under the singleton's
// lock, by whichever thread asks first; afterwards it is used from the
// message thread only. It only grows (a key nobody used before gets a list
// with just None). Its sources are shared with the layers that play them and
// handed to the garbage collector.

#include "sampler/samples/RefCounted.h"
#include "sampler/samples/SampleSources.h"

#include <map>
#include <vector>

namespace TQ::Audio::DrumSampler
{
struct Layer;
}

namespace TQ::Audio::DrumSampler::Sample
{
class List
{
public:
    using Entries = std::vector<RefCounted<Base>>;

    // The catalogue of the registered factory samples.
    List();
    // The catalogue of another resource category (tests use fixtures).
    explicit List(const juce::String& resourceCategory);

    static List* getInstance();

    // The list of a category key, made (with its None entry) when missing.
    // Lists are never removed, so a reference stays valid.
    Entries& getCategory(const juce::String& key);

    // The position of the layer's sample in its category's list, compared by
    // getName; 0 (the None entry) when it is not there.
    int indexOf(const Layer& layer);

    const std::map<juce::String, Entries>& getCategories() const { return categories; }

    List(const List&) = delete;
    List& operator=(const List&) = delete;

private:
    std::map<juce::String, Entries> categories;
};
} // namespace TQ::Audio::DrumSampler::Sample
