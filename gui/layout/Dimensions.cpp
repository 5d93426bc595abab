#include "gui/layout/Dimensions.h"

#include "gui/assets/AssetScheme.h"
#include "gui/assets/MissingNames.h"

#include <unordered_set>

namespace TQ::GUI::Dimensions
{
namespace
{
struct NamedPlacement
{
    const char* name;
    int flags;
};

constexpr NamedPlacement placements[] = {
    {"center", 36},  {"topMid", 12},     {"topLeft", 9},     {"midLeft", 33},      {"topRight", 10},
    {"midRight", 34}, {"bottomMid", 20}, {"bottomLeft", 17}, {"bottomRight", 18}, {"stretch", 64},
};
} // namespace

int parsePlacement(const std::string& placement)
{
    for (const auto& p : placements)
        if (placement == p.name)
            return p.flags;
    return Utils::stretchToFit;
}

bool isKnownPlacement(const std::string& placement)
{
    if (placement.empty())
        return true;
    for (const auto& p : placements)
        if (placement == p.name)
            return true;
    return false;
}

float Entry::Ratio::get() const
{
    if (denominator == nullptr)
        return 1.0f;
    if (*denominator == 0)
        return 0.0f; // the entry is marked not placeable; never a division by zero
    return (float) ((double) numerator / (double) *denominator);
}

void Entry::resolve(Container& table)
{
    if (parent.empty())
    {
        relX = {0, nullptr};
        relY = {0, nullptr};
        relWidth = {width, nullptr};
        relHeight = {height, nullptr};
        placeable = true;
        return;
    }

    // Walk the chain first: a loop leaves every entry on it unplaceable
    // instead of recursing for ever.
    std::unordered_set<const Entry*> seen{this};
    for (auto* e = this; !e->parent.empty();)
    {
        e = &table.findOrAddQuietly(e->parent);
        if (!seen.insert(e).second)
        {
            relX = relY = relWidth = relHeight = {0, nullptr};
            placeable = false;
            return;
        }
    }

    auto& p = table.findOrAddQuietly(parent);
    p.resolve(table);
    relX = {x, &p.width};
    relY = {y, &p.height};
    relWidth = {width, &p.width};
    relHeight = {height, &p.height};
    placeable = p.placeable && p.width != 0 && p.height != 0;
}

juce::Rectangle<float> Entry::getRelative() const
{
    return {relX.get(), relY.get(), relWidth.get(), relHeight.get()};
}

Placement Entry::getPlacement() const
{
    return {parsePlacement(placement), height != 0 ? (double) width / (double) height : 0.0};
}

void Entry::applyTo(juce::Component& component) const
{
    auto* p = component.getParentComponent();
    if (p == nullptr || !placeable)
        return;
    const auto rel = getRelative();
    const auto placed = getPlacement();
    Utils::placeWithin(component, {0.0f, 0.0f}, {(float) p->getWidth(), (float) p->getHeight()},
                       rel.getPosition(), {rel.getWidth(), rel.getHeight()}, placed.flags, placed.aspect);
}

void Entry::load(const nlohmann::json& member)
{
    if (!member.is_object())
        return;
    if (auto it = member.find("parent"); it != member.end() && it->is_string())
        parent = it->get<std::string>();
    const auto readInt = [&](const char* key, std::int32_t& target)
    {
        if (auto it = member.find(key); it != member.end())
            target = AssetScheme::readInt(*it);
    };
    readInt("x", x);
    readInt("y", y);
    readInt("width", width);
    readInt("height", height);
    if (auto it = member.find("placement"); it != member.end() && it->is_string())
        placement = it->get<std::string>();
}

Entry& Container::findOrAdd(const std::string& name)
{
    if (auto it = entries.find(name); it != entries.end())
        return it->second;
    AssetScheme::reportMissingName("layout", name);
    return entries[name];
}

const Entry* Container::find(const std::string& name) const
{
    auto it = entries.find(name);
    return it != entries.end() ? &it->second : nullptr;
}

void Container::load(const nlohmann::json& document)
{
    if (!document.is_object())
        return;
    for (const auto& [name, member] : document.items())
        findOrAddQuietly(name).load(member);
}

void Container::mergeFrom(const Container& other)
{
    for (const auto& [name, entry] : other.entries)
    {
        auto& target = findOrAddQuietly(name);
        target.parent = entry.parent;
        target.placement = entry.placement;
        target.x = entry.x;
        target.y = entry.y;
        target.width = entry.width;
        target.height = entry.height;
    }
}

void Container::resolveAll()
{
    // Resolving may add blank parents; walk a list made before.
    std::vector<Entry*> all;
    all.reserve(entries.size());
    for (auto& [name, entry] : entries)
        all.push_back(&entry);
    for (auto* e : all)
        e->resolve(*this);
}
} // namespace TQ::GUI::Dimensions
