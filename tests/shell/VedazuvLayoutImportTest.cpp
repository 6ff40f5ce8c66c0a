// VedAzuv 3.9 layout files imported into the main window's workbook through "Import Vedazuv 3.9": sheets
// of market windows, placed and set as the file says, filling from the stand-in's feeds.
#include "shell/VedazuvLayoutImport.h"

#include "chartengine/Chart.h"
#include "chartengine/ChartAxis.h"
#include "core/StartupEnvironment.h"
#include "documents/QuorvelDoc.h"
#include "documents/QvOfficeMDITabSet.h"
#include "documents/QvWorkBook.h"
#include "documents/QvWorkSheet.h"
#include "documents/WorkbookFixture.h"
#include "marketwindows/AjanlatForm.h"
#include "marketwindows/BetTablaForm.h"
#include "marketwindows/KotesListForm.h"
#include "marketwindows/MarketFixture.h"
#include "marketwindows/ReportList.h"
#include "marketwindows/SmallGrafForm.h"
#include "marketwindows/TradeRows.h"
#include "shell/Form1.h"

#include <QFile>
#include <QMdiArea>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Tabs 0 to 3 of the second sheet come from Kötéslista, Ajánlat, Vedazuv and Grafikon. Hírek
// yields no window and so takes up no tab number. The expectations below rest on the order and
// values written here, so a change to this text has to be followed there.
constexpr const char *LayoutText = R"(<?xml version="1.0" encoding="windows-1250"?>
<VedazuvLayout>
  <Page PageCaption="Piac"/>
  <Page PageCaption="Kötések">
    <Kötéslista FormTop="10" FormLeft="20" FormHeight="200" FormWidth="300" UpColor="65280" DownColor="255"
        UnColor="$FFFFFF" Verzio="1" GridLines="1" Rend="1" Column0Width="41" Column1Width="42"
        Column2Width="43" Column3Width="44" FontSize="11"><Inst a="10 11" b="Dunamenti Bank"/></Kötéslista>
    <Hírek FormTop="0" FormLeft="0" FormHeight="10" FormWidth="10"/>
    <Ajánlat FormTop="-50" FormLeft="100000" FormHeight="100000" FormWidth="250" RvNev="Tiszai Olaj" Color="16711680"
        FontSize="12" GridLines="0" Column0Width="30"/>
    <Vedazuv FormTop="5" FormLeft="5" FormHeight="100" FormWidth="100"><Inst a="1 10"/></Vedazuv>
    <Grafikon FormTop="5" FormLeft="5" FormHeight="235" FormWidth="299" RvNev="Tiszai Olaj" BottomAxisAuto="0"
        ChartColor="12345" GridWidth="2" GridColor="255" IntraForgColor="65280" IntraGrafColor="16711680"
        IntraGrafPenWidth="3" AxisColor="128" LastZaroPenColor="32768" TitleFontColor="8421504" AxisChange="1"/>
  </Page>
</VedazuvLayout>
)";

class VedazuvLayoutImport : public testing::Test, public StandinMarket
{
protected:
    void SetUp() override
    {
        // A failed fatal assertion here ends SetUp, and the test body is then not run. The
        // instruments go in before any import because layouts refer to them by id and by name. The
        // window is sized and shown so that the client area has a real size to place windows in.
        ASSERT_TRUE(ready);
        main.Instruments.AssignById(TInstrumentListOf(table));
        main.resize(1200, 900);
        main.show();
        main.EnsureWorkBookFile();
        MainDoc->EnsureSheet();
    }

