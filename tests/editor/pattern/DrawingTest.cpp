// The geometry and look of the step sectors: where sectors lie and what they
// take, the lane layout, the fills by drum and velocity, the shadow against
// a direct blur, the outline and the play-head light.

#include "CirclesFixture.h"

#include "editor/pattern/circles/SliceDrawing.h"

using namespace CirclesTest;
using namespace TQ::GUI;

namespace
{
// Turns a fraction of a full circle into a point, going clockwise from twelve o'clock. Screen y
// grows downwards, so the cosine is negated: turn 0 lies straight above the centre, 0.25 to its
// right and 0.5 below it.
juce::Point<float> onClock(float turn, float radius, juce::Point<float> centre)
{
    const float a = turn * juce::MathConstants<float>::twoPi;
    return centre + juce::Point<float>(radius * std::sin(a), -radius * std::cos(a));
}
} // namespace

TEST(SectorPath, FirstStepAtSixOClockRingsWedgesAndEmptyOnes)
{
    const juce::Point<float> c(50.0f, 50.0f);
    // Four equal pie wedges: step i is centred at 7:30, 10:30, 1:30, 4:30.
    for (int i = 0; i < 4; ++i)
    {
        const auto path = Circular::makeSectorPath(100, 100, 0.25f * float(i), 0.25f, 0.0f, 1.0f);
        // Half a turn moves the start to six o'clock, and 0.125 is half a wedge. Step 0 gives
        // 0.625, which is 7:30; step 2 gives 1.125, which wraps to 0.125, or 1:30.
        const float centreTurn = 0.5f + 0.25f * float(i) + 0.125f;
        EXPECT_TRUE(path.contains(onClock(centreTurn, 30.0f, c))) << i;
        // A quarter turn on is the middle of the next wedge, so a path that is too wide or starts
        // at the wrong angle fails here.
        EXPECT_FALSE(path.contains(onClock(centreTurn + 0.25f, 30.0f, c))) << i;
        // The corner is about 69 pixels from the centre, well past the radius of 50.
        EXPECT_FALSE(path.contains({1.0f, 1.0f})) << "corners belong to nothing";
    }
    // A full ring leaves its hole out.
    const auto ring = Circular::makeSectorPath(100, 100, 0.0f, 1.0f, 0.5f, 1.0f);
    // The last two arguments are the inner and outer radius as fractions of 50 pixels, so this
    // ring covers 25 to 50 and a point at 40 is in it.
    EXPECT_TRUE(ring.contains(onClock(0.3f, 40.0f, c)));
    EXPECT_FALSE(ring.contains(c));
    const auto disc = Circular::makeSectorPath(100, 100, 0.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_TRUE(disc.contains(c.translated(1.0f, 1.0f)));
    // No angle to cover, or an inner radius equal to the outer one, must give an empty path and
    // not a degenerate outline.
    EXPECT_TRUE(Circular::makeSectorPath(100, 100, 0.0f, 0.0f, 0.0f, 1.0f).isEmpty());
    EXPECT_TRUE(Circular::makeSectorPath(100, 100, 0.0f, 0.5f, 0.6f, 0.6f).isEmpty());
    // A wide box still gives a circle centred in it.
    const auto wide = Circular::makeSectorPath(200, 100, 0.0f, 1.0f, 0.0f, 1.0f);
    // The shorter side sets the diameter: in a 200 x 100 box the circle is 100 wide and spans x
    // from 50 to 150.
    EXPECT_NEAR(wide.getBounds().getCentreX(), 100.0f, 0.5f);
    EXPECT_NEAR(wide.getBounds().getWidth(), 100.0f, 0.5f);
}

TEST(SliceLook, FillsShadowsAndDrumColours)
{
    const auto kick = juce::Colour(0xffe85454);
    // Velocity changes the alpha alone. Full velocity gives back the drum colour itself, velocity
    // 0 still leaves 0x4C of alpha, and restoring the alpha returns the same colour.
    EXPECT_EQ(Sequencer::Drawing::velocityFill(kick, 1.0f), kick);
    EXPECT_EQ(Sequencer::Drawing::velocityFill(kick, 0.0f).getAlpha(), 0x4C);
    EXPECT_EQ(Sequencer::Drawing::velocityFill(kick, 0.0f).withAlpha(1.0f), kick);
    // The shadow runs the other way from the fill: it is strongest at velocity 0 and gone at
    // velocity 1.
    EXPECT_EQ(Sequencer::Drawing::shadowColour(0.0f).getAlpha(), 77);
    EXPECT_EQ(Sequencer::Drawing::shadowColour(1.0f).getAlpha(), 0);
    // Note 20 shares the kick colour with note 36 in the painting test below, so the lookup is not
    // one exact note per colour.
    EXPECT_EQ(Sequencer::Drawing::drumColourId(20), "KickColor");
    EXPECT_EQ(Sequencer::Drawing::drumColourId(44), "Crash2Color");
    EXPECT_EQ(Sequencer::Drawing::drumColourId(90), "FX2Color");
    // The position is where the last block ended: a step lights once its first
    // sample has played, never before its note-on.
    EXPECT_FALSE(Sequencer::Drawing::isInside(0.25, 0.245, 0.25));
    EXPECT_TRUE(Sequencer::Drawing::isInside(0.25, 0.245, 0.2501));
    EXPECT_TRUE(Sequencer::Drawing::isInside(0.25, 0.245, 0.495));
    EXPECT_FALSE(Sequencer::Drawing::isInside(0.25, 0.245, 0.4951));
    EXPECT_FALSE(Sequencer::Drawing::isInside(0.25, -1.0, 0.25)) << "a negative length takes nothing";
}

TEST(SliceLook, ShadowMaskIsTheRadiusTwoStackBlurOfThePath)
{
    // A 6 x 4 block: its mask is the block blurred across, then down.
    juce::Path block;
    block.addRectangle(10.0f, 20.0f, 6.0f, 4.0f);
    juce::Point<int> origin;
    const auto mask = Sequencer::Drawing::makeShadowMask(block, {0, 0, 100, 100}, origin);
    ASSERT_TRUE(mask.isValid());
    // The origin comes back through the last argument and places the mask's pixel (0, 0). Radius 2
    // adds two pixels on each side, so the block at (10, 20) starts its mask at (8, 18) and 6 x 4
    // grows to 10 x 8.
    EXPECT_EQ(origin, juce::Point<int>(8, 18));
    ASSERT_EQ(mask.getWidth(), 10);
    ASSERT_EQ(mask.getHeight(), 8);

    // The reference: the same separable blur in plain integers.
    std::vector<std::vector<int>> ref(8, std::vector<int>(10, 0));
    // The block in mask coordinates: the two-pixel margin puts it at columns 2 to 7 and rows 2 to
    // 5.
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 8; ++x)
            ref[std::size_t(y)][std::size_t(x)] = 255;
    // The weights add up to 9, the divisor below. In the pass across, a row of the block gives 28,
    // 85, 170, 227 and then 255 at column 4, where all five samples lie inside.
    const int w[5] = {1, 2, 3, 2, 1};
    auto pass = [&](bool across) {
        // Results go into a copy, because a pixel written in place would feed its blurred value to
        // its neighbours.
        auto out = ref;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x)
            {
                int sum = 0;
                for (int k = -2; k <= 2; ++k)
                {
                    // The clamp keeps the index in range without adding any shade, since the
                    // border samples it repeats are still zero when the pass along that axis
                    // starts.
                    const int xx = across ? std::clamp(x + k, 0, 9) : x;
                    const int yy = across ? y : std::clamp(y + k, 0, 7);
                    sum += w[k + 2] * ref[std::size_t(yy)][std::size_t(xx)];
                }
                // Adding 4 before dividing by 9 rounds to the nearest integer. The comparison
                // below allows a difference of 1, so the mask may round in another way.
                out[std::size_t(y)][std::size_t(x)] = (sum + 4) / 9;
            }
        ref = out;
    };
    pass(true);
    pass(false);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_NEAR(int(mask.getPixelAt(x, y).getAlpha()), ref[std::size_t(y)][std::size_t(x)], 1) << x << "," << y;

    // The mask would cover x 8 to 17 and y 18 to 25. A clip that does not meet it gives an invalid
    // image, which callers have to check before reading pixels.
    EXPECT_FALSE(Sequencer::Drawing::makeShadowMask(block, {200, 200, 1, 1}, origin).isValid())
        << "nothing outside the clip";
}

