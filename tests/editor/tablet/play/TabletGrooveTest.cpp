// A musician on a tablet writes a groove in the plug-in's editor window, by
// touch only: the drum brush from the toolbox bar, three kick steps on the
// first lane, the sounds screen, the kick's level, then play. The processor
// renders blocks on a thread of its own all along, as a host would; what it
// sends out and what its state holds are the proof.

#include "../../BlockRenderer.h"
#include "../../EditorSupport.h"
#include "ToolbarTransport.h"

#include "editor/mobile/MobileMain.h"
#include "editor/mobile/MobileScreens.h"
#include "editor/pattern/PatternModule.h"
#include "editor/pattern/circles/SeqsDisplay.h"
#include "editor/sound/SoundAreas.h"

#include "plugin/sequencer/UIState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>

using namespace TQ::GUI::Plugins::Tambrix;

namespace
{
class TabletGroove : public TQ::Test::EditorSupport::EditorWindowFixture<::testing::Test>
{
protected:
    using Renderer = TQ::Test::EditorSupport::BlockRenderer<Product>;

    void SetUp() override
    {
        openWindow(false);
        if (plugin != nullptr)
            renderer = std::make_unique<Renderer>(*plugin);
    }
    void TearDown() override
    {
        renderer.reset();
        closeWindow();
    }

    TQ::Audio::Plugins::Tambrix::State& state() { return plugin->getState(); }
    TQ::Sequencer::TransportControl& transport() { return state().sequencer.live.transport; }
    MobileMain* main() { return dynamic_cast<MobileMain*>(editor->getContentHolder().getComp()); }

    // The main view of the editor once it shows that screen and is laid out
    // (a touch reaches a screen that is still fading in); null when it never
    // does.
    MobileMain* shownMain(bool sequenceScreen)
    {
        MobileMain* m = nullptr;
        const bool shown = TQ::Test::pumpUntil(
            [&]
            {
                m = main();
                if (m == nullptr || editor->isLayoutPending())
                    return false;
                return (sequenceScreen ? m->seqSlot : m->soundsSlot).getComp() != nullptr;
            });
        return shown ? m : nullptr;
    }

    juce::Point<float> inWindow(juce::Component& c, juce::Point<float> local)
    {
        return window->getLocalPoint(&c, local);
    }
    juce::Point<float> centreOf(juce::Component& c)
    {
        return inWindow(c, c.getLocalBounds().toFloat().getCentre());
    }
    void tap(juce::Point<float> p)
    {
        driver->touchDown(p);
        driver->touchUp(p);
    }

    TQ::Test::TemporaryHome home;
    std::unique_ptr<Renderer> renderer;
};
} // namespace

