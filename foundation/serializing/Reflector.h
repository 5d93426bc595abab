#pragma once

// Every model, state and settings class saves and loads itself with one
// function, reflect(TQ::Reflector&), that names each field once by key. The
// reflector it is given decides whether the call stores the field (a saver) or
// fills it (a loader), so the same function writes a preset, reads it back,
// takes an undo snapshot and restores the plug-in state. Back ends: JSON
// (foundation/json) and JUCE value trees (TreeSaver, TreeLoader).
//
// Rules the property functions keep, whatever the back end:
// - a key the loader does not have leaves the field as it was, so documents
//   written before a field existed load with that field at its default;
// - a number or bool stored as text is parsed, and text that does not parse
//   gives 0, 0.0 or false;
// - nothing here throws to the reflect function.
//
// A reflector and the object it visits are used by one thread for the whole
// reflect call. A child reflector belongs to the reflector that returned it:
// never delete it, and use it only until the same reflector is asked for
// another child (TreeSaver and TreeLoader keep one child at a time).

#include "foundation/serializing/ReflectorValue.h"
#include "foundation/serializing/Version.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

namespace TQ
{
struct Reflector;

// The back-end interface with its do-nothing defaults, and the options every
// reflector carries (copied unchanged into every child it makes).
struct ReflectorBase
{
    using Options = ReflectorOptions;
    using Value = ReflectorValue;

    explicit ReflectorBase(Options reflectorOptions = {}) : options(reflectorOptions) {}
    virtual ~ReflectorBase() = default;

    ReflectorBase(const ReflectorBase&) = delete;
    ReflectorBase& operator=(const ReflectorBase&) = delete;

    virtual bool isLoading() const { return false; }

    // The child for the nested object stored under the key: savers create it,
    // loaders give null when the input has no such child.
    virtual Reflector* getChild(const std::string& key) { return nullptr; }

    // Loaders: the child at a position (callers stay below getNumChildren).
    virtual Reflector* getChildAt(int index) { return nullptr; }

    // Savers: a new unnamed element of the list being saved. Back ends that
    // name elements (value trees) use the element key as its name.
    virtual Reflector* addArrayChild(const std::string& elementKey);

    virtual void write(const std::string& key, const Value& value) {}
    virtual Value read(const std::string& key) const { return {}; }

    // Loaders, for maps whose keys the code does not fix.
    virtual std::string getChildKey(int index) const { return {}; }
    virtual int getNumChildren() const { return 0; }

    const Options& getOptions() const { return options; }

    Options options;
};

struct Reflector : ReflectorBase
{
    using ReflectorBase::ReflectorBase;

    void addProperty(const std::string& key, juce::String& value);
    void addProperty(const std::string& key, std::string& value);
    void addProperty(const std::string& key, bool& value);
    void addProperty(const std::string& key, std::atomic<bool>& value);
    void addProperty(const std::string& key, int& value);
    void addProperty(const std::string& key, std::uint8_t& value); // saved as Int, loads the low 8 bits
    void addProperty(const std::string& key, float& value);
    void addProperty(const std::string& key, double& value);
    void addProperty(const std::string& key, Version& value);

    void addAtomicBool(const std::string& key, std::atomic<bool>& value) { addProperty(key, value); }

    // Reflects the object into the child under the key. When a loader has no
    // such child the object is left untouched and false is returned. The
    // object is reflected through, in this order of preference: a
    // specialisation of ReflectorHelpers::ObjectReflector<T>, its member
    // reflect(Reflector&), or a free reflect(T&, Reflector&) found by
    // argument-dependent lookup. A ChildContainerSerializer runs the list
    // protocol (foundation/serializing/ChildContainerSerializer.h).
    template <class T> bool addChild(const std::string& key, T&& object);

    // The same with the child's content given as a function of the child
    // reflector, for one-off children and foreign types.
    template <class Function> bool addChildWith(const std::string& key, Function&& reflectChild);
};

namespace Serializing
{
// The text "path": the file's full path name. Unlike the scalar properties, a
// missing "path" gives an empty juce::File when loading.
void reflectFile(juce::File& file, Reflector& r);

// One element of a list of ints: the int "value".
void reflectValue(int& value, Reflector& r);

// A juce::String reflected as an object of its own: the text "text".
void reflectText(juce::String& text, Reflector& r);
} // namespace Serializing

namespace ReflectorAdl
{
// Kept in a namespace of its own so that argument-dependent lookup decides
// which free reflect function a type uses.
template <class T> void callFreeReflect(T& object, Reflector& r)
{
    reflect(object, r);
}
} // namespace ReflectorAdl

namespace ReflectorHelpers
{
// Specialise for types that can have neither a member reflect nor a free one
// found by argument-dependent lookup (library types).
template <class T> struct ObjectReflector
{
    static void reflectObject(T& object, Reflector& r)
    {
        if constexpr (requires { object.reflect(r); })
            object.reflect(r);
        else
            ReflectorAdl::callFreeReflect(object, r);
    }
};

template <> struct ObjectReflector<juce::File>
{
    static void reflectObject(juce::File& file, Reflector& r) { Serializing::reflectFile(file, r); }
};

template <> struct ObjectReflector<int>
{
    static void reflectObject(int& value, Reflector& r) { Serializing::reflectValue(value, r); }
};

template <> struct ObjectReflector<juce::String>
{
    static void reflectObject(juce::String& text, Reflector& r) { Serializing::reflectText(text, r); }
};

template <class T> void reflectObject(T& object, Reflector& r)
{
    ObjectReflector<std::remove_cv_t<T>>::reflectObject(object, r);
}
} // namespace ReflectorHelpers

template <class T> bool Reflector::addChild(const std::string& key, T&& object)
{
    auto* child = getChild(key);
    if (child == nullptr)
        return false;
    ReflectorHelpers::reflectObject(object, *child);
    return true;
}

template <class Function> bool Reflector::addChildWith(const std::string& key, Function&& reflectChild)
{
    auto* child = getChild(key);
    if (child == nullptr)
        return false;
    reflectChild(*child);
    return true;
}
} // namespace TQ
