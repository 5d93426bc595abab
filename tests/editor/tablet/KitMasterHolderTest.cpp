// The sounds screen's kit-and-master holder in the tablet editor's window,
// driven by injected touches: where the master module starts, its overlay,
// the master volume and the four bars (host gestures, undo steps, value
// labels over their controls, long press to type), the kit's save button,
// and the holder deleted mid-gesture.

#include "editor/SavePopup.h"
#include "editor/mobile/MobileKitMasterHolder.h"

#include "../EditorSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace TQ::GUI::Plugins::Tambrix;
using Rect = juce::Rectangle<int>;

using TQ::Test::EditorSupport::hostParameter;
using TQ::Test::EditorSupport::HostSide;

TEST(MasterModulePlacement, StartsAtTheKitsRightEdge)
{
    struct Case
    {
        Rect kit, placed, expected;
    };
    for (const auto& c : {Case{{1, 0, 675, 241}, {750, 0, 211, 245}, {676, 0, 285, 245}},
                          Case{{1, 0, 675, 241}, {600, 3, 211, 245}, {676, 3, 135, 245}},
                          Case{{1, 0, 675, 241}, {400, 0, 211, 245}, {676, 0, 0, 245}}})
    {
        SCOPED_TRACE(c.placed.toString());
        EXPECT_EQ(buttAgainstKit(c.kit, c.placed), c.expected);
    }
}

// The plug-in's editor window in the tablet form on the sounds screen, with
// a holder of its own laid over it where the sounds screen puts one.
class KitMasterWindow : public TQ::Test::EditorSupport::EditorWindowFixture<::testing::Test>
{
protected:
    void SetUp() override
    {
        if (!TQ::Test::GUI::InputDriver::hasDisplay())
            GTEST_SKIP() << "needs a display";
        plugin = std::make_unique<Product>(false);
        state().uiFlags.sequencerScreen = false;
        window.reset(plugin->createEditor());
        window->setSize(960, 540);
        driver = std::make_unique<TQ::Test::GUI::InputDriver>(*window);
        auto* holderOfEditor = dynamic_cast<TQ::Audio::Plugin::StateEditorBase*>(window.get());
        editor = dynamic_cast<Editor*>(holderOfEditor->getContent());
        ASSERT_NE(editor, nullptr);
        history = dynamic_cast<TQ::Undo::Manager*>(holderOfEditor->getUndoInterface());
        ASSERT_NE(history, nullptr);
        ASSERT_TRUE(TQ::Test::pumpUntil([&] { return editor->getLayoutPasses() > 0 && !editor->isLayoutPending(); }));
        rebuildHolder();
    }
    void rebuildHolder()
    {
        holder = std::make_unique<MobileKitMasterHolder>(state());
        editor->addAndMakeVisible(*holder);
        holder->scheme.entry("MobileKitMasterHolder").applyTo(*holder);
    }
    void TearDown() override
    {
        holder.reset();
        closeWindow();
    }

    TQ::Audio::Plugins::Tambrix::State& state() { return plugin->getState(); }
    MobileMasterModule& master() { return holder->masterModule; }
    juce::Point<float> at(juce::Component& c, float fx, float fy)
    {
        return window->getLocalArea(&c, c.getLocalBounds().toFloat()).getRelativePoint(fx, fy);
    }
    juce::Rectangle<float> inEditor(juce::Component& c)
    {
        return editor->getLocalArea(&c, c.getLocalBounds().toFloat());
    }
    // A finger drawn up (dy < 0) or down from the point.
    void swipe(juce::Point<float> from, float dy, const std::function<void()>& whileHeld = {})
    {
        driver->touchDown(from);
        driver->touchMove(from.translated(0, dy / 2));
        driver->touchMove(from.translated(0, dy));
        if (whileHeld)
            whileHeld();
        driver->touchUp(from.translated(0, dy));
    }
    void setStages(bool sampler, bool masterOn)
    {
        auto& stages = *state().kit.samplerState.liveEnable.pointer;
        stages.sampler.store(sampler);
        stages.master.store(masterOn);
        state().overlays.broadcaster.trigger();
    }

    TQ::Test::TemporaryHome home;
    TQ::Test::GUI::NameRecorder names;
    std::unique_ptr<MobileKitMasterHolder> holder;
};

struct Control
{
    const char* hostId;
    const char* valueEntry;
    juce::Component& (*control)(MobileMasterModule&);
    TQ::GUI::ToolTips::Label& (*label)(MobileMasterModule&);
};

