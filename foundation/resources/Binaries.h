#pragma once

// The embedded-resource registry: every file the program carries inside itself
// (GUI assets, factory archives, factory samples) is found here by category and
// file name. The bytes live in the generated resource units (resources/); the
// registry only records where they are and never copies or frees them.
//
// Threading: the registration units write the registry during static
// initialisation, on the one thread that runs it. From then on every operation
// is a pure read and needs no lock, from any thread. Lookups never add entries.

#include <juce_core/juce_core.h>

#include <functional>
#include <map>

namespace TQ::Binaries
{
// One registered file. data is null (and size 0, name empty) for a miss. The
// bytes are followed by one zero byte that size does not count, so a text
// resource can be read as a zero-terminated string.
struct BinaryInfo
{
    juce::String name;
    int size = 0;
    const char* data = nullptr;
};

// How other objects refer to an embedded file.
struct Resource
{
    juce::String name;
    juce::String category = "BinaryData";
};

using Category = std::map<juce::String, BinaryInfo>;
using ResourceLookup = std::function<const char*(const char*, int&)>;

// Creates the (empty) registry; every operation below calls it first.
void createRegistry();

// Registers count files into the category. Entry i of both tables describes the
// same file; the lookup answers a resource name with its bytes and size. An
// entry whose file name is already registered in the category is replaced.
void registerBinaries(const char* const* resourceNames,
                      const char* const* fileNames,
                      int count,
                      const ResourceLookup& lookup,
                      const juce::String& category);

// Exact, case-sensitive lookup; the empty BinaryInfo on a miss.
BinaryInfo getBinaryInfo(const juce::String& fileName, const juce::String& category);
BinaryInfo getBinaryInfo(const Resource& resource);

// False for an empty name or category; otherwise whether the file is
// registered with non-null data.
bool exists(const Resource& resource);

// Every file of the category in ascending file-name order; empty for a
// category that was never registered.
const Category& getCategory(const juce::String& category);
} // namespace TQ::Binaries
