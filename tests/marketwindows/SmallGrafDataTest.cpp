// The small intraday chart's data side: reading trade lines, following the data module's trade list, the
// price-axis fit and the texts.
#include "marketwindows/SmallGrafData.h"

#include "dataservice/IntradayTrades.h"

#include <gtest/gtest.h>

namespace {

// The form in which the follower reads a trade: a constant first field, the time as a day number
// with a decimal comma, then instrument, price and volume. The chained arg() calls fill the lowest
// placeholder left, so their order matters.
QString trade(int id, const char *time, const char *price, const char *volume)
{
    return QStringLiteral("0;%1;%2;%3;%4")
        .arg(QString::fromLatin1(time))
        .arg(id)
        .arg(QString::fromLatin1(price), QString::fromLatin1(volume));
}

struct LineCase
{
    // Shown only in failure messages. The generated tests are named by index, since these names
    // contain blanks.
    const char *name;
    QString line;
    int instrument;
    TradeLineKind kind;
    // Time is a fraction of the day: 10:05:00 is 605 minutes out of 1440. For lines that are not
    // Own these three are never compared and simply hold zeros.
    double time, price, volume;
};

class ReadTradePointTest : public testing::TestWithParam<LineCase>
{
};

TEST_P(ReadTradePointTest, ReadsTheInstrumentsTrades)
{
    const LineCase &c = GetParam();
    TradePoint point;
    // Fatal, because the values in point are only worth comparing when the line was read as the
    // expected kind.
    ASSERT_EQ(ReadTradePoint(c.line, c.instrument, point), c.kind) << c.name;
    if (c.kind != TradeLineKind::Own)
        return;
    // The line gives the time to ten decimals, which is further from 605/1440 than this comparison
    // tolerates. Subtracting the day number is therefore not enough, and the reader has to bring
    // the time to its exact value.
    EXPECT_DOUBLE_EQ(point.Time, c.time) << c.name;
    EXPECT_DOUBLE_EQ(point.Price, c.price) << c.name;
    EXPECT_DOUBLE_EQ(point.Volume, c.volume) << c.name;
}

// Instrument 1 has its volume counted in millions and rounded half to even: 2600000 gives 3,
// 2500000 gives 2 and 3500000 gives 4. Instrument 7 keeps 2500000 as it is. Blanks around the id
// are accepted, but an id that is no number makes the line unreadable instead of another
// instrument's.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadTradePointTest,
    testing::Values(
        // 40546,4201388889 is exactly 10:05:00.
        LineCase{"share", trade(7, "40546,4201388889", "2500,5", "120"), 7, TradeLineKind::Own, 605.0 / 1440,
                 2500.5, 120},
        LineCase{"other instrument", trade(8, "40546,5", "10", "1"), 7, TradeLineKind::Other, 0, 0, 0},
        LineCase{"index rounds up", trade(1, "40546,5", "20000", "2600000"), 1, TradeLineKind::Own, 0.5,
                 20000, 3},
        LineCase{"index half to even", trade(1, "40546,5", "20000", "2500000"), 1, TradeLineKind::Own, 0.5,
                 20000, 2},
        LineCase{"index half to even up", trade(1, "40546,5", "20000", "3500000"), 1, TradeLineKind::Own, 0.5,
                 20000, 4},
        LineCase{"share volume as is", trade(7, "40546,5", "10", "2500000"), 7, TradeLineKind::Own, 0.5, 10,
                 2500000},
        LineCase{"id with blanks", QStringLiteral("0;40546,5; 7 ;10;5"), 7, TradeLineKind::Own, 0.5, 10, 5},
        LineCase{"price no number", trade(7, "40546,5", "nemszam", "5"), 7, TradeLineKind::Unreadable, 0, 0,
                 0},
        LineCase{"missing volume", QStringLiteral("0;40546,5;7;10"), 7, TradeLineKind::Unreadable, 0, 0, 0},
        LineCase{"garbled id", QStringLiteral("0;40546,5;x;10;5"), 7, TradeLineKind::Unreadable, 0, 0, 0}),
    [](const testing::TestParamInfo<LineCase> &param) { return std::to_string(param.index); });

