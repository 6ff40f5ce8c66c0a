/*
 * Checks what happens at program start: how the command line is split and what a
 * StartupEnvironment sets up. Its constructor moves old settings files to the data folder, creates
 * the folders, narrows file modes and sets GlobalIni, which is null again once the object is gone.
 * The fixture points the environment variables at a temporary tree, so the folders have to be
 * asked for after SetUp has run, and a test prepares its files before it constructs the
 * environment.
 */
#include "core/QvIniFile.h"
#include "core/StartupCommandLine.h"
#include "core/StartupEnvironment.h"
#include "core/XrLogger.h"
#include "platform/SpecialFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The command-line rule: three values log in at once; anything else asks, with partner "0".
struct CommandLineCase
{
    // Becomes part of the test's name, so it must be unique and hold no spaces or punctuation.
    const char *name;
    QStringList params;
    bool autoLogin;
    QString user, password, partner, workbook;
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase>
{
};

TEST_P(CommandLineTest, Parses)
{
    const CommandLineCase &c = GetParam();
    // Only a count of exactly three means user, password and partner, with no workbook. With one,
    // two or four values the first is taken as the workbook and the rest are dropped.
    const StartupCommandLine line = StartupCommandLine::Parse(c.params);
    EXPECT_EQ(line.AutoLogin, c.autoLogin);
    EXPECT_EQ(line.LoginUser, c.user);
    EXPECT_EQ(line.LoginPassword, c.password);
    EXPECT_EQ(line.LoginPartner, c.partner);
    EXPECT_EQ(line.WorkbookFile, c.workbook);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    ::testing::Values(
        CommandLineCase{"None", {}, false, "", "", "0", ""},
        CommandLineCase{"WorkbookFile", {"/home/u/Elemzés.mwf"}, false, "", "", "0", "/home/u/Elemzés.mwf"},
        CommandLineCase{"TwoAskWithPartnerZero", {"a.mwf", "x"}, false, "", "", "0", "a.mwf"},
        CommandLineCase{"ThreeLogInAtOnce", {"kovacs", "titok", "12"}, true, "kovacs", "titok", "12", ""},
        CommandLineCase{"FourAskWithPartnerZero", {"a", "b", "c", "d"}, false, "", "", "0", "a"}),
    [](const ::testing::TestParamInfo<CommandLineCase> &param) { return std::string(param.param.name); });

// Points the data, documents and old folders at a fresh temporary tree for one test.
class StartupEnvironmentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "QUORVEL_OLD_DATA_DIR"})
            m_saved.append({name, qgetenv(name)});
        qputenv("HOME", m_root.path().toUtf8());
        qputenv("XDG_DATA_HOME", (m_root.path() + "/share").toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_root.path() + "/config").toUtf8());
        qputenv("QUORVEL_OLD_DATA_DIR", OldDir().toUtf8());
    }
    void TearDown() override
    {
        // A null array marks a variable that was not set. It is removed again, since writing it
        // back empty would leave it set.
        for (const auto &[name, value] : m_saved)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }

    QString OldDir() const { return m_root.path() + "/allusers/Quorvel"; }
    static QString DataDir() { return SpecialFolders::dataDir(); }

    // ASSERT_TRUE returns from this function only, so after a failed open the calling test goes
    // on.
    static void Write(const QString &fileName, const QByteArray &content)
    {
        QDir().mkpath(QFileInfo(fileName).absolutePath());
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The permission bits as a Unix mode (0700 and the like).
    static int Mode(const QString &path)
    {
        // Qt keeps owner, current user, group and others in one hex digit each; the current user's
        // digit, 0x0700, is left out. Owner read and write is 0x6000, which gives 6 << 6 = 0600.
        const int p = int(QFile::permissions(path));
        return ((p & 0x7000) >> 12) << 6 | ((p & 0x0070) >> 4) << 3 | (p & 0x0007);
    }
    // A missing file reads as empty, so a match with non-empty content also shows that the file
    // exists.
    static QByteArray Read(const QString &fileName)
    {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_root;
    QList<QPair<const char *, QByteArray>> m_saved;
};

TEST_F(StartupEnvironmentTest, FirstStartMovesAllFourFilesAndRemovesTheOldFolder)
{
    for (const QString &name : StartupEnvironment::SettingsFiles())
        Write(OldDir() + "/" + name, "old " + name.toUtf8());
    // The old file is readable by others, but its mode must not travel with the move: the result
    // has to be 0600.
    QFile::setPermissions(OldDir() + "/Quorvel.ini", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);

    const StartupEnvironment environment;

    for (const QString &name : StartupEnvironment::SettingsFiles())
        EXPECT_EQ(Read(DataDir() + "/" + name), "old " + name.toUtf8()) << name.toStdString();
    EXPECT_FALSE(QFileInfo::exists(OldDir()));
    EXPECT_EQ(Mode(DataDir() + "/Quorvel.ini"), 0600);
}

TEST_F(StartupEnvironmentTest, ExistingFileWinsAndTheOldCopyIsDeleted)
{
    Write(DataDir() + "/Quorvel.ini", "[Program]\nmine=1\n");
    Write(OldDir() + "/Quorvel.ini", "[Program]\ntheirs=1\n");
    // This file has no counterpart in the data folder, so it is moved, while the old Quorvel.ini
    // is dropped in favour of the present one.
    Write(OldDir() + "/ZevOdiz.xml", "<x/>");
    Write(OldDir() + "/notes.txt", "stays");

    const StartupEnvironment environment;

    EXPECT_EQ(Read(DataDir() + "/Quorvel.ini"), "[Program]\nmine=1\n");
    EXPECT_EQ(Read(DataDir() + "/ZevOdiz.xml"), "<x/>");
    EXPECT_FALSE(QFileInfo::exists(OldDir() + "/Quorvel.ini"));
    EXPECT_FALSE(QFileInfo::exists(OldDir() + "/ZevOdiz.xml"));
    // A file that is not ours keeps the old folder in place.
    EXPECT_EQ(Read(OldDir() + "/notes.txt"), "stays");
}

TEST_F(StartupEnvironmentTest, OldFolderThatIsTheDataFolderLosesNothing)
{
    // Both ways of naming the data folder as the old folder have to be recognised. Otherwise the
    // rule that deletes the old copy when a file already exists would delete the only copy.
    Write(DataDir() + "/Quorvel.ini", "[Program]\nmine=1\n");
    StartupEnvironment::MigrateOldSettings(DataDir() + "/../Quorvel", DataDir());
    qputenv("QUORVEL_OLD_DATA_DIR", DataDir().toUtf8());

    const StartupEnvironment environment;

    EXPECT_EQ(Read(DataDir() + "/Quorvel.ini"), "[Program]\nmine=1\n");
}

TEST_F(StartupEnvironmentTest, CreatesPrivateDataFolderDocumentsFolderAndGlobalIni)
{
    EXPECT_EQ(GlobalIni, nullptr);
    {
        // The inner block ends the environment's life, so the null check after it sees the state
        // after destruction.
        const StartupEnvironment environment;
        EXPECT_TRUE(QFileInfo(DataDir()).isDir());
        EXPECT_EQ(Mode(DataDir()), 0700);
        EXPECT_TRUE(QFileInfo(SpecialFolders::documentsDir()).isDir());
        ASSERT_NE(GlobalIni, nullptr);
        EXPECT_EQ(GlobalIni->readInteger("MForm", "Width", 600), 600);
        EXPECT_FALSE(QFileInfo::exists(DataDir() + "/Quorvel.ini")) << "reading creates nothing";
        GlobalIni->writeFloat("Program", "Factor", 1.5);
        EXPECT_TRUE(Read(DataDir() + "/Quorvel.ini").contains("Factor=1,5"));
        EXPECT_EQ(Mode(DataDir() + "/Quorvel.ini"), 0600);
        EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
        // Qt's locale writes a decimal comma, but the C library has to keep the point, or strtod
        // would stop after the 1.
        EXPECT_EQ(std::strtod("1.5", nullptr), 1.5);
    }
    EXPECT_EQ(GlobalIni, nullptr);
}

// Private files left open by an older version or by hand are closed at start; the user's own documents
// and whatever a link points at keep their modes.
TEST_F(StartupEnvironmentTest, LooseDataFolderSettingsAndTraceLogAreTightenedAtStart)
{
    const QString log = DataDir() + "/QuorvelDatalog";
    const QString outside = QFileInfo(DataDir()).absolutePath() + "/shared.txt";
    Write(DataDir() + "/Quorvel.ini", "[Program]\n");
    Write(log + "/Log.txt", "x");
    Write(log + "/Datas/Intra/Intra1.txt", "x");
    Write(SpecialFolders::documentsDir() + "/munka.qvw", "x");
    Write(outside, "x");
    // Setting modes through a link changes its target, so the start has to skip links to leave the
    // outside file at 0644.
    QFile::link(outside, log + "/link.txt");
    // As Unix modes these are 0644 for files and, with the execute bits, 0755 for folders.
    const QFile::Permissions open =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions openFolder = open | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    for (const QString &folder : {DataDir(), log, log + "/Datas", log + "/Datas/Intra"})
        QFile::setPermissions(folder, openFolder);
    for (const QString &file : {DataDir() + "/Quorvel.ini", log + "/Log.txt", log + "/Datas/Intra/Intra1.txt",
                                SpecialFolders::documentsDir() + "/munka.qvw", outside})
        QFile::setPermissions(file, open);
    qunsetenv("QUORVEL_OLD_DATA_DIR");

    const StartupEnvironment environment;

    for (const QString &folder : {DataDir(), log, log + "/Datas", log + "/Datas/Intra"})
        EXPECT_EQ(Mode(folder), 0700) << folder.toStdString();
    for (const QString &file :
         {DataDir() + "/Quorvel.ini", log + "/Log.txt", log + "/Datas/Intra/Intra1.txt"})
        EXPECT_EQ(Mode(file), 0600) << file.toStdString();
    EXPECT_EQ(Mode(SpecialFolders::documentsDir() + "/munka.qvw"), 0644);
    EXPECT_EQ(Mode(outside), 0644);
}

TEST_F(StartupEnvironmentTest, TraceLogWritesPrivateFolderAndFiles)
{
    const StartupEnvironment environment;
    Logger->SetEnabled(true);
    Logger->Log(QStringLiteral("line"));
    QString dump;
    // Asking for a dump name is enough to create Datas/Best5; the test writes no file there.
    Logger->NewDataFileName(QStringLiteral("note"), QStringLiteral("Best5"), dump);
    Logger->SetEnabled(false);
    const QString log = DataDir() + "/QuorvelDatalog";
    EXPECT_EQ(Mode(log), 0700);
    EXPECT_EQ(Mode(log + "/Datas"), 0700);
    EXPECT_EQ(Mode(log + "/Datas/Best5"), 0700);
    EXPECT_EQ(Mode(log + "/Log.txt"), 0600);
    EXPECT_TRUE(Read(log + "/Log.txt").contains("line"));
}

TEST_F(StartupEnvironmentTest, WithoutOldFolderNothingIsMoved)
{
    qunsetenv("QUORVEL_OLD_DATA_DIR");
    const StartupEnvironment environment;
    EXPECT_TRUE(QDir(DataDir()).entryList(QDir::Files).isEmpty());
}

} // namespace
