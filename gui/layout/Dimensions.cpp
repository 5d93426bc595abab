/*
 * Keeps a table of named rectangles, read from JSON, and places components by them. whyRefused
 * judges a document without changing a table; load and mergeFrom fill the table, and resolveAll or
 * resolve then links the entries to their parents, which applyTo needs. The links are pointers to
 * the parents' width and height inside the table, so entries must stay at their addresses while
 * they are in use. A pass number, raised at the start of a resolution, tells entries already done
 * from those still to do.
 */
#include "gui/layout/Dimensions.h"

#include "gui/assets/AssetScheme.h"
#include "gui/assets/MissingNames.h"

#include <cmath>
#include <unordered_set>
#include <vector>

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
    // An unknown name falls back silently here; isKnownPlacement is the way to tell a misspelt
    // name from an empty one.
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
    // This is how a root reads 1.0 four times: its Ratios have no denominator, and the numerator
    // is then ignored.
    if (denominator == nullptr)
        return 1.0f;
    if (*denominator == 0)
        return 0.0f; // the entry is marked not placeable; never a division by zero
    // Divided as doubles and then limited: 300 over 1920 gives 0.15625, while 50000 over 1 is cut
    // to 10000. The sign survives, so negative offsets work.
    return (float) juce::jlimit(-(double) maxRatio, (double) maxRatio, (double) numerator / (double) *denominator);
}

void Entry::resolve(Container& table)
{
    table.resolve(*this);
}

void Container::resolve(Entry& entry)
{
    // Raised before use: a new entry carries 0 and so counts as unresolved even in the first pass.
    ++pass;
    resolveInPass(entry);
}

void Container::resolveInPass(Entry& entry)
{
    if (entry.resolvedInPass == pass)
        return;

    // Up the chain to a root or an entry this pass has resolved; a loop
    // leaves every entry that leads into it unplaceable.
    std::vector<Entry*> chain;
    std::unordered_set<const Entry*> seen;
    Entry* top = &entry;
    // Collects the entries from the starting one upwards, without recursion. With "Knob" in
    // "Panel" in "Plugin", the chain holds Knob and Panel, and top stops at Plugin.
    while (top->resolvedInPass != pass && !top->parent.empty())
    {
        chain.push_back(top);
        seen.insert(top);
        // An unknown parent is added blank. It has no parent itself, so the climb ends there, and
        // its zero size makes the children unplaceable further down.
        top = &findOrAddQuietly(top->parent);
        // If A leads to B, B to C and C back to B, the chain holds A, B and C when B turns up
        // again, and all three are marked. An entry that names itself as parent is caught in the
        // first round.
        if (seen.count(top) != 0)
        {
            for (auto* e : chain)
            {
                e->relX = e->relY = e->relWidth = e->relHeight = {0, nullptr};
                e->placeable = false;
                e->resolvedInPass = pass;
            }
            return;
        }
    }
    // The climb may also have stopped at an entry finished earlier in this pass, which must keep
    // its links. Only a real root is set up here; it counts as placeable even with zero size,
    // since that matters only to its children.
    if (top->resolvedInPass != pass)
    {
        top->relX = {0, nullptr};
        top->relY = {0, nullptr};
        top->relWidth = {top->width, nullptr};
        top->relHeight = {top->height, nullptr};
        top->placeable = true;
        top->resolvedInPass = pass;
    }

    // Down again, each child from its resolved parent.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        auto& e = **it;
        auto& p = findOrAddQuietly(e.parent);
        // The numerator is copied but the denominator is referenced. A new parent size therefore
        // shows at once, while a change of this entry's own x, y, width or height needs another
        // resolution.
        e.relX = {e.x, &p.width};
        e.relY = {e.y, &p.height};
        e.relWidth = {e.width, &p.width};
        e.relHeight = {e.height, &p.height};
        // The parent was finished one step earlier, so a failure anywhere above is handed down the
        // chain.
        e.placeable = p.placeable && p.width != 0 && p.height != 0;
        e.resolvedInPass = pass;
    }
}

juce::Rectangle<float> Entry::getRelative() const
{
    return {relX.get(), relY.get(), relWidth.get(), relHeight.get()};
}

Placement Entry::getPlacement() const
{
    // The aspect is width over height, 2.0 for 200 x 100; a zero height gives 0.0 instead of a
    // division by zero.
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
    // A missing key leaves the target as it was, so loading a second document over the first
    // changes just the values it names.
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
    // The name is in the table after this, so later lookups of it are not reported again until the
    // table is cleared.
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
        // Copied field by field because the other entry's Ratios point into the other table. The
        // target stays at its address, so children already linked to it see the new width and
        // height.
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
    ++pass;
    // Resolving may add blank parents; walk a list made before.
    std::vector<Entry*> all;
    all.reserve(entries.size());
    for (auto& [name, entry] : entries)
        all.push_back(&entry);
    // One pass serves the whole list: an entry resolved as somebody's parent returns at once when
    // its own turn comes.
    for (auto* e : all)
        resolveInPass(*e);
}

std::string Container::whyRefused(const nlohmann::json& document)
{
    if (!document.is_object())
        return {};
    std::unordered_map<std::string, std::string> parents;
    for (const auto& [name, member] : document.items())
    {
        if (!member.is_object())
            continue;
        for (const auto* key : {"x", "y", "width", "height"})
        {
            const auto it = member.find(key);
            if (it == member.end())
                continue;
            double value = 0.0;
            if (it->is_number())
                value = it->get<double>();
            else if (it->is_string())
                value = (double) juce::String(it->get<std::string>()).trimStart().getLargeIntValue();
            // The limit itself is allowed: 1000000 passes and 1000001 is refused. Values that are
            // neither number nor string stay at 0.0 and pass.
            if (!std::isfinite(value) || std::abs(value) > (double) maxCoordinate)
                return "the entry \"" + name + "\" has a \"" + key + "\" beyond the bounds of a layout";
        }
        if (const auto it = member.find("parent"); it != member.end() && it->is_string())
            parents[name] = it->get<std::string>();
    }

    // Each chain's depth, every entry counted once (a loop ends its chain).
    std::unordered_map<std::string, int> depth;
    for (const auto& [name, parent] : parents)
    {
        std::vector<std::string> chain;
        std::unordered_set<std::string> seen;
        std::string at = name;
        int above = 0;
        while (true)
        {
            // A depth found earlier ends the climb, so long chains shared by many entries are not
            // walked again for each of them.
            if (const auto known = depth.find(at); known != depth.end())
            {
                above = known->second;
                break;
            }
            const auto up = parents.find(at);
            // A loop stops the climb but is not refused here; its entries are made unplaceable by
            // resolution.
            if (up == parents.end() || !seen.insert(at).second)
                break;
            chain.push_back(at);
            at = up->second;
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        {
            // Counted from the top down: with A in B in C, and C without a parent, B gets 1 and A
            // gets 2. A depth of 64 passes, 65 refuses the document.
            depth[*it] = ++above;
            if (above > maxChainDepth)
                return "the entry \"" + *it + "\" has a chain of parents deeper than " +
                       std::to_string(maxChainDepth);
        }
    }
    return {};
}
} // namespace TQ::GUI::Dimensions
