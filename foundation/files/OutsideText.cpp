#include "foundation/files/OutsideText.h"

#include "foundation/files/FolderListing.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace TQ::Files
{
namespace
{
// The bytes of a String, read only to their terminating NUL (never by
// JUCE's character walk, which trusts lead bytes).
std::string_view bytesOf(const juce::String& text)
{
    const char* raw = text.toRawUTF8();
    return {raw, std::strlen(raw)};
}

const char* partFault(std::string_view part)
{
    if (part.empty())
        return "an empty part";
    if (part == "." || part == "..")
        return "a \".\" or \"..\" part";
    if (part.size() > maxNameBytes)
        return "a name longer than 255 bytes";
    return nullptr;
}
} // namespace

juce::String whyNotAChild(const juce::String& text, ChildForm form)
{
    const auto bytes = bytesOf(text);
    if (bytes.find_first_not_of(" \t") == std::string_view::npos)
        return "the name is empty";
    if (!isValidUtf8(bytes.data(), bytes.size()))
        return "the name is not valid UTF-8";
    for (const auto c : bytes)
        if ((unsigned char) c < 0x20 || c == 0x7f)
            return "the name holds a control character";
    if (bytes.front() == '~')
        return "the name starts with \"~\"";
    if (bytes.front() == '/')
        return "the name starts with \"/\"";
    if (bytes.find('\\') != std::string_view::npos)
        return "the name holds \"\\\"";
    if (form == ChildForm::name)
    {
        if (bytes.find('/') != std::string_view::npos)
            return "the name holds \"/\"";
        if (const auto* fault = partFault(bytes))
            return juce::String("the name is ") + fault;
        return {};
    }

    // Archives made on Windows may name a drive.
    if (bytes.size() >= 2 && bytes[1] == ':')
        return "the path starts with a drive letter";

    // A trailing "/" names a folder; every part before it must be a name.
    auto path = bytes;
    if (path.back() == '/')
        path.remove_suffix(1);
    for (std::size_t start = 0;;)
    {
        const auto end = std::min(path.find('/', start), path.size());
        if (const auto* fault = partFault(path.substr(start, end - start)))
            return juce::String("the path has ") + fault;
        if (end == path.size())
            return {};
        start = end + 1;
    }
}

juce::File childOf(const juce::File& folder, const juce::String& text, ChildForm form)
{
    if (folder.getFullPathName().isEmpty() || whyNotAChild(text, form).isNotEmpty())
        return {};
    const auto child = folder.getChildFile(text);
    // What the checks above promise, once more on the result.
    return child.isAChildOf(folder) ? child : juce::File();
}

juce::String textFromBytes(const char* bytes, std::size_t size)
{
    if (bytes == nullptr)
        return {};
    size = ::strnlen(bytes, size);
    if (isValidUtf8(bytes, size))
        return juce::String::fromUTF8(bytes, int(size));

    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < size;)
    {
        // The valid bytes at i (one to four), else one replaced byte.
        std::size_t n = 0;
        for (std::size_t k = std::min<std::size_t>(4, size - i); k > 0 && n == 0; --k)
            if (isValidUtf8(bytes + i, k))
                n = k;
        if (n > 0)
        {
            text.append(bytes + i, n);
            i += n;
        }
        else
        {
            text += "\xef\xbf\xbd";
            ++i;
        }
    }
    return juce::String::fromUTF8(text.data(), int(text.size()));
}

juce::String repairText(const juce::String& text)
{
    const auto bytes = bytesOf(text);
    if (isValidUtf8(bytes.data(), bytes.size()))
        return text;
    return textFromBytes(bytes.data(), bytes.size());
}

juce::String cutToBytes(const juce::String& text, std::size_t maxBytes)
{
    const auto safe = repairText(text);
    const auto bytes = bytesOf(safe);
    if (bytes.size() <= maxBytes)
        return safe;
    auto end = maxBytes;
    // Back to the lead byte of the character the cut would split.
    while (end > 0 && ((unsigned char) bytes[end] & 0xc0) == 0x80)
        --end;
    return juce::String::fromUTF8(bytes.data(), int(end));
}
} // namespace TQ::Files
