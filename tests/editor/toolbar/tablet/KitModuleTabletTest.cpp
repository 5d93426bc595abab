// The tablet kit panel: its children and their order, the pad rows that
// reach the top of the module on the sequencer screen and start below the
// header on the sounds screen, the pads in two rows of eight, the buttons'
// effects, the dark outlines and the panel deleted mid-press.

#include "editor/toolbar/support/KitSupport.h"

#include "plugin/undo/UndoManager.h"

namespace
{
using namespace TQ::GUI::Plugins::Tambrix;
using namespace KitSupport;
using TQ::Audio::Plugins::Tambrix::State;
using Rect = juce::Rectangle<int>;

struct Panel
{
    // The sounds screen loads "MobileSoundsKitModule.json", the sequencer
    // screen "MobileKitModule.json".
    explicit Panel(bool sequencerScreen)
        : root(sequencerScreen ? "MobileKitModule.json" : "MobileSoundsKitModule.json")
    {
        state.uiFlags.sequencerScreen = sequencerScreen;
        root.undo = &history;
        kit = std::make_unique<MobileKitModule>(state);
        root.addAndMakeVisible(*kit);
        kit->setBounds(0, 0, 1350, 482);
    }

    TQ::Test::TemporaryHome home;
    TQ::Test::GUI::NameRecorder names;
    State state;
    TQ::Undo::Manager history{state};
    Root root;
    std::unique_ptr<MobileKitModule> kit;
    KeepTrigger keepTrigger;
};

TEST(MobileKitModule, ChildrenInTheirOrderWithoutALearnButton)
{
    Panel p{false};
    auto& k = *p.kit;
    const std::vector<juce::Component*> order{&k.background,    &k.gradient,      &k.header,
                                              &k.presetButton,  &k.padRows,       &k.triggerButton,
                                              &k.mapMidiButton, &k.kitNavigation, &k.saveButton,
                                              &k.lockButton};
    ASSERT_EQ(k.getNumChildComponents(), int(order.size()));
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(k.getChildComponent(int(i)), order[i]) << "child " << i;
    EXPECT_EQ(k.background.getBounds(), k.getLocalBounds());
    auto& rows = k.padRows;
    ASSERT_EQ(rows.getNumChildComponents(), 3);
    EXPECT_EQ(rows.getChildComponent(0), &rows.frame);
    EXPECT_EQ(rows.getChildComponent(1), &rows.topRow);
    EXPECT_EQ(rows.getChildComponent(2), &rows.bottomRow);
    // The top row joins Crash2 last.
    std::vector<int> topOrder;
    for (auto& pad : rows.topRow.pads)
        topOrder.push_back(pad->drumIndex);
    EXPECT_EQ(topOrder, (std::vector<int>{9, 10, 11, 12, 13, 14, 15, 8}));
    EXPECT_TRUE(p.names.empty()) << p.names.describe();
}

// On the sounds screen the rows start right below the header whatever
// "KitPads" says of their top; on the sequencer screen they reach the top.
TEST(MobileKitModule, PadRowsFollowTheScreen)
{
    {
        Panel p{false};
        auto& k = *p.kit;
        EXPECT_GT(k.header.getBottom(), 0);
        EXPECT_EQ(k.padRows.getY(), k.header.getBottom());
        EXPECT_EQ(k.padRows.getHeight(), 395);
        EXPECT_EQ(k.padRows.getWidth(), 1350);
        // Two rows of eight: Crash2 top left, Kick bottom left, FX2 and Ride
        // at the right end; every pad inside the module.
        const auto inModule = [&](int drum)
        { return k.getLocalArea(k.padRows.getPad(drum), k.padRows.getPad(drum)->getLocalBounds()); };
        for (int drum = 0; drum < 16; ++drum)
        {
            SCOPED_TRACE(getPadEntry(drum));
            const auto r = inModule(drum);
            // The rows' entries are 31 units wider than the module: a pixel of
            // the right column may pass its edge.
            EXPECT_TRUE(k.getLocalBounds().expanded(2, 0).contains(r)) << r.toString();
            EXPECT_EQ(r.getY() > inModule(8).getBottom() - 2, drum < 8) << "bottom row 0 to 7";
            EXPECT_EQ(r.getX(), inModule(drum < 8 ? drum + 8 : drum - 8).getX()) << "one column, one above the other";
        }
        EXPECT_LT(inModule(8).getX(), inModule(15).getX());
        EXPECT_EQ(inModule(0).getX(), inModule(8).getX());
        EXPECT_EQ(inModule(7).getX(), inModule(15).getX());
        EXPECT_TRUE(p.names.empty()) << p.names.describe();
    }
    {
        Panel p{true};
        EXPECT_EQ(p.kit->padRows.getY(), 0);
        EXPECT_GT(p.kit->padRows.getHeight(), 0);
        EXPECT_TRUE(p.names.empty()) << p.names.describe();
    }
}

TEST(MobileKitModule, ButtonsReachTheStateAndTheSaveDialog)
{
    Panel p{false};
    auto& k = *p.kit;
    click(k.mapMidiButton);
    EXPECT_TRUE(p.state.uiState.midiMapMode);
    click(k.lockButton);
    EXPECT_TRUE(p.state.shared.kitLocked.load());
    EXPECT_EQ(p.history.getIndex(), 0);
    click(k.saveButton);
    EXPECT_EQ(p.root.saveDialogs, 1);
    EXPECT_EQ(p.root.asked, &p.state.kit);
    EXPECT_EQ(p.root.requester, p.kit.get());
    addKits(p.state);
    click(k.kitNavigation.next.toggle);
    EXPECT_EQ(p.history.getIndex(), 1);
    const int before = KeepTrigger::settings().type.load();
    click(face(k.triggerButton));
    EXPECT_EQ(KeepTrigger::settings().type.load(), (before + 1) % 3);
}

TEST(MobileKitModule, OutlinesGoDarkGreyInTheDarkSkin)
{
    for (const bool dark : {false, true})
    {
        const auto previous = TQ::GUI::Skins::getSkin().name;
        TQ::GUI::Skins::getSkin().name = dark ? "DarkMode" : "";
        {
            Panel p{false};
            const juce::uint32 stroke = dark ? 0xff232323u : 0xff323262u;
            EXPECT_EQ(p.kit->padRows.frame.strokeColour.getARGB(), stroke);
            EXPECT_EQ(p.kit->padRows.topRow.background.strokeColour.getARGB(), stroke);
            EXPECT_EQ(p.kit->padRows.bottomRow.background.strokeColour.getARGB(), stroke);
        }
        TQ::GUI::Skins::getSkin().name = previous;
    }
}

TEST(MobileKitModule, DeletedMidPressLeavesNothingOpen)
{
    for (int which = 0; which < 4; ++which)
    {
        SCOPED_TRACE(which);
        Panel p{false};
        auto& k = *p.kit;
        TQ::GUI::Buttons::TransparentToggle* toggles[] = {&k.mapMidiButton.getToggle().toggle,
                                                          &k.lockButton.getToggle().toggle,
                                                          &face(k.triggerButton).getToggle().toggle,
                                                          &k.kitNavigation.previous.toggle};
        press(*toggles[which]);
        p.kit.reset();
        EXPECT_EQ(p.history.getDepth(), 0);
        KeepTrigger::settings().type.store(0);
        ticks();
    }
}
} // namespace

