/*
 * Replaces a text file in one final step; each early return comes before that step and leaves the
 * target's content as it was.
 */
#include "foundation/files/TextFiles.h"

namespace TQ::Files
{
void writeTextFile(const juce::File& file, const juce::String& text)
{
    if (file == juce::File() || file.isDirectory())
        return;

    if (!file.getParentDirectory().createDirectory())
        return;

    juce::TemporaryFile temporary(file, juce::TemporaryFile::useHiddenFile);
    {
        // The inner block closes the stream before the temporary file is moved over the target.
        juce::FileOutputStream stream(temporary.getFile(), 32768);
        if (!stream.openedOk())
            return;
        const auto* utf8 = text.toRawUTF8();
        if (!stream.write(utf8, std::strlen(utf8)))
            return;
        // Buffered bytes may fail only when they are flushed, so the status is read after this.
        stream.flush();
        if (stream.getStatus().failed())
            return;
    }
    temporary.overwriteTargetFileWithTemporary();
}
} // namespace TQ::Files
