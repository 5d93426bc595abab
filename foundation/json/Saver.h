#pragma once

#include "foundation/serializing/Reflector.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace TQ::Json
{
// Builds a JSON tree while a reflect function runs:
//     TQ::Json::Saver saver(TQ::Reflector::Options::file(), "");
//     object.reflect(saver);
//     nlohmann::json result;
//     saver.writeTo(result, nullptr);
// Objects come out with their members sorted by key in byte order, whatever
// the order of the reflect function. A saver that received nothing writes
// null, so a list that was empty when saved is written as null. Children are
// kept until the saver is destroyed, and merged after the scalars: a child and
// a scalar under one key leave the child; of two children under one key the
// later wins.
class Saver : public Reflector
{
public:
    Saver(Options reflectorOptions, const juce::String& keyInParent);
    ~Saver() override;

    bool isLoading() const override { return false; }
    Reflector* getChild(const std::string& key) override;

    // Turns this saver into an array (dropping the scalars written so far)
    // and returns a new element.
    Reflector* addArrayChild(const std::string& elementKey) override;

    // A member of this saver's object; ignored once the saver is an array.
    void write(const std::string& key, const Value& value) override;

    // out := this saver's result; when a parent is given the result is also
    // appended to it (an array) or stored in it under this saver's key.
    void writeTo(nlohmann::json& out, nlohmann::json* parent) const;

    // The result of a root saver.
    nlohmann::json getResult() const;

private:
    void produce(nlohmann::json& out) const;
    void putInto(nlohmann::json& parent, nlohmann::json&& result) const;

    nlohmann::json value;
    std::string key;
    std::vector<std::unique_ptr<Saver>> children;
};

// Saves an object through its reflect function into a new JSON value.
template <class T> nlohmann::json save(T& object, ReflectorOptions options = {})
{
    Saver saver(options, {});
    ReflectorHelpers::reflectObject(object, saver);
    return saver.getResult();
}
} // namespace TQ::Json