TEST_F(Circles, LanesRowsAndCirclesAreLaidOutByBeats)
{
    // Two 4/4 bars: eight beats a lane, each an eighth of the row.
    container().insertBar(0);
    display->rebuildLanes();
    const auto& rows = display->rows;
    ASSERT_EQ(rows.size(), container().lanes.size());
    // Integer division drops the remainder, so rows may be off by a pixel and the checks below
    // allow 1.
    const int rowHeight = 300 / int(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_NEAR(rows[i]->getY(), int(i) * rowHeight, 1);
        EXPECT_NEAR(rows[i]->getHeight(), rowHeight, 1);
        const auto& editor = rows[i]->content;
        EXPECT_NEAR(editor.getY(), rowHeight * 0.05, 1) << "a 5 % gap above the circles";
    }
    auto& lane = rows[0]->content.display;
    // Two bars of four beats give eight circles at 100 pixels each. The assertion stops the test
    // before the loop would index a missing one.
    ASSERT_EQ(lane.pizzas.size(), 8u);
    for (std::size_t b = 0; b < 8; ++b)
    {
        EXPECT_NEAR(lane.pizzas[b]->getX(), 100 * int(b), 1);
        EXPECT_NEAR(lane.pizzas[b]->getWidth(), 100, 1);
    }

    // The padder gives the lanes 98.1 % of its height.
    SeqsPadder padder(container(), state.uiState);
    root.addAndMakeVisible(padder);
    padder.setBounds(0, 0, 400, 1000);
    EXPECT_EQ(padder.display.getHeight(), 981);
}

