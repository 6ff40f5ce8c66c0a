/*
 * Checks the simulated market: that a seed fixes it, how the trading day opens and rolls over, and
 * how generated shares and bad options are handled. marketReplies() starts a service, logs in and
 * gathers eight replies in a fixed order, which tests then compare by index between runs.
 * argumentsWithSeed() pins day, start time and speed, leaving the seed as the one thing that
 * differs. Tests about time move the clock through the control call and need no waiting.
 */
#include "StandinTestSupport.h"

#include <QSet>

namespace {

// The complete body, newline included, so the tests can compare it for equality.
const QByteArray NoIntradayData = QByteArrayLiteral("ERR09: Nincs még napon belüli adat!\n");

// The replies that carry the market, in one list, for a service started with the given arguments.
QList<QByteArray> marketReplies(const QStringList &arguments)
{
    StandinService service(arguments);
    StandinClient client(service);
    client.login();
    QList<QByteArray> replies;
    // The same day as in argumentsWithSeed(), so the history asked for ends on the simulated day.
    const QDate day(2026, 12, 16);
    // The order fixes the indexes the tests use: 0 to 2 are the daily, 5 and intraday histories,
    // then come 3 tickerlist, 4 intraday, 5 bettable, 6 best5 and 7 weeks. Add new replies at the
    // end.
    for (const char *type : {"daily", "5", "intraday"}) {
        const QByteArray body = "id=10&type=" + QByteArray(type) +
                                "&from=" + day.addDays(-5).toString(u"yyyy-MM-dd").toLatin1() +
                                "&to=" + day.toString(u"yyyy-MM-dd").toLatin1() + " 23:59:59&prog=quorvel";
        replies << client.post(QStringLiteral("getdata.php"), body).body;
    }
    for (const char *page : {"tickerlist.php", "intraday.php", "bettable.php", "best5.php", "weeks.php"})
        replies << client.post(QString::fromLatin1(page), "id=10&position=0&prog=quorvel").body;
    return replies;
}

QStringList argumentsWithSeed(const char *seed)
{
    // With a running clock two services started one after the other could reveal different trades,
    // and equal seeds would then not give equal replies.
    return {QStringLiteral("--seed"),  QString::fromLatin1(seed), QStringLiteral("--speed"),
            QStringLiteral("0"),       QStringLiteral("--day"),   QStringLiteral("2026-12-16"),
            QStringLiteral("--start"), QStringLiteral("11:30")};
}

} // namespace

TEST(StandinMarket, SameSeedGivesTheSameMarketAndAnotherSeedAnother)
{
    const QList<QByteArray> first = marketReplies(argumentsWithSeed("42"));
    const QList<QByteArray> second = marketReplies(argumentsWithSeed("42"));
    const QList<QByteArray> other = marketReplies(argumentsWithSeed("43"));
    ASSERT_EQ(first.size(), 8);
    // Two lists of empty replies would also be equal. Asking for a line in each reply rules that
    // out, and catches a service that failed to start, which marketReplies() does not check.
    for (const QByteArray &reply : first)
        EXPECT_GT(reply.count('\n'), 0);
    EXPECT_EQ(first, second);
    EXPECT_NE(first[0], other[0]);
    EXPECT_NE(first[4], other[4]);
    EXPECT_EQ(first[3], other[3]) << "the instrument tree does not depend on the seed";
}

TEST(StandinMarket, BeforeTheOpeningThereIsNoIntradayData)
{
    // The service starts at 8:30, before the first trades, and setting the clock to 9:30 makes
    // them appear without a restart.
    StandinService service(
        {QStringLiteral("--speed"), QStringLiteral("0"), QStringLiteral("--start"), QStringLiteral("8:30")});
    ASSERT_TRUE(service.isRunning());
    StandinClient client(service);
    client.login();
    EXPECT_EQ(client.post(QStringLiteral("intraday.php"), "prog=quorvel&position=0").body, NoIntradayData);
    ASSERT_TRUE(service.control(QStringLiteral("clock"), "time=9:30"));
    EXPECT_GT(client.post(QStringLiteral("intraday.php"), "prog=quorvel&position=0").lines().size(), 10);
}

