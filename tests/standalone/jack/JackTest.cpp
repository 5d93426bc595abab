// The instrument in the program's holder on a real JACK server (the dummy
// driver, which tests/standalone/support/integration.sh starts): it plays at
// the server's rate and period, and a JACK client of the test's own hears
// the groove on the ports of the client "Tambrix".

#include "standalone/support/FakeDevices.h"
#include "support/TestSupport.h"

#include "instrument/processor/Processor.h"
#include "standalone/holder/PluginHolder.h"

#include <gtest/gtest.h>
#include <jack/jack.h>

#include <atomic>
#include <cmath>

using namespace TQ;

namespace
{
// A JACK client with two inputs that sums the energy it hears.
struct Listener
{
    jack_client_t* client = nullptr;
    jack_port_t* ports[2] = {};
    std::atomic<double> energy{0.0};
    std::atomic<int> periods{0};

    bool open()
    {
        jack_status_t status{};
        client = jack_client_open("tambrix-listener", JackNoStartServer, &status);
        if (client == nullptr)
            return false;
        ports[0] = jack_port_register(client, "in_1", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        ports[1] = jack_port_register(client, "in_2", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        jack_set_process_callback(client, &Listener::process, this);
        return jack_activate(client) == 0;
    }

    ~Listener()
    {
        if (client != nullptr)
        {
            jack_deactivate(client);
            jack_client_close(client);
        }
    }

    static int process(jack_nframes_t n, void* arg)
    {
        auto& self = *static_cast<Listener*>(arg);
        double sum = 0.0;
        for (auto* port : self.ports)
        {
            const auto* x = static_cast<const float*>(jack_port_get_buffer(port, n));
            for (jack_nframes_t i = 0; i < n; ++i)
                sum += (double) x[i] * x[i];
        }
        self.energy.store(self.energy.load() + sum);
        self.periods.fetch_add(1);
        return 0;
    }
};
} // namespace

TEST(Jack, TheInstrumentPlaysAtTheServersRateAndPeriodAndAClientHearsTheGroove)
{
    if (std::getenv("TAMBRIX_JACK_TEST") == nullptr)
        GTEST_SKIP() << "runs under the integration script, which starts a JACK server";

    juce::PropertySet settings;
    TQ::Test::FakeMidiInputs midi;
    Standalone::PluginHolder::Options o;
    o.createProcessor = []() -> std::unique_ptr<juce::AudioProcessor> {
        auto p = std::make_unique<Audio::Plugins::Tambrix::Processor>();
        // As the program's entry does: the generic editor has no play button.
        p->getState().sequencer.live.transport.playing.store(true);
        return p;
    };
    o.midiInputs = &midi;
    Standalone::PluginHolder holder(settings, std::move(o));
    auto& processor = dynamic_cast<Audio::Plugins::Tambrix::Processor&>(holder.getProcessor());
    EXPECT_TRUE(processor.isStandaloneProgram());

    auto* device = holder.getDeviceManager().getCurrentAudioDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->getTypeName(), "JACK");
    EXPECT_EQ(device->getCurrentSampleRate(), 48000.0);
    EXPECT_EQ(device->getCurrentBufferSizeSamples(), 256);
    EXPECT_EQ(processor.getSampleRate(), 48000.0);
    EXPECT_EQ(processor.getPreparedBlockSize(), 256);

    Listener listener;
    ASSERT_TRUE(listener.open());
    ASSERT_NE(jack_port_by_name(listener.client, "Tambrix:out_1"), nullptr);
    ASSERT_EQ(jack_connect(listener.client, "Tambrix:out_1", "tambrix-listener:in_1"), 0);
    ASSERT_EQ(jack_connect(listener.client, "Tambrix:out_2", "tambrix-listener:in_2"), 0);

    // A bar of the groove at 120 BPM is two seconds; the first hits come
    // within the first beat once the kit's samples have streamed in.
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return listener.energy.load() > 1.0; }, 8000))
        << "heard " << listener.energy.load() << " over " << listener.periods.load() << " periods";
    EXPECT_GT(holder.getLoadMeter().getLoadAsProportion(), 0.0);
}
