/*
 * Moves a preset between its live members, JSON and files. serialize is the single path for both
 * directions: toJson drives it with a saver and loadFromJson with a loader, after taking a copy to
 * fall back on. loadFromFile adds the file checks before that, and both save overloads end in
 * writeDocument, which replaces the file and posts a rebuild of the preset list. The factory
 * content comes from the shared initializer map, which each preset holds from construction to
 * destruction.
 */
#include "plugin/presets/PresetBase.h"

#include "plugin/presets/Initializer.h"
#include "plugin/presets/PresetList.h"

#include "foundation/files/DevFolder.h"
#include "foundation/files/FileHelpers.h"
#include "foundation/files/Folders.h"
#include "foundation/json/Json.h"
#include "foundation/serializing/SnapshotObjects.h"
#include "foundation/logging/Logger.h"
#include "foundation/threads/Threads.h"

#include <cstring>
#include <stdexcept>

namespace TQ::Presets
{
// Numbers, strings and booleans do not count as empty, so such a document still reaches the
// loader.
bool isEmptyDocument(const nlohmann::json& document)
{
    return document.is_null() || ((document.is_array() || document.is_object()) && document.empty());
}

Base::Base() : initializerMap(Initializer::getSharedMap()) {}

Base::~Base()
{
    // The list first, then the shared map: the last preset's map waits for
    // the installer's scan.
    presetList.reset();
    initializerMap.reset();
}

// 0.0.0 is the lowest minimum, so a class that does not override this refuses no document for its
// age.
Version Base::getVersion() const
{
    return {0, 0, 0};
}

juce::File Base::getUserFolder() const
{
    return Files::getDocumentsFolder().getChildFile("Presets");
}

juce::String Base::getExtension() const
{
    return "json";
}

juce::String Base::getProductName() const
{
    return "Tambrix";
}

juce::File Base::getDefaultPresetFile() const
{
    return {};
}

Base::FactoryArchive Base::getFactoryArchive() const
{
    return {"FactoryPresets.zip", "BinaryData"};
}

bool Base::validate(const nlohmann::json& document) const
{
    return validateHeader(document, getVersion(), getProductName());
}

bool Base::validateHeader(const nlohmann::json& document, Version minimum, const juce::String& product)
{
    try
    {
        // at() throws for a missing member and for a document that is not an object, and get
        // throws for a value that is not a text. All of these derive from std::exception, so the
        // catch below turns them into false.
        const auto stored =
            Version::fromString(juce::String::fromUTF8(document.at("version").get<std::string>().c_str()));
        if (stored < minimum)
            throw std::runtime_error("Invalid Version");

        const auto storedProduct = juce::String::fromUTF8(document.at("product").get<std::string>().c_str());
        if (storedProduct != product)
            throw std::runtime_error("Invalid Product");
        return true;
    }
    catch (const std::exception& e)
    {
        logLoadError(e.what());
    }
    return false;
}

Validation::Rule Base::getValidationRule() const
{
    return {getExtension(), [this](const nlohmann::json& document) { return validate(document); }};
}

// The virtual getters run now, on the caller's thread, and the lambda keeps only their results.
// That is what lets the pool job use the rule after the preset has gone.
Validation::Rule Base::getHeaderRule() const
{
    return {getExtension(), [minimum = getVersion(), product = getProductName()](const nlohmann::json& document)
            { return validateHeader(document, minimum, product); }};
}

void Base::loadDefault()
{
    // Comes before the default file is looked up, so a document that this very call unpacks can
    // already be loaded.
    Initializer::getInitializer(*initializerMap, *this);
    loadFromFile(getDefaultPresetFile(), false);
}

// May itself install and take the snapshot when no call for this class came before. The reference
// stays valid while this preset lives, because its initializerMap keeps the record alive.
const nlohmann::json& Base::getInitState()
{
    return Initializer::getInitializer(*initializerMap, *this).initState;
}

juce::File Base::getDevFolder() const
{
    return DevFolder::getFolder().getChildFile("Presets");
}

juce::File Base::getFactoryFolder() const
{
    return Files::getAppDataFolder().getChildFile("Presets");
}

void Base::reflect(Reflector&) {}
void Base::reflectContent(Reflector&) {}

void Base::serialize(Reflector& r)
{
    const bool loading = r.isLoading();
    if (loading)
        beforeLoad.trigger();

    try
    {
        bool accepted = true;
        if (loading)
        {
            // Read into a local first, so a refused document leaves the preset's own version
            // alone. With a minimum of 1.2.0, a stored 1.1.9 is refused and 1.2.0 itself is
            // accepted.
            Version stored{0, 0, 0};
            r.addProperty("version", stored);
            accepted = !(stored < getVersion());
            if (accepted)
                version = stored;
        }
        else
        {
            r.addProperty("version", version);
        }

        if (accepted)
        {
            r.addProperty("dirty", dirty);
            if (!loading)
            {
                auto product = getProductName();
                r.addProperty("product", product);
            }
            r.addProperty("name", name);
            r.addProperty("version", version);
            r.addProperty("id", id);
            reflect(r);
            reflectContent(r);
        }
    }
    catch (...)
    {
        // Keeps the pair complete when a content hook throws: listeners that reacted to beforeLoad
        // still get their afterLoad before the error travels on.
        if (loading)
            afterLoad.trigger();
        throw;
    }

    if (loading)
        afterLoad.trigger();
}

nlohmann::json Base::toJson(ReflectorOptions options)
{
    Json::Saver saver(options, {});
    serialize(saver);
    nlohmann::json result;
    saver.writeTo(result, nullptr);
    return result;
}

// The document is taken by value, so the loader works on its own copy and the one loadFromFile
// returns stays as it was read.
bool Base::loadFromJson(nlohmann::json document, ReflectorOptions options)
{
    if (isEmptyDocument(document))
        return false;

    // What the preset was, so that a load that fails half-way leaves nothing
    // half-loaded behind. Its shared objects are its own: the document's
    // must not gain the live state's.
    SnapshotObjects ownObjects;
    auto beforeOptions = options;
    if (options.objects != nullptr)
        beforeOptions.objects = &ownObjects;
    auto before = toJson(beforeOptions);
    try
    {
        Json::Loader loader(options, &document);
        serialize(loader);
        return true;
    }
    catch (const std::exception& e)
    {
        logLoadError(e.what());
    }
    catch (...)
    {
        logLoadError("unknown error");
    }

    // Restoring is a load of its own, so after a failed document listeners have seen beforeLoad
    // and afterLoad twice. It uses beforeOptions because the copy was written against ownObjects,
    // which must therefore live until this point.
    try
    {
        Json::Loader loader(beforeOptions, &before);
        serialize(loader);
    }
    catch (const std::exception& e)
    {
        logLoadError(e.what());
    }
    catch (...)
    {
        logLoadError("unknown error");
    }
    return false;
}

nlohmann::json Base::loadFromFile(const juce::File& file, bool validateFirst)
{
    if (file.getFullPathName().isEmpty() || !file.existsAsFile())
        return {};
    // The leading dot is cut off before comparing, ".json" giving "json". The comparison is
    // case-sensitive, so "JSON" is refused.
    if (file.getFileExtension().fromFirstOccurrenceOf(".", false, false) != getExtension())
        return {};
    if (validateFirst && !Validation::Validator::getInstance().ask(*this, file))
        return {};

    nlohmann::json document;
    Json::readFile(document, file);
    loadFromJson(document, ReflectorOptions::file());
    name = file.getFileNameWithoutExtension();
    return document;
}

bool Base::save(const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || file.isDirectory())
        return false;
    return writeDocument(file, file.getFileNameWithoutExtension(), false);
}