const Control controls[] = {
    {"Master-Filter-Cutoff", "MasterCutoffValue", [](MobileMasterModule& m) -> juce::Component& { return m.cutoffBar; },
     [](MobileMasterModule& m) -> TQ::GUI::ToolTips::Label& { return m.cutoffValue; }},
    {"Master-Filter-Reso", "MasterResoValue", [](MobileMasterModule& m) -> juce::Component& { return m.resoBar; },
     [](MobileMasterModule& m) -> TQ::GUI::ToolTips::Label& { return m.resoValue; }},
    {"Master-MasterCrush", "MasterCrushValue", [](MobileMasterModule& m) -> juce::Component& { return m.crushBar; },
     [](MobileMasterModule& m) -> TQ::GUI::ToolTips::Label& { return m.crushValue; }},
    {"Master-MasterComp", "MasterCompValue", [](MobileMasterModule& m) -> juce::Component& { return m.compBar; },
     [](MobileMasterModule& m) -> TQ::GUI::ToolTips::Label& { return m.compValue; }},
    {"Master-Master", "MasterVolumeValue", [](MobileMasterModule& m) -> juce::Component& { return m.volume; },
     [](MobileMasterModule& m) -> TQ::GUI::ToolTips::Label& { return m.volumeValue; }},
};

// The shipped layout: the master module begins where the kit module ends and
// keeps its own right edge; every name the holder asks for exists.
TEST_F(KitMasterWindow, TheMasterModuleBeginsWhereTheKitEnds)
{
    auto& kit = holder->kitModule;
    EXPECT_EQ(holder->getIndexOfChildComponent(&kit), 0);
    EXPECT_EQ(holder->getIndexOfChildComponent(&master()), 1);
    ASSERT_GT(kit.getWidth(), 0);
    EXPECT_EQ(master().getX(), kit.getRight());
    EXPECT_GT(master().getWidth(), 0);
    EXPECT_NEAR(master().getRight(), holder->getWidth(), 2);
    // Pads and header sit in the kit's part, the bars in the master's.
    EXPECT_TRUE(
        kit.getLocalBounds().expanded(2, 0).contains(kit.getLocalArea(&kit.padRows, kit.padRows.getLocalBounds())));
    for (const auto& c : controls)
    {
        SCOPED_TRACE(c.hostId);
        auto& control = c.control(master());
        EXPECT_FALSE(control.getBounds().isEmpty());
        EXPECT_TRUE(master().getLocalBounds().contains(control.getBounds().withHeight(1)));
    }
    EXPECT_TRUE(names.empty()) << names.describe();
}

// The overlay shows exactly while the sampler runs and the master stage is
// off, over the host's whole area, and then takes the touches meant for the
// controls below it.
TEST_F(KitMasterWindow, TheOverlayFollowsTheStagesAndTakesTheTouches)
{
    struct Case
    {
        bool sampler, masterOn, shown;
    };
    for (const auto c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false},
                         Case{false, true, false}, Case{true, false, true}})
    {
        SCOPED_TRACE(juce::String(int(c.sampler)) + juce::String(int(c.masterOn)));
        setStages(c.sampler, c.masterOn);
        auto* overlay = master().overlayHost.getComp();
        ASSERT_EQ(overlay != nullptr, c.shown);
        if (c.shown)
        {
            EXPECT_NE(dynamic_cast<TQ::GUI::Shapes::BypassModuleOverlay*>(overlay), nullptr);
            EXPECT_EQ(overlay->getBounds(), master().overlayHost.getLocalBounds());
        }
    }
    // Over the header's bottom edge to far beyond the module: all of it.
    EXPECT_TRUE(master().overlayHost.getBounds().contains(master().cutoffBar.getBounds()));
    EXPECT_TRUE(master().overlayHost.getBounds().contains(
        master().volume.getBounds().withTrimmedTop(master().volume.getHeight() / 3)));

    for (const auto& c : controls)
    {
        SCOPED_TRACE(c.hostId);
        auto& parameter = hostParameter(*plugin, c.hostId);
        const float before = parameter.getValue();
        HostSide host(parameter);
        swipe(at(c.control(master()), 0.5f, 0.6f), before < 0.5f ? -40.0f : 40.0f,
              [&] { EXPECT_EQ(c.label(master()).getValueLabel(), nullptr); });
        EXPECT_EQ(parameter.getValue(), before);
        EXPECT_EQ(host.begins, 0);
    }
    EXPECT_EQ(history->getIndex(), 0);

    setStages(true, true);
    const auto& volume = controls[4];
    auto& parameter = hostParameter(*plugin, volume.hostId);
    const float before = parameter.getValue();
    swipe(at(master().volume, 0.5f, 0.6f), 40.0f);
    EXPECT_NE(parameter.getValue(), before) << "the controls answer again once the overlay has gone";
}