// A line of an intraday reply: the time of 2011.01.03 (day 40546) as the service sends it.
QString wire(int id, const char *time, const char *price, const char *volume)
{
    // The same field order as trade(), with a written date and time in place of the day number.
    return QStringLiteral("0;2011.01.03 %1;%2;%3;%4")
        .arg(QString::fromLatin1(time))
        .arg(id)
        .arg(QString::fromLatin1(price), QString::fromLatin1(volume));
}

// The data module's trade list, fed by replies as the intraday feed stores them.
class TradeListTest : public testing::Test
{
protected:
    SmallGrafTrades::Update read()
    {
        // The follower decides where to read from and hands over the generation to fill in. The
        // lambda only passes both on to the feed.
        return follower.Read([this](QStringList &lines, int from, quint32 *generation) {
            feed.KoteslistGet2(lines, from, generation);
        });
    }
    // The last line gets its line end too, so each reply consists of complete lines.
    void reply(const QStringList &lines) { feed.HandleReply(QString(lines.join(u'\n') + u'\n')); }
    // Prices are enough to tell the trades apart, because the tests give each of the instrument's
    // trades in a comparison its own price.
    static std::vector<double> prices(const SmallGrafTrades::Update &update)
    {
        std::vector<double> out;
        for (const TradePoint &p : update.Points)
            out.push_back(p.Price);
        return out;
    }

    IntradayTrades feed;
    // Follows instrument 7. Lines of instrument 8 in the replies must never become points.
    SmallGrafTrades follower{7};
};

TEST_F(TradeListTest, AFirstBuildThenOnlyNewTradesWithoutDoublesOrGaps)
{
    EXPECT_TRUE(follower.FirstBuild());
    const SmallGrafTrades::Update empty = read();
    // The first read counts as the build even when there is nothing to show, so the trades that
    // come next are additions and not a second rebuild.
    EXPECT_TRUE(empty.Rebuild);
    EXPECT_TRUE(empty.Points.empty());
    EXPECT_EQ(follower.TradeCount(), 0);

    reply({wire(7, "9:36:00", "100", "1"), wire(8, "9:36:00", "50", "1"), wire(7, "9:50:24", "101", "2")});
    SmallGrafTrades::Update update = read();
    EXPECT_FALSE(update.Rebuild);
    EXPECT_EQ(prices(update), (std::vector<double>{100, 101}));
    // Three lines were consumed although only two became points. The count is the index for the
    // next read, so it has to include other instruments' lines, or they would be read again.
    EXPECT_EQ(follower.TradeCount(), 3);

    EXPECT_TRUE(read().Points.empty());
    // Two replies arrive between two reads. The next read delivers both in order, and the count
    // goes from 3 to 3 + 2 + 1 = 6.
    reply({wire(8, "10:04:48", "51", "1"), wire(7, "10:19:12", "102", "1")});
    reply({wire(7, "10:33:36", "103", "1")});
    update = read();
    EXPECT_EQ(prices(update), (std::vector<double>{102, 103}));
    EXPECT_EQ(follower.TradeCount(), 6);
}