bool Base::save(const juce::URL& url)
{
    if (!url.isLocalFile())
        return false;
    const auto file = url.getLocalFile();
    if (file.getFullPathName().isEmpty() || file.isDirectory())
        return false;
    // The text is still escaped here, so it is cut first and decoded afterwards:
    // "My%20Kit.v2.json" becomes "My%20Kit" and then "My Kit". The File overload drops just the
    // last extension and would give "My Kit.v2".
    const auto segment = url.toString(false).fromLastOccurrenceOf("/", false, false);
    return writeDocument(file, juce::URL::removeEscapeChars(segment.upToFirstOccurrenceOf(".", false, false)), true);
}

bool Base::writeDocument(const juce::File& file, const juce::String& newName, bool trailingZero)
{
    // The new id must be set before toJson so that it is part of the text; the old one is kept to
    // put back if the write fails.
    const auto oldId = id;
    id = juce::String(juce::Time::currentTimeMillis());
    // Written under the name the preset had before this save.
    const auto text = Json::toText(toJson(ReflectorOptions::file()), 4);
    const bool written =
        Files::replaceFile(file, [&](juce::OutputStream& out)
                           { return out.write(text.data(), text.size()) && (!trailingZero || out.writeByte(0)); });
    if (!written)
    {
        id = oldId;
        return false;
    }

    name = newName;
    // Comes before the posted refresh, whose build asks the validator about this same file.
    Validation::Validator::getInstance().forget(file);
    Threads::callAsync(
        [self = juce::WeakReference<Base>(this)]
        {
            if (auto* preset = self.get())
                preset->refreshPresetList();
        });
    return true;
}

juce::File Base::getFolder() const
{
    // The test is on the developer folder itself, not on the product's child. It matches the one
    // in install, which returns before replacing anything in that case.
    const auto dev = getDevFolder();
    if (dev.getFullPathName().isNotEmpty() && dev.exists())
        return dev.getChildFile(getProductName());
    return getFactoryFolder();
}

bool Base::isSafeName(const juce::String& candidate)
{
    if (candidate.trim().isEmpty() || candidate == "." || candidate == "..")
        return false;
    for (auto p = candidate.getCharPointer(); !p.isEmpty(); ++p)
        if (*p == '/' || *p == '\\' || *p < 0x20 || *p == 0x7f)
            return false;
    return true;
}

// A refused name gives an empty File, which save and loadFromFile both turn away by their
// empty-path test.
juce::File Base::getUserFile(const juce::String& candidate) const
{
    if (!isSafeName(candidate))
        return {};
    return getUserFolder().getChildFile(candidate + "." + getExtension());
}

PresetList& Base::getPresetList()
{
    if (presetList == nullptr)
    {
        presetList = std::make_unique<PresetList>(*this);
        presetList->build();
    }
    return *presetList;
}

void Base::refreshPresetList()
{
    if (presetList == nullptr)
        presetList = std::make_unique<PresetList>(*this);
    presetList->clear();
    presetList->build();
}

// The list must come from new and have no other owner, since the unique_ptr deletes it later.
// Passing the list already held would delete it at once.
void Base::resetInfo(PresetList* list)
{
    presetList.reset(list);
}

void Base::logLoadError(const char* what)
{
    const auto line = "Preset load error: " + juce::String::fromUTF8(what != nullptr ? what : "");
    // The validator also runs on the installer's pool thread.
    Logging::writeLineFromAnyThread(line);
}
} // namespace TQ::Presets
