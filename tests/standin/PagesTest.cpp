/*
 * Checks the content of the pages a client reads: instrument tree, heartbeat, history, trade feed,
 * quote board, order book, version, news and quotes. Replies are split into lines and fields, and
 * the tests check the format first and then whether pages agree with one another, such as a daily
 * bar with its ticks or the board with the last trades. Most tests log in through loggedInPost()
 * and go on with the same client; the last one shows which pages answer without a session. Prices
 * are compared as whole hundredths, so no rounding enters.
 */
#include "StandinTestSupport.h"

#include <QMap>
#include <QSet>
#include <QXmlStreamReader>

namespace {

// A decimal comma and an optional minus: "12,5" and "-3" match, "1.5" and "1 000" do not.
const char *const NumberPattern = "^-?\\d+(,\\d+)?$";

// One history type for the parameterised test. Six fields are a bar (time, open, close, low, high,
// volume), three a single trade (time, price, volume).
struct HistoryCase
{
    const char *type;
    int fields;
    const char *datePattern;
    // Counted from the exchange day, a Wednesday. Each value must reach back over a trading day,
    // or the reply has no rows for the period: 3 gives Monday and Tuesday.
    int fromDaysBack;
};

QDateTime rowTime(const QByteArray &date)
{
    const QString text = QString::fromLatin1(date);
    // Ten characters are a date alone, read as the start of that day. Longer text has an hour of
    // one or two digits, such as 9:05:00. Unreadable text gives an invalid time, which the caller
    // checks.
    return text.size() == 10 ? QDate::fromString(text, u"yyyy.MM.dd").startOfDay()
                             : QDateTime::fromString(text, u"yyyy.MM.dd H:mm:ss");
}

class StandinHistoryTest : public StandinTest, public ::testing::WithParamInterface<HistoryCase>
{
};

} // namespace

TEST_F(StandinTest, TickerListIsATreeOfPagesGroupsIndicesAndShares)
{
    const QList<QByteArray> lines = loggedInPost(QStringLiteral("tickerlist.php")).lines();
    ASSERT_GT(lines.size(), 10);
    // Both maps are filled line by line, so during the loop they hold just the nodes already seen.
    QMap<int, int> parentOf;
    QMap<int, QByteArray> kindOf;
    int largestId = 0;
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split(';');
        ASSERT_TRUE(fields.size() == 9 || fields.size() == 10) << line.constData();
        EXPECT_FALSE(fields.last().isEmpty()) << "a trailing ';' would drop a field: " << line.constData();
        const int id = fields[0].toInt();
        const int parent = fields[1].toInt();
        EXPECT_TRUE(matches(fields[2], "^\\d+$"));
        EXPECT_TRUE(matches(fields[7], "^[01]{8}$")) << line.constData();
        // With parents first a client can build the tree in one pass. It also rules out cycles, on
        // which the walk in depth() relies to come to an end.
        EXPECT_TRUE(parent == 0 || parentOf.contains(parent)) << "parent after child: " << line.constData();
        EXPECT_FALSE(parentOf.contains(id));
        parentOf[id] = parent;
        kindOf[id] = fields[6];
        largestId = std::max(largestId, id);
    }
    EXPECT_EQ(parentOf[lines[0].split(';')[0].toInt()], 0);
    EXPECT_EQ(kindOf[lines[0].split(';')[0].toInt()], QByteArrayLiteral("menu"));
    EXPECT_EQ(kindOf[1], QByteArrayLiteral("index"));
    // A client must not take an id for a line index, nor size an array by the number of lines.
    EXPECT_GT(largestId, lines.size()) << "ids have gaps";

    const auto depth = [&](int id) {
        int levels = 0;
        // The walk stops at a node whose parent is 0, so a top node has depth 0 and a deepest
        // value of 3 means four levels. value() gives 0 for an unknown id too, which ends the
        // walk.
        for (int node = id; parentOf.value(node) != 0; node = parentOf.value(node))
            ++levels;
        return levels;
    };
    int deepest = 0;
    for (int id : parentOf.keys())
        deepest = std::max(deepest, depth(id));
    EXPECT_EQ(deepest, 3);
    EXPECT_TRUE(QString::fromUtf8(lines.join('\n')).contains(QStringLiteral("Részvények")));
}

