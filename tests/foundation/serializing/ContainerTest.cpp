/*
 * Checks how lists of objects, integers and owned pointers are saved and loaded through
 * ChildContainerSerializer. The parameterized tests run once per back end: a list is saved under a
 * key, turned into text, and loaded into a container that already has some content. What that
 * container held before shows whether elements are reused, removed or made anew. The last test
 * uses a container that cannot change its size, through the JSON back end alone.
 */
#include "BackEnds.h"

#include "foundation/containers/OwnedVector.h"
#include "foundation/types/Vector.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using TQ::ChildContainerSerializer;
using TQ::Reflector;

// The tests set `made` to 1 on elements that exist before loading, so a 1 afterwards means the
// element was reused and a 0 means it was default-made. Loading cannot disturb the mark because
// reflect() leaves it out.
struct Step
{
    int note = 36;
    double velocity = 1.0;
    int made = 0; // not reflected: how the element came to be

    void reflect(Reflector& r)
    {
        r.addProperty("note", note);
        r.addProperty("velocity", velocity);
    }
};

// A polymorphic element held by owning pointers, reflected through a free
// function found by argument-dependent lookup.
struct Node
{
    virtual ~Node() = default;
    juce::String name = "default";
};

// Must sit in the same namespace as Node, or argument-dependent lookup would not find it.
void reflect(Node& node, Reflector& r)
{
    r.addProperty("name", node.name);
}

// 0.1 has no exact binary form, so the exact velocity comparison holds only if the text carries
// enough digits to restore the same double.
std::vector<Step> threeSteps()
{
    return {{36, 0.1, 0}, {38, 0.5, 0}, {42, 1.0, 0}};
}

class Containers : public ::testing::TestWithParam<TQ::Test::BackEnd>
{
protected:
    // Saves `saved` under "Steps" and loads it into `loaded`.
    void roundTrip(std::vector<Step>& saved, std::vector<Step>& loaded, bool clearFirst = false)
    {
        // `clearFirst` matters to the loading side only. Capturing by reference is fine because
        // both functions run before the back end's roundTrip returns.
        GetParam().roundTrip([&](Reflector& r) { r.addChild("Steps", ChildContainerSerializer("Step", saved)); },
                             [&](Reflector& r)
                             { r.addChild("Steps", ChildContainerSerializer("Step", loaded, clearFirst)); });
    }
};

