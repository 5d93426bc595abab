#include "gui/skins/Skins.h"
#include "gui/skins/SolidFill.h"

#include "gui/base/undo/UndoLookup.h"

#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

using namespace TQ::GUI;
using namespace TQ::Test::GUI;

namespace
{
struct SkinName
{
    explicit SkinName(const std::string& name) : previous(Skins::getSkin().name) { Skins::getSkin().name = name; }
    ~SkinName() { Skins::getSkin().name = previous; }
    std::string previous;
};
} // namespace

TEST(Skins, OnlyTheExactNameIsDark)
{
    const std::pair<const char*, bool> cases[] = {
        {"DarkMode", true}, {"darkmode", false}, {"DarkMode2", false}, {"", false}, {"Dark", false}};
    for (const auto& [name, dark] : cases)
    {
        SkinName skin(name);
        EXPECT_EQ(Skins::isDarkMode(), dark) << name;
    }
}

TEST(SolidFills, PaintTheirSchemeColourAndOutline)
{
    TestRoot root(std::vector<juce::String>{});
    root.setVisible(true);
    root.base.colors.table.values["Five"] = juce::Colour(0xff050505);

    Generic::SolidFill fill("Five");
    Generic::SolidFill own("");
    Generic::SolidFillStroke stroke("Undefined");
    for (auto* c : std::initializer_list<juce::Component*>{&fill, &own, &stroke})
    {
        root.addAndMakeVisible(*c);
        c->setBounds(0, 0, 40, 40);
    }
    EXPECT_EQ(probe(render(fill), 20, 20).getARGB(), 0xff050505u);
    EXPECT_EQ(probe(render(own), 20, 20).getAlpha(), 0);
    own.colour = juce::Colour(0xff112233);
    EXPECT_EQ(probe(render(own), 39, 39).getARGB(), 0xff112233u);

    // No colour: only the 2-pixel outline.
    const auto outlined = render(stroke);
    EXPECT_EQ(probe(outlined, 0, 20).getARGB(), 0xff323262u);
    EXPECT_EQ(probe(outlined, 1, 20).getARGB(), 0xff323262u);
    EXPECT_EQ(probe(outlined, 20, 20).getAlpha(), 0);

    {
        SkinName dark("DarkMode");
        Plugins::Tambrix::TXSolidFillStroke darkStroke("Undefined");
        root.addAndMakeVisible(darkStroke);
        darkStroke.setBounds(0, 0, 40, 40);
        EXPECT_EQ(probe(render(darkStroke), 39, 20).getARGB(), 0xff232323u);
    }
    Plugins::Tambrix::TXSolidFillStroke lightStroke("Undefined");
    EXPECT_EQ(lightStroke.strokeColour.getARGB(), 0xff323262u);

    // Clicks fall through.
    EXPECT_EQ(root.getComponentAt(20, 20), &root);
}

namespace
{
struct ItsOwnContainer : juce::Component, UpdateContainer
{
    void update() override { ++updates; }
    int updates = 0;
};

struct HolderComp : juce::Component, TQ::Undo::Holder
{
    TQ::Undo::Interface* getUndoInterface() override { return &undo; }
    RecordingUndo undo;
};

struct DummyComp : juce::Component, TQ::Undo::DummyHolder
{
};
} // namespace

TEST(UndoHelpers, StepsGoToTheNearestHolderAndUpdatesToTheNearestContainer)
{
    TestRoot root(std::vector<juce::String>{});
    juce::Component widget;
    root.addAndMakeVisible(widget);
    TQ::Undo::addUndoStep(&widget, "Add Bar");
    EXPECT_EQ(root.recorder.steps, (std::vector<std::string>{"Add Bar"}));
    EXPECT_EQ(root.recorder.calls, (std::vector<std::string>{"begin", "mark", "end Add Bar"}));
    EXPECT_EQ(root.updates, 1);

    // A dummy holder in between cuts the history off.
    DummyComp dummy;
    root.addAndMakeVisible(dummy);
    juce::Component inner;
    dummy.addAndMakeVisible(inner);
    TQ::Undo::addUndoStep(&inner, "Hidden");
    EXPECT_EQ(root.recorder.steps.size(), 1u);

    // A holder is not its own history; a container is its own container.
    HolderComp lonely;
    EXPECT_EQ(&TQ::Undo::getInterface(&lonely), &TQ::Undo::getDoNothingInterface());
    ItsOwnContainer self;
    root.addAndMakeVisible(self);
    TQ::Undo::addUndoStep(&self, "Self");
    EXPECT_EQ(self.updates, 1);

    // Without a parent: no update, the step goes nowhere.
    ItsOwnContainer orphan;
    TQ::Undo::addUndoStep(&orphan, "Nowhere");
    EXPECT_EQ(orphan.updates, 0);
}

TEST(UndoHelpers, AsyncActionRecordsOneStepAfterTheAction)
{
    TestRoot root(std::vector<juce::String>{});
    juce::Component widget;
    root.addAndMakeVisible(widget);
    std::vector<std::string> order;
    TQ::Undo::performAsyncAction(&widget, "Add Bar", [&] { order.push_back("action " + std::to_string(root.recorder.steps.size())); });
    EXPECT_TRUE(order.empty());
    TQ::Test::pumpUntil([&] { return root.updates == 1; });
    EXPECT_EQ(order, (std::vector<std::string>{"action 0"}));
    EXPECT_EQ(root.recorder.steps, (std::vector<std::string>{"Add Bar"}));

    int ran = 0;
    TQ::GUI::Utils::triggerUpdateAsync(&widget);
    TQ::GUI::Utils::triggerUpdateAsync(&widget, [&] { ++ran; });
    TQ::Test::pumpUntil([&] { return root.updates == 3; });
    EXPECT_EQ(ran, 1);
}

// The editor closed between the request and the job: nothing dangles (run
// under AddressSanitizer in the sanitizer tree).
TEST(UndoHelpers, JobsOfAClosedRootDoNothing)
{
    int ran = 0;
    {
        auto root = std::make_unique<TestRoot>(std::vector<juce::String>{});
        auto widget = std::make_unique<juce::Component>();
        root->addAndMakeVisible(*widget);
        TQ::Undo::performAsyncAction(widget.get(), "Gone", [&] { ++ran; });
        TQ::GUI::Utils::triggerUpdateAsync(widget.get(), [&] { ++ran; });
        TQ::GUI::Utils::triggerUpdateAsync(widget.get());
        widget.reset();
        root.reset();
    }
    {
        // The widget stays, the root with its history and container goes.
        auto root = std::make_unique<TestRoot>(std::vector<juce::String>{});
        juce::Component widget;
        root->addAndMakeVisible(widget);
        TQ::Undo::performAsyncAction(&widget, "Orphaned", [&] { ++ran; });
        TQ::GUI::Utils::triggerUpdateAsync(&widget);
        root.reset();
        TQ::Test::pumpFor(50);
        EXPECT_EQ(ran, 1); // the action ran, the step and update did not
    }
    TQ::Test::pumpFor(50);
    EXPECT_EQ(ran, 1);
}

TEST(UndoHelpers, PlainLookAndFeelIsOne)
{
    EXPECT_EQ(&getPlainLookAndFeel(), &getPlainLookAndFeel());
}
