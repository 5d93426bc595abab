// The sample area of the selected pad: which view shows for each kind of
// pad, the mix control and the one-shot switch's place, loading through the
// chooser and by a drop and closing the user sample (each one undo step), a
// file that is no audio, the factory arrows with their "Set Sample" steps
// and the drop highlight.

#include "editor/sound/support/SoundSupport.h"

#include "editor/toolbar/kit/CustomSampleLoad.h"

#include "gui/helpers/Helpers.h"
#include "sampler/samples/SampleSources.h"

namespace
{
using namespace TQ::GUI::Plugins::Tambrix;
using namespace SoundSupport;
namespace Sample = TQ::Audio::DrumSampler::Sample;

// Counts the choosers asked for and cancels them, as the platform's dialog
// hands back no file.
struct CancellingChooser
{
    CancellingChooser()
    {
        TQ::GUI::Helpers::setChooserLauncher(
            [this](std::shared_ptr<juce::FileChooser> chooser, int,
                   std::function<void(const juce::FileChooser&)> done)
            {
                ++asked;
                // Nothing chosen: the platform dialog was cancelled.
                EXPECT_EQ(chooser->getResult(), juce::File());
                done(*chooser);
            });
    }
    ~CancellingChooser() { TQ::GUI::Helpers::setChooserLauncher({}); }
    int asked = 0;
};

void clickButton(ImageButton& b)
{
    auto& t = b.getToggle().toggle;
    t.mouseEnter(TQ::Test::mouseAt(t, 2, 2));
    t.mouseDown(TQ::Test::mouseAt(t, 2, 2, TQ::Test::left()));
    t.mouseUp(TQ::Test::mouseAt(t, 2, 2));
}

struct SampleArea : ::testing::Test, Fixture
{
    void SetUp() override { build(); }
    TQ::GUI::Plugins::Tambrix::SampleArea& area() { return module().sampleArea; }
    SampleView shown() const
    {
        auto* view = const_cast<SampleArea*>(this)->area().selector.getView();
        if (dynamic_cast<SingleSampleKnob*>(view) != nullptr)
            return SampleView::single;
        if (dynamic_cast<DualSampleKnob*>(view) != nullptr)
            return SampleView::dual;
        if (dynamic_cast<CustomSampleView*>(view) != nullptr)
            return SampleView::custom;
        return SampleView::none;
    }
    juce::Rectangle<int> entryBounds(const char* entry)
    {
        juce::Component probe;
        area().addChildComponent(probe);
        area().place(probe, entry);
        return probe.getBounds();
    }
    juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("sound-tests");
};

TEST_F(SampleArea, TheViewFollowsThePadsLayersWithTheMixAndOneShot)
{
    folder.createDirectory();
    struct Row
    {
        const char* what;
        std::function<void(TQ::Audio::DrumSampler::Pad&)> make;
        SampleView view;
    };
    const std::vector<Row> table{
        {"no layer", [](auto& p) { p.resizeLayers(0); }, SampleView::none},
        {"factory", [](auto& p) { p.initPadFunc = [](auto&) {}; p.resizeLayers(1);
             p.layers[0].category = "BD-Hit";
             TQ::Audio::DrumSampler::LayerSample::setFactorySample(p.layers[0], 1); }, SampleView::single},
        {"user sample", [this](auto& p) { ASSERT_TRUE(p.loadAudioFile(juce::URL(writeWav(folder)))); }, SampleView::custom},
        {"file reference", [this](auto& p) { p.resizeLayers(1);
             p.layers[0].sample.sample.set(TQ::makeCollected<Sample::FileSystem>(writeWav(folder))); }, SampleView::none},
        {"no sample", [](auto& p) { p.resizeLayers(1); p.layers[0].sample.sample.reset(); }, SampleView::none},
        {"two layers", [](auto& p) { p.resizeLayers(2); }, SampleView::dual},
    };
    auto& p = pad(0);
    for (const auto& row : table)
    {
        row.make(p);
        p.playback->broadcaster.trigger();
        EXPECT_EQ(shown(), row.view) << row.what;
        const bool twoLayers = p.layers.size() >= 2;
        EXPECT_EQ(area().getMixControl() != nullptr, twoLayers) << row.what;
        EXPECT_EQ(area().mixLabelSlot.getComp() != nullptr, twoLayers) << row.what;
        EXPECT_EQ(area().oneShot.getBounds(), entryBounds(twoLayers ? "OneShot" : "OneShotSingle")) << row.what;
    }
    // The "Mix" caption is laid out outside the module, where it is not seen.
    EXPECT_FALSE(module().getLocalBounds().intersects(area().mixLabelSlot.getBounds()));
}

TEST_F(SampleArea, LoadingAFileIsOneStepAndClosingItPutsThePadsDefaultBack)
{
    folder.createDirectory();
    ASSERT_EQ(shown(), SampleView::dual) << "the default kick has two layers";
    {
        CancellingChooser chooser;
        area().loadSampleToPad();
        EXPECT_EQ(chooser.asked, 1);
    }
    loadChosenSample(&area(), &root, pad(0), writeWav(folder));
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return shown() == SampleView::custom; }, 2000));
    auto* custom = dynamic_cast<CustomSampleView*>(area().selector.getView());
    EXPECT_EQ(custom->name.getText(), "Clank");
    EXPECT_EQ(steps(), (std::vector<std::string>{"Load Custom Sample"}));

    // The close runs after its click: the view it deletes is the one clicked.
    custom->closeClicked();
    EXPECT_EQ(shown(), SampleView::custom);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return shown() == SampleView::dual; }, 2000));
    EXPECT_EQ(steps(), (std::vector<std::string>{"Load Custom Sample", "Reset Sample"}));

    // Undo steps back through both: the user sample, then the kick.
    history.undo();
    EXPECT_EQ(shown(), SampleView::custom);
    history.undo();
    EXPECT_EQ(shown(), SampleView::dual);

    // A chooser answered after its area went (another pad selected) still
    // loads the pad it was opened for, as a step of the editor's history.
    history.redo();
    history.redo();
    loadChosenSample(nullptr, holder.get(), pad(5), writeWav(folder, "Late.wav"));
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return getSampleView(pad(5)) == SampleView::custom; }, 2000));
    EXPECT_EQ(steps().back(), "Load Custom Sample");
}

