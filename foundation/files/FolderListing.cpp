/*
 * Lists a folder through the system's directory calls and checks each name's bytes before making a
 * juce::String of it. sequenceLength does one step of the UTF-8 check: isValidUtf8 walks a name
 * with it and stops at the first 0, while describeBytes escapes the offending byte and goes on.
 * listFolder passes rejected names to logSkippedName, whose static set lasts for the whole process
 * and is shared by all threads.
 */
#include "foundation/files/FolderListing.h"

#include "foundation/logging/Logger.h"

#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

namespace TQ::Files
{
namespace
{
// Length of the well-formed sequence at the start of the bytes, 0 if none.
std::size_t sequenceLength(const unsigned char* s, std::size_t size) noexcept
{
    // Read without a size check, so callers must pass at least one byte; both loops do, since i <
    // size.
    const unsigned c = s[0];
    if (c >= 0x01 && c <= 0x7f)
        return 1;
    std::size_t n = 0;
    unsigned low = 0x80, high = 0xbf; // allowed range of the second byte
    if (c >= 0xc2 && c <= 0xdf)
        n = 2;
    else if (c >= 0xe0 && c <= 0xef)
    {
        n = 3;
        if (c == 0xe0)
            low = 0xa0; // overlong below U+0800
        else if (c == 0xed)
            high = 0x9f; // surrogates
    }
    else if (c >= 0xf0 && c <= 0xf4)
    {
        n = 4;
        if (c == 0xf0)
            low = 0x90; // overlong below U+10000
        else if (c == 0xf4)
            high = 0x8f; // above U+10FFFF
    }
    else
        return 0; // NUL, a continuation byte, C0, C1 or F5 … FF
    // The size test comes first so that s[1] is not read past a cut sequence. E2 82 AC passes and
    // gives 3; E0 80 80 fails because 80 is below A0.
    if (size < n || s[1] < low || s[1] > high)
        return 0;
    for (std::size_t i = 2; i < n; ++i)
        if (s[i] < 0x80 || s[i] > 0xbf)
            return 0;
    return n;
}

void logSkippedName(const std::string& folder, const char* name, std::size_t size)
{
    static std::mutex lock;
    static std::set<std::string> logged;
    {
        const std::lock_guard<std::mutex> guard(lock);
        // The key is the full path, so the same name in two folders is logged twice. The guard
        // ends with this block, before the log line is written.
        if (!logged.insert(folder + '/' + std::string(name, size)).second)
            return;
    }
    Logging::writeLineFromAnyThread("Skipped a file name that is not valid UTF-8 in " +
                                    describeBytes(folder.data(), folder.size()) + ": " + describeBytes(name, size));
}
} // namespace

bool isValidUtf8(const char* bytes, std::size_t size) noexcept
{
    const auto* s = reinterpret_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size;)
    {
        const auto n = sequenceLength(s + i, size - i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

juce::String describeBytes(const char* bytes, std::size_t size)
{
    std::string text;
    const auto* s = reinterpret_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size;)
    {
        if (const auto n = sequenceLength(s + i, size - i))
        {
            text.append(bytes + i, n);
            i += n;
            continue;
        }
        static const char* digits = "0123456789ABCDEF";
        text += "\\x";
        // Byte E9 becomes \xE9: E9 >> 4 is 14, digit E, and E9 & 15 is 9.
        text += digits[s[i] >> 4];
        text += digits[s[i] & 15];
        ++i;
    }
    return juce::String::fromUTF8(text.data(), int(text.size()));
}

std::vector<juce::File> listFolder(const juce::File& folder, int whatToLookFor, const juce::String& wildcard)
{
    std::vector<juce::File> found;
    const auto path = folder.getFullPathName().toStdString();
    if (path.empty())
        return found;
    // A folder that cannot be opened gives the same empty result as one without entries.
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr)
        return found;

    const auto pattern = wildcard.toStdString();
    const bool everything = pattern.empty() || pattern == "*";
    const bool files = (whatToLookFor & juce::File::findFiles) != 0;
    const bool folders = (whatToLookFor & juce::File::findDirectories) != 0;
    const bool skipHidden = (whatToLookFor & juce::File::ignoreHiddenFiles) != 0;
    // Keeps an entry of the root from becoming "//etc".
    const auto prefix = path == "/" ? path : path + '/';

    while (const auto* entry = ::readdir(dir))
    {
        const char* name = entry->d_name;
        const auto size = std::strlen(name);
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        if (!isValidUtf8(name, size))
        {
            logSkippedName(path, name, size);
            continue;
        }
        if (skipHidden && name[0] == '.')
            continue;

        const auto full = prefix + name;
        struct stat info{};
        // Like JUCE: a link that leads nowhere counts as a file.
        const bool isFolder = ::stat(full.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        // Whatever is not a folder, a socket for instance, counts as a file here.
        if (isFolder ? !folders : !files)
            continue;
        // fnmatch returns 0 on a match. Without FNM_PERIOD, "*.txt" also matches ".a.txt", so
        // hidden names are left out only by the skipHidden test.
        if (!everything && ::fnmatch(pattern.c_str(), name, FNM_CASEFOLD) != 0)
            continue;
        found.push_back(juce::File::createFileWithoutCheckingPath(juce::String::fromUTF8(full.data(), int(full.size()))));
    }
    ::closedir(dir);
    return found;
}
} // namespace TQ::Files
