#pragma once

// The base of every JSON document a user saves, loads and steps through (the
// instrument state, kits, step-randomizer presets). It owns the header these
// documents share ("version", "dirty", "product", "name", "id"), the rule that
// accepts or refuses a document, loading from JSON and two broadcasters that
// frame every load. A derived class supplies its version, folders, product
// name, default document, factory archive and content.
//
// Three callers use the same entry points: the undo history (toJson and
// loadFromJson with the undo-snapshot options), the plug-in state (serialize
// through a JSON saver or loader with the host-state options) and the preset
// menus and dialogs (file options).
//
// Threads: message thread (loadDefault also on the thread that builds the
// processor). Loads fire beforeLoad and afterLoad synchronously on the
// loading thread.

#include "foundation/events/Broadcaster.h"
#include "foundation/serializing/Reflector.h"
#include "foundation/serializing/Version.h"

#include <juce_core/juce_core.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

namespace TQ::Presets
{
class Base;

// A preset type's list of preset files, built on first use by the preset
// navigation; the preset object only owns it.
struct PresetList
{
    struct Entry
    {
        juce::File file;
        juce::String id;
    };

    Base* owner = nullptr;
    std::vector<Entry> entries;
};

class Base
{
public:
    // The program's own version: what a new document is saved as.
    static constexpr Version programVersion{1, 6, 2};

    Base();
    virtual ~Base();

    // The oldest document version this class accepts.
    virtual Version getVersion() const;
    virtual juce::File getUserFolder() const;
    virtual juce::String getExtension() const;
    virtual juce::String getProductName() const;
    virtual juce::File getDefaultPresetFile() const;

    struct FactoryArchive
    {
        juce::String fileName;
        juce::String category;
    };
    virtual FactoryArchive getFactoryArchive() const;

    // The header test of a stored document: "version" a text not older than
    // getVersion and "product" equal to getProductName. Failures are logged
    // as load errors; nothing leaves this function.
    virtual bool validate(const nlohmann::json& document) const;

    // Loads the default document (without validation).
    virtual void loadDefault();

    virtual juce::File getDevFolder() const;
    virtual juce::File getFactoryFolder() const;

    // The content hooks, run after the header: reflect first, then
    // reflectContent.
    virtual void reflect(Reflector& r);
    virtual void reflectContent(Reflector& r);

    // The whole document through any back end. A load is framed by beforeLoad
    // and afterLoad, also when the stored version is refused (then nothing
    // beyond "version" is read). Errors of the content hooks propagate, after
    // afterLoad has fired.
    void serialize(Reflector& r);

    // The whole document as JSON; never fails.
    nlohmann::json toJson(ReflectorOptions options);

    // Applies a document. Null, [] and {} load nothing (no broadcast). An
    // error while loading is logged as a load error and the preset is set
    // back to what it was before the load; nothing is thrown to the caller.
    // Returns whether the document loaded.
    bool loadFromJson(nlohmann::json document, ReflectorOptions options);

    // Loads a document file with the file options: refused (null result,
    // nothing changed) when the path is empty or missing, names a folder, has
    // another extension or, with validateFirst, fails validate. Otherwise the
    // preset is named after the file and the JSON read is returned.
    nlohmann::json loadFromFile(const juce::File& file, bool validateFirst);

    // Deletes the current preset list and takes the given one (may be null).
    void resetInfo(PresetList* list);
    PresetList* getPresetList() const { return presetList.get(); }

    // "Preset load error: " and the text, as one log line.
    static void logLoadError(const char* what);

    bool dirty = false;
    juce::String name = "Init";
    juce::String id;
    Version version = programVersion;

    Events::Broadcaster beforeLoad;
    Events::Broadcaster afterLoad;

    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

private:
    std::unique_ptr<PresetList> presetList;
};

// True for the documents that load nothing: null, [] and {}.
bool isEmptyDocument(const nlohmann::json& document);
} // namespace TQ::Presets
