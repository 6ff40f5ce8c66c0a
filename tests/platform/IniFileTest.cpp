/*
 * Checks IniFile against a real file in a temporary folder, through its own reads and writes and
 * through the raw bytes on disk. Several IniFile objects may stand on one path and must agree
 * after each write, so no object may rely on what it read earlier. A write keeps the other keys,
 * comments and their order, and a read that finds nothing usable gives the caller's default.
 */
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a new folder, as gtest builds a new fixture for it and the QTemporaryDir removes
// the folder when the fixture goes.
class IniFileTest : public ::testing::Test
{
protected:
    QString path(const QString &name = QStringLiteral("Quorvel.ini")) const { return m_dir.filePath(name); }

    // Replaces the whole file with exact bytes. The file is flushed and closed as the function
    // returns, so a read afterwards sees all of it.
    void writeRaw(const QByteArray &bytes) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readRaw() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
};

TEST_F(IniFileTest, ReadingAMissingFileGivesDefaultsAndCreatesNothing)
{
    const IniFile ini(path());
    EXPECT_EQ(ini.readString("Program", "user", "nobody"), QStringLiteral("nobody"));
    EXPECT_EQ(ini.readInteger("MForm", "Left", 17), 17);
    EXPECT_TRUE(ini.readBool("Program", "checked", true));
    EXPECT_EQ(ini.readFloat("MainChart", "Ratio", 0.25), 0.25);
    EXPECT_FALSE(ini.sectionExists("Program"));
    EXPECT_FALSE(ini.valueExists("Program", "user"));
    EXPECT_TRUE(ini.readSection("Program").isEmpty());
    EXPECT_TRUE(ini.readSections().isEmpty());
    // Removing something that is not there counts as done, and must not create the file either.
    IniFile writable(path());
    EXPECT_TRUE(writable.deleteKey("Program", "user"));
    EXPECT_TRUE(writable.eraseSection("Program"));
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(IniFileTest, SectionsAndKeysIgnoreCaseAndKeepTheirFirstSpelling)
{
    IniFile ini(path());
    ASSERT_TRUE(ini.writeString("Program", "User", "kovacs"));
    ASSERT_TRUE(ini.writeString("PROGRAM", "user", "szabo"));
    ASSERT_TRUE(ini.writeString("MACDsúly", "Periódus", "9"));
    EXPECT_EQ(ini.readString("program", "USER", ""), QStringLiteral("szabo"));
    // Case is ignored for accented letters too, so Ú matches ú and Ó matches ó.
    EXPECT_EQ(ini.readInteger("MACDSÚLY", "PERIÓDUS", 0), 9);
    EXPECT_EQ(ini.readSections(), QStringList({"Program", "MACDsúly"}));
    EXPECT_EQ(ini.readSection("program"), QStringList{"User"});
    EXPECT_EQ(QString::fromUtf8(readRaw()),
              QStringLiteral("[Program]\nUser=szabo\n[MACDsúly]\nPeriódus=9\n"));
}

TEST_F(IniFileTest, ASecondReaderSeesEveryWriteAtOnce)
{
    IniFile writer(path());
    // Built before the writes, so it must notice each change. While i goes from 0 to 9 the file
    // keeps the same length, so its size alone would not show one.
    const IniFile reader(path());
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(writer.writeInteger("Connection", "Tries", i));
        ASSERT_EQ(reader.readInteger("Connection", "Tries", -1), i);
    }
    IniFile other(path());
    ASSERT_TRUE(other.writeString("Connection", "WebRoot", "http://127.0.0.1/v4.0/"));
    EXPECT_EQ(writer.readInteger("Connection", "Tries", -1), 19) << "a write keeps the other writer's keys";
    EXPECT_EQ(writer.readString("Connection", "WebRoot", ""), QStringLiteral("http://127.0.0.1/v4.0/"));
}

TEST_F(IniFileTest, TypedValuesUseTheDecimalCommaAndDefaultWhenUnreadable)
{
    IniFile ini(path());
    ASSERT_TRUE(ini.writeFloat("MainChart", "Ratio", 1.5));
    ASSERT_TRUE(ini.writeBool("Program", "checked", true));
    ASSERT_TRUE(ini.writeInteger("ChartCont", "Color", 0x1FFFFFFF));
    ASSERT_TRUE(ini.writeString("ChartCont", "Broken", "1.5"));
    ASSERT_TRUE(ini.writeString("ChartCont", "Empty", ""));
    ASSERT_TRUE(ini.writeString("ChartCont", "Hex", "$FF"));
    EXPECT_TRUE(QString::fromUtf8(readRaw()).contains(u"Ratio=1,5\n"));
    EXPECT_TRUE(QString::fromUtf8(readRaw()).contains(u"checked=1\n"));
    EXPECT_EQ(ini.readFloat("MainChart", "Ratio", 0), 1.5);
    EXPECT_TRUE(ini.readBool("Program", "checked", false));
    EXPECT_EQ(ini.readInteger("ChartCont", "Color", 0), 0x1FFFFFFF);
    // 1.5 has a point where a comma is expected, so neither the float nor the integer read accepts
    // it and both give the default.
    EXPECT_EQ(ini.readFloat("ChartCont", "Broken", 7.0), 7.0);
    EXPECT_EQ(ini.readInteger("ChartCont", "Broken", 7), 7);
    EXPECT_EQ(ini.readString("ChartCont", "Empty", "x"), QString())
        << "a present empty value is not the default";
    // The same empty value is no number, so here the default does apply.
    EXPECT_EQ(ini.readInteger("ChartCont", "Empty", 3), 3);
    EXPECT_EQ(ini.readInteger("ChartCont", "Hex", 0), 255);
    EXPECT_TRUE(ini.valueExists("chartcont", "empty"));
}