TEST_F(StandinTest, HeartbeatCarriesTheThreeIntervalsAndAnOptionalNotice)
{
    const QList<QByteArray> lines = loggedInPost(QStringLiteral("heartbeat.php")).lines();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QByteArrayLiteral("STATUS:ok"));
    EXPECT_EQ(lines[1], QByteArrayLiteral("TIME:2026.12.16 10:00:00"));
    // The intervals may have a fraction, written with a decimal comma.
    EXPECT_EQ(lines.mid(2), (QList<QByteArray>{"INTRA:1,5", "BEST5:2", "BETTABLE:15"}));

    // Setting intra leaves the other two intervals as they were. The message is percent-decoded as
    // UTF-8 but its [n] passes through unchanged, and MESSAGE and TYPE are added after the
    // intervals.
    ASSERT_TRUE(service.control(QStringLiteral("heartbeat"),
                                "intra=3&message=Karbantart%C3%A1s[n]18 %C3%B3rakor&type=1"));
    EXPECT_EQ(client.post(QStringLiteral("heartbeat.php"), "prog=quorvel").lines().mid(2),
              (QList<QByteArray>{"INTRA:3", "BEST5:2", "BETTABLE:15", "MESSAGE:Karbantartás[n]18 órakor",
                                 "TYPE:1"}));
}

TEST_P(StandinHistoryTest, HistoryReplyHasHeaderCountsAndRowsOfThePeriod)
{
    const HistoryCase param = GetParam();
    const QDate from = exchangeDay().addDays(-param.fromDaysBack);
    const QList<QByteArray> lines =
        loggedInPost(QStringLiteral("getdata.php"), historyBody(10, param.type, from, exchangeDay())).lines();
    // Status, three counts and at least one row. The lines read by index below must exist.
    ASSERT_GE(lines.size(), 5);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(matches(lines[i], "^[A-Z]+:\\d+$")) << lines[i].constData();
    const int count = headerValue(lines[1]);
    const int loaded = headerValue(lines[2]);
    const int series = headerValue(lines[3]);
    // LOADED counts the rows really sent after the four header lines. SERIES counts those of the
    // requested period, which stand at the end.
    EXPECT_EQ(lines.size(), 4 + loaded);
    EXPECT_LE(series, loaded);
    EXPECT_LE(loaded, count);
    EXPECT_LT(series, loaded) << "older rows for the indicators come first";

    // Starts out invalid, which Qt orders before every valid time, so the first row passes the
    // order check.
    QDateTime previous;
    for (qsizetype row = 4; row < lines.size(); ++row) {
        const QList<QByteArray> fields = lines[row].split(';');
        ASSERT_EQ(fields.size(), param.fields) << lines[row].constData();
        EXPECT_TRUE(matches(fields[0], param.datePattern)) << fields[0].constData();
        EXPECT_EQ(fields[0][4], '.');
        for (const QByteArray &number : fields.mid(1))
            EXPECT_TRUE(matches(number, NumberPattern)) << lines[row].constData();
        const QDate date = QDate::fromString(QString::fromLatin1(fields[0].left(10)), u"yyyy.MM.dd");
        EXPECT_LT(date, exchangeDay()) << "today's trades come through the intraday feed";
        // With LOADED 50 and SERIES 40 there are 54 lines, and the period starts at index 54 - 40
        // = 14. Rows 4 to 13 are the older ones and may lie before the start date.
        if (row >= lines.size() - series) {
            EXPECT_GE(date, from);
        }
        if (param.fields == 6) {
            // The close comes right after the open, before low and high, unlike the common open,
            // high, low, close order.
            const qint64 open = hundredths(fields[1]), close = hundredths(fields[2]);
            const qint64 low = hundredths(fields[3]), high = hundredths(fields[4]);
            EXPECT_TRUE(low <= std::min(open, close) && std::max(open, close) <= high)
                << lines[row].constData();
        }
        const QDateTime stamp = rowTime(fields[0]);
        EXPECT_TRUE(stamp.isValid()) << fields[0].constData();
        // Equal times are allowed, as two trades may fall in the same second.
        EXPECT_GE(stamp, previous) << "oldest first";
        previous = stamp;
    }
}

