// The standalone program's windows: the "Audio/MIDI Settings" window with and
// without the feedback-loop row, and the CPU window, on fake devices. Their
// look is their own (no skin or tablet layout), so each renders once.

#include "Gallery.h"

#include "standalone/support/FakeDevices.h"

#include "standalone/holder/PluginHolder.h"
#include "standalone/settings/SettingsComponent.h"
#include "gui/base/layout/Layout.h"
#include "gui/meters/CPUMeterDisplay.h"

namespace
{
using namespace TQ;

// A holder on two fake devices with a processor of `ins` inputs, and a
// window's content made on it. The page is its own size reference, as the
// window is in the program (these windows stand outside the editor).
struct StandalonePage : GUI::Utils::BoundsReferenceComp
{
    StandalonePage(int ins, std::function<std::unique_ptr<juce::Component>(Standalone::PluginHolder&)> makeContent)
    {
        Test::FakeDeviceSpec a, b;
        a.name = "Studio Interface";
        a.outputs = {"Out 1", "Out 2", "Out 3", "Out 4"};
        b.name = "Headphones";
        Standalone::PluginHolder::Options o;
        o.createProcessor = [ins] { return std::make_unique<Test::TestProcessor>(ins, 2); };
        o.createDeviceTypes = Test::fakeTypes({{"ALSA", {a, b}}, {"JACK", {b}}});
        midi.available.add({"Drum Pads", "pads"});
        midi.available.add({"Keyboard", "keys"});
        o.midiInputs = &midi;
        holder = std::make_unique<Standalone::PluginHolder>(settings, std::move(o));
        midi.enabled["pads"] = true;
        content = makeContent(*holder);
        addAndMakeVisible(*content);
    }
    ~StandalonePage() override
    {
        content.reset();
        holder.reset();
    }
    void resized() override { content->setBounds(getLocalBounds()); }

    juce::PropertySet settings;
    Test::FakeMidiInputs midi;
    std::unique_ptr<Standalone::PluginHolder> holder;
    std::unique_ptr<juce::Component> content;
};

std::unique_ptr<juce::Component> settingsWindow(Standalone::PluginHolder& h)
{
    return std::make_unique<GUI::Standalone::SettingsComponent>(h);
}

Gallery::Case standaloneCase(std::string name, int ins, int width, int height,
                             std::function<std::unique_ptr<juce::Component>(Standalone::PluginHolder&)> make)
{
    Gallery::Case c;
    c.name = std::move(name);
    c.make = [ins, make] { return std::make_unique<StandalonePage>(ins, make); };
    c.width = width;
    c.height = height;
    c.forms = {"desktop"};
    c.skins = {"light"};
    return c;
}

const Gallery::Registrar settingsWithMute{standaloneCase("standalone-settings-feedback", 2, 500, 540, settingsWindow)};
const Gallery::Registrar settingsPlain{standaloneCase("standalone-settings", 0, 500, 540, settingsWindow)};
const Gallery::Registrar cpu{standaloneCase("standalone-cpu", 0, 200, 200, [](Standalone::PluginHolder& h) {
    const double blockMs = 256.0 * 1000.0 / 44100.0;
    for (int i = 0; i < 200; ++i)
        h.getLoadMeter().registerRenderTime(0.37 * blockMs, 256);
    auto display = std::make_unique<GUI::CPUMeterDisplay>(h.getLoadMeter());
    display->label.relativeHeight = 0.2f;
    display->tick();
    return display;
})};
} // namespace
