#pragma once

// Text that comes from outside the program (typed names, names read from
// documents, archive entries, bytes from files and the clipboard) before it
// names a file. juce::String assumes its bytes are valid UTF-8 and reads past
// its buffer when they are not; JUCE's File::getChildFile takes a text that
// starts with "~" or "/" as a path of its own, not a child. So outside bytes
// become text only through textFromBytes (or repairText), and outside text
// becomes a path only through childOf.
//
// Threads: any; no shared state.

#include <juce_core/juce_core.h>

#include <cstddef>

namespace TQ::Files
{
enum class ChildForm
{
    name,        // one file or folder name: no "/" or "\" at all
    relativePath // parts separated by "/" (an archive entry; a trailing "/" names a folder)
};

// Why the text may not name a child of a folder, or an empty text when it may.
// Refused: empty or blank text, bytes that are not valid UTF-8, NUL and other
// control characters, a leading "~", "/" or "\", a drive letter (in a
// relative path), "." or ".." as a part, "\" anywhere, and a name or part over 255 bytes (what Linux
// folders hold).
juce::String whyNotAChild(const juce::String& text, ChildForm form = ChildForm::name);

// The folder's child (or descendant, for a relative path) the text names, or
// an empty juce::File when whyNotAChild refuses it.
juce::File childOf(const juce::File& folder, const juce::String& text, ChildForm form = ChildForm::name);

// The bytes as text, up to the first NUL: every sequence that is not valid
// UTF-8 becomes U+FFFD, so the text is always safe to read.
juce::String textFromBytes(const char* bytes, std::size_t size);

// The same for a juce::String that may hold such bytes already (made by
// JUCE from a clipboard or a URL's escapes); its own bytes are read only up to
// their terminating NUL.
juce::String repairText(const juce::String& text);

// The text cut to at most maxBytes bytes of UTF-8, at a character boundary.
juce::String cutToBytes(const juce::String& text, std::size_t maxBytes);

// The longest name a Linux folder holds, in bytes.
inline constexpr std::size_t maxNameBytes = 255;
} // namespace TQ::Files
