#pragma once

#include <juce_core/juce_core.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

// Moving JSON between trees, text and files. Every function here may run on
// any thread and none of them throws.
namespace TQ::Json
{
// Deepest nesting of arrays and objects that parse accepts. Our own documents
// stay far below it; deeper input comes only from damaged or hostile files and
// host states, and would overflow the stack when copied or written out.
constexpr int maxNestingDepth = 512;

// The text up to its first zero byte, parsed strictly (no comments, nothing
// but white space after the value; a leading byte-order mark is skipped, and a
// key given twice keeps the last value). Any error gives null.
nlohmann::json parse(const char* utf8);
nlohmann::json parse(const char* utf8, std::size_t sizeInBytes);
nlohmann::json parse(const std::string& utf8);
nlohmann::json parse(const juce::String& text);

// The file's whole text through parse: a missing, unreadable, empty or invalid
// file gives null.
void readFile(nlohmann::json& out, const juce::File& file);

// The value's text with an indent of 4, replacing the file's content (through
// a temporary file, so a failed write leaves the old content). Returns
// whether the new content is in place.
bool writeFile(const nlohmann::json& value, const juce::File& file);

// An indent below 0 gives the compact form on one line; 0 or more gives a line
// per member or element, nested levels indented by that many spaces, and ": "
// between key and value. Integers are plain decimal; floating-point numbers
// the shortest text that reads back to the same double, with ".0" on integral
// values; NaN and infinities null. Text is written as UTF-8; bytes that are
// not valid UTF-8 are replaced by U+FFFD rather than failing the whole write.
std::string toText(const nlohmann::json& value, int indent = -1);
} // namespace TQ::Json
