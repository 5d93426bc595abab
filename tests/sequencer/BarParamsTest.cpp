/*
 * Drives the numerator and denominator parameters of a bar and checks that an edit writes through
 * to the bound bar and is reported with its index, old value and new value. BarEdits supplies the
 * time and records the reports, so a test can compare whole call lists. Further tests follow an
 * edit into a container's lanes and check the percent texts of the randomize settings.
 */
#include "SequencerTestHelpers.h"

#include "plugin/parameters/Connector.h"

namespace
{
using namespace SeqTest;

struct BarEdits
{
    // The callback captures this, so a BarEdits must stay where it was built; the tests keep it as
    // a local.
    BarEdits()
    {
        time.bars = Bars{Bar{}, Bar{}};
        time.onBarChange = [this](int i, const Bar& before, const Bar& after) { calls.push_back({i, before, after}); };
    }

    struct Call
    {
        int index;
        Bar before, after;
        friend bool operator==(const Call&, const Call&) = default;
    };
    MusicalTime time;
    std::vector<Call> calls;
};

TEST(BarParams, NumeratorOverOneToThirtyTwo)
{
    BarEdits edits;
    BarParams params(edits.time, edits.time.bars[1]);
    auto& num = *params.numParam;
    TriggerCount edited(edits.time.barEdited);
    TriggerCount changed(edits.time.barsChanged);

    // A default bar is 4/4. The range 1 to 32 has 31 steps, so numerator 4 sits at (4 - 1) / 31.
    EXPECT_FLOAT_EQ(num.getValue(), 3.0f / 31.0f);
    EXPECT_FLOAT_EQ(num.getDefaultValue(), 3.0f / 31.0f);
    EXPECT_EQ(num.getNumSteps(), 31);
    EXPECT_TRUE(num.isDiscrete());
    EXPECT_FALSE(num.isUndoable());

    num.setInt(3);
    EXPECT_EQ(edits.calls, (std::vector<BarEdits::Call>{{1, Bar{4, 4}, Bar{3, 4}}}));
    EXPECT_EQ(edited.count, 1);
    EXPECT_EQ(changed.count, 1);
    // Setting the value the bar already has must not report again.
    num.setInt(3);
    EXPECT_EQ(edits.calls.size(), 1u);
    EXPECT_EQ(num.getCurrentValueAsText(), "3");

    struct Case
    {
        float normalised;
        int numerator;
    };
    // Positions are cut down, not rounded: 0.5 * 31 = 15.5 gives 1 + 15 = 16, and 0.999 * 31 =
    // 30.97 gives 31, so 32 needs the very top.
    const Case cases[] = {{0.0f, 1}, {1.0f, 32}, {0.5f, 16}, {3.0f / 31.0f, 4}, {0.999f, 31}};
    for (const auto& c : cases)
    {
        num.setValueNotifyingHost(c.normalised);
        EXPECT_EQ(edits.time.bars[1].num, c.numerator) << c.normalised;
    }
    edits.time.bars[1].num = 40; // outside the range: reads clamped
    EXPECT_FLOAT_EQ(num.getValue(), 1.0f);
}

TEST(BarParams, DenominatorPositions)
{
    struct Case
    {
        float normalised;
        int denominator;
    };
    // From the bottom the order is 16, 8, 4, 2, and the position times 3 is cut down: 0.9 * 3 =
    // 2.7 picks index 2, a 4. Input outside 0 to 1 is clamped first.
    const Case cases[] = {{0.5f, 8}, {0.4f, 8}, {0.9f, 4}, {0.75f, 4}, {1.0f, 2}, {0.2f, 16}, {-1.0f, 16}, {7.0f, 2}};
    for (const auto& c : cases)
    {
        BarEdits edits;
        BarParams params(edits.time, edits.time.bars[0]);
        params.denumParam->setValueNotifyingHost(c.normalised);
        EXPECT_EQ(edits.time.bars[0].denum, c.denominator) << c.normalised;
        // The bar starts at 4, so a case that lands on 4 changes nothing and reports nothing.
        EXPECT_EQ(edits.calls.size(), c.denominator == 4 ? 0u : 1u);
    }

    BarEdits edits;
    BarParams params(edits.time, edits.time.bars[0]);
    auto& denum = *params.denumParam;
    EXPECT_FLOAT_EQ(denum.getValue(), 2.0f / 3.0f);
    // The default differs from the 2/3 read for a 4, yet it picks the same value: 0.75 * 3 = 2.25,
    // index 2.
    EXPECT_FLOAT_EQ(denum.getDefaultValue(), 0.75f);
    EXPECT_EQ(denum.getFloat(), 4.0f);
    EXPECT_EQ(denum.getCurrentValueAsText(), "4");
    EXPECT_FALSE(denum.isDiscrete());
    // A denominator that is not one of the four choices reads as position 0.
    edits.time.bars[0].denum = 6;
    EXPECT_EQ(denum.getValue(), 0.0f);

    // Through a connector, as the widgets hold it.
    TQ::Parameters::Connector connector(denum);
    // The position already reads 0 here, yet the bar must still go from 6 to 16: an unchanged
    // position is no ground to skip the write.
    connector.setValueNotifyingHost(0.0f);
    EXPECT_EQ(edits.time.bars[0].denum, 16);
}

TEST(BarParams, EditsInARowReportTheRightPreviousValue)
{
    BarEdits edits;
    BarParams params(edits.time, edits.time.bars[0]);
    params.numParam->setInt(3);
    params.denumParam->setValueNotifyingHost(0.5f);
    EXPECT_EQ(edits.calls, (std::vector<BarEdits::Call>{{0, Bar{4, 4}, Bar{3, 4}}, {0, Bar{3, 4}, Bar{3, 8}}}));
}

TEST(BarParams, EditingAPatternsBarRefitsItsLanes)
{
    EventsContainer container;
    container.time.bars = Bars{Bar{}, Bar{}};
    container.insertLane(0);
    BarParams params(container.time, container.time.bars[1]);
    // Bar 1 goes through 4/8 to 6/8, so the lane ends with 4 quarter beats and 6 eighths: 10
    // beats, 4 + 3 = 7 long.
    params.denumParam->setValueNotifyingHost(0.5f); // 4/8
    params.numParam->setInt(6);                     // 6/8
    const auto& pulses = container.lanes[0]->pulses;
    ASSERT_EQ(pulses.count(), 10);
    EXPECT_EQ(pulses[3]->duration.getLength(), 1.0);
    EXPECT_EQ(pulses[4]->duration.getLength(), 0.5);
    EXPECT_EQ(pulses[9]->duration.getLength(), 0.5);
    EXPECT_EQ(container.time.getLength(), 7.0);
}

TEST(StepRandomize, PercentParametersOfTheScreens)
{
    StepRandomize settings;
    auto spacing = settings.createSpacingParam();
    auto chance = settings.createTriggerChanceParam();
    EXPECT_EQ(spacing.getCurrentValueAsText(), "0%");
    EXPECT_EQ(chance.getCurrentValueAsText(), "50%");
    // Spacing is centred: its middle, 0.5, reads 0%, and 50% lies halfway from there to the top,
    // at 0.75. The chance maps straight, 0.25 being 25%.
    EXPECT_FLOAT_EQ(spacing.getDefaultValue(), 0.5f);
    spacing.setValueFromText("50%");
    EXPECT_FLOAT_EQ(settings.spacing, 0.75f);
    chance.setValueNotifyingHost(0.25f);
    EXPECT_FLOAT_EQ(settings.triggerChance, 0.25f);
    EXPECT_EQ(chance.getCurrentValueAsText(), "25%");
}
} // namespace
