#pragma once

#include "foundation/serializing/Reflector.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace TQ::Json
{
// Walks an existing JSON tree for a reflect function:
//     TQ::Json::Loader loader(TQ::Reflector::Options::file(), &document);
//     object.reflect(loader);
// The tree belongs to the caller, must outlive the loader and is never
// changed. Each value reads with the kind it was written with (an integer as
// Int, 1.0 as Double, "1" as String); null, objects and arrays read as None.
// Children by key are kept until the loader is destroyed; the child by
// position only until the next getChildAt.
class Loader : public Reflector
{
public:
    Loader(Options reflectorOptions, const nlohmann::json* node);
    ~Loader() override;

    bool isLoading() const override { return true; }

    // A child whenever the node is an object with the key, whatever the member
    // holds (a null member gives a child that reads nothing).
    Reflector* getChild(const std::string& key) override;

    // An array's element, or an object's member value in key order; null
    // outside the children.
    Reflector* getChildAt(int index) override;

    Value read(const std::string& key) const override;

    // An object's member key in key order; empty outside the members.
    std::string getChildKey(int index) const override;

    int getNumChildren() const override;

private:
    const nlohmann::json* memberAt(int index, std::string* keyOut) const;

    const nlohmann::json* value;
    std::unique_ptr<Loader> indexChild;
    std::vector<std::unique_ptr<Loader>> keyChildren;

    // Readers walk an object's members in order; remembering the last position
    // keeps that walk linear.
    mutable int cachedIndex = -1;
    mutable nlohmann::json::const_iterator cachedMember;
};

// Loads an object through its reflect function from a JSON value. Keys the
// value lacks leave their fields as they were.
template <class T> void load(T& object, const nlohmann::json& document, ReflectorOptions options = {})
{
    Loader loader(options, &document);
    ReflectorHelpers::reflectObject(object, loader);
}
} // namespace TQ::Json
