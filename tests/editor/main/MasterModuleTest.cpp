// The desktop master module in a plug-in's (or the standalone program's)
// editor window, driven by real mouse events through the window: what each
// control does to its host parameter and to the undo history, its value
// label, the header's option control, the overlay, and the volume's parts.

#include "editor/Editor.h"
#include "editor/MainView.h"
#include "editor/MasterModule.h"

#include "foundation/singletons/AppFunctions.h"
#include "instrument/processor/Processor.h"
#include "plugin/editor/WithEditor.h"
#include "plugin/undo/UndoManager.h"
#include "../EditorSupport.h"
#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

using namespace TQ::GUI::Plugins::Tambrix;
using TQ::Test::GUI::InputDriver;

namespace
{

using TQ::Test::EditorSupport::hostParameter;
using TQ::Test::EditorSupport::HostSide;

// The plug-in (or, with the parameter set, the standalone program) with its
// editor window open at 960 x 540 and laid out.
class MasterWindow : public TQ::Test::EditorSupport::EditorWindowFixture<::testing::TestWithParam<bool>>
{
protected:
    void SetUp() override
    {
        openWindow(standalone());
    }
    void TearDown() override
    {
        closeWindow();
    }

    bool standalone() const { return GetParam(); }
    DesktopMasterModule& master() { return dynamic_cast<Main*>(editor->getContentHolder().getComp())->masterModule; }
    // A point of a component, in the window.
    juce::Point<float> at(juce::Component& c, float fx, float fy)
    {
        return window->getLocalArea(&c, c.getLocalBounds().toFloat()).getRelativePoint(fx, fy);
    }
    juce::Rectangle<int> inEditor(juce::Component& c) { return editor->getLocalArea(&c, c.getLocalBounds()); }
    int steps() const { return history->getIndex(); }
    void drag(juce::Point<float> from, float dy, const std::function<void()>& whileHeld = {})
    {
        driver->mouseMove(from);
        driver->mouseDown(from);
        driver->mouseDrag(from.translated(0, dy / 2));
        driver->mouseDrag(from.translated(0, dy));
        if (whileHeld)
            whileHeld();
        driver->mouseUp(from.translated(0, dy));
    }

    TQ::Test::TemporaryHome home;
    TQ::Test::GUI::NameRecorder names;
};

struct Control
{
    const char* hostId;
    int knob; // -1: the volume
    float fy; // where the drag starts, as a share of the control's height
};
} // namespace

// Each control: one drag is one host gesture and one undo step that undo
// takes back; its value label shows over it while held and goes on release.
TEST_P(MasterWindow, EachControlMovesItsHostParameterAsOneStepWithItsValueShown)
{
    for (const auto c : {Control{"Master-Filter-Cutoff", 0, 0.5f}, Control{"Master-Filter-Reso", 1, 0.5f},
                         Control{"Master-MasterCrush", 2, 0.5f}, Control{"Master-MasterComp", 3, 0.5f},
                         Control{"Master-Master", -1, 0.6f}, Control{"Master-Master", -1, 0.15f}})
    {
        SCOPED_TRACE(juce::String(c.hostId) + " at " + juce::String(c.fy));
        auto& m = master();
        juce::Component& control = c.knob >= 0 ? static_cast<juce::Component&>(*m.knobs[(size_t) c.knob]) : m.volume;
        auto& label = c.knob >= 0 ? *m.knobValues[(size_t) c.knob] : m.volumeValue;
        auto& parameter = hostParameter(*plugin, c.hostId);
        const float before = parameter.getValue();
        HostSide host(parameter);
        const int stepsBefore = steps();

        // Towards the far end of the range (the cutoff starts fully open).
        const float up = before < 0.5f ? 1.0f : -1.0f;
        drag(at(control, 0.5f, c.fy), -40.0f * up,
             [&]
             {
                 auto* shown = dynamic_cast<TQ::GUI::ToolTips::ValueLabelWithBackground*>(label.getValueLabel());
                 ASSERT_NE(shown, nullptr);
                 // Over the control, in the editor, centred on it.
                 auto& popup = label.getPopup();
                 EXPECT_EQ(popup.getParentComponent(), editor);
                 const auto area = inEditor(control), box = popup.getBounds();
                 EXPECT_NEAR(box.getCentreX(), area.getCentreX(), 1);
                 EXPECT_GT(box.getWidth(), 20);
                 if (c.knob >= 0) // over the caption, above the knob
                     EXPECT_LE(box.getBottom(), inEditor(m.knobs[(size_t) c.knob]->holder).getY() + 1);
                 else // above the drawn rail, which starts at 30 %
                     EXPECT_LE(box.getBottom(), area.getY() + juce::roundToInt(0.3f * (float) area.getHeight()) + 1);
                 EXPECT_FALSE(shown->value.getShownText().isEmpty());
             });

        EXPECT_EQ(label.getValueLabel(), nullptr);
        EXPECT_GT((parameter.getValue() - before) * up, 0.1f);
        EXPECT_GT(host.changes, 0);
        EXPECT_EQ(host.begins, 1);
        EXPECT_EQ(host.ends, 1);
        ASSERT_EQ(steps(), stepsBefore + 1);
        EXPECT_EQ(history->getDepth(), 0);
        history->undo();
        EXPECT_NEAR(parameter.getValue(), before, 1e-6);
    }
    EXPECT_TRUE(names.empty()) << names.describe();
}