TEST_F(TradeListTest, ANewDayRestartsWhetherTheNoDataStateWasSeenOrNot)
{
    reply({wire(7, "9:36:00", "100", "1"), wire(7, "9:50:24", "101", "1")});
    read();
    ASSERT_EQ(follower.TradeCount(), 2);

    // Seen: the window restarts on the no-data state and builds the new day's trades once.
    feed.HandleReply(QStringView(u"ERR09: Nincs még napon belüli adat!\n"));
    follower.Restart();
    // Restart returns the follower to its initial state, so the next read starts at index 0 and
    // reports a rebuild.
    EXPECT_TRUE(follower.FirstBuild());
    EXPECT_EQ(follower.TradeCount(), 0);
    reply({wire(7, "9:36:00", "90", "1")});
    SmallGrafTrades::Update update = read();
    EXPECT_TRUE(update.Rebuild);
    EXPECT_EQ(prices(update), std::vector<double>{90});

    // Not seen (the window was on another sheet): the changed generation starts a first build. The old day
    // held more lines than the new one, so an index into it would skip the new day's first trades.
    reply({wire(7, "9:50:24", "91", "1"), wire(7, "10:04:48", "92", "1")});
    read();
    // The lines priced 90, 91 and 92 have been consumed, so the next read would go on from index
    // 3.
    ASSERT_EQ(follower.TradeCount(), 3);
    feed.HandleReply(QStringView(u"ERR09: Nincs még napon belüli adat!\n"));
    // The new day holds two lines, so reading on from index 3 would find nothing. Both trades
    // arrive and the count drops to 2 only because the follower starts over from 0.
    reply({wire(7, "9:36:00", "80", "1"), wire(7, "9:50:24", "81", "1")});
    update = read();
    EXPECT_TRUE(update.Rebuild);
    EXPECT_EQ(prices(update), (std::vector<double>{80, 81}));
    EXPECT_EQ(follower.TradeCount(), 2);
}

TEST(SmallGrafTradesTest, AnUnreadableLineIsSkippedAndCountedAsConsumed)
{
    QStringList held = {trade(7, "40546,4", "100", "1"), trade(7, "40546,4", "hiba", "1"),
                        trade(7, "40546,41", "101", "1")};
    SmallGrafTrades follower(7);
    // Serves the lines from the given index on and leaves the generation alone, so no new day is
    // signalled between the reads.
    const auto reader = [&held](QStringList &lines, int from, quint32 *) { lines = held.mid(from); };
    EXPECT_EQ(follower.Read(reader).Points.size(), 2u);
    // The unreadable line counts as well. If the count stopped at 2, the next read would deliver
    // the trade at 101 a second time.
    EXPECT_EQ(follower.TradeCount(), 3);
    held << trade(7, "40546,42", "102", "1");
    const SmallGrafTrades::Update update = follower.Read(reader);
    ASSERT_EQ(update.Points.size(), 1u);
    EXPECT_EQ(update.Points.front().Price, 102);
    EXPECT_EQ(follower.TradeCount(), 4);
}

TEST(SmallGrafTradesTest, AReaderThatLeavesTheListUntouchedAddsNothing)
{
    // The data module leaves the list as it is while it holds no trade: every read starts from an empty one.
    SmallGrafTrades follower(7);
    // Never writes to the list, so a line left over from an earlier read would come back as a new
    // trade.
    const auto none = [](QStringList &, int, quint32 *) {};
    EXPECT_TRUE(follower.Read(none).Points.empty());
    EXPECT_TRUE(follower.Read(none).Points.empty());
    EXPECT_EQ(follower.TradeCount(), 0);
}

struct FitCase
{
    double close, low, high;
    // Empty when the axis is to scale itself to the prices.
    std::optional<std::pair<double, double>> range;
};

TEST(FitPriceRangeTest, KeepsThePreviousCloseInView)
{
    // The margin on both sides is 5% of the span from the close to the farthest price. A close of
    // 100 with a high of 110 spans 10, which gives 99.5 to 110.5. A close of 120 with a low of 100
    // spans 20, which gives 99 to 121.
    const FitCase cases[] = {
        {100, 102, 110, std::pair{99.5, 110.5}}, // close below every price
        {120, 100, 110, std::pair{99.0, 121.0}}, // close above every price
        {100, 95, 105, std::nullopt},            // close among the prices: automatic
        {110, 100, 110, std::nullopt},           // close on the highest price
        {0, 102, 110, std::nullopt},             // no previous close
        {-5, 102, 110, std::nullopt},
    };
    for (const FitCase &c : cases) {
        const auto range = FitPriceRange(c.close, c.low, c.high);
        // Fatal, so that c.range is only dereferenced below when both sides hold a range.
        ASSERT_EQ(range.has_value(), c.range.has_value()) << c.close << " " << c.low << " " << c.high;
        if (range) {
            EXPECT_DOUBLE_EQ(range->first, c.range->first);
            EXPECT_DOUBLE_EQ(range->second, c.range->second);
        }
    }
}