// The finer the type, the shorter the period. The patterns also pin the bar times: 5 has zero
// seconds, 60 zero minutes and seconds as well. The lambda puts the type into the test name, so
// two rows of one type would clash.
INSTANTIATE_TEST_SUITE_P(
    Periods, StandinHistoryTest,
    ::testing::Values(HistoryCase{"daily", 6, "^\\d{4}\\.\\d{2}\\.\\d{2}$", 60},
                      HistoryCase{"5", 6, "^\\d{4}\\.\\d{2}\\.\\d{2} \\d{1,2}:\\d{2}:00$", 3},
                      HistoryCase{"60", 6, "^\\d{4}\\.\\d{2}\\.\\d{2} \\d{1,2}:00:00$", 10},
                      HistoryCase{"intraday", 3, "^\\d{4}\\.\\d{2}\\.\\d{2} \\d{1,2}:\\d{2}:\\d{2}$", 1}),
    [](const ::testing::TestParamInfo<HistoryCase> &caseInfo) {
        return std::string("type_") + caseInfo.param.type;
    });

TEST_F(StandinTest, DailyBarIsTheAggregateOfThatDaysTicks)
{
    const QDate yesterday = exchangeDay().addDays(-1);
    // Instrument 31 serves the decimal comma check alone; the bar and the ticks compared below
    // both belong to 14.
    const QList<QByteArray> daily =
        loggedInPost(QStringLiteral("getdata.php"), historyBody(31, "daily", yesterday, yesterday)).lines();
    const QList<QByteArray> ticks =
        client.post(QStringLiteral("getdata.php"), historyBody(14, "intraday", yesterday, yesterday)).lines();
    const QList<QByteArray> dailyOf14 =
        client.post(QStringLiteral("getdata.php"), historyBody(14, "daily", yesterday, yesterday)).lines();
    ASSERT_EQ(headerValue(dailyOf14[3]), 1);
    ASSERT_GT(headerValue(ticks[3]), 10);
    EXPECT_TRUE(daily.last().contains(','))
        << "EUR/HUF prices carry a decimal comma: " << daily.last().constData();

    // The low starts at the largest value so that the first tick replaces it, and the high can
    // start at 0 because prices are positive.
    qint64 low = std::numeric_limits<qint64>::max(), high = 0, volume = 0;
    // Ticks before the period may come first in the reply. Counting SERIES back from the end skips
    // them, or they would spoil the open, the extremes and the volume.
    const qsizetype firstTick = ticks.size() - headerValue(ticks[3]);
    for (qsizetype i = firstTick; i < ticks.size(); ++i) {
        const QList<QByteArray> fields = ticks[i].split(';');
        low = std::min(low, hundredths(fields[1]));
        high = std::max(high, hundredths(fields[1]));
        volume += fields[2].toLongLong();
    }
    const QList<QByteArray> bar = dailyOf14.last().split(';');
    EXPECT_EQ(bar[0], yesterday.toString(u"yyyy.MM.dd").toLatin1());
    // Open and close are compared as text, so the bar must also write the price exactly as the
    // tick does.
    EXPECT_EQ(bar[1], ticks[firstTick].split(';')[1]);
    EXPECT_EQ(bar[2], ticks.last().split(';')[1]);
    EXPECT_EQ(hundredths(bar[3]), low);
    EXPECT_EQ(hundredths(bar[4]), high);
    EXPECT_EQ(bar[5].toLongLong(), volume);
}

TEST_F(StandinTest, NoDataGivesZeroCountsAndCountPagesGiveANameAndANumber)
{
    const QDate from = exchangeDay().addDays(-10);
    // Having no rows is not an error: the status stays ok and the three counts are 0, so a client
    // must look at the counts. Node 3 is a page of the tree and not a share.
    for (const auto &[id, type] : {std::pair{999, "daily"}, std::pair{26, "15"}, std::pair{3, "daily"}}) {
        EXPECT_EQ(
            loggedInPost(QStringLiteral("getdata.php"), historyBody(id, type, from, exchangeDay())).body,
            QByteArrayLiteral("STATUS:ok\nCOUNT:0\nLOADED:0\nSERIES:0\n"));
    }
    // Dates that cannot be read also end in a count of zero rather than in an error line.
    EXPECT_EQ(client.post(QStringLiteral("getdata.php"), "id=10&type=daily&from=nap&to=nap&prog=quorvel")
                  .lines()
                  .value(1),
              QByteArrayLiteral("COUNT:0"));

    const QList<QByteArray> weeks = client.post(QStringLiteral("weeks.php"), "id=10&prog=quorvel").lines();
    const QList<QByteArray> months = client.post(QStringLiteral("months.php"), "id=10&prog=quorvel").lines();
    ASSERT_EQ(weeks.size(), 1);
    ASSERT_EQ(months.size(), 1);
    EXPECT_TRUE(matches(weeks[0], "^WEEKS:\\d+$"));
    EXPECT_TRUE(matches(months[0], "^MONTHS:\\d+$"));
    // 2010-01-04 to 2026-12-16: ISO weeks 2010-W01 .. 2026-W51, months 2010-01 .. 2026-12.
    EXPECT_EQ(headerValue(months[0]), 17 * 12);
    // The sixteen ISO years 2010 to 2025 have 52 weeks each, 832, plus one more in 2015 and in
    // 2020, 834. The 51 weeks of 2026 make it 885.
    EXPECT_EQ(headerValue(weeks[0]), 885);
}