TEST_F(TabletGroove, AMusicianOnATabletCanWriteAGroove)
{
    namespace UI = TQ::Sequencer::UIState;
    auto* seqMain = shownMain(true);
    ASSERT_NE(seqMain, nullptr);
    auto* seqView = dynamic_cast<MobileSeqView*>(seqMain->seqSlot.getComp());
    ASSERT_NE(seqView, nullptr);
    auto* module = seqView->patternHolder.getModule();
    ASSERT_NE(module, nullptr);

    // A blank pattern, so that every note played is one the musician wrote.
    auto& lanes = module->container->lanes;
    ASSERT_FALSE(lanes.empty());
    for (auto& lane : lanes)
        for (auto& beat : lane->pulses)
            for (auto& step : beat->steps)
                step.enabled = false;
    state().requestRender();
    renderer->start();
    ASSERT_TRUE(renderer->renderMore(5));

    // The drum brush, by touch on its button of the toolbox bar.
    UI::BrushParam(state().uiState).setInt(UI::velocity);
    auto& toolbox = seqView->toolboxHolder.toolbox;
    tap(centreOf(toolbox.drumBrush));
    EXPECT_EQ(state().uiState.getBrush(), UI::drum);
    const int drum = state().kit.samplerState.pads.selected.getIntValue();

    // Steps 0 and 2 of the first beat and step 0 of the third, on lane 0.
    auto* display = dynamic_cast<TQ::GUI::Sequencer::SeqsDisplay*>(module->getSeqsDisplay());
    ASSERT_NE(display, nullptr);
    struct Target
    {
        int beat, step;
    };
    std::set<double> written; // in beats within the bar
    const int historyBefore = history->getIndex();
    for (const auto t : {Target{0, 0}, Target{0, 2}, Target{2, 0}})
    {
        auto& pizza = display->rows[0]->content.display.pizzas[std::size_t(t.beat)]->pizza;
        const auto n = (int) pizza.slices.size();
        ASSERT_GT(n, t.step);
        const float r = float(std::min(pizza.getWidth(), pizza.getHeight())) * 0.35f;
        // Sectors start at six o'clock and run clockwise.
        const float angle = (0.5f + (float(t.step) + 0.5f) / float(n)) * juce::MathConstants<float>::twoPi;
        const auto centre = pizza.getLocalBounds().toFloat().getCentre();
        tap(inWindow(pizza, centre + juce::Point<float>(r * std::sin(angle), -r * std::cos(angle))));
        EXPECT_TRUE(lanes[0]->pulses[std::size_t(t.beat)]->steps[std::size_t(t.step)].enabled)
            << "beat " << t.beat << " step " << t.step;
        written.insert(t.beat + double(t.step) / n);
    }
    EXPECT_EQ(history->getIndex(), historyBefore + 3) << "one undo step per step set";

    // The sounds screen, by the toolbar's mode switch.
    tap(centreOf(*main()->toolbar.secondLogo.getComp()));
    EXPECT_FALSE(state().uiFlags.sequencerScreen);
    auto* soundsMain = shownMain(false);
    ASSERT_NE(soundsMain, nullptr);
    auto* sounds = dynamic_cast<MobileSoundsModule*>(soundsMain->soundsSlot.getComp());
    ASSERT_NE(sounds, nullptr);
    auto* soundModule = sounds->soundsHolder.getModule();
    ASSERT_NE(soundModule, nullptr);
    ASSERT_EQ(soundModule->drumIndex, drum);

    // The selected pad's level, dragged up by a finger.
    auto* volumeArea = dynamic_cast<VolumeArea*>(soundModule->volume.getComp());
    ASSERT_NE(volumeArea, nullptr);
    const auto* level = volumeArea->findControl("VolumeSlider");
    ASSERT_NE(level, nullptr);
    auto& volume = static_cast<juce::AudioProcessorParameter&>(*soundModule->pad.params->volume);
    const float before = volume.getValue();
    auto& bar = *level->component;
    const auto from = centreOf(bar);
    const auto to = from - juce::Point<float>(0.0f, float(bar.getHeight()) * 0.3f);
    driver->touchDown(from);
    for (int i = 1; i <= 6; ++i)
        driver->touchMove(from + (to - from) * (float(i) / 6.0f));
    driver->touchUp(to);
    const float after = volume.getValue();
    EXPECT_GT(after, before);
    EXPECT_EQ(history->getIndex(), historyBefore + 4) << "the drag is one undo step";

    // Play, from the toolbar.
    auto& playPause = TQ::Test::Tablet::getPlayPause(main()->toolbar);
    tap(centreOf(playPause));
    ASSERT_TRUE(transport().playing.load());
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return transport().beatPosition.load() > 8.5; }, 30000));
    renderer->stop();

    // The output: the kick on the written steps and nothing else, each step
    // played in both bars.
    const double samplesPerBeat = Renderer::sampleRate * 60.0 / transport().tempo.getTempo();
    std::map<double, int> played; // position in the bar, times played
    for (const auto& block : renderer->blocks)
        for (const auto& on : block.noteOns)
        {
            ASSERT_TRUE(block.playing) << "a note while stopped";
            EXPECT_EQ(on.note, 36 + drum);
            const double beat = std::fmod(block.beatBefore + on.offset / samplesPerBeat, 4.0);
            double nearest = -1.0;
            for (const double w : written)
                if (std::abs(w - beat) < 0.02 || std::abs(w + 4.0 - beat) < 0.02)
                    nearest = w;
            EXPECT_GE(nearest, 0.0) << "a note at beat " << beat;
            if (nearest >= 0.0)
                ++played[nearest];
        }
    for (const double w : written)
        EXPECT_GE(played[w], 2) << "the step at beat " << w;

    // The state: the new level, as the host sees it.
    EXPECT_FLOAT_EQ(static_cast<juce::AudioProcessorParameter&>(*state().kit.samplerState.pads[drum].params->volume).getValue(), after);
    bool found = false;
    const auto id = state().kit.samplerState.pads[drum].name + "-Volume";
    for (auto* parameter : plugin->getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*>(parameter))
            if (hosted->getParameterID() == juce::String(id))
            {
                found = true;
                EXPECT_FLOAT_EQ(parameter->getValue(), after);
            }
    EXPECT_TRUE(found) << id;
}