// The standalone program has the settings button, a plug-in the stereo /
// multi-output switch, each at its entry of the header.
TEST_P(MasterWindow, TheHeaderHoldsTheOptionOfHowTheProgramRuns)
{
    auto& header = master().header;
    auto* settings = dynamic_cast<SettingsButton*>(header.option.getComp());
    auto* multi = dynamic_cast<StereoMultiToggle*>(header.option.getComp());
    EXPECT_EQ(settings != nullptr, standalone());
    EXPECT_EQ(multi != nullptr, !standalone());
    // The entries in the 320 x 45 header, at half size.
    const auto expected = standalone() ? juce::Rectangle<float>(131, 3, 20, 17) : juce::Rectangle<float>(103, 4.5f, 48, 14);
    const auto shown = header.option.getBounds().toFloat();
    EXPECT_NEAR(shown.getX(), expected.getX(), 1);
    EXPECT_NEAR(shown.getY(), expected.getY(), 1);
    EXPECT_NEAR(shown.getWidth(), expected.getWidth(), 1);
    EXPECT_NEAR(shown.getHeight(), expected.getHeight(), 1);

    if (standalone())
    {
        int opened = 0;
        auto& function = TQ::AppFunctions::Manager::getInstance()->getFunction("Show Plugin Audio Settings");
        function = [&opened] { ++opened; };
        driver->click(at(header.option, 0.5f, 0.5f));
        function = [] {};
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(steps(), 0);
        return;
    }
    auto& parameter = hostParameter(*plugin, "Master-MultiOut");
    HostSide host(parameter);
    driver->mouseMove(at(header.option, 0.5f, 0.5f));
    driver->click(at(header.option, 0.5f, 0.5f));
    EXPECT_TRUE(plugin->getState().kit.samplerState.params.multiOut->get());
    EXPECT_EQ(host.begins, 1);
    EXPECT_EQ(host.ends, 1);
    EXPECT_EQ(steps(), 1);
    // The switch shows the parameter: on after the click.
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return multi->getToggle().display.getStateIndex() % 2 == 0; }));
    history->undo();
    EXPECT_FALSE(plugin->getState().kit.samplerState.params.multiOut->get());
}

// While the sampler stage runs and the master stage is off, the overlay
// takes every press meant for the controls under it.
TEST_P(MasterWindow, TheOverlayEatsTheClicks)
{
    auto& stages = *plugin->getState().kit.samplerState.liveEnable.pointer;
    stages.sampler.store(true);
    stages.master.store(false);
    plugin->getState().overlays.broadcaster.trigger();
    auto& m = master();
    ASSERT_NE(m.overlay.getComp(), nullptr);
    EXPECT_EQ(m.overlay.getComp()->getBounds(), m.overlay.getLocalBounds());

    auto& parameter = hostParameter(*plugin, "Master-Filter-Cutoff");
    const float before = parameter.getValue();
    HostSide host(parameter);
    drag(at(*m.knobs[0], 0.5f, 0.5f), -40.0f, [&] { EXPECT_EQ(m.knobValues[0]->getValueLabel(), nullptr); });
    EXPECT_EQ(parameter.getValue(), before);
    EXPECT_EQ(host.begins, 0);
    EXPECT_EQ(steps(), 0);

    stages.master.store(true);
    plugin->getState().overlays.broadcaster.trigger();
    EXPECT_EQ(m.overlay.getComp(), nullptr);
}