// Each control: a touch drag is one host gesture and one undo step that undo
// takes back; while the finger is down its value label shows in the module
// at its entry of the editor's design space, over the control.
TEST_F(KitMasterWindow, EachControlIsOneGestureAndOneStepWithItsValueAtItsEntry)
{
    const auto reference = editor->getLocalBounds().toFloat();
    for (const auto& c : controls)
    {
        SCOPED_TRACE(c.hostId);
        auto& control = c.control(master());
        auto& label = c.label(master());
        auto& parameter = hostParameter(*plugin, c.hostId);
        const float before = parameter.getValue();
        HostSide host(parameter);
        const int steps = history->getIndex();
        const float up = before < 0.5f ? 1.0f : -1.0f;

        swipe(at(control, 0.5f, 0.7f), -40.0f * up,
              [&]
              {
                  ASSERT_NE(label.getValueLabel(), nullptr);
                  auto& popup = label.getPopup();
                  EXPECT_EQ(popup.getParentComponent(), &master()) << "hosted by the module, not the bar";
                  const auto entry = holder->scheme.entry(c.valueEntry);
                  ASSERT_EQ(entry.parent, "Plugin");
                  const juce::Rectangle<float> expected{(float) entry.x / 1920.0f * reference.getWidth(),
                                                        (float) entry.y / 1080.0f * reference.getHeight(),
                                                        (float) entry.width / 1920.0f * reference.getWidth(),
                                                        (float) entry.height / 1080.0f * reference.getHeight()};
                  const auto shown = inEditor(popup);
                  EXPECT_NEAR(shown.getX(), expected.getX(), 1.0f);
                  EXPECT_NEAR(shown.getY(), expected.getY(), 1.0f);
                  EXPECT_NEAR(shown.getWidth(), expected.getWidth(), 1.0f);
                  EXPECT_NEAR(shown.getHeight(), expected.getHeight(), 1.0f);
                  // Above its control (over its caption, reaching at most
                  // into the control's top), centred on it, whole inside the
                  // module.
                  const auto area = inEditor(control);
                  EXPECT_LT(std::abs(shown.getCentreX() - area.getCentreX()), area.getWidth() / 4)
                      << shown.toString() << " " << area.toString();
                  // The volume's drawn rail starts at 30 % of its height.
                  const float top =
                      &control == &master().volume ? inEditor(master().volume.leftBar).getY() : area.getY();
                  EXPECT_LE(shown.getY(), top);
                  EXPECT_GE(shown.getBottom(), top - shown.getHeight() / 2);
                  EXPECT_TRUE(inEditor(master()).contains(shown));
                  EXPECT_FALSE(label.getValueLabel()->value.getShownText().isEmpty());
              });

        EXPECT_EQ(label.getValueLabel(), nullptr);
        EXPECT_GT((parameter.getValue() - before) * up, 0.05f);
        EXPECT_GT(host.changes, 0);
        EXPECT_EQ(host.begins, 1);
        EXPECT_EQ(host.ends, 1);
        ASSERT_EQ(history->getIndex(), steps + 1);
        EXPECT_EQ(history->getDepth(), 0);
        history->undo();
        EXPECT_NEAR(parameter.getValue(), before, 1e-6);
    }
    EXPECT_TRUE(names.empty()) << names.describe();
}

// Anywhere across the volume from 30 % of its height down moves the master
// volume, and both of its bars show it; above that nothing answers.
TEST_F(KitMasterWindow, TheLowerSeventyPercentOfTheVolumeDragsIt)
{
    auto& volume = master().volume;
    auto& parameter = hostParameter(*plugin, "Master-Master");
    struct Case
    {
        float fx, fy;
        bool moves;
    };
    // The shipped volume entry runs a few percent below the holder's bottom
    // edge; the lowest point here is the lowest in view.
    for (const auto c : {Case{0.05f, 0.35f, true}, Case{0.5f, 0.6f, true}, Case{0.95f, 0.94f, true},
                         Case{0.5f, 0.2f, false}, Case{0.1f, 0.05f, false}})
    {
        SCOPED_TRACE(juce::String(c.fx) + ", " + juce::String(c.fy));
        parameter.setValueNotifyingHost(0.5f);
        TQ::Test::GUI::pumpTicks(2);
        const auto bars = TQ::Test::GUI::render(volume);
        swipe(at(volume, c.fx, c.fy), -30.0f);
        EXPECT_EQ(parameter.getValue() > 0.55f, c.moves) << parameter.getValue();
        if (!c.moves)
            continue;
        // Each bar's fill moved: its part of the picture changed.
        TQ::Test::GUI::pumpTicks(2);
        const auto after = TQ::Test::GUI::render(volume);
        for (auto* bar : {&volume.leftBar, &volume.rightBar})
        {
            int changed = 0;
            const auto box = bar->getBounds();
            for (int y = box.getY(); y < box.getBottom(); ++y)
                changed += TQ::Test::GUI::near(TQ::Test::GUI::probe(bars, box.getCentreX(), y),
                                               TQ::Test::GUI::probe(after, box.getCentreX(), y))
                               ? 0
                               : 1;
            EXPECT_GT(changed, 2) << (bar == &volume.leftBar ? "left" : "right");
        }
    }
}