TEST_F(SampleArea, AFileThatIsNoAudioOrACancelChangesNothing)
{
    folder.createDirectory();
    auto text = folder.getChildFile("notes.wav");
    ASSERT_TRUE(text.replaceWithText("not a sample"));
    auto* before = area().selector.getView();
    {
        CancellingChooser chooser;
        area().loadSampleToPad();
        EXPECT_EQ(chooser.asked, 1);
    }
    // Past the dialog's filter, as a typed name would be.
    loadChosenSample(&area(), &root, pad(0), text);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return !CustomSample::isLoading(&pad(0)); }, 2000));
    EXPECT_EQ(names.warnings.size(), 1u) << "the refusal says why";
    EXPECT_EQ(area().selector.getView(), before) << "the view stays";
    EXPECT_EQ(shown(), SampleView::dual);
    EXPECT_TRUE(steps().empty());
}

TEST_F(SampleArea, ADroppedFileIsOneStepAndTheDragWhitensTheArea)
{
    folder.createDirectory();
    const auto file = writeWav(folder);
    const juce::StringArray files{file.getFullPathName()};
    auto& a = area();
    a.fileDragEnter(files, 50, 100);
    // A point of the area where none of its children is: white at half
    // opacity while the file hovers, nothing after it left.
    EXPECT_TRUE(TQ::Test::GUI::near(TQ::Test::GUI::probe(TQ::Test::GUI::render(a), 600, 30), juce::Colour(0x80ffffff)));
    a.fileDragExit(files);
    EXPECT_EQ(TQ::Test::GUI::probe(TQ::Test::GUI::render(a), 600, 30).getAlpha(), 0);

    a.filesDropped(files, 50, 100);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return shown() == SampleView::custom; }, 2000));
    EXPECT_EQ(steps(), (std::vector<std::string>{"Load Custom Sample"}));
}

TEST_F(SampleArea, TheArrowsWrapWithOneSetSampleEach)
{
    pads().selected.setIntValue(2);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return holder->modulesBuilt == 2; }, 1000));
    ASSERT_EQ(shown(), SampleView::single);
    auto* knob = dynamic_cast<SingleSampleKnob*>(area().selector.getView());
    auto& param = knob->sampleParam;

    // To the last entry, then one step on: the first.
    param.setInt(-1);
    const int lastIndex = param.getInt();
    EXPECT_GT(lastIndex, 0);
    clickButton(knob->selector.nextArrow);
    EXPECT_EQ(param.getInt(), 0);
    clickButton(knob->selector.prevArrow);
    EXPECT_EQ(param.getInt(), lastIndex);
    EXPECT_EQ(steps(), (std::vector<std::string>{"Set Sample", "Set Sample", "Set Sample"}));
    // The knob stays: no broadcast for a factory choice.
    EXPECT_EQ(area().selector.getView(), knob);
}
} // namespace
