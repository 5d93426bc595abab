#pragma once

// The asset scheme: the named colours, layout entries and constants that the
// editor's look is made of, read from JSON files embedded in the program
// (category "BinaryData"). A same-named file in the developer folder
// (~/Desktop/CorvaneDev) replaces the embedded one and is watched: each change
// of its last-write time reloads it within 200 ms, merges it into the table,
// and every widget that knows the scheme lays out and repaints.
//
// Components find their scheme on their ancestors: the first that is an
// AssetScheme::Interface (the editor is a Holder). A component outside any
// holder sees the process-wide fallback, which holds no files.
//
// File formats (each one JSON object whose members are entries; strict JSON,
// a comment or trailing comma drops the whole file):
//   layout    {"parent": s, "x": i, "y": i, "width": i, "height": i, "placement": s}
//   colour    {"r": i, "g": i, "b": i, "a": i}, each 0..255 (low 8 bits kept),
//             missing 0, so a colour without "a" is transparent
//   constants {"value": number}
// A string holding a number is accepted in place of a number. A file that
// breaks the bounds of its table (whyRefused) loads nothing, and says why in
// the log once per read.
//
// Threads: message thread.

#include "gui/layout/Dimensions.h"

#include "foundation/events/Broadcaster.h"
#include "foundation/events/Timers.h"
#include "foundation/resources/Binaries.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace TQ::GUI::AssetScheme
{
// A JSON integer (32-bit signed, wrapping) or a string's leading base-10
// integer (0 when it has none); other values give 0.
std::int32_t readInt(const nlohmann::json& value);
// A JSON number or a string's leading decimal number; other values give 0.0.
double readDouble(const nlohmann::json& value);

class Colors
{
public:
    // The colour of that name; a missing name is added transparent (and
    // reported to the missing-name observer).
    juce::Colour findOrAdd(const std::string& name);
    const juce::Colour* find(const std::string& name) const;

    void load(const nlohmann::json& document);
    // Every colour document can be read (channels keep their low 8 bits).
    static std::string whyRefused(const nlohmann::json&) { return {}; }
    // Reads "r", "g", "b", "a" where present over the colour's current value.
    static void loadColour(juce::Colour& colour, const nlohmann::json& member);
    void mergeFrom(const Colors& other);
    void clear() { values.clear(); }

    std::unordered_map<std::string, juce::Colour> values;
};

class Constants
{
public:
    // The value of the first entry of that name; a missing one is appended
    // as 0.0 (and reported).
    double findOrAdd(const std::string& name);
    const double* find(const std::string& name) const;

    void load(const nlohmann::json& document);
    // Why a constants document may not be loaded (a value that is not finite
    // or beyond 1e6), or an empty text.
    static std::string whyRefused(const nlohmann::json& document);
    static void loadValue(double& value, const nlohmann::json& member);
    void mergeFrom(const Constants& other);
    void clear() { values.clear(); }

    // In the order names were first added.
    std::vector<std::pair<std::string, double>> values;

private:
    double& findOrAddQuietly(const std::string& name);
};

// Watches one developer-folder file: polls its last-write time every 200 ms
// (and once at construction) and calls back on every change, in either
// direction; a missing file reads 0, so deleting and recreating reload once
// each.
class FileParser
{
public:
    FileParser(const juce::File& file, const CallbackFunc& onChange);

    void poll();

    const juce::File file;

private:
    CallbackFunc onChange;
    std::int64_t lastWriteTime = 0;
    Events::TimerCallback timer;
};

// Reads a text resource or file into a table: the text that does not parse
// (or a null document, an empty object or array) loads nothing.
nlohmann::json parseResource(const Binaries::BinaryInfo& info);

template <class Table> class ParserList;

// One file added to a list: read from the developer folder (and watched) when
// the file is there, else from the embedded resource once.
template <class Table> class ParserInfo
{
public:
    ParserInfo(Table& target, const juce::String& fileName, const CallbackFunc& onChange);

    Table& target;
    Binaries::Resource resource;
    std::unique_ptr<FileParser> parser;
    CallbackFunc onChange;

private:
    void reloadDeveloperFile();
};

template <class Table> class ParserList
{
public:
    explicit ParserList(const CallbackFunc& callback) : onChange(callback) {}

    // Adds one file to the table (see ParserInfo); the callback runs once the
    // file has been read, also when nothing loaded.
    void add(const juce::String& fileName);
    // Deletes the files (their watches stop) and clears the table.
    void clear()
    {
        infos.clear();
        table.clear();
    }

    CallbackFunc onChange;
    Table table;
    std::vector<std::unique_ptr<ParserInfo<Table>>> infos;
};

// The three tables of one scheme; its broadcaster fires whenever one has been
// (re)loaded, after the layout entries have been resolved again.
class Base : public Events::Broadcaster
{
public:
    Base();
    ~Base();

    ParserList<Colors> colors;
    ParserList<Dimensions::Container> dims;
    ParserList<Constants> constants;

    // Expires with the Base, so that handles that cached it can tell.
    std::weak_ptr<const bool> getLifetime() const { return lifetime; }

private:
    std::shared_ptr<const bool> lifetime = std::make_shared<const bool>(true);
};

class Interface
{
public:
    virtual ~Interface() = default;
    virtual Base* getBase() = 0;
};

// A component (the editor) that owns a scheme for the components inside it.
class Holder : public Interface
{
public:
    Base* getBase() override { return &base; }
    Base base;
};

// A scheme given by a function; the process-wide fallback is one.
class Ref : public Interface
{
public:
    Base* getBase() override { return getBaseFunc ? getBaseFunc() : nullptr; }
    std::function<Base*()> getBaseFunc;
};

// The fallback reached by components outside every holder (empty tables).
Ref& getFallback();

// The handle each widget and fill keeps. getBase never returns null.
class Scheme
{
public:
    explicit Scheme(juce::Component& owner);
    ~Scheme();

    // The cached Base, else the first Interface at or above the owner
    // (cached when it gives one), else the fallback's (not cached).
    Base* getBase();
    // Caches the Base and, in developer mode (the developer folder exists),
    // subscribes the owner to its reloads: resized, then repaint, once at
    // once and after every reload.
    void cacheScheme(Base* base);

    juce::Colour colour(const std::string& name) { return getBase()->colors.table.findOrAdd(name); }
    double constant(const std::string& name) { return getBase()->constants.table.findOrAdd(name); }
    // A copy, valid for one placement.
    Dimensions::Entry entry(const std::string& name) { return getBase()->dims.table.findOrAdd(name); }

    bool isCached() const { return cached != nullptr && !cachedLifetime.expired(); }

    Scheme(const Scheme&) = delete;
    Scheme& operator=(const Scheme&) = delete;

private:
    juce::Component& owner;
    Base* cached = nullptr;
    std::weak_ptr<const bool> cachedLifetime;
    std::unique_ptr<Events::Listener> reloadListener;
};
} // namespace TQ::GUI::AssetScheme