TEST_F(StandinTest, RolloverStartsTheNextTradingDayFromPositionZero)
{
    const QByteArray before = loggedInPost(QStringLiteral("intraday.php"), "prog=quorvel&position=0").body;
    ASSERT_FALSE(before.isEmpty());
    ASSERT_TRUE(service.control(QStringLiteral("rollover")));

    // This position belongs to the finished day and lies beyond the new, still empty feed. The
    // reply is ERR09, the same as for position 0.
    const QByteArray position = "prog=quorvel&position=" + QByteArray::number(before.size());
    EXPECT_EQ(client.post(QStringLiteral("intraday.php"), position).body, NoIntradayData);
    EXPECT_EQ(client.post(QStringLiteral("intraday.php"), "prog=quorvel&position=0").body, NoIntradayData);
    EXPECT_EQ(client.post(QStringLiteral("heartbeat.php"), "prog=quorvel").lines().value(1),
              QByteArrayLiteral("TIME:2026.12.17 9:00:00"));
    StandinClient another(service);
    EXPECT_EQ(another.login().lines().value(2), QByteArrayLiteral("DATE:2026.12.17"));

    // The clock goes 600 seconds on from 9:00:00 to 9:10:00, hence the hour in the check below.
    // The trade number starts again from 1.
    ASSERT_TRUE(service.control(QStringLiteral("clock"), "advance=600"));
    const QList<QByteArray> trades =
        client.post(QStringLiteral("intraday.php"), "prog=quorvel&position=0").lines();
    ASSERT_FALSE(trades.isEmpty());
    EXPECT_TRUE(trades[0].startsWith("1;2026.12.17 9:")) << trades[0].constData();

    // The finished day is history now, and its last trade is its close.
    const QDate finished = exchangeDay();
    // exchangeDay() still gives 2026-12-16 after the rollover. The period also takes in the 17th,
    // but that day is still trading and adds no row, so SERIES is 1.
    const QList<QByteArray> daily =
        client.post(QStringLiteral("getdata.php"), historyBody(11, "daily", finished, finished.addDays(1)))
            .lines();
    ASSERT_EQ(headerValue(daily[3]), 1);
    EXPECT_TRUE(daily.last().startsWith("2026.12.16;"));

    // The first step goes from Thursday the 17th to Friday the 18th, the second from there to
    // Monday the 21st.
    ASSERT_TRUE(service.control(QStringLiteral("rollover")));
    ASSERT_TRUE(service.control(QStringLiteral("rollover")));
    EXPECT_EQ(another.post(QStringLiteral("heartbeat.php"), "prog=quorvel").lines().value(1),
              QByteArrayLiteral("TIME:2026.12.21 9:00:00"))
        << "the weekend is skipped";
}

