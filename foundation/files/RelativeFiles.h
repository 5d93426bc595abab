#pragma once

// Named directories. A sample in a user folder is stored not as an absolute
// path but relative to a named directory, TQ::RelativeFiles::Object {path,
// category}, so that moving a sample library means changing one entry of the
// table rather than every saved state. The table lives in "Directories.xml"
// in the app-data folder: root "Tree", one child per category, named by it,
// with the attribute "path". The program adds no categories; it reads the
// file on the first resolve and writes the table back at shutdown.
//
// resolve never leaves its directory: a path that is absolute or climbs out
// with ".." (from a damaged or hostile preset) is refused, and only a regular
// file is handed out. A "Directories.xml" that cannot be read or parsed is
// kept as it is at shutdown, not replaced by an empty table.
//
// Threads: the Manager is made once (concurrent first calls wait for it) and
// only read afterwards, so resolve takes no lock and may run on any thread
// until the shutdown pass deletes the Manager.

#include "foundation/events/Broadcaster.h"
#include "foundation/serializing/Reflector.h"

#include <juce_core/juce_core.h>

#include <map>

namespace TQ::RelativeFiles
{
namespace Errors
{
inline const juce::String categoryNotFound = "Category not found";
inline const juce::String dirNotFound = "Dir not found";
inline const juce::String fileNotFound = "File not found";
inline const juce::String notAFile = "Not a file";
} // namespace Errors

// A file kept relative to a named directory (saved by the sample sources as a
// child "File" with "category" and "path").
struct Object
{
    juce::String path;
    juce::String category;
};

// An empty error means success. Only "Category not found" comes with an
// empty file.
struct ResolveResult
{
    juce::File file;
    juce::String error;
};

class Manager
{
public:
    Manager();
    // Writes the table back to "Directories.xml" (unless the file there could
    // not be read when the Manager was made).
    ~Manager();

    static Manager* getInstance();

    // Loading replaces the table by the reflector's children (a child's key is
    // the category, its "path" the directory) and triggers the broadcaster;
    // saving writes one child per category in ascending order.
    void reflect(Reflector& r);

    ResolveResult resolve(const Object& object) const;

    // Triggered after the table has been loaded.
    Events::Broadcaster broadcaster;
    std::map<juce::String, juce::File> table;
    juce::File tableFile;

    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

private:
    bool keepTableFile = false; // it exists but did not load: never overwrite it
};

// Looks the object up in the table (making the Manager on first use).
ResolveResult resolve(const Object& object);
} // namespace TQ::RelativeFiles
