/*
 * Feeds hand-written reply texts to an in-memory trade list and checks which lines it keeps, how
 * far its read position moves and which kind of reply it reports; no network takes part. The
 * helper trade builds a line, HandleReply consumes it, and held copies the stored lines out for
 * comparison. The position counts the consumed characters including line breaks, so successive
 * HandleReply calls in a test stand for successive replies, each continuing where the position
 * stopped. Each test makes its own IntradayTrades, and its list, position and turnover build up
 * until a "no trades yet" reply empties them.
 */
#include "dataservice/IntradayTrades.h"

#include <gtest/gtest.h>

namespace {

const QString NotLoggedIn = QStringLiteral("ERR02: Nincs bejelentkezve a felhasználó!");
const QString NoTradesYet = QStringLiteral("ERR09: Nincs még napon belüli adat!");

// Gives for example "1;2011.01.03 10:05:00;7;2,5;10". Price and volume are texts so that a decimal
// comma passes unchanged. The line break is left to the caller, because some tests need a line
// without one.
QString trade(int seq, const char *time, int id, const char *price, const char *volume)
{
    return QStringLiteral("%1;2011.01.03 %2;%3;%4;%5")
        .arg(seq)
        .arg(QLatin1String(time))
        .arg(id)
        .arg(QLatin1String(price), QLatin1String(volume));
}

QStringList held(const IntradayTrades &trades)
{
    QStringList list;
    trades.KoteslistGet(list);
    return list;
}

TEST(IntradayTrades, StoresTradesWithTheirTimeAsDayNumber)
{
    IntradayTrades trades;
    EXPECT_FALSE(trades.LoggedIn());
    const QString first = trade(1, "10:05:00", 7, "2,5", "10"); // 30 characters
    const QString second = trade(2, "9:05:07", 12, "13", "5");  // 28 characters
    ASSERT_EQ(first.size(), 30);
    ASSERT_EQ(second.size(), 28);

    EXPECT_EQ(trades.HandleReply(first + u'\n' + second + u'\n'), IntradayTrades::Reply::Trades);
    // 30 + 1 + 28 + 1: each line break counts as a character.
    EXPECT_EQ(trades.Position(), 60);
    EXPECT_TRUE(trades.LoggedIn());
    EXPECT_FALSE(trades.NoIntraData());
    // 2011.01.03 is day 40546 counted from 1899.12.30, and 10:05:00 is second 36300 of 86400, or
    // 0,4201388889 of the day. The other fields stay as they came.
    EXPECT_EQ(held(trades), QStringList({QStringLiteral("1;40546,4201388889;7;2,5;10"),
                                         QStringLiteral("2;40546,3785532407;12;13;5")}));
}

TEST(IntradayTrades, TradesOfTheSameSecondShareTheirTime)
{
    IntradayTrades trades;
    trades.HandleReply(trade(1, "10:00:00", 7, "2", "1") + u'\n' + trade(2, "10:00:00", 8, "3", "1") + u'\n' +
                       QStringLiteral("3;2011.01.03 10:00:0x;7;2;1\n"));
    trades.HandleReply(trade(4, "10:00:00", 7, "2", "1") + u'\n' + trade(5, "10:00:01", 7, "4", "1") + u'\n');
    EXPECT_EQ(
        held(trades),
        QStringList({QStringLiteral("1;40546,4166666667;7;2;1"), QStringLiteral("2;40546,4166666667;8;3;1"),
                     QStringLiteral("3;40546,4166666667;7;2;1"), QStringLiteral("4;40546,4166666667;7;2;1"),
                     QStringLiteral("5;40546,4166782407;7;4;1")}));
}

TEST(IntradayTrades, IncompleteLineIsRequestedAgain)
{
    IntradayTrades trades;
    const QString first = trade(1, "10:00:00", 7, "2", "1");
    const QString second = trade(2, "10:00:01", 7, "3", "1");
    const QString third = trade(3, "10:00:02", 7, "4", "1");
    const QString fourth = trade(4, "10:00:03", 7, "5", "1");
    // Each line here has 27 characters, so the position goes from 56 to 84 to 112. A cut line adds
    // nothing and comes again, whole, in the next reply.
    const qint64 twoLines = first.size() + 1 + second.size() + 1;

    // A third line cut before its first ";" and, in the next reply, one cut after it without its line break.
    trades.HandleReply(first + u'\n' + second + u'\n' + third.left(1) + u'\n');
    EXPECT_EQ(trades.Position(), twoLines);
    trades.HandleReply(third + u'\n' + fourth.left(12));
    EXPECT_EQ(trades.Position(), twoLines + third.size() + 1);
    trades.HandleReply(fourth + u'\n');
    EXPECT_EQ(trades.Position(), twoLines + third.size() + 1 + fourth.size() + 1);
    EXPECT_EQ(held(trades).size(), 4);
    EXPECT_TRUE(held(trades).last().startsWith(QStringLiteral("4;40546,4167")));
}

TEST(IntradayTrades, EmptyReplyKeepsWhatIsHeld)
{
    IntradayTrades trades;
    const QString first = trade(1, "10:00:00", 7, "2", "1");
    trades.HandleReply(first + u'\n');
    // A null view and then an empty one that is not null; both mean that no new trade came.
    EXPECT_EQ(trades.HandleReply(QByteArrayView()), IntradayTrades::Reply::Trades);
    EXPECT_EQ(trades.HandleReply(QByteArray("")), IntradayTrades::Reply::Trades);
    EXPECT_EQ(trades.Position(), first.size() + 1);
    EXPECT_EQ(held(trades).size(), 1);
}

TEST(IntradayTrades, UnreadableLineIsConsumedAndEndsTheReply)
{
    IntradayTrades trades;
    const QString good = trade(1, "10:00:00", 1, "2", "100");
    trades.HandleReply(good + u'\n');
    const QString badTime = QStringLiteral("2;2011.13.03 10:00:00;1;2;5");
    const QString tooShort = QStringLiteral("3;2011.01.03 10:00:00;1");
    const QString later = trade(4, "10:00:09", 1, "2", "7");

    // There is no month 13. The bad line is counted all the same, or each later request would
    // begin with it again. The good line behind it is not counted, so the next reply can bring it
    // once more.
    trades.HandleReply(badTime + u'\n' + later + u'\n');
    EXPECT_EQ(trades.Position(), good.size() + 1 + badTime.size() + 1);
    trades.HandleReply(tooShort + u'\n' + later + u'\n');
    EXPECT_EQ(trades.Position(), good.size() + 1 + badTime.size() + 1 + tooShort.size() + 1);
    trades.HandleReply(later + u'\n');
    EXPECT_EQ(held(trades).size(), 2);
    EXPECT_EQ(trades.GetOsszesForg(), 107);
}

// The chart loaders read every stored line's id, price and volume: a line they could not read is not kept.
TEST(IntradayTrades, LinesTheChartsCouldNotReadAreNotKept)
{
    // In turn: an id with a colon, an empty id, an id too large for 32 bits, a price with a point
    // instead of a comma, and a volume that is no number. The good line that follows is not read
    // either, because the bad one ends the reply.
    for (const char *bad : {"2;2011.01.03 10:00:01;5110:1;2;5", "2;2011.01.03 10:00:01;;2;5",
                            "2;2011.01.03 10:00:01;99999999999;2;5", "2;2011.01.03 10:00:01;1;2.5;5",
                            "2;2011.01.03 10:00:01;1;2;x"}) {
        IntradayTrades trades;
        const QString line = QString::fromLatin1(bad);
        trades.HandleReply(line + u'\n' + trade(3, "10:00:02", 1, "2", "7") + u'\n');
        EXPECT_TRUE(held(trades).isEmpty()) << bad;
        EXPECT_EQ(trades.Position(), line.size() + 1) << bad;
    }
}

TEST(IntradayTrades, EmptyLineCountsOneAndEndsTheReply)
{
    IntradayTrades trades;
    const QString line = trade(1, "10:00:00", 7, "2", "1");
    // The position covers just the break of the empty line; the trade behind it is left for the
    // next reply.
    trades.HandleReply(u'\n' + line + u'\n');
    EXPECT_EQ(trades.Position(), 1);
    EXPECT_TRUE(held(trades).isEmpty());
}

TEST(IntradayTrades, LineBreaksOfTwoCharactersAreCountedWhole)
{
    IntradayTrades trades;
    const QString line = trade(1, "10:00:00", 7, "2", "1");
    trades.HandleReply(line + QStringLiteral("\r\n"));
    EXPECT_EQ(trades.Position(), line.size() + 2);
    EXPECT_EQ(held(trades), QStringList{QStringLiteral("1;40546,4166666667;7;2;1")});
}

TEST(IntradayTrades, TurnoverCountsInstrumentOneOnly)
{
    IntradayTrades trades;
    trades.HandleReply(trade(1, "10:00:00", 1, "2", "100") + u'\n' + trade(2, "10:00:01", 5, "2", "900") +
                       u'\n' + QStringLiteral("3;2011.01.03 10:00:02; 1 ;2;40\n") +
                       trade(4, "10:00:03", 1, "2", "250") + u'\n' + trade(5, "10:00:04", 10, "2", "50") +
                       u'\n');
    // Instrument 1 adds 100 + 40 + 250. The blanks around the third line's id do not matter, and
    // id 10 is not taken for 1. The lines of other instruments are still stored.
    EXPECT_EQ(trades.GetOsszesForg(), 390);
    EXPECT_EQ(held(trades).size(), 5);
}

TEST(IntradayTrades, NotLoggedInKeepsTheDay)
{
    IntradayTrades trades;
    trades.HandleReply(trade(1, "10:00:00", 1, "2", "100") + u'\n');
    const qint64 position = trades.Position();
    // Leading blanks do not hide the error. Of the state checked here only the login flag changes,
    // so reading can go on at the same position after a new login.
    EXPECT_EQ(trades.HandleReply(QStringLiteral("  ") + NotLoggedIn + QStringLiteral("\n")),
              IntradayTrades::Reply::NotLoggedIn);
    EXPECT_FALSE(trades.LoggedIn());
    EXPECT_EQ(trades.Position(), position);
    EXPECT_EQ(held(trades).size(), 1);
    EXPECT_EQ(trades.GetOsszesForg(), 100);
}

TEST(IntradayTrades, NoTradesYetStartsTheDayAgain)
{
    IntradayTrades trades;
    trades.HandleReply(trade(1, "10:00:00", 1, "2", "100") + u'\n' + trade(2, "10:00:01", 1, "2", "5") +
                       u'\n');
    const quint32 before = trades.Generation();

    EXPECT_EQ(trades.HandleReply(NoTradesYet + u'\n'), IntradayTrades::Reply::NoTradesYet);
    EXPECT_TRUE(trades.NoIntraData());
    EXPECT_TRUE(trades.LoggedIn());
    EXPECT_TRUE(held(trades).isEmpty());
    EXPECT_EQ(trades.Position(), 0);
    EXPECT_EQ(trades.GetOsszesForg(), 0);
    const quint32 newDay = trades.Generation();
    EXPECT_NE(newDay, before);

    trades.HandleReply(NoTradesYet);
    EXPECT_EQ(trades.Generation(), newDay); // nothing more was emptied
    const QString first = trade(1, "9:00:01", 1, "3", "20");
    trades.HandleReply(first + u'\n');
    EXPECT_FALSE(trades.NoIntraData());
    EXPECT_EQ(trades.Position(), first.size() + 1);
    EXPECT_EQ(trades.GetOsszesForg(), 20);

    QStringList list;
    quint32 generation = 0;
    // The generation comes together with the copied lines, so a reader that copies from an index
    // can notice that the list was emptied in between. Adding the first trade of the new day did
    // not change it.
    trades.KoteslistGet2(list, 0, &generation);
    EXPECT_EQ(generation, newDay);
    EXPECT_EQ(list.size(), 1);
}

TEST(IntradayTrades, KoteslistGet2CopiesFromAnIndex)
{
    IntradayTrades trades;
    QStringList list{QStringLiteral("kept")};
    trades.KoteslistGet2(list, 0);
    EXPECT_EQ(list, QStringList{QStringLiteral("kept")}); // empty trade list: the caller's list stays

    QString reply;
    for (int i = 0; i < 5; ++i)
        reply += trade(i, "10:00:00", 7, "2", "1") + u'\n';
    trades.HandleReply(reply);

    // Index 5 equals the number of lines and 9 lies beyond it; both empty the caller's list,
    // unlike the empty trade list above. A negative index copies from the start.
    trades.KoteslistGet2(list, 5);
    EXPECT_TRUE(list.isEmpty());
    trades.KoteslistGet2(list, 9);
    EXPECT_TRUE(list.isEmpty());
    trades.KoteslistGet2(list, 3);
    ASSERT_EQ(list.size(), 2);
    EXPECT_TRUE(list.first().startsWith(QStringLiteral("3;")));
    trades.KoteslistGet2(list, -1);
    EXPECT_EQ(list.size(), 5);
}

TEST(IntradayTrades, LastTradeOfAnInstrument)
{
    IntradayTrades trades;
    trades.HandleReply(trade(1, "10:00:00", 7, "2,5", "100") + u'\n' +
                       QStringLiteral("2;2011.01.03 10:00:01; 7 ;2,75;30\n") +
                       trade(3, "10:00:02", 17, "9", "1") + u'\n');
    // The latest line of the instrument counts, given as volume@price. The blanks around its id
    // are ignored, and 7 does not match 17.
    EXPECT_EQ(trades.GetUtolsoKotes(7), QStringLiteral("30@2,75"));
    EXPECT_EQ(trades.GetUtolsoKotes(17), QStringLiteral("1@9"));
    EXPECT_EQ(trades.GetUtolsoKotes(1), QString());
}

// The service counts characters of the text, not bytes: a line with letters beyond ASCII moves the position
// by its characters (a character outside the basic plane counts two), and the text is held as it came.
TEST(IntradayTrades, PositionCountsCharactersOfTheReceivedText)
{
    const QString first = trade(1, "10:00:00", 7, "2", "1") + QStringLiteral(";Ő€😀");
    const QString second = trade(2, "10:00:01", 7, "3", "1");
    const QString reply = first + QStringLiteral("\r\n") + second + u'\n' + trade(3, "10:00:02", 7, "4", "1");
    IntradayTrades trades;
    trades.HandleReply(QByteArrayView(reply.toUtf8()));
    // The first line has 32 characters, so the position is 32 + 2 + 27 + 1 = 62. Its three special
    // characters take 9 bytes in UTF-8 but count 4, so counting bytes would give 67. The third
    // line lacks its break and is not counted.
    EXPECT_EQ(trades.Position(), first.size() + 2 + second.size() + 1);
    const QStringList lines = held(trades);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.first().endsWith(QStringLiteral(";7;2;1;Ő€😀")));
}

} // namespace