// Generated shares join the "Részvények" page after its own nodes, trade, and come on the quote board and in
// the order book; the tree without them is the default one, and no two instruments share a code.
TEST(StandinMarket, GeneratedSharesJoinTheSharesPageAndTrade)
{
    QStringList arguments = argumentsWithSeed("42");
    // Must run before the service below is built: the << there appends to arguments itself, and
    // this tree would then have the generated shares too.
    const QList<QByteArray> plain = marketReplies(arguments);
    StandinService service(arguments << QStringLiteral("--shares") << QStringLiteral("3"));
    StandinClient client(service);
    client.login();
    const QList<QByteArray> tree = client.post(QStringLiteral("tickerlist.php"), "prog=quorvel").lines();
    QList<QByteArray> generated;
    QSet<QByteArray> codes;
    int coded = 0;
    for (const QByteArray &line : tree) {
        const QList<QByteArray> fields = line.split(';');
        // Field 3 is the code. Nodes without one are left out, or their empty strings would count
        // as duplicates.
        if (!fields.value(3).isEmpty()) {
            codes << fields.value(3);
            ++coded;
        }
        if (fields.value(0).toInt() >= 1000)
            generated << line;
    }
    ASSERT_EQ(generated.size(), 3);
    // The set drops repeated codes while the counter does not, so the two agree only if no code
    // occurs twice.
    EXPECT_EQ(codes.size(), coded);
    for (int i = 0; i < 3; ++i) {
        const QList<QByteArray> fields = generated[i].split(';');
        // Generated ids run on from 1000 in the order of the lines, and field 1 puts the shares
        // under node 3.
        EXPECT_EQ(fields[0].toInt(), 1000 + i);
        EXPECT_EQ(fields[1], QByteArrayLiteral("3"));
        EXPECT_EQ(fields[6], QByteArrayLiteral("rv"));
    }
    QList<QByteArray> withoutGenerated = tree;
    withoutGenerated.removeIf([&](const QByteArray &line) { return generated.contains(line); });
    // lines() leaves no final newline, so one is added back before the byte-for-byte comparison
    // with the default tree.
    EXPECT_EQ(withoutGenerated.join('\n') + '\n', plain[3]);

    const QByteArray board = client.post(QStringLiteral("bettable.php"), "prog=quorvel").body;
    const QByteArray book = client.post(QStringLiteral("best5.php"), "prog=quorvel").body;
    const QByteArray trades = client.post(QStringLiteral("intraday.php"), "prog=quorvel&position=0").body;
    // The separators around the id keep 1000 from matching inside a longer number. On the board
    // the id is the first field of a line, in the book and the trades it is an inner one.
    for (const char *id : {"1000", "1001", "1002"}) {
        EXPECT_TRUE(board.contains("\n" + QByteArray(id) + ";")) << id;
        EXPECT_TRUE(book.contains(";" + QByteArray(id) + ";")) << id;
        EXPECT_TRUE(trades.contains(";" + QByteArray(id) + ";")) << id;
    }
    StandinService refused({QStringLiteral("--shares"), QStringLiteral("-1")});
    EXPECT_FALSE(refused.isRunning());
}

// A refused value is named with what the option takes where the usage does not tell it; other refusals name
// the option.
TEST(StandinOptions, ARefusedNumberOfSharesIsNamedWithItsRange)
{
    // 9001 and -1 lie just outside the two ends of the range, and "many" is no number at all. With
    // the value missing there is nothing to quote, so just the option is named.
    const struct
    {
        QStringList arguments;
        QString firstLine;
    } cases[] = {
        {{QStringLiteral("--shares"), QStringLiteral("9001")},
         QStringLiteral("bad option: --shares 9001 (allowed: 0 to 9000)")},
        {{QStringLiteral("--shares"), QStringLiteral("-1")},
         QStringLiteral("bad option: --shares -1 (allowed: 0 to 9000)")},
        {{QStringLiteral("--shares"), QStringLiteral("many")},
         QStringLiteral("bad option: --shares many (allowed: 0 to 9000)")},
        {{QStringLiteral("--shares")}, QStringLiteral("bad option: --shares")},
        {{QStringLiteral("--speed"), QStringLiteral("fast")}, QStringLiteral("bad option: --speed")},
        {{QStringLiteral("--colour"), QStringLiteral("red")}, QStringLiteral("bad option: --colour")},
    };
    for (const auto &c : cases) {
        const QStringList said = StandinService::refusal(c.arguments).split(u'\n');
        // Converted to std::string so that a failing check prints readable text.
        EXPECT_EQ(said.value(0).toStdString(), c.firstLine.toStdString());
        EXPECT_TRUE(said.value(1).startsWith(QStringLiteral("usage: "))) << c.firstLine.toStdString();
    }
    // Zero is the lowest number allowed, and accepted arguments give no refusal text.
    EXPECT_EQ(StandinService::refusal({QStringLiteral("--shares"), QStringLiteral("0")}), QString());
}