TEST_F(Circles, StepsPaintTheirDrumVelocityLightAndOutline)
{
    root.load(TQ::Test::GUI::defaultAssetFiles());
    auto& s = beat(0, 0);
    s.setNumSteps(2);
    s.steps[0].enabled = true;
    s.steps[0].event.noteNum = 36;
    s.steps[0].event.velocity = 1.0f;
    auto& pizza = display->rows[0]->content.display.pizzas[0]->pizza;
    const auto kick = *root.base.colors.table.find("KickColor");
    // Finds the middle of one of the two half-circle steps, with the radius as a fraction of half
    // the shorter side. Step 0 lands at turn 0.75, nine o'clock, and step 1 at 1.25, three
    // o'clock.
    const auto at = [&](int step, float radius) {
        const auto c = pizza.getLocalBounds().getCentre().toFloat();
        const float r = float(std::min(pizza.getWidth(), pizza.getHeight())) * 0.5f * radius;
        return onClock(0.5f + 0.5f * float(step) + 0.25f, r, c).toInt();
    };
    auto image = TQ::Test::GUI::render(pizza);
    auto p = at(0, 0.6f);
    EXPECT_TRUE(TQ::Test::GUI::near(TQ::Test::GUI::probe(image, p.x, p.y), kick, 3)) << "the kick at full velocity";
    p = at(1, 0.6f);
    EXPECT_EQ(TQ::Test::GUI::probe(image, p.x, p.y).getAlpha(), 0) << "an off step is not filled";

    // The play position in step 1 (off) lights it at 0x66, in step 0 at 0xCC.
    s.playHead->state = TQ::Sequencer::NoteState::on;
    // With two steps the second starts at 0.5, so 0.6 falls in step 1 and 0.1 further down falls
    // in step 0.
    s.playHead->position = 0.6;
    image = TQ::Test::GUI::render(pizza);
    p = at(1, 0.6f);
    EXPECT_TRUE(TQ::Test::GUI::near(TQ::Test::GUI::probe(image, p.x, p.y), juce::Colours::white.withAlpha(juce::uint8(0x66)), 3));
    s.playHead->position = 0.1;
    image = TQ::Test::GUI::render(pizza);
    p = at(0, 0.6f);
    // The kick fill is opaque at full velocity, so white blended over it would read as alpha 0xFF.
    // Reading 0xCC shows that the light takes the place of the fill.
    EXPECT_TRUE(TQ::Test::GUI::near(TQ::Test::GUI::probe(image, p.x, p.y), juce::Colours::white.withAlpha(juce::uint8(0xCC)), 3));
    s.playHead->state = TQ::Sequencer::NoteState::off;

    // The outline width: 1.5, 1.3 times that with no step on, doubled while hovered.
    auto& slice = static_cast<BeatSlice&>(*pizza.slices[1]);
    // A stroke reaches half its width beyond the path on each side, so the difference between the
    // two bounding boxes is the whole stroke width.
    const auto width = [&] {
        return slice.outlinePath.getBounds().getWidth() - slice.sectorPath.getBounds().getWidth();
    };
    slice.resized(); // the outline follows the on steps only when it is rebuilt
    // This slice is off, yet it has the plain width: the factor 1.3 depends on the whole circle
    // having no step on, and step 0 is still on.
    const float lit = width();
    EXPECT_NEAR(lit, 1.5f, 0.1f);
    slice.mouseEnter(makeEvent(slice, {}, {}));
    EXPECT_NEAR(width(), 2.0f * lit, 0.3f);
    slice.mouseUp(makeEvent(slice, {}, {}));
    EXPECT_NEAR(width(), lit, 0.1f) << "a release ends the hover";
    s.steps[0].enabled = false;
    slice.resized();
    // 1.3 times 1.5 is 1.95, and the tolerance of 0.2 still keeps that apart from the plain 1.5.
    EXPECT_NEAR(width(), 1.3f * lit, 0.2f);
}