TEST_F(IniFileTest, AccentedTextRoundTripsInUtf8)
{
    IniFile ini(path());
    const QString text = QStringLiteral("Árvíztűrő tükörfúrógép – Quorvel Elemzések");
    ASSERT_TRUE(ini.writeString("Program", "LastFile", text));
    EXPECT_EQ(ini.readString("Program", "LastFile", ""), text);
    EXPECT_TRUE(readRaw().contains(text.toUtf8()));
}

TEST_F(IniFileTest, AFileThatIsNotUtf8IsReadAsCodePage1250)
{
    // "Elemzések" and "tűz" in code page 1250: é = 0xE9, ű = 0xFB (0xFB alone is not valid UTF-8).
    writeRaw("[Program]\r\nDir=Elemz\xE9sek\r\nWord=t\xFBz\r\n");
    IniFile ini(path());
    EXPECT_EQ(ini.readString("Program", "Dir", ""), QStringLiteral("Elemzések"));
    EXPECT_EQ(ini.readString("Program", "Word", ""), QStringLiteral("tűz"));
    // One write converts the whole file: the byte E9 becomes C3 A9, FB becomes C5 B1, and each
    // \r\n becomes \n.
    ASSERT_TRUE(ini.writeInteger("Program", "Left", 5));
    EXPECT_EQ(readRaw(), QByteArray("[Program]\nDir=Elemz\xC3\xA9sek\nWord=t\xC5\xB1z\nLeft=5\n"))
        << "rewritten in UTF-8";
}

TEST_F(IniFileTest, KeepsCommentsOrderAndOtherLinesThroughWrites)
{
    writeRaw("; settings\n[A]\nx = 1 \n\n[B]\ny=2\n");
    IniFile ini(path());
    EXPECT_EQ(ini.readString("A", "x", ""), QStringLiteral("1"));
    ASSERT_TRUE(ini.writeString("A", "z", "3"));
    ASSERT_TRUE(ini.deleteKey("B", "y"));
    ASSERT_TRUE(ini.writeString("C", "w", "4"));
    // z goes right after the last key of [A], before the blank line, and x = 1 keeps its spaces
    // though it reads as 1. [B] stays without keys, and the new [C] goes to the end.
    EXPECT_EQ(readRaw(), QByteArray("; settings\n[A]\nx = 1 \nz=3\n\n[B]\n[C]\nw=4\n"));
    EXPECT_EQ(ini.readSectionValues("a"), QStringList({"x=1", "z=3"}));
    ASSERT_TRUE(ini.eraseSection("a"));
    EXPECT_FALSE(ini.sectionExists("A"));
    EXPECT_TRUE(ini.sectionExists("B"));
}

TEST_F(IniFileTest, ALineBreakInAValueCannotAddKeys)
{
    IniFile ini(path());
    ASSERT_TRUE(ini.writeString("Program", "user", "a\n[Other]\nkey=1"));
    EXPECT_FALSE(ini.sectionExists("Other"));
    // Each break became a space, so the text stays on one line and no part of it is read as a
    // section or key.
    EXPECT_EQ(ini.readString("Program", "user", ""), QStringLiteral("a [Other] key=1"));
}

TEST_F(IniFileTest, ANewFileIsPrivateAndAFailedWriteReportsIt)
{
    IniFile ini(path());
    ASSERT_TRUE(ini.writeString("Program", "user", "x"));
    const QFileDevice::Permissions perms = QFile::permissions(path());
    EXPECT_TRUE(perms.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_FALSE(perms & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                          QFileDevice::WriteOther));
    // The write needs a folder that does not exist; it must return false and not create the
    // folder.
    IniFile nowhere(path("missing-folder/Quorvel.ini"));
    EXPECT_FALSE(nowhere.writeString("Program", "user", "x"));
    EXPECT_FALSE(QFile::exists(path("missing-folder")));
}

} // namespace
