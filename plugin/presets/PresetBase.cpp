#include "plugin/presets/PresetBase.h"

#include "foundation/files/DevFolder.h"
#include "foundation/files/Folders.h"
#include "foundation/json/Json.h"
#include "foundation/logging/Logger.h"

#include <stdexcept>

namespace TQ::Presets
{
bool isEmptyDocument(const nlohmann::json& document)
{
    return document.is_null() || ((document.is_array() || document.is_object()) && document.empty());
}

Base::Base() = default;
Base::~Base() = default;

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
    try
    {
        const auto stored =
            Version::fromString(juce::String::fromUTF8(document.at("version").get<std::string>().c_str()));
        if (stored < getVersion())
            throw std::runtime_error("Invalid Version");

        const auto product = juce::String::fromUTF8(document.at("product").get<std::string>().c_str());
        if (product != getProductName())
            throw std::runtime_error("Invalid Product");
        return true;
    }
    catch (const std::exception& e)
    {
        logLoadError(e.what());
    }
    return false;
}

void Base::loadDefault()
{
    // The factory-content installation comes first once it exists; the base's
    // default file is empty, so nothing loads here.
    loadFromFile(getDefaultPresetFile(), false);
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

bool Base::loadFromJson(nlohmann::json document, ReflectorOptions options)
{
    if (isEmptyDocument(document))
        return false;

    // What the preset was, so that a load that fails half-way leaves nothing
    // half-loaded behind.
    auto before = toJson(options);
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

    try
    {
        Json::Loader loader(options, &before);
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
    if (file.getFileExtension().fromFirstOccurrenceOf(".", false, false) != getExtension())
        return {};

    nlohmann::json document;
    Json::readFile(document, file);
    if (validateFirst && !validate(document))
        return {};

    loadFromJson(document, ReflectorOptions::file());
    name = file.getFileNameWithoutExtension();
    return document;
}

void Base::resetInfo(PresetList* list)
{
    presetList.reset(list);
}

void Base::logLoadError(const char* what)
{
    Logging::writeLine("Preset load error: " + juce::String::fromUTF8(what != nullptr ? what : ""));
}
} // namespace TQ::Presets
