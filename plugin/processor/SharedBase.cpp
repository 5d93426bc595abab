#include "plugin/processor/SharedBase.h"

#include "foundation/json/Json.h"
#include "foundation/logging/Logger.h"
#include "foundation/serializing/BinaryText.h"
#include "foundation/threads/Threads.h"
#include "plugin/processor/ForwardingParameter.h"
#include "plugin/processor/PresetCacher.h"
#include "plugin/state/StateBase.h"

#include <cmath>

namespace TQ::Audio::Plugin
{
namespace
{
// A "FlatParams" value a parameter can take: a number or a boolean.
bool isParameterValue(const nlohmann::json& value)
{
    return value.is_number() || value.is_boolean();
}

const nlohmann::json& flatParamsOf(const nlohmann::json& state)
{
    static const nlohmann::json none;
    const auto member = state.find("FlatParams");
    return member != state.end() ? *member : none;
}

// Normalised, so within 0..1: a number beyond a float's range would give an
// infinity that some parameters store as it is.
float toParameterValue(const nlohmann::json& value)
{
    if (value.is_boolean())
        return value.get<bool>() ? 1.0f : 0.0f;
    return juce::jlimit(0.0f, 1.0f, (float) value.get<double>());
}
} // namespace

void reportLoadError(const juce::String& what)
{
    Presets::Base::logLoadError(what.toRawUTF8());
}

namespace
{
void reportSaveError(const juce::String& what)
{
    Logging::writeLineFromAnyThread("Preset save error: " + what);
}
} // namespace

SharedBase::SharedBase() : SharedBase(BusesProperties()) {}

SharedBase::SharedBase(const BusesProperties& buses) : ProcessorBase(buses)
{
    if (usesStateCache())
        presetCacher = AnyDetail::make<PresetCacher>(*this, [this] { return makeStateJson(); });
}

SharedBase::~SharedBase()
{
    presetTask.stop();
}

bool SharedBase::usesStateCache() const
{
    return wrapperType == wrapperType_AudioUnit || wrapperType == wrapperType_AudioUnitv3;
}

nlohmann::json SharedBase::makeFlatParams(const juce::Array<juce::AudioProcessorParameter*>& parameters)
{
    // A value that is not finite would be written as null, which no load
    // accepts: the whole state would be lost. Such a parameter is left out and
    // comes back from "Params" or its default.
    // A forwarded value is the one that gives the state its own value back.
    auto flat = nlohmann::json::object();
    for (auto* p : parameters)
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*>(p))
        {
            const auto* forwarding = dynamic_cast<const ForwardingParameter*>(p);
            if (const float value = forwarding != nullptr ? forwarding->getValueToSave() : p->getValue();
                std::isfinite(value))
                flat[hosted->getParameterID().toStdString()] = (double) value;
        }
    return flat;
}

nlohmann::json SharedBase::makeStateJson()
{
    nlohmann::json json;
    if (state != nullptr)
        json = state->toJson(ReflectorOptions::hostState());
    if (!json.is_object())
        json = nlohmann::json::object();
    json["FlatParams"] = makeFlatParams(getParameters());
    return json;
}

void SharedBase::remember(const std::string& text)
{
    const std::lock_guard<std::mutex> guard(lastStateLock);
    lastStateText = text;
}

std::string SharedBase::makeStateText()
{
    // A load the host gave that has not been applied yet is applied first.
    presetTask.runPending();
    auto text = Json::toText(makeStateJson(), 0);
    remember(text);
    return text;
}

std::string SharedBase::fallbackStateText()
{
    nlohmann::json json;
    {
        const std::lock_guard<std::mutex> guard(lastStateLock);
        json = Json::parse(lastStateText);
    }
    if (!json.is_object())
        json = nlohmann::json::object();
    json["FlatParams"] = makeFlatParams(getParameters());
    return Json::toText(json, 0);
}

