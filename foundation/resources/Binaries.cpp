/*
 * Keeps a two-level map, from category to file name to the location of the embedded bytes.
 * Registration fills it by asking a lookup for each file's pointer and size, and the queries
 * search it. They share one function-local map, so a file can be found only after its registration
 * has run.
 */
#include "foundation/resources/Binaries.h"

namespace TQ::Binaries
{
namespace
{
using Registry = std::map<juce::String, Category>;

// A function-local static, so that registration units in any translation unit
// may run first; it is destroyed at process exit, the bytes it points to never.
Registry& registry()
{
    static Registry instance;
    return instance;
}
} // namespace

void createRegistry()
{
    registry();
}

void registerBinaries(const char* const* resourceNames,
                      const char* const* fileNames,
                      int count,
                      const ResourceLookup& lookup,
                      const juce::String& category)
{
    createRegistry();
    auto& files = registry()[category];
    for (int i = 0; i < count; ++i)
    {
        const auto key = juce::String::fromUTF8(fileNames[i]);
        // A repeated file name lands on the existing entry, so name, size and data are all set
        // afresh.
        auto& entry = files[key];
        entry.name = key;
        entry.size = 0;
        entry.data = lookup(resourceNames[i], entry.size);
        // The lookup may have changed the size even when it found nothing; null data must go with
        // size 0.
        if (entry.data == nullptr)
            entry.size = 0;
    }
}

BinaryInfo getBinaryInfo(const juce::String& fileName, const juce::String& category)
{
    createRegistry();
    const auto& all = registry();
    const auto files = all.find(category);
    if (files == all.end())
        return {};
    const auto file = files->second.find(fileName);
    if (file == files->second.end())
        return {};
    return file->second;
}

BinaryInfo getBinaryInfo(const Resource& resource)
{
    return getBinaryInfo(resource.name, resource.category);
}

bool exists(const Resource& resource)
{
    if (resource.name.isEmpty() || resource.category.isEmpty())
        return false;
    return getBinaryInfo(resource).data != nullptr;
}

const Category& getCategory(const juce::String& category)
{
    // Static, because the caller receives a reference that has to outlive this call.
    static const Category none;
    createRegistry();
    const auto& all = registry();
    const auto files = all.find(category);
    return files == all.end() ? none : files->second;
}
} // namespace TQ::Binaries