TEST_P(Containers, LoadingResizesToTheStoredCount)
{
    auto saved = threeSteps();

    // Five elements meet a stored count of three: the last two are removed and the first three
    // keep their mark while their values are overwritten.
    std::vector<Step> longer(5, Step{60, 0.2, 1});
    roundTrip(saved, longer);
    ASSERT_EQ(longer.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(longer[i].note, saved[i].note);
        EXPECT_EQ(longer[i].velocity, saved[i].velocity);
        EXPECT_EQ(longer[i].made, 1) << "kept elements are filled in place";
    }

    std::vector<Step> empty;
    roundTrip(saved, empty);
    ASSERT_EQ(empty.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(empty[i].note, saved[i].note);

    std::vector<Step> cleared(2, Step{60, 0.2, 1});
    roundTrip(saved, cleared, true);
    ASSERT_EQ(cleared.size(), 3u);
    EXPECT_EQ(cleared[0].made, 0) << "clear-first makes every element anew";
}

TEST_P(Containers, EmptyListLoadsBackEmpty)
{
    // An empty list is still stored under its key, so loading finds a child with no elements and
    // empties the container. This differs from a missing key, which leaves the container alone.
    std::vector<Step> saved;
    std::vector<Step> loaded = threeSteps();
    roundTrip(saved, loaded);
    EXPECT_TRUE(loaded.empty());
}

TEST_P(Containers, MissingListLeavesTheContainerEvenWithClearFirst)
{
    auto list = threeSteps();
    // addChild returns false when the key is missing. Clearing has to wait until the child is
    // found, or a document without the list would wipe the model's defaults.
    GetParam().loadEmpty([&](Reflector& r)
                         { EXPECT_FALSE(r.addChild("Steps", ChildContainerSerializer("Step", list, true))); });
    EXPECT_EQ(list.size(), 3u);
}

TEST_P(Containers, IntListsAndOwnedElements)
{
    TQ::Vector<int> ints{3, -1, 8};
    std::vector<std::unique_ptr<Node>> nodes;
    nodes.push_back(std::make_unique<Node>());
    nodes.back()->name = "first";
    nodes.push_back(std::make_unique<Node>());
    nodes.back()->name = "second";

    // Both targets start with more elements than were saved, four against three and three against
    // two, so loading must also shrink them. The nodes are saved from a standard vector and loaded
    // into an OwnedVector, which shows that the stored form does not depend on the container type.
    TQ::Vector<int> loadedInts{9, 9, 9, 9};
    TQ::OwnedVector<Node> loadedNodes;
    loadedNodes.add(std::make_unique<Node>());
    loadedNodes.add(std::make_unique<Node>());
    loadedNodes.add(std::make_unique<Node>());
    GetParam().roundTrip(
        [&](Reflector& r)
        {
            r.addChild("Ints", ChildContainerSerializer("Int", ints));
            r.addChild("Nodes", ChildContainerSerializer("Node", nodes));
        },
        [&](Reflector& r)
        {
            r.addChild("Ints", ChildContainerSerializer("Int", loadedInts));
            r.addChild("Nodes", ChildContainerSerializer("Node", loadedNodes));
        });

    EXPECT_EQ(loadedInts, ints);
    ASSERT_EQ(loadedNodes.size(), 2u);
    EXPECT_EQ(loadedNodes[0]->name, juce::String("first"));
    EXPECT_EQ(loadedNodes[1]->name, juce::String("second"));
}

TEST_P(Containers, CustomFactoryMakesNewElements)
{
    // The factory runs once for each element the container lacks, so starting from empty it runs
    // three times. The values it sets are then overwritten by the stored ones: the last element
    // keeps made = 3 but gets note 42 in place of 0.
    auto saved = threeSteps();
    std::vector<Step> loaded;
    int made = 0;
    GetParam().roundTrip(
        [&](Reflector& r) { r.addChild("Steps", ChildContainerSerializer("Step", saved)); },
        [&](Reflector& r) {
            r.addChild("Steps", ChildContainerSerializer("Step", loaded, false, [&] { return Step{0, 0.0, ++made}; }));
        });
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(loaded[2].made, 3);
    EXPECT_EQ(loaded[2].note, 42);
}

// The back end's name becomes the end of each test name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(BothBackEnds, Containers, ::testing::ValuesIn(TQ::Test::allBackEnds()),
                         [](const auto& info) { return info.param.name; });

// A model list of fixed size: its access refuses to grow or shrink, and the
// protocol must neither loop for ever nor read past it.
struct FixedList
{
    Step steps[2];
};
} // namespace

// A specialization must be declared in a namespace that encloses the template, so the unnamed
// namespace is closed before it and opened again after it. It also has to come before the first
// use with FixedList.
template <> struct TQ::ReflectorHelpers::ContainerAccess<FixedList>
{
    using Slot = Step;
    // The size stays 2 whatever append() and removeLast() are asked to do, so a loop that waits
    // for the size to reach the stored count would not end.
    static int size(const FixedList&) { return 2; }
    static void clear(FixedList&) {}
    static void removeLast(FixedList&) {}
    static void append(FixedList&, Step&&) {}
    // There is no range check here, so callers must keep the index below size().
    static Step& at(FixedList& list, int index) { return list.steps[index]; }
};

namespace
{
TEST(ContainersFixedSize, LoadsWhatFitsAndKeepsItsSize)
{
    // Three stored steps meet two slots: notes 36 and 38 are loaded and the third step, 42, is
    // dropped.
    auto saved = threeSteps();
    FixedList fixed;
    TQ::Test::jsonBackEnd().roundTrip(
        [&](Reflector& r) { r.addChild("Steps", ChildContainerSerializer("Step", saved)); },
        [&](Reflector& r) { r.addChild("Steps", ChildContainerSerializer("Step", fixed)); });
    EXPECT_EQ(fixed.steps[0].note, 36);
    EXPECT_EQ(fixed.steps[1].note, 38);
}
} // namespace
