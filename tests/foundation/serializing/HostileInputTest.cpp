// Loaders read outside data (host states, presets, kits): whatever the bytes,
// they must give a result without crashing. These randomized runs are cheap
// enough for every test pass and are also worth running under the address
// sanitizer build.

#include "foundation/json/Json.h"
#include "foundation/serializing/Serializing.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace
{
using TQ::ChildContainerSerializer;
using TQ::Reflector;
using Bytes = std::vector<std::uint8_t>;

// A small model with the shapes real states have: scalars of every kind,
// nested children, lists of objects, lists of ints and a map walked by key.
struct Step
{
    int note = 36;
    float velocity = 1.0f;
    bool on = false;
    void reflect(Reflector& r)
    {
        r.addProperty("note", note);
        r.addProperty("velocity", velocity);
        r.addProperty("on", on);
    }
};

// Steps are cleared before loading and Slices are filled in place, so damaged input goes through
// both ways of loading a list.
struct Lane
{
    juce::String name = "Lane";
    std::vector<Step> steps;
    TQ::Vector<int> slices;
    void reflect(Reflector& r)
    {
        r.addProperty("name", name);
        r.addChild("Steps", ChildContainerSerializer("Step", steps, true));
        r.addChild("Slices", ChildContainerSerializer("Slice", slices));
    }
};

// Lanes are held by owning pointers, so loading may have to create or destroy them to match the
// stored count.
struct State
{
    TQ::Version version{1, 6, 2};
    double bpm = 120.0;
    std::string id;
    std::vector<std::unique_ptr<Lane>> lanes;
    std::map<std::string, juce::String> names;
    juce::File folder;

    void reflect(Reflector& r)
    {
        r.addProperty("version", version);
        r.addProperty("bpm", bpm);
        r.addProperty("id", id);
        r.addChild("Lanes", ChildContainerSerializer("Lane", lanes));
        r.addChild("Folder", folder);
        r.addChildWith("Names",
                       [&](Reflector& child)
                       {
                           if (!child.isLoading())
                               return;
                           // The cap bounds the work and the size of the map when a document holds
                           // a very large object. Saving has already returned, so the map's
                           // entries are never written.
                           for (int i = 0; i < child.getNumChildren() && i < 1000; ++i)
                           {
                               // Indexing the map inserts an empty entry before the value is read,
                               // so a child without a usable text still leaves its key behind.
                               auto key = child.getChildKey(i);
                               if (auto* entry = child.getChildAt(i))
                                   entry->addProperty("text", names[key]);
                           }
                       });
    }
};

// Serves both as the state that is saved and as the target of each load. Because the target
// already has three lanes of four steps, loading has to reuse, remove and add elements instead of
// only filling an empty model.
State sampleState()
{
    State s;
    s.id = "2024-01-01";
    for (int l = 0; l < 3; ++l)
    {
        auto lane = std::make_unique<Lane>();
        lane->name = "Lane " + juce::String(l);
        for (int i = 0; i < 4; ++i)
            lane->steps.push_back({36 + i, 0.25f * float(i), i % 2 == 0});
        lane->slices = {1, 2, 4};
        s.lanes.push_back(std::move(lane));
    }
    return s;
}

// Applies one to eight random edits to its own copy of the text: overwriting, inserting, erasing,
// cutting off, repeating a piece, or writing any byte value.
std::string mutate(std::string text, std::mt19937& random)
{
    std::uniform_int_distribution<int> kind(0, 5);
    // Mostly characters that mean something in JSON, so many edits damage the structure and not
    // just the content. The zero byte and the two bytes above 0x7F test text endings and broken
    // UTF-8. It has to be an array, since sizeof counts past the embedded zero and the -1 below
    // leaves out only the final terminator.
    const char alphabet[] = "{}[]\":,0123456789.eE+-truefalsnl\\ \x00\xff\xc3";
    const int edits = 1 + int(random() % 8);
    // Erasing or cutting can leave nothing, and the modulo by the text size would then divide by
    // zero.
    for (int e = 0; e < edits && !text.empty(); ++e)
    {
        const auto pos = std::size_t(random() % text.size());
        const char c = alphabet[random() % (sizeof(alphabet) - 1)];
        switch (kind(random))
        {
        case 0:
            text[pos] = c;
            break;
        case 1:
            text.insert(pos, 1, c);
            break;
        case 2:
            // Removes 1 to 16 bytes; erase() stops at the end of the text when fewer remain.
            text.erase(pos, 1 + random() % 16);
            break;
        case 3:
            // Cuts the text off at `pos`, as an incomplete file would be. Position 0 empties it
            // and ends the loop.
            text.resize(pos);
            break;
        case 4:
            // Repeats up to 64 bytes taken from halfway to `pos`: with pos = 100, the piece starts
            // at 50. This can duplicate keys or open brackets twice. As pos / 2 is below the size,
            // the subtraction cannot wrap, and substr() makes a copy before the insertion moves
            // anything.
            text.insert(pos, text.substr(pos / 2, std::min<std::size_t>(64, text.size() - pos / 2)));
            break;
        default:
            text[pos] = char(random());
            break;
        }
    }
    return text;
}

TEST(HostileInput, MutatedStateTextsLoadOrAreRefused)
{
    auto saved = sampleState();
    const auto text = TQ::Json::toText(TQ::Json::save(saved, TQ::ReflectorOptions::hostState()), 0);

    // The fixed seed makes a failure repeatable, though uniform_int_distribution may give other
    // values with another standard library.
    std::mt19937 random(20240611);
    int loaded = 0;
    for (int run = 0; run < 3000; ++run)
    {
        const auto mutated = mutate(text, random);
        const auto document = TQ::Json::parse(mutated);
        // A fresh target for each run, so one run's result cannot hide or cause a failure in the
        // next. Refused texts are loaded too, as a null document.
        State target = sampleState();
        TQ::Json::load(target, document, TQ::ReflectorOptions::hostState());
        loaded += document.is_object() ? 1 : 0;

        // The loaded state saves again without trouble.
        const auto again = TQ::Json::toText(TQ::Json::save(target), 0);
        EXPECT_FALSE(again.empty());
    }
    // Without this the test could pass with every text refused and the loaders barely exercised.
    EXPECT_GT(loaded, 0) << "some mutations keep the text valid JSON";
}

// Documents of the right syntax but any shape: every member may hold any
// kind of value, at any depth.
nlohmann::json randomValue(std::mt19937& random, int depth)
{
    // Uses the member names of the model above, so that random documents reach its loading code,
    // but puts them at the wrong depth and with the wrong kind of value. The empty key is legal in
    // JSON.
    static const char* keys[] = {"version", "bpm",  "id",       "Lanes", "Folder", "Names", "name", "Steps",
                                 "Slices",  "note", "velocity", "on",    "value",  "path",  "text", ""};
    // Below depth 6 all eight kinds may occur; from there on only the six scalar kinds, which ends
    // the recursion.
    switch (random() % (depth > 5 ? 6 : 8))
    {
    case 0:
        return nullptr;
    case 1:
        return bool(random() % 2);
    case 2:
        // Joins two 32-bit draws so that the whole signed 64-bit range can occur, negative values
        // included.
        return std::int64_t((std::uint64_t(random()) << 32) | random());
    case 3:
        // A signed 32-bit value scaled by a power of two from -100 to 99, giving both tiny and
        // huge doubles, far outside the range of an int.
        return std::ldexp(double(random()) - 2147483648.0, int(random() % 200) - 100);
    case 4:
        // Numbers held as text: "12" converts cleanly, while "1e999" is beyond the largest double.
        return std::string(random() % 3 == 0 ? "1e999" : "12");
    case 5:
        // The shift drops the top bit and can still give values above the signed 64-bit maximum.
        return std::uint64_t(random()) << 33;
    case 6:
    {
        auto array = nlohmann::json::array();
        for (int i = int(random() % 5); i > 0; --i)
            array.push_back(randomValue(random, depth + 1));
        return array;
    }
    default:
    {
        auto object = nlohmann::json::object();
        for (int i = int(random() % 6); i > 0; --i)
            object[keys[random() % std::size(keys)]] = randomValue(random, depth + 1);
        return object;
    }
    }
}

TEST(HostileInput, DocumentsOfAnyShapeLoadThroughBothBackEnds)
{
    std::mt19937 random(7);
    for (int run = 0; run < 2000; ++run)
    {
        const auto document = randomValue(random, 0);
        State fromJson = sampleState();
        TQ::Json::load(fromJson, document);

        // The same shape as a value tree: objects become child trees, scalars
        // properties.
        std::function<juce::ValueTree(const nlohmann::json&, const std::string&)> toTree =
            [&](const nlohmann::json& node, const std::string& type)
        {
            // A tree needs a non-empty type name, so an empty key becomes "_". A document that is
            // a plain scalar gives a tree with no content.
            juce::ValueTree tree(type.empty() ? "_" : type.c_str());
            if (node.is_object() || node.is_array())
                for (auto it = node.begin(); it != node.end(); ++it)
                {
                    // Array iterators have no key and key() would throw on them, so elements share
                    // the name "Item". Scalars in one array then overwrite each other as a single
                    // property, while objects and arrays each become a child. dump() keeps the
                    // quotes around strings, so the text 12 arrives as "12" with its quotes.
                    const auto key = node.is_object() ? it.key() : std::string("Item");
                    if (it->is_structured())
                        tree.appendChild(toTree(*it, key), nullptr);
                    else if (!key.empty())
                        tree.setProperty(juce::Identifier(key), juce::String(it->dump()), nullptr);
                }
            return tree;
        };
        State fromTree = sampleState();
        TQ::Serializing::TreeLoader loader(TQ::ReflectorOptions::file(), toTree(document, "Tree"));
        fromTree.reflect(loader);
    }
}

TEST(HostileInput, RandomBinaryBlocksNeverReadOutside)
{
    std::mt19937 random(99);
    // A well-formed block, used as the starting point for damage and as the source of the four
    // magic bytes.
    const Bytes valid = []
    {
        juce::MemoryBlock block;
        TQ::Serializing::copyTextToBinary(R"({"bpm": 90.0, "Lanes": [{"name": "x"}]})", block);
        const auto* p = static_cast<const std::uint8_t*>(block.getData());
        return Bytes(p, p + block.getSize());
    }();

    for (int run = 0; run < 5000; ++run)
    {
        Bytes block;
        // Even runs damage a valid block: it is cut short or extended by up to three zero bytes,
        // and then up to three bytes are overwritten. Odd runs use up to 63 random bytes, about
        // half of the larger ones with the right magic so that they get past that check to the
        // length.
        if (run % 2 == 0)
        {
            block = valid;
            block.resize(random() % (valid.size() + 4));
            for (int e = int(random() % 4); e > 0 && !block.empty(); --e)
                block[random() % block.size()] = std::uint8_t(random());
        }
        else
        {
            block.resize(random() % 64);
            for (auto& b : block)
                b = std::uint8_t(random());
            if (block.size() >= 4 && random() % 2 == 0)
                std::copy(valid.begin(), valid.begin() + 4, block.begin());
        }

        // An exact-size heap copy: a read past its end leaves the allocation.
        auto exact = std::make_unique<std::uint8_t[]>(block.size());
        std::copy(block.begin(), block.end(), exact.get());
        const auto text = TQ::Serializing::copyBinaryToText(block.empty() ? nullptr : exact.get(), block.size());
        // The text can be no longer than what follows the eight header bytes: at most 12 bytes
        // from a block of 20. Shorter blocks are handled apart because the unsigned subtraction
        // would wrap to a huge limit.
        ASSERT_LE(text.size(), block.size() < 8 ? 0 : block.size() - 8);

        State target = sampleState();
        TQ::Json::load(target, TQ::Json::parse(text));
    }
}
} // namespace