bool SharedBase::checkFlatParams(const nlohmann::json& flat) const
{
    if (!flat.is_object())
        return true;
    for (auto* p : getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*>(p))
        {
            const auto member = flat.find(hosted->getParameterID().toStdString());
            if (member != flat.end() && !isParameterValue(*member))
            {
                reportLoadError(juce::String("type must be number, but is ") + member->type_name());
                return false;
            }
        }
    return true;
}

namespace
{
// Holds every forwarding parameter's host value for its life (see
// ForwardingParameter::holdHostValue).
struct HostValuesHeld
{
    explicit HostValuesHeld(const juce::Array<juce::AudioProcessorParameter*>& all)
    {
        for (auto* p : all)
            if (auto* forwarding = dynamic_cast<ForwardingParameter*>(p))
            {
                forwarding->holdHostValue(true);
                held.add(forwarding);
            }
    }
    ~HostValuesHeld()
    {
        for (auto* p : held)
            p->holdHostValue(false);
    }
    juce::Array<ForwardingParameter*> held;
};
} // namespace

void SharedBase::applyFlatParams(const nlohmann::json& flat)
{
    if (!flat.is_object())
        return;
    for (auto* p : getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*>(p))
        {
            const auto id = hosted->getParameterID();
            const auto member = flat.find(id.toStdString());
            if (member != flat.end() && isParameterValue(*member) && state->acceptsHostValue(id))
                p->setValue(toParameterValue(*member));
        }
}

void SharedBase::getStateInformation(juce::MemoryBlock& destData)
{
    if (state == nullptr)
        return;

    std::string text;
    if (presetCacher != nullptr && !Threads::isMessageThread())
    {
        auto json = presetCacher->get<PresetCacher>()->readNewest();
        if (!json.is_object())
            json = nlohmann::json::object();
        json["FlatParams"] = makeFlatParams(getParameters());
        text = Json::toText(json, 0);
    }
    else
    {
        bool made = false;
        try
        {
            made = Threads::callOnMessageThreadAndBlock([&] { text = makeStateText(); });
        }
        catch (const std::exception& e)
        {
            reportSaveError(e.what());
        }
        catch (...)
        {
            reportSaveError("unknown error");
        }
        if (!made || text.empty())
            text = fallbackStateText();
    }

    Serializing::copyTextToBinary(juce::String::fromUTF8(text.data(), (int) text.size()), destData);
}

void SharedBase::setStateInformation(const void* data, int sizeInBytes)
{
    if (state == nullptr || data == nullptr || sizeInBytes < 1)
        return;

    const auto text = Serializing::copyBinaryToText(data, (size_t) sizeInBytes);
    if (text.empty())
    {
        reportLoadError("not a state block");
        return;
    }

    auto value = Json::parse(text);
    if (!value.is_object())
    {
        reportLoadError(value.is_null() ? "the state is not valid JSON" : "the state is not a JSON object");
        return;
    }

    if (!checkFlatParams(flatParamsOf(value)))
        return;
    auto previous = makeFlatParams(getParameters());
    applyFlatParams(flatParamsOf(value));

    if (presetCacher != nullptr && !Threads::isMessageThread())
        presetCacher->get<PresetCacher>()->write(value);

    remember(text);
    presetTask.setTask(
        [this, loaded = std::move(value), previous = std::move(previous)]
        {
            try
            {
                // The parameter texts in "Params" are rounded; "FlatParams" has
                // the exact values, so it has the last word. A load that failed
                // has put the state back, and the parameters go back with it.
                if (state == nullptr || Presets::isEmptyDocument(loaded))
                    return;
                // The host sees the values it set until the exact ones are back.
                const HostValuesHeld held(getParameters());
                if (state->loadFromJson(loaded, ReflectorOptions::hostState()))
                    applyFlatParams(flatParamsOf(loaded));
                else
                    applyFlatParams(previous);
            }
            catch (const std::exception& e)
            {
                reportLoadError(e.what());
            }
            catch (...)
            {
                reportLoadError("unknown error");
            }
        });
}
} // namespace TQ::Audio::Plugin
