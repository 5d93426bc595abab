/*
 * Checks how reflected data is laid out in a juce::ValueTree and read back from one. Scalars
 * become properties of the tree and nested objects become child trees, with list elements one
 * level further down. A TreeSaver builds the tree, which a test then inspects or gives to a
 * TreeLoader, in one case after a trip through XML. Trees put together by hand cover input that
 * the saver would not produce.
 */
#include "foundation/serializing/Serializing.h"

#include <gtest/gtest.h>

namespace
{
using TQ::ChildContainerSerializer;
using TQ::Reflector;
using TQ::Serializing::TreeLoader;
using TQ::Serializing::TreeSaver;

// The tests fill this by position, as in {"Keys", 7, true}, so the order of the fields matters.
struct Device
{
    juce::String name;
    int channel = 0;
    bool active = false;

    void reflect(Reflector& r)
    {
        r.addProperty("name", name);
        r.addProperty("channel", channel);
        r.addProperty("active", active);
    }
};

// XML attributes hold only text, so the result has lost the property types: a channel of 7 comes
// back as "7". The tree must be valid, since createXml returns null for an invalid one.
juce::ValueTree throughXml(const juce::ValueTree& tree)
{
    auto xml = tree.createXml();
    return juce::ValueTree::fromXml(xml->toString());
}

TEST(TreeBackEnd, ScalarsBecomePropertiesAndReadBackAsText)
{
    Device saved{"Keys", 7, true};
    TreeSaver saver(TQ::ReflectorOptions::file(), "Tree");
    saved.reflect(saver);

    const auto& tree = saver.getTree();
    EXPECT_EQ(tree.getType().toString(), juce::String("Tree"));
    EXPECT_TRUE(tree["active"].isBool());
    EXPECT_TRUE(tree["channel"].isInt64());

    const auto reread = throughXml(tree);
    EXPECT_EQ(reread["active"].toString(), juce::String("1"));

    TreeLoader loader(TQ::ReflectorOptions::file(), reread);
    // The loader reports what is stored, here text; turning it into an int is left to addProperty,
    // which reflect calls below.
    EXPECT_EQ(loader.read("channel").getKind(), TQ::ReflectorValue::Kind::String);
    EXPECT_TRUE(loader.read("missing").isNone());

    Device loaded;
    loaded.reflect(loader);
    EXPECT_EQ(loaded.name, saved.name);
    EXPECT_EQ(loaded.channel, 7);
    EXPECT_TRUE(loaded.active);
}

TEST(TreeBackEnd, ListElementsAreChildTreesNamedByTheElementKey)
{
    std::vector<Device> devices{{"a", 1, true}, {"b", 2, false}, {"c", 3, true}};
    TreeSaver saver(TQ::ReflectorOptions::file(), "Tree");
    saver.addChild("Devices", ChildContainerSerializer("Device", devices));

    const auto list = saver.getTree().getChildWithName("Devices");
    // An ASSERT, as the loop reads three children by index.
    ASSERT_EQ(list.getNumChildren(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(list.getChild(i).getType().toString(), juce::String("Device"));
        EXPECT_EQ(list.getChild(i)["name"].toString(), devices[std::size_t(i)].name);
    }

    // Loading takes elements by position, whatever their type.
    juce::ValueTree mixed("Tree");
    juce::ValueTree mixedList("Devices");
    mixedList.appendChild(juce::ValueTree("Other", {{"name", "x"}}), nullptr);
    mixedList.appendChild(juce::ValueTree("Device", {{"name", "y"}}), nullptr);
    mixed.appendChild(mixedList, nullptr);

    // Starts empty, so the loader itself has to add an element for each child tree it finds.
    std::vector<Device> loaded;
    TreeLoader loader(TQ::ReflectorOptions::file(), mixed);
    loader.addChild("Devices", ChildContainerSerializer("Device", loaded));
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].name, juce::String("x"));
    EXPECT_EQ(loaded[1].name, juce::String("y"));
}

TEST(TreeBackEnd, AbsentChildKeepsThePreviousChildUsable)
{
    juce::ValueTree tree("Tree");
    tree.appendChild(juce::ValueTree("Audio", {{"rate", "48000"}}), nullptr);
    TreeLoader loader(TQ::ReflectorOptions::file(), tree);

    auto* audio = loader.getChild("Audio");
    ASSERT_NE(audio, nullptr);
    // A failed lookup must leave the pointer from the earlier one usable, because audio is read
    // only after this call.
    EXPECT_EQ(loader.getChild("Midi"), nullptr);
    int rate = 0;
    audio->addProperty("rate", rate);
    EXPECT_EQ(rate, 48000);

    EXPECT_EQ(loader.getNumChildren(), 1);
    EXPECT_EQ(loader.getChildKey(0), "Audio");
    // Index 1 is just past the only child and gives an empty key instead of failing.
    EXPECT_EQ(loader.getChildKey(1), "");

    // Outside the children: an invalid tree that reads nothing.
    auto* outside = loader.getChildAt(5);
    // Asking by position outside the range gives a loader that finds nothing, whereas asking for
    // an absent key gives null, so only the second needs a null check.
    ASSERT_NE(outside, nullptr);
    EXPECT_TRUE(outside->read("rate").isNone());
    EXPECT_EQ(outside->getNumChildren(), 0);
    EXPECT_EQ(outside->getChild("Audio"), nullptr);
}

TEST(TreeBackEnd, SaverMakesOneChildPerRequestAndOptionsReachChildren)
{
    TreeSaver saver(TQ::ReflectorOptions::hostState(), "Tree");
    auto* first = saver.getChild("Dir");
    EXPECT_EQ(first->getOptions(), TQ::ReflectorOptions::hostState());
    saver.getChild("Dir");
    // The saver adds a child on each request and does not look for an existing one, so asking
    // twice for "Dir" leaves two.
    EXPECT_EQ(saver.getTree().getNumChildren(), 2);

    TreeLoader loader(TQ::ReflectorOptions::undoSnapshot(), saver.getTree());
    ASSERT_NE(loader.getChildAt(0), nullptr);
    // The tree was saved with the hostState options, so this shows that a child loader takes its
    // options from its parent loader and not from the tree.
    EXPECT_EQ(loader.getChildAt(0)->getOptions(), TQ::ReflectorOptions::undoSnapshot());
    EXPECT_TRUE(loader.isLoading());
    EXPECT_FALSE(saver.isLoading());
}
} // namespace
