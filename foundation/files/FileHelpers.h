#pragma once

// Writing and copying files without ever losing the previous content: every
// helper that replaces a file writes the new bytes to a hidden temporary file
// in the same folder and renames it over the old one, so a failed or
// interrupted write leaves the old file whole.
//
// Folder copies do not follow a directory link back into a folder they are
// already copying, and a folder is never copied into itself or one of its own
// sub-folders. Failures are silent where the callers have nothing to do about
// them (the functions returning void); an entry that cannot be copied is
// skipped and the rest is copied.
//
// Threads: no shared state; called from the message thread or the factory
// installer's threads.

#include <juce_core/juce_core.h>

#include <functional>

namespace TQ::Files
{
// Writes the new content through the writer into a temporary sibling of the
// file and renames it into place. Creates missing parent folders. Returns
// false, and leaves the file as it was, when the path is empty or a folder,
// the writer returns false or any write fails.
bool replaceFile(const juce::File& file, const std::function<bool(juce::OutputStream&)>& writer);

// Replaces the file's content by the text, UTF-8 without a byte-order mark,
// line ends unchanged. A folder at the path is left alone. Returns whether
// the new content is in place.
bool writeTextFile(const juce::File& file, const juce::String& text);

// When nothing exists at the path, creates the folder and its parents.
void createFolderIfMissing(const juce::File& folder);

// Copies the item (a file, or a folder with everything in it) to the folder's
// child of the item's name. Files already in the target are replaced; entries
// only the target has stay.
void copyIntoFolder(const juce::File& item, const juce::File& folder);

// Copies every file and folder directly inside `from` into `to`, each under
// its own name, as copyIntoFolder does.
void copyFolderContents(const juce::File& from, const juce::File& to);

// Deletes the file, or the folder with everything in it, links themselves
// and never what they lead to. Works on the names' bytes, so names that are
// not UTF-8 go too (JUCE's own recursive delete breaks on them). Returns
// whether nothing is left at the path.
bool deleteTree(const juce::File& item);

// Whether a folder holds any entry, whatever its name's bytes.
bool hasEntries(const juce::File& folder);

// Whether a regular file is at the path (links followed): not a folder, and
// no FIFO, device or socket, which could block whoever opens it for reading.
bool isRegularFile(const juce::File& file);

// The path with every link resolved, or the full path when it cannot be
// resolved (for instance because nothing exists there).
juce::String getCanonicalPath(const juce::File& file);
} // namespace TQ::Files