    static TInstrumentList TInstrumentListOf(const InstrumentsById &byId)
    {
        TInstrumentList list;
        for (const TInstData &record : byId.Instruments())
            list.Add(record);
        return list;
    }
    // The same file name is used for every call, so a later layout replaces the earlier one. The
    // QFile goes out of scope on return, which flushes and closes it before the import opens the
    // path.
    QString write(const QByteArray &text)
    {
        const QString path = dir.filePath(QStringLiteral("ZevOdiz.mls"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    // Runs "Import Vedazuv 3.9", picking path in its dialog.
    QStringList importThroughMenu(const QString &path)
    {
        // The driver has to exist before the action is triggered, and its messages are read as
        // soon as trigger() returns. An empty list means that the import reported nothing.
        DialogDriver driver({path});
        main.ImportVedazuv->trigger();
        return driver.messages;
    }
    static QStringList captions()
    {
        QStringList names;
        for (int i = 0; i < MainDoc->WorkBook()->GetPageCount(); ++i)
            names << MainDoc->WorkBook()->GetPage(i)->Caption();
        return names;
    }
    // Gives null both for a tab past the end and for a window of another type, so one ASSERT_NE
    // covers the two. The sheet index isn't checked and has to be valid.
    template <typename Form> static Form *windowAt(int sheet, int tab)
    {
        const TQvOfficeMDITabSet *set = MainDoc->WorkBook()->GetPage(sheet)->TabSet();
        if (tab >= set->GetTabCount())
            return nullptr;
        return qobject_cast<Form *>(TQvOfficeMDITabSet::TabForm(set->GetTab(tab)));
    }

    // Members are built in this order and destroyed in reverse, so the environment is there before
    // the main window and outlives it.
    StartupEnvironment environment;
    TForm1 main;
    QTemporaryDir dir;
};

// Keeps order and duplicates, so a comparison also shows how the list was put together.
QList<int> idsOf(const TInstrumentList &list)
{
    QList<int> ids;
    for (const TInstData &record : list)
        ids << record.Id;
    return ids;
}

} // namespace

TEST_F(VedazuvLayoutImport, SheetsOfMarketWindowsArePlacedSetAndFill)
{
    const int before = MainDoc->WorkBook()->GetPageCount();
    // The text declares windows-1250 but is written as Latin-1. That works because the accented
    // letters used here (á, é, í, ö) have the same byte in both; a letter such as ő would not
    // survive toLatin1().
    EXPECT_TRUE(importThroughMenu(write(QString::fromUtf8(LayoutText).toLatin1())).isEmpty());
    EXPECT_EQ(captions().mid(before), (QStringList{QStringLiteral("Piac"), QStringLiteral("Kötések")}));
    // Index before is the empty sheet "Piac", and the next one holds the windows. The last sheet
    // of the file ends up active.
    const int sheet = before + 1;
    EXPECT_EQ(MainDoc->GetActiveSheetIndex(), sheet);
    EXPECT_TRUE(main.menuBar()->isEnabled());

    auto *trades = windowAt<TKotesListForm>(sheet, 0);
    ASSERT_NE(trades, nullptr);
    // The file gives top, left, height, width, while QRect takes x, y, width, height: 10, 20, 200,
    // 300 becomes (20, 10, 300, 200).
    EXPECT_EQ(trades->Bounds(), QRect(20, 10, 300, 200));
    // Ids from attribute a come first, then the instrument named in b. "Dunamenti Bank" is id 10,
    // which a already gave, and it is added again instead of being merged.
    EXPECT_EQ(idsOf(trades->InstList), (QList<int>{10, 11, 10}));
    EXPECT_EQ(trades->Rows()->UpColor, 65280u);
    // A leading $ marks a hexadecimal number, the other colours are decimal.
    EXPECT_EQ(trades->Rows()->UnColor, 0xFFFFFFu);
    EXPECT_EQ(trades->Rows()->View, 1);
    EXPECT_EQ(trades->Rows()->Sort(), 1);
    EXPECT_TRUE(trades->List()->GridLines());
    EXPECT_EQ(trades->List()->FontSize(), 11);
    EXPECT_EQ(trades->List()->columnWidth(3), 44);

    // The news element makes nothing; an absurd placement stays within the client area.
    auto *book = windowAt<TAjanlatForm>(sheet, 1);
    ASSERT_NE(book, nullptr);
    // Only containment is checked, as the viewport's size follows from the layout of the shown
    // main window.
    const QRect client(QPoint(0, 0), TQvForm::MdiClientArea()->viewport()->size());
    EXPECT_TRUE(client.contains(book->Bounds())) << book->Bounds().x() << "," << book->Bounds().y();
    // Found by name: RvNev "Tiszai Olaj" is instrument 11.
    EXPECT_EQ(book->Inst.Id, 11);
    EXPECT_EQ(book->ListColor(), 16711680u);
    EXPECT_FALSE(book->List()->GridLines());

    auto *board = windowAt<TBetTablaForm>(sheet, 2);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(idsOf(board->InstList), (QList<int>{1, 10}));
    // Settings cut short by the missing colours: the rest are the window's own.
    EXPECT_EQ(board->OddColor, 0xFFCCCCu);

    auto *small = windowAt<TSmallGrafForm>(sheet, 3);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->InstData().Id, 11);
    // BottomAxisAuto="0" switches the moving axis off. The layout states no range, so the two
    // limits are the window's own.
    EXPECT_FALSE(small->Dinamikus());
    EXPECT_DOUBLE_EQ(small->Chart1->bottomAxis()->minimum(), 0.375);
    EXPECT_DOUBLE_EQ(small->Chart1->bottomAxis()->maximum(), 0.694444444444444);
    // The colours and widths in the file all differ, so a value that landed in the wrong property
    // would fail here. IntraForgColor, for one, goes to ForgAxisColor and AxisColor to
    // ArfAxisColor.
    EXPECT_EQ(small->ChartColor(), 12345u);
    EXPECT_EQ(small->GridWidth(), 2);
    EXPECT_EQ(small->GridColor(), 255u);
    EXPECT_EQ(small->ForgAxisColor(), 65280u);
    EXPECT_EQ(small->ArfColor(), 16711680u);
    EXPECT_EQ(small->ArfWidth(), 3);
    EXPECT_EQ(small->ArfAxisColor(), 128u);
    EXPECT_EQ(small->LastZaro.PenColor, 32768u);
    EXPECT_EQ(small->TitleColor(), 8421504u);
    EXPECT_TRUE(small->RightAxis());

    // The workers start only now, after the imported settings have been checked. Rows arrive
    // asynchronously, hence the waiting.
    conn.StartWorkers(true);
    EXPECT_TRUE(waitFor([trades] { return trades->Rows()->rowCount() > 0; }));
    EXPECT_TRUE(waitFor([board] { return board->Rows()->rowCount() > 0; }));
    EXPECT_TRUE(waitFor([book] { return book->Rows()->rowCount() == 5; }));
}

// Every number of the layout's windows (colours, views, sorts, widths, font and pen sizes) at the limits of
// its type: imported and drawn without overflow. The placement is the window host's.
TEST_F(VedazuvLayoutImport, NumbersAtTheLimits)
{
    // All passes share one main window, so sheets pile up and the page count is taken anew in
    // each.
    for (const char *limit : {"-2147483648", "2147483647", "-1", "0"}) {
        SCOPED_TRACE(limit);
        QString text = QString::fromUtf8(LayoutText);
        // Matches a plain number in an attribute whose name doesn't begin with Form:
        // Column0Width="41" becomes Column0Width="-1". Id lists such as a="10 11" and
        // version="1.0" don't match because of the space and the dot, so the windows keep their
        // instruments.
        static const QRegularExpression number(QStringLiteral(R"(( (?!Form)\w+)="\$?[0-9]+")"));
        text.replace(number, QStringLiteral(R"(\1="%1")").arg(QLatin1String(limit)));
        const int before = MainDoc->WorkBook()->GetPageCount();
        EXPECT_TRUE(importThroughMenu(write(text.toLatin1())).isEmpty());
        ASSERT_EQ(MainDoc->WorkBook()->GetPageCount(), before + 2);
        EXPECT_EQ(MainDoc->WorkBook()->GetPage(before + 1)->TabSet()->GetTabCount(), 4);
        // Grabbing renders the main window into a pixmap, which makes the visible windows paint
        // with the extreme values.
        EXPECT_FALSE(main.grab().isNull());
    }
}

TEST_F(VedazuvLayoutImport, FailuresSayWhatHappenedAndKeepWhatWasMade)
{
    const int before = MainDoc->WorkBook()->GetPageCount();
    // The dialog lets no missing file through; the import itself does nothing with one.
    {
        DialogDriver driver;
        ImportVedazuvLayout(dir.filePath(QStringLiteral("nincs.mls")));
        EXPECT_TRUE(driver.messages.isEmpty());
    }
    EXPECT_EQ(MainDoc->WorkBook()->GetPageCount(), before);

    // The XML breaks off inside a tag, so the file is refused before any sheet is made.
    EXPECT_EQ(importThroughMenu(write("<VedazuvLayout><Page")),
              QStringList{QStringLiteral("Nem sikerült megnyitni a vedazuv fájlt!")});
    EXPECT_EQ(MainDoc->WorkBook()->GetPageCount(), before);

    // The second window lacks FormWidth, which stops the import there. Sheet A stays with both
    // tabs, the unfinished window included, and B is never reached. The names L and P show that
    // root and pages are not recognised by element name.
    const QStringList messages = importThroughMenu(
        write(R"(<L><P PageCaption="A"><Ajánlat FormTop="1" FormLeft="2" FormHeight="3" FormWidth="4"/>)"
              R"(<Kötéslista FormTop="1" FormLeft="2" FormHeight="3"/></P><P PageCaption="B"/></L>)"));
    ASSERT_EQ(messages.size(), 1);
    // Only the fixed beginning is compared, since details such as the file name follow it.
    EXPECT_TRUE(messages[0].startsWith(
        QStringLiteral("A vedazuv fájl importálásakor hiba történt! Zárja be a programot, NE mentse a "
                       "vedazuv-t,indítsa újra a "
                       "programot!\rHa ezt a hibaüzenetet nem először látja, akkor a fájl sérült lehet.\r")));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("ZevOdiz.mls")));
    EXPECT_EQ(captions().mid(before), QStringList{QStringLiteral("A")});
    EXPECT_EQ(MainDoc->WorkBook()->GetPage(before)->TabSet()->GetTabCount(), 2);
    EXPECT_TRUE(main.menuBar()->isEnabled());
}

TEST(LayoutWindowBounds, KeepsAWindowWithinTheClientArea)
{
    const QSize client(800, 600);
    EXPECT_EQ(LayoutWindowBounds(QRect(10, 20, 300, 200), client), QRect(10, 20, 300, 200));
    // A window that sticks out is moved, not shrunk: 700 + 300 passes 800, so x becomes 500, and
    // 500 + 200 passes 600, so y becomes 400.
    EXPECT_EQ(LayoutWindowBounds(QRect(700, 500, 300, 200), client), QRect(500, 400, 300, 200));
    // A window larger than the area is cut to its size, which leaves 0, 0 as the only position.
    EXPECT_EQ(LayoutWindowBounds(QRect(-5, -5, 5000, 5000), client), QRect(0, 0, 800, 600));
    // A default QSize is invalid (-1 by -1), and the rectangle then comes back unchanged.
    EXPECT_EQ(LayoutWindowBounds(QRect(10, 20, 300, 200), QSize()), QRect(10, 20, 300, 200));
}
