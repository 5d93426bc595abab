#pragma once

// Process-wide caches of what is costly to make from embedded files: decoded
// images (keyed by the address of the resource's bytes, so two widgets of one
// asset share its pixels) and fonts (keyed by file name, "-" and category).
// Entries are never removed; both maps live until shutdown.
//
// showResourceWarning is the one message the GUI gives for a missing picture:
// an asynchronous "Warning" box. It goes through a replaceable presenter so
// that tests and the gallery record warnings instead of opening boxes.
//
// Threads: message thread.

#include "foundation/resources/Binaries.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <memory>

namespace TQ::Binaries
{
class StaticImageMap
{
public:
    // The decoded image of the resource; null when it cannot be decoded (a
    // null entry is tried again at the next request).
    static juce::Image getImage(const BinaryInfo& info);

    std::map<const void*, juce::Image> images;
};

class StaticFontMap
{
public:
    // A font made from the embedded file; JUCE's default sans when the file is
    // missing or no typeface can be made of it. Callers set height and style on
    // their copy.
    static juce::Font getTypeface(const juce::String& fileName, const juce::String& category = "BinaryData");

    std::map<juce::String, std::unique_ptr<juce::Font>> fonts;
};
} // namespace TQ::Binaries

namespace TQ::GUI
{
// Shows the text in an asynchronous "Warning" box and returns at once.
void showResourceWarning(const juce::String& text);

using ResourceWarningPresenter = std::function<void(const juce::String& text)>;
// Replaces how warnings are shown; an empty presenter restores the box.
void setResourceWarningPresenter(ResourceWarningPresenter presenter);
} // namespace TQ::GUI
