/*
 * Checks how bars add up to a length in beats, how a duration picks between its plain number and
 * its bars, and what is notified when bars are loaded or edited. Loading goes through the JSON
 * loader, and TriggerCount or Listener objects on the time's broadcasters record what fires and in
 * which order. The last test covers the play head factory, whose result is shared between the
 * caller's holder and the collector.
 */
#include "SequencerTestHelpers.h"

namespace
{
using namespace SeqTest;

TEST(MusicalTime, LengthsOfBarsAndDurations)
{
    struct Case
    {
        Bars bars;
        double length;
    };
    // A bar lasts num * 4 / denum beats, so 7/8 gives 3.5 and 3/4 gives 3, together 6.5. Without
    // bars the length is 0, not the 4 of a default time.
    const Case cases[] = {
        {Bars{Bar{}}, 4.0},
        {Bars{Bar{7, 8}, Bar{3, 4}}, 6.5},
        {Bars{Bar{3, 16}}, 0.75},
        {Bars{}, 0.0},
    };
    for (const auto& c : cases)
    {
        MusicalTime time;
        time.bars = c.bars;
        EXPECT_DOUBLE_EQ(time.getLength(), c.length);
    }
    EXPECT_DOUBLE_EQ(MusicalTime{}.getLength(), 4.0);

    // Mode 1 answers with the plain number, here 1.0 although the 7/8 bar would give 3.5. Mode 0
    // adds up the bars and ignores the number.
    Duration fixed(1.0, 1);
    fixed.time.bars = Bars{Bar{7, 8}};
    EXPECT_DOUBLE_EQ(fixed.getLength(), 1.0);
    Duration fromBars(1.0, 0);
    fromBars.time.bars.clear();
    EXPECT_DOUBLE_EQ(fromBars.getLength(), 0.0);
}

TEST(MusicalTime, DurationShapeAndLegacyPlainDuration)
{
    Duration d(2.5, 1);
    const auto saved = TQ::Json::save(d);
    EXPECT_EQ(saved,
              nlohmann::json::parse(R"({"Time": {"Bars": [{"num": 4, "denum": 4}]}, "duration": 2.5, "mode": 1})"));

    struct Case
    {
        const char* document;
        double duration;
        int mode;
    };
    // A usable top-level "duration" beats the nested object and switches to mode 1, whereas -1
    // leaves the nested object in charge.
    const Case cases[] = {
        {R"({"duration": 2.0, "Duration": {"duration": 8.0, "mode": 0}})", 2.0, 1},
        {R"({"duration": 0.5})", 0.5, 1},
        {R"({"duration": -1, "Duration": {"duration": 3.0, "mode": 1}})", 3.0, 1},
        {R"({"Duration": {"duration": 3.0, "mode": 0}})", 3.0, 0},
        {R"({})", 4.0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.document);
        Duration loaded;
        const auto document = nlohmann::json::parse(c.document);
        TQ::Json::Loader loader({}, &document);
        loaded.reflectAsChild(loader);
        EXPECT_DOUBLE_EQ(loaded.duration, c.duration);
        EXPECT_EQ(loaded.mode, c.mode);
    }
}

TEST(MusicalTime, LoadingResizesTheBarsAndNotifies)
{
    struct Case
    {
        const char* bars;
        std::size_t count;
        double length;
    };
    // An empty object among the bars loads as 4/4, hence the 4.0 in the middle; null empties the
    // list just as [] does.
    const Case cases[] = {
        {R"([{"num": 3, "denum": 4}, {}, {"num": 7, "denum": 8}])", 3, 3.0 + 4.0 + 3.5},
        {R"([])", 0, 0.0},
        {R"(null)", 0, 0.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bars);
        MusicalTime time;
        TriggerCount changed(time.barsChanged);
        TQ::Json::load(time, nlohmann::json{{"Bars", nlohmann::json::parse(c.bars)}});
        EXPECT_EQ(time.bars.size(), c.count);
        EXPECT_DOUBLE_EQ(time.getLength(), c.length);
        EXPECT_EQ(changed.count, 1);
    }
    // Without a "Bars" key the default bar stays, yet the listeners are still told once.
    MusicalTime untouched;
    TriggerCount changed(untouched.barsChanged);
    TQ::Json::load(untouched, nlohmann::json::object({{"Other", 1}}));
    EXPECT_EQ(untouched.bars.size(), 1u);
    EXPECT_EQ(changed.count, 1);
}

TEST(MusicalTime, CopyKeepsHandlerAndBarsButNoListeners)
{
    MusicalTime time;
    int calls = 0;
    time.onBarChange = [&calls](int, const Bar&, const Bar&) { ++calls; };
    time.bars = Bars{Bar{3, 4}, Bar{5, 8}};
    TriggerCount original(time.barsChanged);

    MusicalTime copy(time);
    copy.barsChanged.trigger();
    EXPECT_EQ(original.count, 0);
    EXPECT_EQ(copy.bars, time.bars);
    copy.onBarChange(0, Bar{}, Bar{});
    EXPECT_EQ(calls, 1);
}

TEST(MusicalTime, BarEditNotificationReportsIndexAndValues)
{
    MusicalTime time;
    time.bars = Bars{Bar{}, Bar{}};
    std::vector<std::string> order;
    TQ::Events::Listener edited(time.barEdited, [&] { order.push_back("edited"); });
    TQ::Events::Listener changed(time.barsChanged, [&] { order.push_back("changed"); });
    int index = -2;
    Bar before, after;
    time.onBarChange = [&](int i, const Bar& b, const Bar& a)
    {
        order.push_back("handler");
        index = i;
        before = b;
        after = a;
    };
    // The bar is changed before the call: the new value is read from the bar itself, and the old
    // one has to be passed in.
    time.bars[1].num = 3;
    time.notifyBarEdited(time.bars[1], Bar{4, 4});
    EXPECT_EQ(order, (std::vector<std::string>{"edited", "changed", "handler"}));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(before, (Bar{4, 4}));
    EXPECT_EQ(after, (Bar{3, 4}));

    // A bar that is not in the list is reported with index -1.
    const Bar stranger{5, 4};
    time.notifyBarEdited(stranger, Bar{});
    EXPECT_EQ(index, -1);
}

TEST(MusicalTime, PlayHeadsAreMadeOffAndLeftWithTheCollector)
{
    std::shared_ptr<PlayHead> holder;
    PlayHead::create(holder);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->state.load(), NoteState::off);
    EXPECT_EQ(holder->position.load(), 0.0);
    EXPECT_GE(holder.use_count(), 2); // the collector keeps one
    // Keeping the first head alive rules out that the second one is made at the same address,
    // which would make the comparison meaningless.
    const auto first = holder;
    PlayHead::create(holder);
    EXPECT_NE(holder, first);
}
} // namespace
