// The desktop kit panel through its real buttons: where each child stands,
// what each button does to the state and the undo history (with the
// instrument's real history installed), the trigger-mode button's cycle and
// its stray stored values, the skin's background and outline, and the panel
// deleted in the middle of a press.

#include "editor/toolbar/support/KitSupport.h"

#include "plugin/undo/UndoManager.h"

#include <climits>

namespace
{
using namespace TQ::GUI::Plugins::Tambrix;
using namespace KitSupport;
using TQ::Audio::Plugins::Tambrix::State;
using Rect = juce::Rectangle<int>;

struct SkinName
{
    explicit SkinName(const std::string& name) : previous(TQ::GUI::Skins::getSkin().name)
    {
        TQ::GUI::Skins::getSkin().name = name;
    }
    ~SkinName() { TQ::GUI::Skins::getSkin().name = previous; }
    std::string previous;
};

// A panel at its design size (so entries read 1:1) over a state with its
// real history.
struct Panel
{
    Panel()
    {
        root.undo = &history;
        kit = std::make_unique<KitModule>(state);
        root.addAndMakeVisible(*kit);
        kit->setBounds(0, 0, 594, 283);
    }

    TQ::Test::TemporaryHome home;
    TQ::Test::GUI::NameRecorder names;
    State state;
    TQ::Undo::Manager history{state};
    Root root{"KitModule.json"};
    std::unique_ptr<KitModule> kit;
    KeepTrigger keepTrigger;
};

TEST(KitModule, ChildrenStandInTheirOrderOnTheirEntries)
{
    Panel p;
    auto& k = *p.kit;
    const std::vector<juce::Component*> order{&k.panels,         &k.header,          &k.presetButton,
                                              &k.pads,           &k.triggerButton,   &k.midiLearnButton,
                                              &k.mapMidiButton,  &k.kitNavigation,   &k.saveButton,
                                              &k.lockButton};
    ASSERT_EQ(k.getNumChildComponents(), int(order.size()));
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(k.getChildComponent(int(i)), order[i]) << "child " << i;
    const std::vector<juce::Component*> panels{&k.outline, &k.gradient, &k.darkBackground, &k.topPadRow,
                                               &k.bottomPadRow};
    ASSERT_EQ(k.panels.getNumChildComponents(), int(panels.size()));
    for (std::size_t i = 0; i < panels.size(); ++i)
        EXPECT_EQ(k.panels.getChildComponent(int(i)), panels[i]) << "panel " << i;

    const std::vector<std::pair<juce::Component*, Rect>> placed{
        {&k.header, {0, 0, 594, 46}},         {&k.presetButton, {158, 10, 250, 24}},
        {&k.saveButton, {480, 14, 20, 20}},   {&k.lockButton, {430, 8, 32, 30}},
        {&k.mapMidiButton, {90, 8, 40, 30}},  {&k.midiLearnButton, {-200, 15, 70, 20}},
        {&k.topPadRow, {0, 62, 594, 88}},     {&k.bottomPadRow, {0, 178, 594, 88}},
        {&k.triggerButton, {25, 8, 25, 30}},  {&k.kitNavigation, {515, 9, 150, 50}},
        {&k.gradient, {-250, 40, 1000, 250}}, {&k.pads, {0, 0, 594, 283}}, {&k.panels, {0, 0, 594, 283}},
        {&k.header.fill, {0, 0, 594, 46}},    {&k.triggerButton.slot, {0, 0, 25, 30}}};
    for (const auto& [c, r] : placed)
        EXPECT_EQ(c->getBounds(), r) << c->getName() << " at " << c->getBounds().toString();
    EXPECT_FALSE(k.getLocalBounds().intersects(k.midiLearnButton.getBounds())) << "learn is never seen";

    // Sixteen pads: 8 to 15 above, 0 to 7 below, 74 apart.
    ASSERT_EQ(k.pads.pads.size(), 16u);
    for (int drum = 0; drum < 16; ++drum)
    {
        auto* pad = k.pads.getPad(drum);
        ASSERT_NE(pad, nullptr);
        const int column = drum % 8;
        EXPECT_EQ(pad->getBounds(), Rect(1 + 74 * column, drum < 8 ? 181 : 65, 73, 82)) << getPadEntry(drum);
    }
    EXPECT_EQ(getPadEntry(0), "KickPad");
    EXPECT_EQ(getPadEntry(15), "FX2Pad");
    EXPECT_EQ(getPadEntry(16), "");
    EXPECT_TRUE(p.names.empty()) << p.names.describe();
}

// The background of the other skin is never placed; every outline goes dark
// grey in the dark skin.
TEST(KitModule, EachSkinShowsItsOwnBackgroundAndOutline)
{
    for (const bool dark : {false, true})
    {
        SCOPED_TRACE(dark ? "dark" : "light");
        SkinName skin(dark ? "DarkMode" : "");
        Panel p;
        auto& k = *p.kit;
        EXPECT_EQ(k.outline.getBounds(), dark ? Rect() : k.getLocalBounds());
        EXPECT_EQ(k.darkBackground.getBounds(), dark ? k.getLocalBounds() : Rect());
        const juce::uint32 stroke = dark ? 0xff232323u : 0xff323262u;
        EXPECT_EQ(k.outline.strokeColour.getARGB(), stroke);
        EXPECT_EQ(k.pads.background.strokeColour.getARGB(), stroke);
        // The pads' see-through panel draws its outline along the module's
        // left edge, between the pad rows.
        const auto image = TQ::Test::GUI::render(k);
        EXPECT_EQ(image.getPixelAt(0, 160).getARGB(), stroke);
        const auto between = image.getPixelAt(300, 160).getARGB();
        const auto darkBack = k.scheme.colour("KitDarkModeBack").getARGB();
        if (dark)
            EXPECT_EQ(between, darkBack) << "the dark background covers the gradient";
        else
            EXPECT_NE(between, darkBack);
        EXPECT_TRUE(p.names.empty()) << p.names.describe();
    }
}

// Map, lock and learn flip their flags with no undo step (editing modes and
// a setting of the kit, not edits).
TEST(KitModule, FlagButtonsFlipTheirFlagsWithoutUndoSteps)
{
    Panel p;
    auto& k = *p.kit;
    const std::vector<std::pair<ImageButton*, std::function<bool()>>> flags{
        {&k.mapMidiButton, [&] { return p.state.uiState.midiMapMode; }},
        {&k.lockButton, [&] { return p.state.shared.kitLocked.load(); }},
        {&k.midiLearnButton, [&] { return k.midiLearnFlag.getBool(); }}};
    for (const auto& [button, value] : flags)
    {
        SCOPED_TRACE(button->getSkin().className);
        EXPECT_FALSE(value());
        click(*button);
        EXPECT_TRUE(value());
        click(*button);
        EXPECT_FALSE(value());
    }
    EXPECT_EQ(p.history.getIndex(), 0);
    EXPECT_EQ(p.history.getDepth(), 0) << "no transaction left open";
    EXPECT_FALSE(p.state.uiState.midiMapParam.isUndoable());
}

TEST(KitModule, SaveAsksTheNearestDialogForTheKit)
{
    Panel p;
    click(p.kit->saveButton);
    EXPECT_EQ(p.root.saveDialogs, 1);
    EXPECT_EQ(p.root.asked, &p.state.kit);
    EXPECT_EQ(p.root.requester, p.kit.get());
    EXPECT_EQ(p.history.getIndex(), 0);
}

// Each arrow press loads the next (previous) kit of the list as one step,
// undone one at a time.
TEST(KitModule, KitArrowsLoadTheNextAndPreviousKitAsOneStepEach)
{
    Panel p;
    addKits(p.state);
    const auto pressArrow = [](TQ::GUI::PresetControls::ArrowButtonBase& a)
    {
        click(a.toggle);
    };
    pressArrow(p.kit->kitNavigation.next);
    const auto first = p.state.kit.name;
    EXPECT_TRUE(first == "A" || first == "B") << first;
    EXPECT_EQ(p.history.getIndex(), 1);
    pressArrow(p.kit->kitNavigation.next);
    EXPECT_NE(p.state.kit.name, first);
    pressArrow(p.kit->kitNavigation.previous);
    EXPECT_EQ(p.state.kit.name, first);
    EXPECT_EQ(p.history.getIndex(), 3);
    EXPECT_EQ(p.history.getDepth(), 0);
    for (int i = 0; i < 3; ++i)
        p.history.undo();
    EXPECT_EQ(p.history.getIndex(), 0);
}

// The module's own trigger button advances the process-wide mode (no undo
// step) and its face follows on the next poll.
TEST(KitModule, TriggerButtonCyclesTheProcessWideModeThroughThreeFaces)
{
    Panel p;
    auto& mode = KeepTrigger::settings().type;
    mode.store(1);
    auto& t = p.kit->triggerButton;
    ticks();
    EXPECT_EQ(t.getShownMode(), 1);
    EXPECT_EQ(face(t).getShownName(), "PadTriggerOn.svg");
    for (const auto& [next, picture] : std::vector<std::pair<int, const char*>>{
             {2, "PadTriggerMute.svg"}, {0, "PadTriggerOff.svg"}, {1, "PadTriggerOn.svg"}})
    {
        click(face(t));
        EXPECT_EQ(mode.load(), next);
        ASSERT_TRUE(TQ::Test::pumpUntil([&] { return t.getShownMode() == next; }));
        face(t).getToggle().toggle.mouseExit(mouseAt(face(t).getToggle().toggle, 2, 2));
        EXPECT_EQ(face(t).getShownName(), picture);
        EXPECT_EQ(face(t).getBounds(), t.getLocalBounds()) << "the new face fills the button";
    }
    EXPECT_EQ(p.history.getIndex(), 0);
}

// A value outside 0 to 2 (an edited file, another program) keeps the face
// shown; the next click steps from the stored value into range.
TEST(TriggerButton, StrayModesKeepTheFaceAndTheNextClickStepsIntoRange)
{
    struct Case
    {
        std::int32_t stray;
        int after;
    };
    for (const auto c : {Case{3, 1}, Case{7, 2}, Case{-1, 0}, Case{-5, 2}, Case{INT_MAX, 2}, Case{INT_MIN, 2}})
    {
        SCOPED_TRACE(c.stray);
        Root root{"KitModule.json"};
        TQ::Audio::Plugins::Tambrix::Trigger::State mode;
        mode.type.store(0);
        TriggerButton t{mode};
        root.addAndMakeVisible(t);
        t.setBounds(0, 0, 25, 30);
        mode.type.store(c.stray);
        ticks();
        EXPECT_EQ(t.getShownMode(), 0);
        click(face(t));
        EXPECT_EQ(mode.type.load(), c.after);
        ASSERT_TRUE(TQ::Test::pumpUntil([&] { return t.getShownMode() == c.after; }));
    }
    // Built over a stray value, it shows the face of the value brought into range.
    TQ::Audio::Plugins::Tambrix::Trigger::State mode;
    mode.type.store(9);
    TriggerButton t{mode};
    EXPECT_EQ(t.getShownMode(), 2);
}

// The panel deleted while a button is held: no transaction stays open, and
// the timers that polled for it never reach it again.
TEST(KitModule, DeletedMidPressLeavesNothingOpen)
{
    using Pick = std::function<TQ::GUI::Buttons::TransparentToggle&(KitModule&)>;
    const std::vector<std::pair<const char*, Pick>> buttons{
        {"map", [](KitModule& k) -> auto& { return k.mapMidiButton.getToggle().toggle; }},
        {"lock", [](KitModule& k) -> auto& { return k.lockButton.getToggle().toggle; }},
        {"learn", [](KitModule& k) -> auto& { return k.midiLearnButton.getToggle().toggle; }},
        {"save", [](KitModule& k) -> auto& { return k.saveButton.getToggle().toggle; }},
        {"trigger", [](KitModule& k) -> auto& { return face(k.triggerButton).getToggle().toggle; }},
        {"next kit", [](KitModule& k) -> auto& { return k.kitNavigation.next.toggle; }}};
    for (const auto& [what, pick] : buttons)
    {
        SCOPED_TRACE(what);
        Panel p;
        addKits(p.state);
        press(pick(*p.kit));
        p.kit.reset();
        EXPECT_EQ(p.history.getDepth(), 0);
        KeepTrigger::settings().type.store(2);
        p.state.uiState.midiMapMode = true;
        ticks();
        EXPECT_EQ(p.root.getNumChildComponents(), 0);
    }
}
} // namespace
