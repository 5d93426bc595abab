/*
 * Builds parameter lists, a state, a processor and an editor component that stack up into
 * TestPlugin, plus helpers that watch it from the host's side. Each list registers its holders in
 * its constructor, and TestState hangs the lists under group names. Those names become part of the
 * host's IDs, as in "Master-Filter-Cutoff". The counters and the plain content fields let a test
 * tell whether a load, a block or a notification really happened.
 */
#pragma once

// A small product built on the processor family, for the family's tests: a
// state with parameters at the root, in nested groups (one with spaces in its
// name) and one forwarded under an ID of its own, some content of its own, and
// a processor that counts its blocks.

#include "plugin/editor/WithEditor.h"
#include "plugin/processor/ForwardingParameter.h"
#include "plugin/processor/StateProcessor.h"
#include "plugin/state/CommercialStateBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::Test
{
// The holders are members, so they are built before the constructor body registers them. A holder
// that is declared but not added would not belong to the list.
struct FilterList : Audio::ParamList
{
    Audio::ParamHolder<juce::AudioParameterFloat> cutoff{"Cutoff", "Cutoff",
                                                         juce::NormalisableRange<float>(10.0f, 20000.0f), 20000.0f};
    Audio::ParamHolder<juce::AudioParameterChoice> type{"Type", "Type", juce::StringArray{"Low", "Band", "High"}, 0};

    FilterList()
    {
        add(cutoff);
        add(type);
    }
};

struct MasterList : Audio::ParamList
{
    // The default of 1.0 lies in the middle of 0 to 2, so the host sees it as 0.5.
    Audio::ParamHolder<juce::AudioParameterFloat> gain{"Gain", "Gain", juce::NormalisableRange<float>(0.0f, 2.0f),
                                                       1.0f};
    Audio::ParamHolder<juce::AudioParameterBool> mute{"Mute", "Mute", false};
    FilterList filter;

    MasterList()
    {
        add(gain);
        add(mute);
        // A nested list is not counted among this list's own entries: getEntries() holds two, the
        // gain and the mute.
        addList(filter, "Filter");
    }
};

// Used for two groups of one state. Both carry the IDs "Volume" and "Note", so the group name
// given to addList is what tells them apart.
struct PadList : Audio::ParamList
{
    Audio::ParamHolder<juce::AudioParameterFloat> volume{"Volume", "Volume", juce::NormalisableRange<float>(0.0f, 1.0f),
                                                         0.8f};
    Audio::ParamHolder<juce::AudioParameterInt> note{"Note", "Note", 0, 127, 36};

    PadList()
    {
        add(volume);
        add(note);
    }
};

struct TestState : Audio::CommercialPlugins::StateBase
{
    Audio::ParamList params;
    // The range is symmetric, so the default 0 is 0.5 to the host: (0 + 200) / 400.
    Audio::ParamHolder<juce::AudioParameterFloat> swing{"Swing", "Swing",
                                                        juce::NormalisableRange<float>(-200.0f, 200.0f), 0.0f};
    Audio::ParamHolder<juce::AudioParameterChoice> swingRef{"SwingRef", "Swing Ref",
                                                            juce::StringArray{"1/8", "1/4", "1/2"}, 1};
    MasterList master;
    PadList kick;
    PadList hiHat;
    // Held outside the list's entries and shown to the host under its own ID.
    Audio::ParamHolder<juce::AudioParameterFloat> tempo{"BPM", "Tempo", juce::NormalisableRange<float>(20.0f, 300.0f),
                                                        120.0f};

    // Tests rely on 0 and the empty text as the values before any load, and use other values in
    // the blocks they load.
    int content = 0;
    juce::String words;
    int defaultsLoaded = 0;

    TestState()
    {
        params.add(swing);
        params.add(swingRef);
        params.addList(master, "Master");
        params.addList(kick, "Kick");
        params.addList(hiHat, "Hi Hat Closed");
        // Added last, yet the tests find it as the host's first parameter, at index 0.
        params.addForwarded(tempo, "Transport-BPM");
    }

    Audio::ParamList* getParams() override { return &params; }
    // The JSON texts in the tests carry "0.2.3" to match this; change both together.
    Version getVersion() const override { return {0, 2, 3}; }
    void loadDefault() override { ++defaultsLoaded; }

    // One function serves both directions: the reflector writes the fields when saving and fills
    // them when loading. A derived state can ask isLoading() to tell the two apart.
    void reflectContent(Reflector& r) override
    {
        r.addProperty("content", content);
        r.addProperty("words", words);
    }
};

// A template, so that a test can run a state derived from TestState in the same processor.
template <class State> class TestProcessorOf : public Audio::Plugin::Processor<State>
{
public:
    TestProcessorOf()
        : Audio::Plugin::Processor<State>(
              juce::AudioProcessor::BusesProperties().withOutput("Output", juce::AudioChannelSet::stereo(), true))
    {
    }

    const juce::String getName() const override { return "Test Instrument"; }
    bool isBusesLayoutSupported(const juce::AudioProcessor::BusesLayout&) const override { return true; }

    void beginBlock() override { ++begun; }
    void renderBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
    {
        ++rendered;
        // Silences the output, since a host may hand over a buffer with old samples in it.
        buffer.clear();
    }

    // The base class depends on the template argument, so the member is found through "this->".
    Audio::ParamList* getParamList() const { return this->params; }

    int begun = 0;
    int rendered = 0;
};

using TestProcessor = TestProcessorOf<TestState>;

// The product's editor component: a plain component made from the state.
struct TestContent : juce::Component
{
    explicit TestContent(TestState& s) : state(s) { ++made; }
    // Held by reference, so the state must outlive the component.
    TestState& state;
    // Shared by the whole process and not lowered when a component goes away, so compare it with
    // an earlier reading and not with a fixed number.
    static inline int made = 0;
};

using TestPlugin = Audio::Plugin::WithEditor<TestProcessor, TestContent>;

// Counts what the processor tells its listeners.
struct ProcessorEvents : juce::AudioProcessorListener
{
    // Adds itself here and removes itself in the destructor, so it must be destroyed before the
    // processor: declare it after the processor in a test.
    explicit ProcessorEvents(juce::AudioProcessor& p) : processor(p) { processor.addListener(this); }
    ~ProcessorEvents() override { processor.removeListener(this); }

    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float) override { changes.add(index); }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails& d) override
    {
        // Other changes reported through the same call, such as a new latency, are left out of the
        // count.
        if (d.nonParameterStateChanged)
            ++stateChanges;
    }
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override { gestures.add(index); }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override
    {
        // A plain minus sign would not do, as index 0 would then look the same at begin and end.
        // This way the end of 0 is -1 and the end of 3 is -4.
        gestures.add(-1 - index);
    }

    juce::AudioProcessor& processor;
    juce::Array<int> changes;
    juce::Array<int> gestures; // begin: index, end: -1 - index
    int stateChanges = 0;
};

// A holder's parameter through JUCE's base interface (the typed parameters
// hide some of it).
inline juce::AudioProcessorParameter& param(Audio::ParamHolderBase& holder)
{
    // There is no null check, so the holder must already have its parameter.
    return *holder.getParameter();
}

// Compares the complete ID, group names included, and returns null when no parameter has it.
// Parameters without an ID of this kind are passed over.
inline juce::AudioProcessorParameter* findHostParameter(juce::AudioProcessor& p, const juce::String& id)
{
    for (auto* parameter : p.getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*>(parameter))
            if (hosted->getParameterID() == id)
                return parameter;
    return nullptr;
}
} // namespace TQ::Test