TEST(SmallGrafTextTest, CaptionTitleAndAnnotation)
{
    // The close is shown as a whole number, rounded half to even: 2500.5 gives 2500 and 2501.5
    // gives 2502.
    EXPECT_EQ(SmallGrafText::Caption(QStringLiteral("OTP"), 2500.5),
              QStringLiteral("OTP (Előző záró: 2500)"));
    EXPECT_EQ(SmallGrafText::Caption(QStringLiteral("OTP"), 2501.5),
              QStringLiteral("OTP (Előző záró: 2502)"));
    EXPECT_EQ(SmallGrafText::Caption(QStringLiteral("OTP"), 0), QStringLiteral("OTP (Előző záró: 0)"));

    const TradePoint last{605.0 / 1440, 110.5, 30};
    // The change is measured against the previous close: (110.5 - 100) / 100 is 10.5%. With a
    // close of 0, as in the next check, it shows 0,0% instead of dividing by zero.
    EXPECT_EQ(SmallGrafText::Title(last, 100), QStringLiteral("10:05:00    110,5    10,5%"));
    EXPECT_EQ(SmallGrafText::Title(last, 0), QStringLiteral("10:05:00    110,5    0,0%"));
    EXPECT_EQ(SmallGrafText::Title({0.5, 95, 1}, 100), QStringLiteral("12:00:00    95    -5,0%"));
    // The percentage is passed in as finished text and shown as given. It is not worked out from
    // the trade.
    EXPECT_EQ(SmallGrafText::BuildTitle(last, QStringLiteral("1,25")),
              QStringLiteral("10:05:00    110,5    1,25%"));

    // The change appears as a whole number and as a percentage with two decimals. Here 10.5
    // becomes 11, so a half is not rounded to even as it is in Caption. A rise gets a plus sign on
    // the percentage only.
    EXPECT_EQ(SmallGrafText::Annotation(last, 100),
              QStringLiteral("   10:05:00\r   Árf: 110,5\r   Db: 30\r   Vált: 11/+10,50%"));
    EXPECT_EQ(SmallGrafText::Annotation({0.5, 95, 2}, 100),
              QStringLiteral("   12:00:00\r   Árf: 95\r   Db: 2\r   Vált: -5/-5,00%"));
    // Without a previous close the difference is the price itself, 95, while the percentage stays
    // at zero and has no sign.
    EXPECT_EQ(SmallGrafText::Annotation({0.5, 95, 2}, 0),
              QStringLiteral("   12:00:00\r   Árf: 95\r   Db: 2\r   Vált: 95/0,00%"));
}

TEST(NoDataTextColorTest, BlackOnLightWhiteOnDark)
{
    EXPECT_EQ(NoDataTextColor(clWhite), clBlack);
    // A single channel above 192 is enough to count as light, shown here for red and below for
    // blue. Exactly 192 in all three channels still counts as dark.
    EXPECT_EQ(NoDataTextColor(RGBColor(193, 0, 0)), clBlack);
    EXPECT_EQ(NoDataTextColor(RGBColor(0, 0, 193)), clBlack);
    EXPECT_EQ(NoDataTextColor(RGBColor(192, 192, 192)), clWhite);
    EXPECT_EQ(NoDataTextColor(clBlack), clWhite);
}

} // namespace