TEST_F(StandinTest, IntradayFeedRevealsTradesAsTheClockPassesAndCountsCharacters)
{
    const StandinReply first = loggedInPost(QStringLiteral("intraday.php"), "prog=quorvel&position=0");
    const QList<QByteArray> lines = first.lines();
    ASSERT_GT(lines.size(), 20);
    EXPECT_TRUE(first.body.endsWith('\n'));
    EXPECT_FALSE(first.body.contains('\r'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split(';');
        ASSERT_EQ(fields.size(), 5) << lines[i].constData();
        // Trades are numbered from 1 without gaps, in the order of the feed.
        EXPECT_EQ(fields[0].toInt(), i + 1);
        EXPECT_TRUE(matches(fields[1], "^2026\\.12\\.16 9:\\d{2}:\\d{2}$")) << fields[1].constData();
        EXPECT_TRUE(matches(fields[3], NumberPattern));
        EXPECT_TRUE(matches(fields[4], "^\\d+$"));
        // Plain ASCII makes the number of characters equal the number of bytes, so a position
        // means the same in either count.
        for (char c : lines[i])
            EXPECT_LT(static_cast<unsigned char>(c), 128);
    }

    // The full length is the position of a client that has read everything. Its reply is empty,
    // not ERR09, as the day has trades but no new ones.
    const QByteArray length = QByteArray::number(first.body.size());
    EXPECT_TRUE(
        client.post(QStringLiteral("intraday.php"), "prog=quorvel&position=" + length).body.isEmpty());
    // The 2 stands for the newlines that lines() took off. Lines of 30 and 31 characters give
    // position 63, the first character of the third line.
    const qsizetype twoLines = lines[0].size() + lines[1].size() + 2;
    EXPECT_EQ(
        client.post(QStringLiteral("intraday.php"), "prog=quorvel&position=" + QByteArray::number(twoLines))
            .body,
        first.body.mid(twoLines));

    // The clock goes from 10:00:00 to 10:05:00. Asking from the same position brings just the
    // trades since then, numbered on from the last one.
    ASSERT_TRUE(service.control(QStringLiteral("clock"), "advance=300"));
    const QByteArray more =
        client.post(QStringLiteral("intraday.php"), "prog=quorvel&position=" + length).body;
    ASSERT_FALSE(more.isEmpty());
    EXPECT_EQ(more.split(';').value(0).toInt(), lines.size() + 1);
    EXPECT_TRUE(more.contains("2026.12.16 10:0"));
}

TEST_F(StandinTest, QuoteBoardAndOrderBookFollowTheTrades)
{
    const QList<QByteArray> trades =
        loggedInPost(QStringLiteral("intraday.php"), "prog=quorvel&position=0").lines();
    QMap<QByteArray, QByteArray> lastPrice;
    // The feed is oldest first, so later trades overwrite earlier ones and each instrument ends
    // with its latest price.
    for (const QByteArray &line : trades)
        lastPrice[line.split(';')[2]] = line.split(';')[3];

    const QList<QByteArray> board = client.post(QStringLiteral("bettable.php"), "prog=quorvel").lines();
    ASSERT_GT(board.size(), 5);
    QMap<QByteArray, QList<QByteArray>> boardOf;
    for (const QByteArray &line : board) {
        const QList<QByteArray> fields = line.split(';');
        ASSERT_EQ(fields.size(), 18) << line.constData();
        boardOf[fields[0]] = fields;
        for (int number : {2, 3, 4, 6, 8, 10, 11, 12, 13, 14})
            EXPECT_TRUE(matches(fields[number], NumberPattern)) << line.constData();
        // An instrument on the board may have no trade in the feed, and then there is no price to
        // compare.
        if (lastPrice.contains(fields[0])) {
            EXPECT_EQ(fields[2], lastPrice[fields[0]]) << line.constData();
        }
        // Field 3 is the change since the previous close in field 11: a price of 105,5 and a close
        // of 104 give 10550 - 10400 = 150, written 1,5.
        EXPECT_EQ(hundredths(fields[3]), hundredths(fields[2]) - hundredths(fields[11]));
    }
    // Keys are sorted as bytes, so "1" comes before "10" and "2"; being first shows that
    // instrument 1 is on the board.
    EXPECT_EQ(boardOf.firstKey(), QByteArrayLiteral("1"));
    EXPECT_EQ(boardOf[QByteArrayLiteral("18")][17], QByteArrayLiteral("0")) << "one suspended share";

    const QList<QByteArray> book = client.post(QStringLiteral("best5.php"), "prog=quorvel").lines();
    ASSERT_FALSE(book.isEmpty());
    for (const QByteArray &line : book) {
        const QList<QByteArray> fields = line.split(';');
        // Instrument fields 0 and 1 are followed by five bid levels of four fields, 2 to 21, and
        // five ask levels, 22 to 41.
        ASSERT_EQ(fields.size(), 42) << line.constData();
        // Every instrument in the book must be on the board too. For a missing id the map would
        // give an empty list, and quote[6] would reach past its end.
        const QList<QByteArray> &quote = boardOf[fields[1]];
        EXPECT_EQ(fields[2], quote[6]) << "best bid";
        EXPECT_EQ(fields[22], quote[8]) << "best ask";
        // At level 4 the bid price is field 18 and the ask price field 38, with firms and orders
        // of the bid in 20 and 21. A firm may have several orders, so firms never exceed orders.
        for (int level = 0; level < 5; ++level) {
            EXPECT_LT(hundredths(fields[2 + 4 * level]), hundredths(fields[22 + 4 * level]));
            EXPECT_LE(fields[4 + 4 * level].toInt(), fields[5 + 4 * level].toInt()) << "firms, then orders";
        }
    }

    const QDate yesterday = exchangeDay().addDays(-1);
    const QList<QByteArray> daily =
        client.post(QStringLiteral("getdata.php"), historyBody(10, "daily", yesterday, yesterday)).lines();
    // The close in the daily history and the previous close on the board are the same text, so
    // both pages must take it from the same day.
    EXPECT_EQ(daily.last().split(';')[2], boardOf[QByteArrayLiteral("10")][11]) << "previous close";
}

TEST_F(StandinTest, VersionNewsAndQuotePagesNeedNoSession)
{
    // No login precedes these requests, and get() asks below the service root, outside /v4.0/.
    EXPECT_TRUE(matches(client.get(QStringLiteral("program/verzio4.php")).lines().value(0),
                        "^\\d+\\.\\d+\\.\\d+\\.\\d+$"));
    ASSERT_TRUE(service.control(QStringLiteral("version"), "text=4.9.0.0"));
    EXPECT_EQ(client.get(QStringLiteral("program/verzio4.php")).body, QByteArrayLiteral("4.9.0.0\n"));

    const StandinReply news = client.get(QStringLiteral("rss/cikkek/all.xml"));
    QXmlStreamReader xml(news.body);
    int items = 0;
    while (!xml.atEnd()) {
        // Tokens other than start elements are passed over. readElementText() reads up to the
        // matching end tag, so the loop goes on behind the element.
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"item") {
            ++items;
        } else if (xml.name() == u"pubDate") {
            // A date such as "Wed, 16 Dec 2026 10:00:00 +0100" splits into six parts at the
            // spaces, and a form with fewer than five is refused.
            EXPECT_GE(xml.readElementText().split(QLatin1Char(' ')).size(), 5);
        } else if (xml.name() == u"link") {
            EXPECT_TRUE(xml.readElementText().startsWith(service.rootUrl()));
        }
    }
    // A parse error also ends the loop, so without this check a broken feed could pass for a short
    // one.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GE(items, 3);
    EXPECT_TRUE(news.body.contains("/tool/print/"));

    EXPECT_EQ(client.get(QStringLiteral("d/quotes.csv?s=MSFT&f=nx")).body,
              QByteArrayLiteral("\"Microsoft Corporation\",\"NasdaqNM\"\n"));
    // An unknown symbol still gets a line, with the symbol itself as name and N/A as exchange.
    EXPECT_EQ(client.get(QStringLiteral("d/quotes.csv?s=NINCS&f=nx")).body,
              QByteArrayLiteral("\"NINCS\",\"N/A\"\n"));
}