// The meters follow the processor's left and right output levels.
TEST_F(KitMasterWindow, TheMetersShowTheLeftAndRightLevels)
{
    auto* processor = dynamic_cast<TQ::Audio::Plugins::Tambrix::Processor*>(state().processor);
    ASSERT_NE(processor, nullptr);
    auto& levels = const_cast<TQ::Audio::LevelMeterSource&>(processor->getOutputMeter());
    auto& volume = master().volume;
    EXPECT_EQ(volume.leftMeter.getBounds(), volume.leftBar.getBounds());
    EXPECT_EQ(volume.rightMeter.getBounds(), volume.rightBar.getBounds());
    for (const bool leftLoud : {true, false})
    {
        levels.set(leftLoud ? 0.125f : 0.0f, leftLoud ? 0.0f : 0.125f);
        auto& loud = leftLoud ? volume.leftMeter : volume.rightMeter;
        auto& quiet = leftLoud ? volume.rightMeter : volume.leftMeter;
        ASSERT_TRUE(TQ::Test::pumpUntil([&] { return loud.getLevel() > 0.4f && quiet.getLevel() < 0.05f; }))
            << loud.getLevel() << " " << quiet.getLevel();
    }
}

// A finger held still on a control opens its value for typing.
TEST_F(KitMasterWindow, ALongPressOpensTheValueEntry)
{
    for (const auto& c : controls)
    {
        SCOPED_TRACE(c.hostId);
        auto& label = c.label(master());
        const auto p = at(c.control(master()), 0.5f, 0.7f);
        driver->touchDown(p);
        ASSERT_TRUE(TQ::Test::pumpUntil(
            [&] { return label.getValueLabel() != nullptr && label.getValueLabel()->value.isEditing(); }));
        driver->touchUp(p);
        EXPECT_NE(label.getValueLabel(), nullptr) << "the entry stays open after the finger lifts";
        EXPECT_EQ(label.getPopup().getParentComponent(), &master());
        label.getPopup().clearComp();
        EXPECT_EQ(history->getDepth(), 0);
    }
}

// The real kit module's save button opens the editor's popup for the kit;
// saving there writes the kit under "Kits".
TEST_F(KitMasterWindow, SaveKitOpensTheEditorsPopupForTheKit)
{
    driver->click(at(holder->kitModule.saveButton, 0.5f, 0.5f));
    auto* popup = dynamic_cast<SavePopup*>(editor->getPopupHolder().getComp());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(&popup->preset, static_cast<TQ::Presets::Base*>(&state().kit));
    ASSERT_NE(popup->getMain(), nullptr);
    popup->getMain()->nameEditor.setText("Tablet Kit");
    popup->getMain()->save();
    EXPECT_EQ(editor->getPopupHolder().getComp(), nullptr);
    const auto folder = state().kit.getUserFolder();
    EXPECT_EQ(folder.getFileName(), "Kits");
    EXPECT_FALSE(folder.findChildFiles(juce::File::findFiles, true, "Tablet Kit.*").isEmpty())
        << folder.getFullPathName();
}

// The holder deleted while a finger drags a control (a screen switch, a
// preset load): the gesture and the transaction end with it, and the editor
// goes on.
TEST_F(KitMasterWindow, DeletedMidGestureLeavesNothingOpen)
{
    for (const auto& c : controls)
    {
        SCOPED_TRACE(c.hostId);
        auto& parameter = hostParameter(*plugin, c.hostId);
        HostSide host(parameter);
        const auto p = at(c.control(master()), 0.5f, 0.7f);
        driver->touchDown(p);
        driver->touchMove(p.translated(0, -20));
        ASSERT_NE(c.label(master()).getValueLabel(), nullptr);
        EXPECT_EQ(host.begins, 1);
        EXPECT_EQ(history->getDepth(), 1);

        holder.reset();
        EXPECT_EQ(host.ends, 1);
        EXPECT_EQ(history->getDepth(), 0);
        driver->touchMove(p.translated(0, -30));
        driver->touchUp(p.translated(0, -30));
        // A long press pending from the touch finds nothing to open.
        TQ::Test::GUI::pumpTicks(60);
        EXPECT_EQ(host.begins, host.ends);

        rebuildHolder();
    }
    // A finger held still: its long press is pending when the holder goes.
    const auto p = at(master().cutoffBar, 0.5f, 0.7f);
    driver->touchDown(p);
    holder.reset();
    TQ::Test::GUI::pumpTicks(60);
    driver->touchUp(p);
    EXPECT_EQ(history->getDepth(), 0);
}
} // namespace
