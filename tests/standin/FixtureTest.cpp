/*
 * Checks the parts of StandinService that prepare and end a test run: writing its addresses into a
 * settings file, changing one key of such a file, and stopping. The settings tests compare whole
 * file contents, so a lost or reordered line fails as surely as a wrong value.
 */
#include "StandinTestSupport.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

QByteArray readAll(const QString &fileName)
{
    // A file that cannot be opened reads as empty, so a missing file fails the comparison in the
    // caller.
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &fileName, const QByteArray &content)
{
    QFile file(fileName);
    // ASSERT_TRUE leaves just this helper; the calling test goes on with its next statement.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

TEST_F(StandinTest, FixtureWritesWebRootIntoTheSettingsFileOfTheDataDir)
{
    EXPECT_EQ(service.baseUrl(), QStringLiteral("http://127.0.0.1:%1/v4.0/").arg(service.port()));
    EXPECT_TRUE(StandinService::dataDir().startsWith(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)));
    const QString ini = StandinService::dataDir() + QStringLiteral("/Quorvel.ini");
    // An earlier file would keep its other lines, and the comparison below expects nothing but the
    // four keys.
    QFile::remove(ini);

    ASSERT_TRUE(service.writeWebRoot());
    // QuoteRoot and NewsRoot are written without the trailing slash, WebRoot with it.
    const QByteArray root = service.rootUrl().chopped(1).toUtf8();
    EXPECT_EQ(readAll(ini), "[Connection]\nQuoteRoot=" + root + "\nNewsRoot=" + root +
                                "\nVersionPage=" + service.rootUrl().toUtf8() +
                                "program/verzio4.php\nWebRoot=" + service.baseUrl().toUtf8() + '\n');
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_FALSE(QFile::permissions(ini) & others);
}

TEST(StandinFixture, WebRootReplacesTheKeyAndKeepsEveryOtherLine)
{
    QTemporaryDir folder;
    const QString ini = folder.filePath(QStringLiteral("Quorvel.ini"));
    // The rows cover a missing section, added at the end; an existing key, found whatever its case
    // and replaced in place, with CRLF turned into LF; and a section lacking the key, which goes
    // right below its heading.
    const struct
    {
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"[Program]\nuser=kati\n", "[Program]\nuser=kati\n[Connection]\nWebRoot=http://x/v4.0/\n"},
        {"[connection]\r\nwebroot=http://old/\r\nProxy=1\r\n[MForm]\r\nLeft=5\r\n",
         "[connection]\nWebRoot=http://x/v4.0/\nProxy=1\n[MForm]\nLeft=5\n"},
        {"[Connection]\nProxy=1\n[Program]\nuser=é\n",
         "[Connection]\nWebRoot=http://x/v4.0/\nProxy=1\n[Program]\nuser=é\n"},
    };
    for (const auto &testCase : cases) {
        writeAll(ini, testCase.before);
        ASSERT_TRUE(StandinService::writeIniValue(
            ini, QStringLiteral("Connection"), QStringLiteral("WebRoot"), QStringLiteral("http://x/v4.0/")));
        EXPECT_EQ(readAll(ini), testCase.after);
    }
}

TEST(StandinFixture, StoppedServiceRefusesConnections)
{
    StandinService service;
    ASSERT_TRUE(service.isRunning());
    StandinClient client(service);
    EXPECT_EQ(client.get(QStringLiteral("program/verzio4.php")).status, 200);
    service.stop();
    EXPECT_FALSE(service.isRunning());
    // The same request succeeded before stop(), so the failure comes from the stopping.
    const StandinReply reply = client.get(QStringLiteral("program/verzio4.php"));
    EXPECT_EQ(reply.status, 0);
    EXPECT_NE(reply.error, QNetworkReply::NoError);
}
