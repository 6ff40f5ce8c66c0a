/*
 * Hands literal reply texts to the line parsers for the quote board, the order book and the
 * heartbeat, and checks the limits put on polling intervals, all without a service. The parser
 * objects keep state between calls of HandleReply, so where a test sends several replies their
 * order matters. For the quote board and the heartbeat the result also tells whether the reply was
 * usable.
 */
#include "dataservice/FreshInt.h"
#include "dataservice/HeartbeatState.h"
#include "dataservice/OrderBookLines.h"
#include "dataservice/QuoteBoardLines.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

const QString NotLoggedIn = QStringLiteral("ERR02: Nincs bejelentkezve a felhasználó!");

QStringList lines(const char *text)
{
    // Empty parts are kept, so a text ending in a newline gives one more, empty, line.
    return QString::fromUtf8(text).split(u'\n');
}

TEST(QuoteBoardLines, ReadsPreviousCloseAndChangeOfTheFirstLineOfAnId)
{
    QuoteBoardLines board;
    // Counting from 0, field 4 is the change and field 11 the previous close. The padded " 7 "
    // matches id 7, and its second line is ignored.
    ASSERT_TRUE(board.HandleReply(lines("12;OTP;x;x;-1,25;x;x;x;x;x;x;5210,5\n"
                                        " 7 ;MOL;x;x;0,5;x;x;x;x;x;x;2400\n"
                                        "7;MOL2;x;x;9;x;x;x;x;x;x;1\n"
                                        "x;bad\n"
                                        "9;short")));
    EXPECT_DOUBLE_EQ(board.Arfolyam_GetEvzaroValue(12), 5210.5);
    EXPECT_DOUBLE_EQ(board.Arfolyam_GetEvzaroValue(7), 2400);
    EXPECT_EQ(board.Arfolyam_GetValtozas(7), QStringLiteral("0,5"));
    EXPECT_EQ(board.Arfolyam_GetValtozas(12), QStringLiteral("-1,25"));
    // Id 9 has a line that is too short and id 44 has none; both read as 0 and an empty text.
    EXPECT_DOUBLE_EQ(board.Arfolyam_GetEvzaroValue(9), 0);
    EXPECT_EQ(board.Arfolyam_GetValtozas(9), QString());
    EXPECT_DOUBLE_EQ(board.Arfolyam_GetEvzaroValue(44), 0);
    EXPECT_EQ(board.Arfolyam_GetValtozas(44), QString());
    QStringList copy;
    board.ArfolyamGet(copy);
    // The unusable lines are stored as well.
    EXPECT_EQ(copy.size(), 5);
}

TEST(QuoteBoardLines, NotLoggedInEmptiesTheBoard)
{
    QuoteBoardLines board;
    board.HandleReply(lines("12;OTP;x;x;1;x;x;x;x;x;x;100"));
    // Blank lines and a leading space do not hide the error when it is the reply's only content.
    EXPECT_FALSE(board.HandleReply(QStringList{QString(), u' ' + NotLoggedIn, QString()}));
    // Filled beforehand, so an empty list afterwards shows that the old content was replaced.
    QStringList copy{QStringLiteral("old")};
    board.ArfolyamGet(copy);
    EXPECT_TRUE(copy.isEmpty());

    // The error line among other lines is stored; the previous close is not looked for past it.
    EXPECT_TRUE(board.HandleReply(QStringList{NotLoggedIn, QStringLiteral("12;OTP;x;x;1;x;x;x;x;x;x;100")}));
    EXPECT_DOUBLE_EQ(board.Arfolyam_GetEvzaroValue(12), 0);
    EXPECT_EQ(board.Arfolyam_GetValtozas(12), QStringLiteral("1"));
}

TEST(OrderBookLines, RightFollowsTheFirstLine)
{
    OrderBookLines book;
    EXPECT_FALSE(book.Best5Allowed());
    book.HandleReply(lines("10:00:01;12;100;5;2;101;3;1"));
    EXPECT_TRUE(book.Best5Allowed());
    book.HandleReply(lines("ERR08: Nincs jogosultsága az ajánlati könyv lekéréséhez!"));
    EXPECT_FALSE(book.Best5Allowed());
    QStringList copy;
    book.Best5Get(copy);
    // The error line itself is kept as the book's content.
    EXPECT_EQ(copy.size(), 1);
    // An empty reply has no first line that could refuse the right, so it is granted again.
    book.HandleReply({});
    EXPECT_TRUE(book.Best5Allowed());
}