TEST_F(Circles, PlayHeadRepaintsOnlyTheStepsItEntersOrLeaves)
{
    auto& s = beat(0, 0);
    s.setNumSteps(4);
    auto& pizza = display->rows[0]->content.display.pizzas[0]->pizza;
    std::vector<BeatSlice*> slices;
    for (auto& slice : pizza.slices)
        slices.push_back(static_cast<BeatSlice*>(slice.get()));
    // Collects every lit step, so the comparison catches a step that stayed lit after the head
    // left it as well as one that failed to light.
    const auto litSteps = [&] {
        std::vector<int> lit;
        for (std::size_t i = 0; i < slices.size(); ++i)
            if (slices[i]->playHeadListener.lit)
                lit.push_back(int(i));
        return lit;
    };
    s.playHead->state = TQ::Sequencer::NoteState::on;
    for (double pos : {0.1, 0.3, 0.6, 0.9})
    {
        s.playHead->position = pos;
        // The listeners are run by hand after each move, on all slices, because the step being
        // left has to drop its light too.
        for (auto* slice : slices)
            slice->playHeadListener.listener();
        // Quarter steps make the index the whole part of four times the position: 0.3 gives 1.2,
        // so step 1, and 0.9 gives 3.6, so step 3.
        const int expected = int(pos * 4.0);
        EXPECT_EQ(litSteps(), std::vector<int>{expected}) << pos;
    }
    // Past the gate of step 3 (0.75 + 0.245) nothing is lit.
    s.playHead->position = 0.999;
    for (auto* slice : slices)
        slice->playHeadListener.listener();
    EXPECT_TRUE(litSteps().empty());
    // Lights step 1 again, so that stopping has a light to put out.
    s.playHead->position = 0.3;
    for (auto* slice : slices)
        slice->playHeadListener.listener();
    s.playHead->state = TQ::Sequencer::NoteState::off; // stopped
    for (auto* slice : slices)
        slice->playHeadListener.listener();
    EXPECT_TRUE(litSteps().empty());
}

TEST_F(Circles, PasteBrushShowsTheClipboardInPlaceOfTheCircleUnderTheMouse)
{
    // The clipboard is reached through a free function and not through the fixture, so it is
    // emptied here in case an earlier test filled it.
    Helpers::getNoteClipboard().clear();
    auto& lane = display->rows[0]->content.display;
    auto& scaled = *lane.pizzas[1];
    // The poll takes the mouse in global coordinates, so the circle's centre is converted first.
    const auto over = scaled.localPointToGlobal(scaled.getLocalBounds().getCentre()).toFloat();
    using TQ::Sequencer::UIState::Brush;

    lane.pollPreviews(Brush::drum, over);
    EXPECT_FALSE(scaled.isPreviewShown()) << "only the paste brush previews";
    lane.pollPreviews(Brush::paste, over);
    ASSERT_TRUE(scaled.isPreviewShown());
    EXPECT_FALSE(lane.pizzas[0]->isPreviewShown()) << "only the circle under the mouse";
    // The real circle is hidden through its alpha while the preview stands in for it, and gets
    // full alpha back once the mouse has left.
    EXPECT_EQ(scaled.pizza.getAlpha(), 0.0f);
    auto* preview = dynamic_cast<PreviewPizza*>(scaled.previewHolder.getComp());
    ASSERT_NE(preview, nullptr);
    EXPECT_NEAR(preview->holder.getAlpha(), 0.5f, 0.01f);
    ASSERT_EQ(preview->sequence.steps.size(), 1u) << "an empty clipboard shows one off step";
    EXPECT_EQ(Helpers::getNoteClipboard().size(), 1u) << "and now holds it";
    // Both flags start as true, so reading false proves that the call wrote them.
    bool clicks = true, childClicks = true;
    preview->getInterceptsMouseClicks(clicks, childClicks);
    EXPECT_FALSE(clicks || childClicks) << "the preview is never edited";

    lane.pollPreviews(Brush::paste, over.translated(0.0f, 10000.0f));
    EXPECT_FALSE(scaled.isPreviewShown());
    EXPECT_EQ(scaled.pizza.getAlpha(), 1.0f);
}
