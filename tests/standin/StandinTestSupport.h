/*
 * Gives the service tests a fixture and parsers for reply text. The fixture starts one service and
 * one client per test; a test either uses the client directly or goes through loggedInPost(),
 * which logs in on first use. The free functions take reply lines apart, so that tests can compare
 * numbers instead of strings.
 */
#pragma once

#include "StandinService.h"

#include <QDate>
#include <QRegularExpression>
#include <gtest/gtest.h>

// A running stand-in with its clock stopped at 10:00 of a fixed weekday, and a logged-in client.
class StandinTest : public ::testing::Test
{
protected:
    static QStringList frozenArguments(const QStringList &extra = {})
    {
        return QStringList{QStringLiteral("--seed"), QStringLiteral("7"),         QStringLiteral("--speed"),
                           QStringLiteral("0"),      QStringLiteral("--start"),   QStringLiteral("10:00"),
                           QStringLiteral("--day"),  QStringLiteral("2026-12-16")} +
               extra;
    }

    // A fatal failure in SetUp() keeps the test body from running against a service that did not
    // start.
    void SetUp() override { ASSERT_TRUE(service.isRunning()); }

    StandinReply loggedInPost(const QString &page, const QByteArray &body = QByteArrayLiteral("prog=quorvel"))
    {
        // The flag records only that a login was tried here. It is not cleared when a session
        // ends, so after a logout this does not log in again.
        if (!loggedIn) {
            EXPECT_EQ(client.login().lines().value(0), QByteArrayLiteral("STATUS:logged"));
            loggedIn = true;
        }
        return client.post(page, body);
    }

    static QByteArray historyBody(int id, const char *type, const QDate &from, const QDate &to)
    {
        // The end day is included up to its last second: its date is followed by 23:59:59, while
        // the start is a bare date.
        return "id=" + QByteArray::number(id) + "&type=" + type +
               "&from=" + from.toString(u"yyyy-MM-dd").toUtf8() +
               "&to=" + to.toString(u"yyyy-MM-dd").toUtf8() + " 23:59:59&prog=quorvel";
    }

    static const QDate &exchangeDay()
    {
        static const QDate day(2026, 12, 16);
        return day;
    }

    // Declared before client, which is built from it and is destroyed first.
    StandinService service{frozenArguments()};
    StandinClient client{service};
    bool loggedIn = false;
};

inline bool matches(const QByteArray &text, const char *pattern)
{
    return QRegularExpression(QLatin1String(pattern)).match(QString::fromUtf8(text)).hasMatch();
}

// A header line of a history or count reply: a name, ":" and a whole number.
inline int headerValue(const QByteArray &line)
{
    // Without a colon indexOf() gives -1, so the whole line is parsed; text that is no number
    // gives 0.
    return line.mid(line.indexOf(':') + 1).toInt();
}

// A price with the decimal comma ("123", "123,5") as hundredths.
inline qint64 hundredths(const QByteArray &text)
{
    const qsizetype comma = text.indexOf(',');
    if (comma < 0)
        return text.toLongLong() * 100;
    // "123,5" has the fraction "5", padded to "50", giving 12300 + 50 = 12350. Padding does not
    // shorten, so at most two decimals are expected.
    QByteArray fraction = text.mid(comma + 1);
    fraction = fraction.leftJustified(2, '0');
    // The sign is read from the text because "-0" parses to plain 0: "-0,5" gives 0 - 50 = -50.
    return text.left(comma).toLongLong() * 100 + (text.startsWith('-') ? -1 : 1) * fraction.toLongLong();
}
