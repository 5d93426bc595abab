#include "foundation/files/Tree.h"

#include "foundation/files/FileHelpers.h"
#include "foundation/files/FolderListing.h"

#include <algorithm>

namespace TQ::Files
{
namespace
{
// JUCE's file order on Windows: characters compared after upper-casing both.
// Paths that only differ in case (possible here) fall back to byte order, so
// the order never depends on the listing.
bool comesBefore(const Tree& a, const Tree& b)
{
    const auto pa = a.file.getFullPathName(), pb = b.file.getFullPathName();
    auto ca = pa.getCharPointer(), cb = pb.getCharPointer();
    for (;;)
    {
        const auto x = juce::CharacterFunctions::toUpperCase(ca.getAndAdvance());
        const auto y = juce::CharacterFunctions::toUpperCase(cb.getAndAdvance());
        if (x != y)
            return x < y;
        if (x == 0)
            return pa.compare(pb) < 0;
    }
}
} // namespace

Tree::Tree(const juce::File& f, const juce::String& w, Filter fil) : file(f), wildcard(w), filter(std::move(fil))
{
    std::vector<juce::String> chain;
    scan(chain);
}

Tree::Tree(const juce::File& f, const juce::String& w, Filter fil, std::vector<juce::String>& chain)
    : file(f), wildcard(w), filter(std::move(fil))
{
    scan(chain);
}

void Tree::scan(std::vector<juce::String>& chain)
{
    if (file.getFullPathName().isEmpty() || ! file.exists())
        return;

    if (file.isDirectory())
    {
        const auto canonical = getCanonicalPath(file);
        if (std::find(chain.begin(), chain.end(), canonical) != chain.end())
            return; // a link back into the tree above: listed, not entered again
        chain.push_back(canonical);

        for (const auto& f : listFolder(file, juce::File::findFiles, wildcard))
            if (! filter || filter(f))
                children.push_back(Tree(f, wildcard, filter, chain));
        for (const auto& sub : listFolder(file, juce::File::findDirectories))
            children.push_back(Tree(sub, wildcard, filter, chain));

        chain.pop_back();
        std::sort(children.begin(), children.end(), comesBefore);
    }
    update();
}

std::vector<juce::File> Tree::collectFiles(bool recursive) const
{
    std::vector<juce::File> files;
    for (const auto& child : children)
    {
        if (! child.file.isDirectory())
            files.push_back(child.file);
        else if (recursive)
        {
            auto inner = child.collectFiles(true);
            files.insert(files.end(), inner.begin(), inner.end());
        }
    }
    return files;
}
} // namespace TQ::Files