// The header's boxes are wider than the lock and save pictures, which keep
// their own shape there.
TEST(MobileKitModule, TheHeaderPicturesKeepTheirShape)
{
    Panel p{true};
    for (ImageButton* button : std::initializer_list<ImageButton*>{&p.kit->saveButton, &p.kit->lockButton})
    {
        const auto name = button->getShownName();
        SCOPED_TRACE(name);
        const auto info = TQ::Binaries::getBinaryInfo(name, "BinaryData");
        ASSERT_NE(info.data, nullptr);
        const auto drawable = juce::Drawable::createFromImageData(info.data, (size_t) info.size);
        ASSERT_NE(drawable, nullptr);
        const auto own = drawable->getDrawableBounds();
        ASSERT_FALSE(button->getBounds().isEmpty());
        ASSERT_GT(std::abs(button->getBounds().toFloat().getAspectRatio() - own.getAspectRatio()), 0.1f)
            << "the box has the picture's shape: nothing to see";

        // Where the picture is drawn: every pixel that is not clear.
        const auto image = button->createComponentSnapshot(button->getLocalBounds(), false);
        juce::Rectangle<int> drawn;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt(x, y).getAlpha() > 0)
                    drawn = drawn.isEmpty() ? juce::Rectangle<int>(x, y, 1, 1)
                                            : drawn.getUnion(juce::Rectangle<int>(x, y, 1, 1));
        ASSERT_FALSE(drawn.isEmpty());
        EXPECT_LE(drawn.toFloat().getAspectRatio() / own.getAspectRatio(), 1.15f) << drawn.toString();
        EXPECT_GE(drawn.toFloat().getAspectRatio() / own.getAspectRatio(), 0.87f) << drawn.toString();
    }
}
