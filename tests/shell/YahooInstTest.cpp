/*
 * Checks how a two-level tree of markets and symbols is stored as XML and how the main window uses
 * that file. The first tests write and read trees directly, comparing exact bytes on the way out
 * and a flattened text of the tree on the way in. The fixture tests go through TForm1, which reads
 * the default file when it is created and writes it when it is closed. They share that file, its
 * .bak copy and the ini file, so these are removed before and after each test.
 */
#include "core/InstrumentPages.h"
#include "core/StartupEnvironment.h"
#include "core/YahooData.h"
#include "documents/WorkbookFixture.h"
#include "platform/SpecialFolders.h"
#include "shell/Form1.h"
#include "shell/YahooInstFile.h"

#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// A file that can't be opened gives the same empty result as an empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "Market: Name=Symbol, ..." per market node.
QStringList describe(const QStandardItemModel &tree)
{
    QStringList markets;
    for (int row = 0; row < tree.rowCount(); ++row) {
        const QStandardItem *market = tree.item(row);
        QStringList symbols;
        for (int k = 0; k < market->rowCount(); ++k) {
            const QStandardItem *symbol = market->child(k);
            symbols << symbol->text() + u'=' +
                           symbol->data(TYahooData::YahooDataRole).value<TYahooData>().Symbol;
            // Checked in passing for each symbol: symbols carry image 1, markets image 0. A
            // failure is recorded but the description is still completed.
            EXPECT_EQ(symbol->data(InstrumentPages::ImageRole).toInt(), 1);
        }
        markets << market->text() + QStringLiteral(": ") + symbols.join(QStringLiteral(", "));
    }
    return markets;
}

// A market's number counts all rows above it, symbols included: NYSE 0, Apple 1, IBM 2, Üres 3,
// Xetra 4. Üres is not written but still uses up its number, so Exchange4 follows Exchange0. Inst
// numbers start again at 0 in each market.
TEST(YahooInstFile, NumbersMarketsByTheirPlaceInTheFlatListAndLeavesEmptyMarketsOut)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("YahooInst.xml");
    QStandardItemModel tree;
    QStandardItem *a = YahooInstFile::AddMarket(tree, "NYSE");
    YahooInstFile::AddSymbol(a, "Apple", "AAPL");
    YahooInstFile::AddSymbol(a, "IBM", "IBM");
    YahooInstFile::AddMarket(tree, "Üres");
    QStandardItem *b = YahooInstFile::AddMarket(tree, "Xetra");
    YahooInstFile::AddSymbol(b, "Siemens & Co", "SIE.DE");

    YahooInstFile file;
    ASSERT_TRUE(file.Write(tree, name));
    EXPECT_EQ(readAll(name), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                        "<YahooInstList>\n"
                                        "    <Exchange0 Name=\"NYSE\">\n"
                                        "        <Inst0 Name=\"Apple\" Symbol=\"AAPL\" />\n"
                                        "        <Inst1 Name=\"IBM\" Symbol=\"IBM\" />\n"
                                        "    </Exchange0>\n"
                                        "    <Exchange4 Name=\"Xetra\">\n"
                                        "        <Inst0 Name=\"Siemens &amp; Co\" Symbol=\"SIE.DE\" />\n"
                                        "    </Exchange4>\n"
                                        "</YahooInstList>\n"));

    QStandardItemModel back;
    // Already in the tree before reading, to show that Read replaces the contents and doesn't
    // append.
    YahooInstFile::AddMarket(back, "régi");
    ASSERT_TRUE(file.Read(name, back));
    EXPECT_EQ(describe(back), QStringList({"NYSE: Apple=AAPL, IBM=IBM", "Xetra: Siemens & Co=SIE.DE"}));
    EXPECT_EQ(back.item(0)->data(InstrumentPages::ImageRole).toInt(), 0);
}

// Element names play no part: depth alone tells a market from a symbol. A missing Name or Symbol
// reads as empty text. A market without symbols is kept on reading, though writing would drop it.
TEST(YahooInstFile, ReadsByPositionWithDefaultsForMissingNames)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("YahooInst.xml");
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<List><Market Name=\"A\"><x Symbol=\"S1\"/><y Name=\"Two\"/></Market><B/></List>");
    // Closing flushes the bytes to disk before the reader opens the same path.
    file.close();
    QStandardItemModel tree;
    YahooInstFile reader;
    ASSERT_TRUE(reader.Read(name, tree));
    EXPECT_EQ(describe(tree), QStringList({"A: =S1, Two=", ": "}));
}

class YahooInstOfMainWindow : public ::testing::Test
{
protected:
    // Removing a file that isn't there merely returns false, so this works on a clean directory
    // too and can serve as TearDown as well.
    void SetUp() override
    {
        QFile::remove(SpecialFolders::dataDir() + "/Quorvel.ini");
        QFile::remove(YahooInstFile::DefaultFileName());
        QFile::remove(YahooInstFile::DefaultFileName() + ".bak");
    }
    void TearDown() override { SetUp(); }

    // The assertion leaves only this helper, not the calling test. The file is flushed and closed
    // when the QFile is destroyed on return.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    StartupEnvironment environment;
};

TEST_F(YahooInstOfMainWindow, ReadAtCreationWrittenAtClose)
{
    {
        // The scope destroys the first window before the second is created, so the market can
        // reach the second only through the file.
        TForm1 form;
        EXPECT_EQ(form.YahooModel()->rowCount(), 0); // no file yet
        QStandardItem *market = YahooInstFile::AddMarket(*form.YahooModel(), "NASDAQ");
        YahooInstFile::AddSymbol(market, "Microsoft", "MSFT");
        form.show();
        form.close();
    }
    TForm1 again;
    EXPECT_EQ(describe(*again.YahooModel()), QStringList({"NASDAQ: Microsoft=MSFT"}));
    EXPECT_EQ(again.YahooTree->model(), again.YahooModel());
}

TEST_F(YahooInstOfMainWindow, BrokenFileIsKeptAsideAndTheTreeStaysEmpty)
{
    const QString name = YahooInstFile::DefaultFileName();
    // The elements are never closed, so parsing fails when the window is created.
    writeFile(name, "<YahooInstList><Exchange0 Name=\"A\">");
    writeFile(name + ".bak", "older copy");
    {
        TForm1 form;
        EXPECT_EQ(form.YahooModel()->rowCount(), 0);
        EXPECT_FALSE(QFile::exists(name));
        // The damaged file has been moved to .bak and has taken the place of the older copy there.
        EXPECT_EQ(readAll(name + ".bak"), "<YahooInstList><Exchange0 Name=\"A\">");
        form.show();
        form.close();
    }
    // The close wrote a fresh, empty list; the damaged one is still there to look at.
    EXPECT_EQ(readAll(name), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<YahooInstList />\n");
    EXPECT_EQ(readAll(name + ".bak"), "<YahooInstList><Exchange0 Name=\"A\">");
}

} // namespace