TEST(FreshInt, IntervalsAreMadeUsable)
{
    // The longest wait whose milliseconds fit an int: 2147483.647 seconds.
    const double huge = std::numeric_limits<int>::max() / 1000.0;
    // Values under half a second, NaN and infinity become 0.5. A finite value that is too long is
    // capped instead: 1e12 seconds becomes the int maximum in milliseconds.
    const struct
    {
        double seconds;
        double usable;
        int msecs;
    } cases[] = {
        {1.5, 1.5, 1500},
        {0.0015, 0.5, 500},
        {0.4999, 0.5, 500},
        {0, 0.5, 500},
        {-3, 0.5, 500},
        {std::nan(""), 0.5, 500},
        {std::numeric_limits<double>::infinity(), 0.5, 500},
        {1e12, huge, std::numeric_limits<int>::max()},
        {2.25, 2.25, 2250},
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(TFreshInt::Sanitized(c.seconds), c.usable) << c.seconds;
        EXPECT_EQ(TFreshInt::ToMsecs(c.seconds), c.msecs) << c.seconds;
    }
}

TEST(HeartbeatState, FiveLinesSetTheIntervalsAndNoNotice)
{
    HeartbeatState heartbeat;
    // Lines three to five carry the intervals by position, whatever their labels; the other tests
    // use I, B and A. The decimal comma and the space are accepted, and the final 0 is raised to
    // 0.5.
    const auto notice = heartbeat.HandleReply(lines("STATUS:ok\nTIME:x\nINTRA: 3,5\nBEST5:4\nBETTABLE:0"));
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->message, QString());
    EXPECT_EQ(notice->type, 2);
    const TFreshInt intervals = heartbeat.Intervals();
    EXPECT_DOUBLE_EQ(intervals.IntraInterval, 3.5);
    EXPECT_DOUBLE_EQ(intervals.Best5Interval, 4);
    EXPECT_DOUBLE_EQ(intervals.ArfolyamInterval, 0.5);
}

TEST(HeartbeatState, NoticeAndItsType)
{
    HeartbeatState heartbeat;
    auto notice =
        heartbeat.HandleReply(lines("a\nb\nI:1\nB:2\nA:15\nMESSAGE: Karbantartás[n]ma este:22 óra \n"));
    ASSERT_TRUE(notice);
    // The message ends at its second colon, is trimmed, and has "[n]" turned into a carriage
    // return.
    EXPECT_EQ(notice->message, QStringLiteral("Karbantartás\rma este"));
    EXPECT_EQ(notice->type, 2);

    // Of two TYPE lines the later one wins.
    notice = heartbeat.HandleReply(lines("a\nb\nI:1\nB:2\nA:15\nMESSAGE:x\nTYPE:1\nTYPE: 0"));
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->type, 0);
    notice = heartbeat.HandleReply(lines("a\nb\nI:1\nB:2\nA:15\nMESSAGE:x"));
    EXPECT_EQ(notice->type, 0); // kept from the earlier reply
    // Lines present but without a colon reset the message to empty and the type to 2, whereas a
    // missing TYPE line keeps the earlier type.
    notice = heartbeat.HandleReply(lines("a\nb\nI:1\nB:2\nA:15\nMESSAGE\nTYPE"));
    EXPECT_EQ(notice->message, QString());
    EXPECT_EQ(notice->type, 2);
}

TEST(HeartbeatState, UnreadableLineEndsTheReplyKeepingWhatWasRead)
{
    HeartbeatState heartbeat;
    // The first interval is taken, "x" stops the reading, and the 20 is not reached. The 2 and 15
    // checked below are what a new state starts with.
    EXPECT_FALSE(heartbeat.HandleReply(lines("a\nb\nI:4\nB:x\nA:20\nMESSAGE:shown")));
    EXPECT_DOUBLE_EQ(heartbeat.Intervals().IntraInterval, 4);
    EXPECT_DOUBLE_EQ(heartbeat.Intervals().Best5Interval, 2);
    EXPECT_DOUBLE_EQ(heartbeat.Intervals().ArfolyamInterval, 15);
    // An interval line without a colon counts as unreadable, unlike a MESSAGE line without one.
    EXPECT_FALSE(heartbeat.HandleReply(lines("a\nb\nI 4")));
    EXPECT_FALSE(heartbeat.HandleReply(lines("a\nb\nI:1\nB:2\nA:15\nMESSAGE:x\nTYPE:kettő")));
}

} // namespace
