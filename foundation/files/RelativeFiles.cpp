/*
 * Loads the category table when the Manager is made, answers lookups from it and writes it back
 * when the Manager is destroyed. One reflect method serves both directions: a TreeLoader fills the
 * table, a TreeSaver receives one child per entry. The free resolve fetches the shared Manager and
 * passes the object on.
 */
#include "foundation/files/RelativeFiles.h"

#include "foundation/files/FileHelpers.h"
#include "foundation/files/FolderListing.h"
#include "foundation/files/Folders.h"
#include "foundation/serializing/TreeLoader.h"
#include "foundation/serializing/TreeSaver.h"
#include "foundation/singletons/Singleton.h"

#include <cstring>

namespace TQ::RelativeFiles
{
Manager::Manager() : tableFile(Files::getAppDataFolder().getChildFile("Directories.xml"))
{
    // A missing file leaves the table empty and keepTableFile false, so the destructor will try to
    // create the file.
    if (! tableFile.exists())
        return;

    const auto xml = juce::parseXML(tableFile);
    if (xml == nullptr)
    {
        keepTableFile = true;
        return;
    }
    Serializing::TreeLoader loader(Reflector::Options::file(), juce::ValueTree::fromXml(*xml));
    reflect(loader);
}

Manager::~Manager()
{
    if (keepTableFile)
        return;
    Serializing::TreeSaver saver(Reflector::Options::file(), "Tree");
    reflect(saver);
    if (const auto xml = saver.getTree().createXml())
        Files::writeTextFile(tableFile, xml->toString());
}

Manager* Manager::getInstance()
{
    static Singleton::Holder<Manager> holder;
    return holder.get();
}

void Manager::reflect(Reflector& r)
{
    if (r.isLoading())
    {
        table.clear();
        for (int i = 0; i < r.getNumChildren(); ++i)
        {
            const auto key = juce::String::fromUTF8(r.getChildKey(i).c_str());
            auto& directory = table[key];
            // The reset makes the later of two children with the same key win. A child without a
            // node keeps its category with an empty directory, which resolve reports as "Dir not
            // found", not "Category not found".
            directory = juce::File();
            if (auto* child = r.getChildAt(i))
                Serializing::reflectFile(directory, *child);
        }
        broadcaster.trigger();
        return;
    }

    for (auto& [category, directory] : table)
        r.addChild(category.toStdString(), directory);
}

ResolveResult Manager::resolve(const Object& object) const
{
    const auto entry = table.find(object.category);
    if (entry == table.end())
        return {{}, Errors::categoryNotFound};

    const auto& directory = entry->second;
    if (directory.getFullPathName().isEmpty() || ! directory.exists())
        return {directory, Errors::dirNotFound};

    // The path may name sub-folders and even "..", but must not leave the
    // directory: an absolute path or one that climbs out finds nothing. Its
    // bytes come from a document: JUCE walks text that is not UTF-8 past its
    // end (and its child test recurses on it without end).
    const char* bytes = object.path.toRawUTF8();
    if (! Files::isValidUtf8(bytes, std::strlen(bytes)))
        return {{}, Errors::fileNotFound};
    const auto file = directory.getChildFile(object.path);
    // With the directory /s, "../t/a.wav" becomes /t/a.wav and is refused. The directory itself
    // passes here and is left to the regular-file test below.
    if (file != directory && ! file.isAChildOf(directory))
        return {{}, Errors::fileNotFound};
    // Existence is tested before the file type, so that a missing file is reported as "File not
    // found" and not as "Not a file".
    if (file.getFullPathName().isEmpty() || ! file.exists())
        return {file, Errors::fileNotFound};
    if (! Files::isRegularFile(file))
        return {file, Errors::notAFile};
    return {file, {}};
}

ResolveResult resolve(const Object& object)
{
    // Without a Manager, callers get the same answer as for an unknown category.
    auto* manager = Manager::getInstance();
    if (manager == nullptr)
        return {{}, Errors::categoryNotFound};
    return manager->resolve(object);
}
} // namespace TQ::RelativeFiles