// The editor rebuilt (a change of skin) while a knob is dragged with its
// value shown: the host gesture and the transaction end, nothing is left
// pointing at the old module, and the next drag is a step again.
TEST_P(MasterWindow, ARebuildMidDragEndsTheGestureAndTheStep)
{
    auto& parameter = hostParameter(*plugin, "Master-MasterCrush");
    HostSide host(parameter);
    auto& m = master();
    const auto from = at(*m.knobs[2], 0.5f, 0.5f);
    driver->mouseMove(from);
    driver->mouseDown(from);
    driver->mouseDrag(from.translated(0, -30));
    ASSERT_NE(m.knobValues[2]->getValueLabel(), nullptr);
    EXPECT_EQ(history->getDepth(), 1);

    dynamic_cast<TQ::Audio::Plugin::StateEditorBase*>(window.get())->rebuild();
    EXPECT_EQ(host.begins, 1);
    EXPECT_EQ(host.ends, 1);
    EXPECT_EQ(history->getDepth(), 0);
    driver->mouseDrag(from.translated(0, -40));
    driver->mouseUp(from.translated(0, -40));
    TQ::Test::pumpFor(50);

    editor = dynamic_cast<Editor*>(dynamic_cast<TQ::Audio::Plugin::StateEditorBase*>(window.get())->getContent());
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return editor->getLayoutPasses() > 0 && !editor->isLayoutPending(); }));
    const int stepsBefore = steps();
    drag(at(*master().knobs[2], 0.5f, 0.5f), -30.0f);
    EXPECT_EQ(steps(), stepsBefore + 1);
    EXPECT_EQ(host.begins, host.ends);
}

INSTANTIATE_TEST_SUITE_P(Master, MasterWindow, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Standalone" : "Plugin"; });

// The volume's parts in a 45 x 240 widget, and its two meters, one channel
// each.
TEST(MasterSliderNoLabel, PartsAndMetersPerChannel)
{
    TQ::Test::TemporaryHome home;
    TQ::Test::GUI::TestRoot root;
    TQ::Audio::LevelMeterSource levels;
    juce::AudioParameterFloat volume(juce::ParameterID("Master", 1), "Master", 0.0f, 1.0f, 0.5f);
    MasterSliderNoLabel slider(TQ::Parameters::Connector(static_cast<juce::AudioProcessorParameter&>(volume)), levels);
    root.addAndMakeVisible(slider);
    slider.setBounds(0, 0, 45, 240);
    EXPECT_EQ(slider.background.getBounds(), juce::Rectangle<int>(0, 72, 45, 144));
    EXPECT_EQ(slider.handle.getBounds(), juce::Rectangle<int>(0, 72, 45, 144));
    EXPECT_EQ(slider.slider.getBounds(), juce::Rectangle<int>(0, 0, 45, 240));
    EXPECT_NEAR(slider.leftMeter.getX(), 0, 1);
    EXPECT_NEAR(slider.leftMeter.getWidth(), 20.25, 1);
    EXPECT_NEAR(slider.rightMeter.getX(), 24.75, 1);
    EXPECT_NEAR(slider.rightMeter.getRight(), 45, 1);
    EXPECT_EQ(slider.leftMeter.getY(), 72);
    EXPECT_EQ(slider.rightMeter.getHeight(), 144);
    // Children back to front: rail, meters, handle, the slider on top.
    EXPECT_EQ(slider.getIndexOfChildComponent(&slider.slider), slider.getNumChildComponents() - 1);
    EXPECT_EQ(slider.getIndexOfChildComponent(&slider.background), 0);

    levels.set(0.125f, 0.0f);
    for (auto* meter : {&slider.leftMeter, &slider.rightMeter})
    {
        meter->getReader().tick();
        meter->getReader().tick();
    }
    EXPECT_NEAR(slider.leftMeter.getLevel(), 0.5f, 1e-6);
    EXPECT_EQ(slider.rightMeter.getLevel(), 0.0f);
}
