#include "foundation/files/FileHelpers.h"

#include "foundation/files/FolderListing.h"
#include "foundation/files/OutsideText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <vector>

namespace TQ::Files
{
namespace
{
juce::File makeTemporarySibling(const juce::File& file)
{
    // Hidden and with its own extension, so that a file left behind by a
    // crash matches no "*.ext" wildcard of the preset menus.
    for (;;)
    {
        // Cut (at a character) so that a name near the longest a folder
        // holds still has a temporary sibling.
        const auto suffix = ".tmp-" + juce::String::toHexString(juce::Random().nextInt());
        const auto name = "." + cutToBytes(file.getFileName(), maxNameBytes - 1 - size_t(suffix.length())) + suffix;
        const auto temp = file.getSiblingFile(name);
        if (! temp.exists())
            return temp;
    }
}

bool copyFile(const juce::File& source, const juce::File& target)
{
    if (source == target || ! source.existsAsFile())
        return false;
    return replaceFile(target, [&](juce::OutputStream& out) {
        juce::FileInputStream in(source);
        if (! in.openedOk())
            return false;
        return out.writeFromInputStream(in, -1) == in.getTotalLength();
    });
}

bool isSameOrInside(const juce::File& candidate, const juce::File& folder)
{
    const juce::File c(getCanonicalPath(candidate)), f(getCanonicalPath(folder));
    return c == f || c.isAChildOf(f);
}

// `chain` holds the canonical paths of the source folders being copied, from
// the outermost one down, so a link back up the tree is not followed again.
void copyFolder(const juce::File& source, const juce::File& target, std::vector<juce::String>& chain)
{
    if (! target.isDirectory() && ! target.createDirectory().wasOk())
        return;

    // A listed name may still start with "~": childOf keeps it a child.
    for (const auto& file : listFolder(source, juce::File::findFiles))
        if (const auto to = childOf(target, file.getFileName()); to != juce::File())
            copyFile(file, to);

    for (const auto& sub : listFolder(source, juce::File::findDirectories))
    {
        const auto canonical = getCanonicalPath(sub);
        if (std::find(chain.begin(), chain.end(), canonical) != chain.end())
            continue;
        const auto to = childOf(target, sub.getFileName());
        if (to == juce::File())
            continue;
        chain.push_back(canonical);
        copyFolder(sub, to, chain);
        chain.pop_back();
    }
}
} // namespace

juce::String getCanonicalPath(const juce::File& file)
{
    std::error_code ec;
    const auto resolved = std::filesystem::weakly_canonical(file.getFullPathName().toStdString(), ec);
    if (ec || resolved.empty())
        return file.getFullPathName();
    return juce::File(juce::String(resolved.string())).getFullPathName();
}

bool replaceFile(const juce::File& file, const std::function<bool(juce::OutputStream&)>& writer)
{
    // A path from outside bytes (a URL's escapes) may not be UTF-8; JUCE
    // reads such a name past its end.
    const char* path = file.getFullPathName().toRawUTF8();
    if (! isValidUtf8(path, std::strlen(path)))
        return false;
    if (file.getFullPathName().isEmpty() || file.isDirectory())
        return false;
    if (! file.getParentDirectory().createDirectory().wasOk())
        return false;

    const auto temp = makeTemporarySibling(file);
    bool ok = false;
    juce::int64 written = -1;
    {
        juce::FileOutputStream out(temp, 32768);
        if (out.openedOk())
        {
            ok = writer(out);
            out.flush(); // also syncs the bytes to the disk before the rename
            ok = ok && out.getStatus().wasOk();
            written = out.getPosition();
        }
    }
    // The stream does not report a short write (a full disk), the size does.
    ok = ok && temp.getSize() == written;
    if (ok)
        ok = std::rename(temp.getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()) == 0;
    if (! ok)
        temp.deleteFile();
    return ok;
}

bool writeTextFile(const juce::File& file, const juce::String& text)
{
    return replaceFile(file, [&](juce::OutputStream& out) {
        const auto* utf8 = text.toRawUTF8();
        return out.write(utf8, std::strlen(utf8));
    });
}

void createFolderIfMissing(const juce::File& folder)
{
    if (folder.getFullPathName().isNotEmpty() && ! folder.exists())
        folder.createDirectory();
}

void copyIntoFolder(const juce::File& item, const juce::File& folder)
{
    const auto target = childOf(folder, item.getFileName());
    if (target == juce::File())
        return;
    if (item.isDirectory())
    {
        if (isSameOrInside(target, item))
            return;
        std::vector<juce::String> chain{getCanonicalPath(item)};
        copyFolder(item, target, chain);
    }
    else
        copyFile(item, target);
}

void copyFolderContents(const juce::File& from, const juce::File& to)
{
    if (! from.isDirectory())
        return;
    for (const auto& entry : listFolder(from, juce::File::findFilesAndDirectories))
        copyIntoFolder(entry, to);
}
bool deleteTree(const juce::File& item)
{
    const auto path = item.getFullPathName().toStdString();
    if (path.empty() || path == "/")
        return false;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    if (ec)
        return false;
    return std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found;
}

bool hasEntries(const juce::File& folder)
{
    std::error_code ec;
    std::filesystem::directory_iterator it(folder.getFullPathName().toStdString(), ec);
    return !ec && it != std::filesystem::directory_iterator();
}

bool isRegularFile(const juce::File& file)
{
    struct stat info{};
    return ::stat(file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG(info.st_mode);
}
} // namespace TQ::Files
