/*
 * Loads named colours, constants and dimensions from JSON and gives widgets the set that applies
 * to them. A ParserInfo reads one file, from the developer folder if it is there and from the
 * built-in resources otherwise, into a fresh table, checks its bounds and merges it into the
 * shared table; its onChange leads to Base triggering its listeners. A Scheme finds the Base for
 * its component by walking up the parents, caches it and, when a developer folder exists, redraws
 * the component after reloads.
 */
#include "gui/assets/AssetScheme.h"

#include "gui/assets/MissingNames.h"

#include "foundation/files/DevFolder.h"
#include "foundation/json/JsonText.h"
#include "foundation/logging/Logger.h"
#include "foundation/singletons/Singleton.h"

namespace TQ::GUI::AssetScheme
{
namespace
{
MissingNameObserver& observer()
{
    static MissingNameObserver o;
    return o;
}
} // namespace

void setMissingNameObserver(MissingNameObserver o) { observer() = std::move(o); }

void reportMissingName(const std::string& table, const std::string& name)
{
    if (observer())
        observer()(table, name);
}

std::int32_t readInt(const nlohmann::json& value)
{
    // Keeps the low 32 bits instead of clamping, so 4294967295 becomes -1.
    if (value.is_number_integer())
        return (std::int32_t) (std::uint32_t) value.get<std::int64_t>();
    if (value.is_number_unsigned())
        return (std::int32_t) (std::uint32_t) value.get<std::uint64_t>();
    if (value.is_number_float())
    {
        const auto d = value.get<double>();
        // The bound lies below 2147483647, so the cast cannot overflow; it truncates towards zero
        // (12.9 gives 12), and larger or non-finite values give 0.
        return std::isfinite(d) && std::abs(d) < 2.0e9 ? (std::int32_t) d : 0;
    }
    if (value.is_string())
        return (std::int32_t) juce::String(value.get<std::string>()).trimStart().getLargeIntValue();
    return 0;
}

double readDouble(const nlohmann::json& value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
    {
        const auto text = juce::String(value.get<std::string>()).trim();
        const auto d = text.getDoubleValue();
        return std::isfinite(d) ? d : 0.0;
    }
    return 0.0;
}

// ---------------------------------------------------------------- Colors

juce::Colour Colors::findOrAdd(const std::string& name)
{
    if (auto it = values.find(name); it != values.end())
        return it->second;
    // Reported once per name: the next line stores a transparent entry, which later lookups find.
    // A file merged afterwards can still replace it.
    reportMissingName("colour", name);
    return values[name] = juce::Colour(0x00000000);
}

const juce::Colour* Colors::find(const std::string& name) const
{
    auto it = values.find(name);
    return it != values.end() ? &it->second : nullptr;
}

void Colors::loadColour(juce::Colour& colour, const nlohmann::json& member)
{
    if (!member.is_object())
        return;
    auto argb = colour.getARGB();
    const auto channel = [&](const char* key, int shift)
    {
        // Replaces one byte of the colour and leaves it alone when the key is absent. Only the low
        // 8 bits count: "g" of 300 is 0x12C, so 0xFF102030 becomes 0xFF102C30.
        if (auto it = member.find(key); it != member.end())
            argb = (argb & ~(0xffu << shift)) | (((std::uint32_t) readInt(*it) & 0xffu) << shift);
    };
    channel("r", 16);
    channel("g", 8);
    channel("b", 0);
    channel("a", 24);
    colour = juce::Colour(argb);
}

void Colors::load(const nlohmann::json& document)
{
    if (!document.is_object())
        return;
    for (const auto& [name, member] : document.items())
    {
        // A new name starts with alpha 0, so an entry without "a" stays fully transparent, and a
        // member that is not an object still creates the name.
        auto [it, added] = values.try_emplace(name, juce::Colour(0x00000000));
        loadColour(it->second, member);
    }
}

void Colors::mergeFrom(const Colors& other)
{
    for (const auto& [name, colour] : other.values)
        values[name] = colour;
}

// ---------------------------------------------------------------- Constants

double& Constants::findOrAddQuietly(const std::string& name)
{
    // Adds without reporting, because load and mergeFrom define names here; only findOrAdd treats
    // an absent name as missing.
    for (auto& [n, v] : values)
        if (n == name)
            return v;
    values.emplace_back(name, 0.0);
    return values.back().second;
}

double Constants::findOrAdd(const std::string& name)
{
    if (auto* v = find(name))
        return *v;
    reportMissingName("constant", name);
    return findOrAddQuietly(name);
}

const double* Constants::find(const std::string& name) const
{
    for (const auto& [n, v] : values)
        if (n == name)
            return &v;
    return nullptr;
}

void Constants::loadValue(double& value, const nlohmann::json& member)
{
    if (!member.is_object())
        return;
    if (auto it = member.find("value"); it != member.end())
        value = readDouble(*it);
}

void Constants::load(const nlohmann::json& document)
{
    if (!document.is_object())
        return;
    for (const auto& [name, member] : document.items())
        loadValue(findOrAddQuietly(name), member);
}

// Tries each member with the same loadValue that load uses, without touching a table. An empty
// result means accepted. The limit is inclusive and holds for both signs: 1000000 passes, 1000001
// does not, and one such member refuses the whole document.
std::string Constants::whyRefused(const nlohmann::json& document)
{
    if (!document.is_object())
        return {};
    for (const auto& [name, member] : document.items())
    {
        double value = 0.0;
        loadValue(value, member);
        if (!std::isfinite(value) || std::abs(value) > 1.0e6)
            return "the constant \"" + name + "\" is beyond the bounds of a constant";
    }
    return {};
}

void Constants::mergeFrom(const Constants& other)
{
    for (const auto& [name, value] : other.values)
        findOrAddQuietly(name) = value;
}

// ---------------------------------------------------------------- files

FileParser::FileParser(const juce::File& f, const CallbackFunc& callback)
    : file(f), onChange(callback), timer([this] { poll(); })
{
    timer.startTimer(200);
    poll();
}

void FileParser::poll()
{
    // An absent file counts as time 0, so deleting it is a change as well. The test is for
    // inequality, so putting back a copy with an older time also calls onChange.
    const auto time = file.exists() ? file.getLastModificationTime().toMilliseconds() : (std::int64_t) 0;
    if (time == lastWriteTime)
        return;
    lastWriteTime = time;
    onChange();
}

nlohmann::json parseResource(const Binaries::BinaryInfo& info)
{
    if (info.data == nullptr || info.size <= 0)
        return {};
    return Json::parse(juce::String::createStringFromData(info.data, info.size));
}

namespace
{
bool worthLoading(const nlohmann::json& document) { return !document.is_null() && !document.empty(); }

// A document that breaks its table's bounds loads nothing.
template <class Table> void loadWithinBounds(Table& fresh, const nlohmann::json& document, const juce::String& name)
{
    if (!worthLoading(document))
        return;
    // Checked before the load, so a refused document leaves `fresh` empty and the caller's merge
    // changes nothing.
    if (const auto why = Table::whyRefused(document); !why.empty())
    {
        Logging::writeLineFromAnyThread("Asset file " + name + " not loaded: " +
                                        juce::String::fromUTF8(why.data(), int(why.size())));
        return;
    }
    fresh.load(document);
}
} // namespace

template <class Table>
ParserInfo<Table>::ParserInfo(Table& t, const juce::String& fileName, const CallbackFunc& callback)
    : target(t), resource{fileName, "BinaryData"}, onChange(callback)
{
    // The choice is made once, here: with a developer file the built-in resource is not read at
    // all, and one created later is not noticed by this object.
    const auto developerFile = DevFolder::getFolder().getChildFile(fileName);
    if (developerFile.getFullPathName().isNotEmpty() && developerFile.existsAsFile())
    {
        // FileParser polls in its constructor, so the reload can run before `parser` is assigned;
        // it needs only target, resource and onChange, which are set by then.
        parser = std::make_unique<FileParser>(developerFile, [this] { reloadDeveloperFile(); });
        return;
    }

    Table fresh;
    loadWithinBounds(fresh, parseResource(Binaries::getBinaryInfo(resource)), fileName);
    target.mergeFrom(fresh);
    onChange();
}

template <class Table> void ParserInfo<Table>::reloadDeveloperFile()
{
    const auto file = DevFolder::getFolder().getChildFile(resource.name);
    nlohmann::json document;
    Json::readFile(document, file);
    Table fresh;
    loadWithinBounds(fresh, document, resource.name);
    // Merging overwrites and adds but removes nothing: a colour or constant deleted from the file
    // keeps its last value in the target. For names that several files share, the file reloaded
    // last wins.
    target.mergeFrom(fresh);
    onChange();
}

template <class Table> void ParserList<Table>::add(const juce::String& fileName)
{
    // Held by pointer because the reload callback captures the ParserInfo's address, which must
    // not change when the list grows.
    infos.push_back(std::make_unique<ParserInfo<Table>>(table, fileName, onChange));
}

// The member templates are defined in this .cpp, so a further table type needs its own pair of
// instantiations here to link.
template class ParserInfo<Colors>;
template class ParserInfo<Constants>;
template class ParserInfo<Dimensions::Container>;
template class ParserList<Colors>;
template class ParserList<Constants>;
template class ParserList<Dimensions::Container>;

// ---------------------------------------------------------------- Base

Base::Base()
    : colors([this] { trigger(); }),
      dims(
          [this]
          {
              // Resolved before the trigger, so that listeners laying themselves out read the new
              // dimensions.
              dims.table.resolveAll();
              trigger();
          }),
      constants([this] { trigger(); })
{
}

Base::~Base() = default;

Ref& getFallback()
{
    static Singleton::Holder<Base> emptyBase;
    static Singleton::Holder<Ref> fallback;
    auto* ref = fallback.get();
    // Set on the first call only. The function refers to the static holder and captures nothing,
    // so the one empty Base serves every widget without a provider.
    if (!ref->getBaseFunc)
        ref->getBaseFunc = [] { return emptyBase.get(); };
    return *ref;
}

// ---------------------------------------------------------------- Scheme

Scheme::Scheme(juce::Component& o) : owner(o) {}

Scheme::~Scheme() = default;

Base* Scheme::getBase()
{
    if (cached != nullptr)
    {
        // The weak pointer is tested before `cached` is handed out, as the raw pointer alone
        // cannot tell that its Base is gone.
        if (!cachedLifetime.expired())
            return cached;
        // The holder went first (the widget was moved out of its editor):
        // look again rather than touch a deleted scheme.
        cached = nullptr;
        reloadListener.reset();
    }

    // Starts at the owner itself. The nearest provider ends the search even when it has no Base;
    // providers further out are not asked.
    for (auto* c = &owner; c != nullptr; c = c->getParentComponent())
        if (auto* provider = dynamic_cast<Interface*>(c))
        {
            if (auto* base = provider->getBase())
            {
                cacheScheme(base);
                return base;
            }
            break;
        }
    // The fallback is not cached, so a widget that asks before it has a parent still finds its
    // real scheme on a later call.
    return getFallback().getBase();
}

void Scheme::cacheScheme(Base* base)
{
    if (base == cached)
        return;
    // Set before the callback below runs: owner.resized() may call getBase() again, which then
    // returns the cached Base instead of coming back here.
    cached = base;
    cachedLifetime = base != nullptr ? base->getLifetime() : std::weak_ptr<const bool>();
    // Without a developer folder no file is watched for changes, so no reload listener is made.
    if (base == nullptr || !DevFolder::getFolder().exists())
        return;
    auto listener = std::make_unique<Events::Listener>(*base,
                                                       [this]
                                                       {
                                                           owner.resized();
                                                           owner.repaint();
                                                       });
    // Runs once now, so the owner is laid out with the scheme just found and need not wait for the
    // next reload.
    listener->callback();
    reloadListener = std::move(listener);
}
} // namespace TQ::GUI::AssetScheme
