/*
 * Checks the list of MIDI inputs that the manager keeps, from its first poll through loading,
 * saving and later polls. The fake inputs serve as both ends: tests set which inputs are present
 * and then read the recorded calls to see what was switched on or off. Loading and saving go
 * through the manager's one reflect method with a tree loader or saver.
 */
#include "standalone/support/FakeDevices.h"

#include "standalone/midi/MidiDevices.h"

#include "foundation/serializing/TreeLoader.h"
#include "foundation/serializing/TreeSaver.h"

#include <gtest/gtest.h>

using namespace TQ;
using Audio::MidiDevices::Device;
using Audio::MidiDevices::Manager;

namespace
{
struct MidiRig
{
    juce::AudioDeviceManager deviceManager;
    TQ::Test::FakeMidiInputs inputs;

    // Replaces the whole set of present inputs. The pairs are name first, then identifier, while
    // Device is written identifier first.
    void present(std::initializer_list<std::pair<const char*, const char*>> list)
    {
        inputs.available.clear();
        for (const auto& [name, id] : list)
            inputs.available.add({name, id});
    }

    // Only fills the list; pollDevices() has to run before stored flags have an effect on the
    // inputs.
    static void load(Manager& m, const juce::String& xml)
    {
        Serializing::TreeLoader loader({}, juce::ValueTree::fromXml(xml));
        m.reflect(loader);
    }

    static juce::String save(Manager& m)
    {
        Serializing::TreeSaver saver({}, "Tree");
        m.reflect(saver);
        // One line without a header, so tests can compare the saved text exactly.
        return saver.getTree().createXml()->toString(juce::XmlElement::TextFormat().singleLine().withoutHeader());
    }
};
} // namespace

TEST(MidiDevices, AFirstRunListsThePresentInputsInactiveAndSavesThem)
{
    MidiRig rig;
    rig.present({{"Keys", "k"}, {"Pads", "p"}});
    Manager m(rig.deviceManager, rig.inputs);
    EXPECT_EQ(m.getDevices(), (std::vector<Device>{{"k", "Keys", false}, {"p", "Pads", false}}));
    EXPECT_TRUE(rig.inputs.calls.empty());
    EXPECT_EQ(MidiRig::save(m),
              R"(<Tree><Device id="k" name="Keys" active="0"/><Device id="p" name="Pads" active="0"/></Tree>)");
}

TEST(MidiDevices, AStoredListReplacesThePolledOneAndItsFlagsSwitchNothing)
{
    MidiRig rig;
    rig.present({{"A", "a"}, {"B", "b"}, {"C", "c"}});
    Manager m(rig.deviceManager, rig.inputs);
    // The inputs "a" and "c" from the poll at construction vanish, since the stored list replaces
    // and does not merge.
    MidiRig::load(m, R"(<Tree><Device id="b" name="B" active="1"/></Tree>)");
    EXPECT_EQ(m.getDevices(), (std::vector<Device>{{"b", "B", true}}));
    EXPECT_TRUE(rig.inputs.calls.empty());
    EXPECT_EQ(MidiRig::save(m), R"(<Tree><Device id="b" name="B" active="1"/></Tree>)");
}

TEST(MidiDevices, ActiveReadsAsANumberAboveZero)
{
    MidiRig rig;
    Manager m(rig.deviceManager, rig.inputs);
    // "yes" has no leading number and reads as 0, a missing attribute gives 0 as well, and only
    // "2" is above zero.
    MidiRig::load(m, R"(<Tree><Device id="a" active="yes"/><Device id="b"/><Device id="c" active="2"/></Tree>)");
    ASSERT_EQ(m.getDevices().size(), 3u);
    EXPECT_FALSE(m.getDevices()[0].active);
    EXPECT_FALSE(m.getDevices()[1].active);
    EXPECT_TRUE(m.getDevices()[2].active);
}

TEST(MidiDevices, APollEnablesPresentActiveInputsAndDisablesActiveOnesThatHaveGone)
{
    MidiRig rig;
    Manager m(rig.deviceManager, rig.inputs);
    MidiRig::load(m, R"(<Tree><Device id="a" name="A" active="1"/><Device id="g" name="Gone" active="1"/><Device id="b" name="B" active="0"/></Tree>)");
    rig.present({{"A", "a"}, {"B", "b"}, {"New", "n"}});
    m.pollDevices();
    // "b" is present but inactive and "n" is new and inactive, so neither gets a call.
    EXPECT_EQ(rig.inputs.calls, (std::vector<std::pair<juce::String, bool>>{{"a", true}, {"g", false}}));
    ASSERT_EQ(m.getDevices().size(), 4u);
    EXPECT_EQ(m.getDevices()[3], (Device{"n", "New", false}));
    // An input renamed under the same identifier counts as gone.
    rig.inputs.calls.clear();
    rig.present({{"A renamed", "a"}});
    m.pollDevices();
    // "g" is disabled a second time: an active entry that has gone stays in the list and is
    // handled again at this poll.
    EXPECT_EQ(rig.inputs.calls,
              (std::vector<std::pair<juce::String, bool>>{{"a", true}, {"a", false}, {"g", false}}));
}
