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
// menus and dialogs (file options: loadFromFile, save, the folders, the
// preset list and Param).
//
// Folders: documents are listed from getFolder (the factory folder in the
// application data, or the developer folder's product subfolder when the
// developer folder exists) and from getUserFolder (in the documents). The
// factory folder is filled by the installer (Initializer.h) when the
// default loads.
//
// Saving never loses a document: the new text is written to a temporary file
// and renamed over the old one. A save that fails leaves the file, the
// preset's name and its id as they were and answers false.
//
// Threads: message thread (loadDefault also on the thread that builds the
// processor). Loads fire beforeLoad and afterLoad synchronously on the
// loading thread.

#include "plugin/presets/Validator.h"

#include "foundation/events/Broadcaster.h"
#include "foundation/serializing/Reflector.h"
#include "foundation/serializing/Version.h"

#include <juce_core/juce_core.h>
#include <nlohmann/json.hpp>

#include <memory>

namespace TQ::Presets
{
class PresetList;

namespace Initializer
{
struct Map;
}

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

    // The header test of a stored document (validateHeader with this class's
    // version and product). The validator's background scan checks the
    // header alone, so a class that adds rules here must not rely on them for
    // the lists.
    virtual bool validate(const nlohmann::json& document) const;

    // Installs this class's factory content when needed (once per class
    // while presets live; Initializer.h), then loads the default document
    // without validation.
    virtual void loadDefault();

    virtual juce::File getDevFolder() const;
    virtual juce::File getFactoryFolder() const;

    // The content hooks, run after the header: reflect first, then
    // reflectContent.
    virtual void reflect(Reflector& r);
    virtual void reflectContent(Reflector& r);

    // "version" a text not older than minimum and "product" equal to product;
    // failures ("Invalid Version", "Invalid Product" or the JSON library's
    // text for a missing or mistyped member) are logged as load errors and
    // answer false. Nothing leaves this function.
    static bool validateHeader(const nlohmann::json& document, Version minimum, const juce::String& product);

    // The validator's rule for this class through validate (only while this
    // preset lives), and a detached copy of the header rule.
    Validation::Rule getValidationRule() const;
    Validation::Rule getHeaderRule() const;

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
    // another extension or, with validateFirst, the validator refuses it.
    // Otherwise the preset is named after the file and the JSON read is
    // returned.
    nlohmann::json loadFromFile(const juce::File& file, bool validateFirst);

    // Writes the document (file options, indent 4) with a new id, replacing
    // the file; the preset is then named after the file and the preset list
    // refreshed on the message thread shortly after. False, with nothing
    // changed, when the file cannot be written.
    bool save(const juce::File& file);
    // The same for a file chooser's result: written with one zero byte after
    // the text, and named after the last path segment up to its first ".".
    // Only local files can be written.
    bool save(const juce::URL& url);

    // The folder listed as the factory documents: the developer folder's
    // child named after the product while getDevFolder exists, otherwise
    // getFactoryFolder.
    juce::File getFolder() const;

    // Whether a name typed by the user can be a document's file name: valid
    // UTF-8, not empty or blank, no path separator, no control character, no
    // leading "~" (JUCE takes that for a home folder), and not "." or "..", so
    // it can never lead out of its folder.
    static bool isSafeName(const juce::String& name);
    // The user folder's document of that name, or no file for an unsafe name.
    juce::File getUserFile(const juce::String& name) const;

    // The list of this class's documents, built on first use.
    PresetList& getPresetList();
    // Builds the list again (save posts it).
    void refreshPresetList();
    // Deletes the current list and takes the given one over (null: the next
    // getPresetList builds a new one).
    void resetInfo(PresetList* list);

    // The snapshot the "Init Preset" item restores: the first preset of this
    // class as it stood when its factory content was installed.
    const nlohmann::json& getInitState();

    // "Preset load error: " and the text, as one log line (posted to the
    // message thread when called on another thread).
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
    bool writeDocument(const juce::File& file, const juce::String& newName, bool trailingZero);

    std::shared_ptr<Initializer::Map> initializerMap;
    std::unique_ptr<PresetList> presetList;

    JUCE_DECLARE_WEAK_REFERENCEABLE(Base)
};

// True for the documents that load nothing: null, [] and {}.
bool isEmptyDocument(const nlohmann::json& document);
} // namespace TQ::Presets
