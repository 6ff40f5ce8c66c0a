/*
 * Passes two throwing handlers and a quiet one to RunReportingFailures and checks its three
 * results: the returned bool, the messages gathered by the DialogDriver and the text of Log.txt in
 * the Logger's folder.
 */
#include "shell/QuorvelApplication.h"

#include "core/ConvertError.h"
#include "core/XrLogger.h"
#include "documents/WorkbookFixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray traceLog()
{
    QFile file(Logger->Folder() + QStringLiteral("/Log.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What reaches the event loop is logged, also with the trace log off, and shown; the program goes on.
TEST(QuorvelApplication, ErrorThatLeavesAHandlerIsLoggedAndShown)
{
    ASSERT_FALSE(Logger->Enabled());
    DialogDriver driver;
    EXPECT_FALSE(RunReportingFailures([] { throw ConvertError(QStringLiteral("'1.5' nem szám")); }));
    // An int carries no text, so the fixed "Ismeretlen hiba történt." is shown and logged in its
    // place.
    EXPECT_FALSE(RunReportingFailures([] { throw 42; }));
    EXPECT_TRUE(RunReportingFailures([] {}));
    EXPECT_EQ(driver.messages,
              (QStringList{QStringLiteral("'1.5' nem szám"), QStringLiteral("Ismeretlen hiba történt.")}));
    const QString log = QString::fromUtf8(traceLog());
    EXPECT_TRUE(log.contains(QStringLiteral("Unhandled error: '1.5' nem szám")));
    EXPECT_TRUE(log.contains(QStringLiteral("Unhandled error: Ismeretlen hiba történt.")));
}

} // namespace
