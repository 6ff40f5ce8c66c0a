// Workbook files of the format before version 3.9 opened into the main window's workbook against the
// stand-in service: chart windows with their dates, period, indicators and drawings, then downloaded.
#include "shell/OldWorkbookImport.h"

#include "StandinService.h"
#include "chartengine/ChartColor.h"
#include "charts/GrafForm.h"
#include "charts/IndChart.h"
#include "charts/IndData.h"
#include "charts/IndicatorCatalog.h"
#include "charts/QuorvelView.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"
#include "core/StartupEnvironment.h"
#include "dataservice/HttpConn.h"
#include "documents/QuorvelDoc.h"
#include "documents/QuorvelFile.h"
#include "documents/QvOfficeMDITabSet.h"
#include "documents/QvWorkBook.h"
#include "documents/QvWorkSheet.h"
#include "documents/WorkbookFixture.h"
#include "drawing/DrawComponent.h"
#include "drawing/DrawObjectKinds.h"
#include "drawing/DrawTool.h"
#include "platform/DayNumber.h"
#include "shell/Form1.h"
#include "shell/OldWorkbook.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Builds the exact body a download must send, from day numbers. The end day carries 23:59:59 so
// that it counts whole, while the start day has no time; body(10, "daily", a, b) begins with
// "id=10&type=daily&from=" and ends with " 23:59:59&prog=quorvel".
QByteArray body(int id, const char *type, int fromDay, int toDay)
{
    const auto day = [](int d) { return DayNumber::toDateTime(d).date().toString(u"yyyy-MM-dd").toLatin1(); };
    return "id=" + QByteArray::number(id) + "&type=" + type + "&from=" + day(fromDay) + "&to=" + day(toDay) +
           " 23:59:59&prog=quorvel";
}

// Fields not set here keep the defaults of TInstData.
TInstData instrument(int id, const QString &code, const QString &name)
{
    TInstData data;
    data.Id = id;
    data.Code = code;
    data.Name = name;
    data.PeriodFlags = QStringLiteral("11111111");
    return data;
}

// Opens files written by the tests through TQuorvelFile. Drawings go to a maker that only notes
// them, unless a test calls RegisterOldWorkbookImporter() to get real drawing objects.
class OldWorkbookImport : public testing::Test
{
protected:
    void SetUp() override
    {
        // The indicator kinds are registered before any file is opened, since the import builds
        // indicators by kind.
        RegisterIndicatorKinds();
        ASSERT_TRUE(service.isRunning());
        ASSERT_TRUE(LogInAsDemo(conn, service));
        TInstrumentList records;
        records.Add(instrument(10, QStringLiteral("DUNABANK"), QStringLiteral("Dunamenti Bank")));
        records.Add(instrument(26, QStringLiteral("SZPAPIR"), QStringLiteral("Szegedi Papír")));
        // The two records are added with rising ids, 10 and 26, so they need no sorting before the
        // assignment by id. Any other name in a file is an unknown instrument.
        main.Instruments.AssignById(records);
        MainDoc->SetRefDate(today);
        // Notes the chart and the kind of each drawing instead of making an object, so a test can
        // compare the calls and their order.
        SetOldDrawingMaker(
            [this](TIndChart &chart, const OldDrawing &drawing) { made.emplace_back(&chart, drawing.Kind); });
    }
    void TearDown() override
    {
        // The maker holds this fixture's pointer and is kept outside it, so it must be gone before
        // the fixture is destroyed.
        SetOldDrawingMaker(nullptr);
        conn.StopWorkers();
        HttpConn = nullptr;
    }

    // Each call overwrites the same file in the temporary folder. The file is closed when the
    // function returns, so the text is fully written before a test opens the path.
    QString write(const QByteArray &text)
    {
        const QString path = dir.filePath(QStringLiteral("regi.mwf"));
        QFile file(path);
        // An EXPECT, since a fatal assertion cannot be used in a function that returns a value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    // Sheet and tab count from 0. Null if the sheet has no such tab or the tab's window is not a
    // chart; the sheet itself must exist, as its index is not checked.
    static TGrafForm *chartAt(int sheet, int tab)
    {
        const TQvOfficeMDITabSet *set = MainDoc->WorkBook()->GetPage(sheet)->TabSet();
        if (tab >= set->GetTabCount())
            return nullptr;
        return qobject_cast<TGrafForm *>(TQvOfficeMDITabSet::TabForm(set->GetTab(tab)));
    }
    QStringList captions() const
    {
        QStringList names;
        for (int i = 0; i < MainDoc->WorkBook()->GetPageCount(); ++i)
            names << MainDoc->WorkBook()->GetPage(i)->Caption();
        return names;
    }
    QList<QByteArray> requests() { return service.bodiesOf(QStringLiteral("getdata.php")); }

    StandinService service{{QStringLiteral("--seed"), QStringLiteral("7"), QStringLiteral("--start"),
                            QStringLiteral("10:00"), QStringLiteral("--speed"), QStringLiteral("0")}};
    StartupEnvironment environment;
    THttpConn conn;
    TForm1 main;
    QTemporaryDir dir;
    // Taken once, so the dates in the file, the reference date and the expected requests agree
    // even if midnight passes during a test.
    const int today = DayNumber::dayOf(DayNumber::today());
    // Charts and kinds in the order the maker was called. The chart pointers are only compared.
    std::vector<std::pair<TIndChart *, QString>> made;
};

// Saved ten days ago: a daily bar chart of a known instrument with an overlay, a sub-chart, a hidden
// indicator and drawings (the second failing), then a sheet with a chart of an unknown instrument.
QByteArray oldWorkbook(int savedDay)
{
    // The fibo has no PenWidth, which is what fails and gives the message about '' as an integer.
    // MaxOffsFactor is written with a decimal comma, and the second page's caption is left empty
    // so that it has to get a name.
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<QuorvelWorkBook Date="%1" ActivePageIndex="1">
    <Page PageCaption="Régi lap">
        <Chart Nev="Dunamenti Bank" StartDate="%2" PeriodComboIndex="7" NezetItem="3">
            <Grafikon MaxOffsFactor="0,3" ChartColor="14741759"/>
            <Elemzes>
                <line X0="5" Y0="1000" X1="40" Y1="1200" PenColor="clRed" PenWidth="2"/>
                <fibo X0="5" Y0="1000" X1="40" Y1="1200" PenStyle="1"/>
                <arrow X0="5" Y0="1000" X1="40" Y1="1200" PenWidth="1"/>
            </Elemzes>
            <Indikator>
                <itEMA Visible="0"/>
                <itMVA Visible="1" Period="5" Color="16711680" Width="2"/>
                <itRSI Visible="1" Period="14"><Rajz><text X0="10" Y0="50" Text="Túlvett"/></Rajz></itRSI>
            </Indikator>
        </Chart>
    </Page>
    <Page PageCaption="">
        <Chart Nev="Nincs ilyen" StartDate="%2" PeriodComboIndex="8" NezetItem="0"/>
    </Page>
</QuorvelWorkBook>
)")
        .arg(savedDay)
        .arg(savedDay - 100)
        .toUtf8();
}

TEST_F(OldWorkbookImport, OpensAsDownloadedChartWindowsThatKeepTheirIndicators)
{
    // Dates in the file move by the days since it was saved. It was saved at today - 10 with a
    // start at today - 110; moved by 10 days, the chart starts at today - 100 and ends today.
    const QString path = write(oldWorkbook(today - 10));
    TQuorvelFile file;
    DialogDriver driver;
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(driver.messages,
              QStringList{
                  QStringLiteral("TQuorvelView.VonalRajz: Dunamenti Bank\r'' is not a valid integer value")});

    // The sheet without a caption was named from the counter, which has already moved on, so the
    // number it got is one less.
    const int counter = MainDoc->SheetCounter() - 1;
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("Régi lap"), QStringLiteral("Munka%1").arg(counter)}));
    EXPECT_EQ(MainDoc->GetActiveSheetIndex(), 1);
    // Only the known instrument is downloaded, from its shifted start day to today.
    EXPECT_EQ(requests(), QList<QByteArray>{body(10, "daily", today - 100, today)});

    TGrafForm *chart = chartAt(0, 0);
    ASSERT_NE(chart, nullptr);
    TQuorvelView *view = chart->View();
    TQvChartContainer *container = view->ChartContainer();
    EXPECT_EQ(view->StartDay(), today - 100);
    EXPECT_EQ(view->EndDay(), today);
    EXPECT_EQ(container->Period(), 7);
    EXPECT_EQ(chart->PeriodComboBox->currentIndex(), 7);
    // The chart type comes straight from NezetItem, 3 in the file.
    EXPECT_EQ(view->Reszveny().SeriesType, 3);
    EXPECT_EQ(view->Reszveny().InstData.Id, 10);
    // The range covers 101 calendar days, about 72 of them weekdays, so more than 50 loaded values
    // leaves room for days without trading.
    EXPECT_GT(view->Reszveny().LoadedCount, 50);
    EXPECT_DOUBLE_EQ(container->MaxOffsFactor(), 0.3);
    // The file holds the colour as one number with blue in the highest byte; converting the
    // panel's colour back the same way must give that number.
    EXPECT_EQ(ChartColor::toBgr(view->MainChart()->panelColor()), 14741759u);

    // Of three indicators in the file two remain: itEMA has Visible="0" and is left out.
    ASSERT_EQ(container->IndDataLists().count(), 2);
    const TIndDataList *mva = container->IndDataLists().at(0);
    EXPECT_EQ(mva->IndSeriesType, isMVA);
    EXPECT_TRUE(mva->GetItem(7)->Active());
    // An indicator has an item for each period, and only the one for the chart's period, 7, is
    // switched on.
    EXPECT_FALSE(mva->GetItem(6)->Active());
    EXPECT_EQ(mva->GetItem(7)->Period1(), 5);
    EXPECT_EQ(mva->GetItem(7)->SeriesColor(), 16711680);
    EXPECT_EQ(mva->GetItem(7)->Width(), 2);
    EXPECT_NE(mva->Chart, nullptr);
    const TIndDataList *rsi = container->IndDataLists().at(1);
    EXPECT_EQ(rsi->IndChartType, icRSI);
    EXPECT_EQ(rsi->GetItem(7)->Period1(), 14);
    // The moving average is drawn on a chart that already exists, so only the RSI adds a
    // sub-chart, and its list points to it.
    ASSERT_EQ(container->SubChartCount(), 1);
    TIndChart *sub = container->GetIndChart(0);
    EXPECT_EQ(rsi->Chart, sub);

    // Both main-chart drawings had their objects made, the failing one too; the sub-chart's text.
    const std::vector<std::pair<TIndChart *, QString>> expected{{view->MainChart(), QStringLiteral("line")},
                                                                {view->MainChart(), QStringLiteral("fibo")},
                                                                {sub, QStringLiteral("text")}};
    // The order counts too: the main chart's drawings come before the sub-chart's. The arrow
    // element leaves no entry here and gave no message.
    EXPECT_EQ(made, expected);

    // The unknown instrument gives an empty chart that downloads nothing.
    TGrafForm *unknown = chartAt(1, 0);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->View()->Reszveny().InstData.Id, 0);
    // The period is kept even though there is no instrument to load.
    EXPECT_EQ(unknown->View()->ChartContainer()->Period(), 8);

    // Saved in the current format and opened again, the indicators are there.
    const QString saved = dir.filePath(QStringLiteral("uj.mwf"));
    ASSERT_TRUE(file.SaveAs(saved));
    // The imported workbook is closed first, so the chart found below can only come from the saved
    // file.
    main.CloseWorkBook();
    TQuorvelFile reopened;
    ASSERT_TRUE(reopened.Open(saved));
    // The file was saved with the second sheet active, while the chart to check is on the first.
    MainDoc->SelectSheet(0);
    TGrafForm *again = chartAt(0, 0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->View()->ChartContainer()->IndDataLists().count(), 2);
    EXPECT_EQ(again->View()->ChartContainer()->SubChartCount(), 1);
    EXPECT_EQ(again->View()->Reszveny().SeriesType, 3);
}

// One drawing as the user sees it: kind, points, pen, font, levels, labels and text.
QString describe(const TDrawComponent &object)
{
    // The result is compared as text, so the order and separators here must match the expected
    // lines of the drawing test. A line from (5;1000) to (40;1200.5) begins "1 (5;1000)
    // (40;1200.5) pen ".
    QString text = QString::number(object.DrawType);
    // Null for every kind but a text box; it decides both the number of points and whether the
    // text is added at the end.
    const auto *box = dynamic_cast<const TTextBox *>(&object);
    // A text box fits its other corners to the text as laid out on screen.
    const int points = box ? 1 : object.Points().Count();
    for (int i = 0; i < points; ++i)
        text += QStringLiteral(" (%1;%2)").arg(object.GetPoint(i)->XValue).arg(object.GetPoint(i)->YValue);
    text += QStringLiteral(" pen %1/%2/%3").arg(object.Pen.Color).arg(object.Pen.Width).arg(object.Pen.Style);
    text += QStringLiteral(" font %1/%2/%3/%4")
                .arg(object.Font.Name)
                .arg(object.Font.Size)
                .arg(object.Font.Color)
                .arg(object.Font.Style);
    // Joining with a bar keeps an empty level visible: the levels 0, 50, empty and 100 give
    // "0|50||100".
    text += QStringLiteral(" levels %1 values %2 side %3")
                .arg(object.PerCentList.join(u'|'))
                .arg(object.ValueTypes)
                .arg(object.TextSide);
    if (box)
        text += QStringLiteral(" text ") + box->Text;
    return text;
}

// One line for each object in the tool's own order, so a missing, extra or moved drawing shows up
// in the comparison.
QStringList describe(const TDrawTool &tool)
{
    QStringList objects;
    for (int i = 0; i < tool.ObjectCount(); ++i)
        objects << describe(*tool.GetObject(i));
    return objects;
}

// The drawings of an old chart become the chart's own drawing objects, a failing one included, and stay
// through saving and reopening.
TEST_F(OldWorkbookImport, DrawingsBecomeTheChartsDrawingObjects)
{
    // Called after SetUp, whose maker would only note the kinds; from here on drawings become real
    // objects.
    RegisterOldWorkbookImporter();
    // Each drawing leaves out different attributes to show what is filled in. The second one,
    // line, lacks PenWidth and fails there, but the drawings after it must still be made.
    const QString path = write(QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<QuorvelWorkBook Date="%1" ActivePageIndex="0">
    <Page PageCaption="Rajzok">
        <Chart Nev="Dunamenti Bank" StartDate="%2" PeriodComboIndex="7" NezetItem="1">
            <Elemzes>
                <sline X0="5" Y0="1000" X1="40" Y1="1200,5" PenColor="clRed" PenWidth="3" PenStyle="2"/>
                <line X0="6" Y0="990" X1="41" Y1="1210"/>
                <par X0="10" Y0="900" X1="30" Y1="950" PenColor="32768" PenWidth="1"/>
                <vertfibo X0="12" Y0="800" X1="20" Y1="1100" PenWidth="2" PercentList=" 0 50  100 "
                          ValueVisible="True" FontName="Courier" FontSize="9" FontColor="clBlue" FontStyle="1"/>
                <rect X0="1" Y0="2" X1="3" Y1="4" PenWidth="2"/>
                <fiboext X0="1" Y0="100" X1="2" Y1="200" X2="3" Y2="150" PenWidth="1" TextSide="3"/>
                <text X0="7" Y0="1111" Text="Támasz" FontSize="14"/>
            </Elemzes>
            <Indikator>
                <itRSI Visible="1"><Rajz><triangle X0="1" Y0="30" X1="5" Y1="70" X2="9" Y2="50" PenWidth="4"/></Rajz></itRSI>
            </Indikator>
        </Chart>
    </Page>
</QuorvelWorkBook>
)")
                                   .arg(today)
                                   .arg(today - 60)
                                   .toUtf8());
    TQuorvelFile file;
    DialogDriver driver;
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(driver.messages,
              QStringList{
                  QStringLiteral("TQuorvelView.VonalRajz: Dunamenti Bank\r'' is not a valid integer value")});

    // Levels not in the file are the kind's default ones.
    const QString defaultLevels = DefaultPercentText.split(u' ').join(u'|');
    // Values change form on the way in: "1200,5" becomes 1200.5 and clRed becomes 255, which the
    // font takes over when it has no colour of its own. The two corners of par, (10;900) and
    // (30;950), become four points. In " 0 50  100 " the outer spaces are dropped, and the double
    // one inside leaves an empty level. Without PenColor the pen is 16711680.
    const QStringList mainDrawings{
        QStringLiteral(
            "1 (5;1000) (40;1200.5) pen 255/3/2 font Arial/12/255/0 levels {default} values 1 side 0"),
        // Failed at its pen width: the object stays where it was started, with its kind's defaults.
        QStringLiteral(
            "1 (6;990) (6;990) pen 16711680/1/0 font Arial/12/16711680/0 levels {default} values 1 side 0"),
        QStringLiteral(
            "4 (10;900) (30;900) (10;950) (30;950) pen 32768/1/0 font Arial/12/32768/0 levels {default} "
            "values 1 side 0"),
        QStringLiteral("7 (12;800) (12;1100) (20;800) (20;1100) pen 16711680/2/0 font Courier/9/16711680/1 "
                       "levels 0|50||100 values 2 side 2"),
        QStringLiteral(
            "11 (1;2) (3;2) (3;4) (1;4) pen 16711680/2/0 font Arial/12/16711680/0 levels {default} values 1 "
            "side 0"),
        QStringLiteral(
            "18 (1;100) (2;200) (3;150) pen 16711680/1/0 font Arial/12/16711680/0 levels {default} values 1 "
            "side 3"),
        QStringLiteral("13 (7;1111) pen 16711680/1/0 font Arial/14/16711680/0 levels {default} values 1 side "
                       "0 text Támasz"),
    };
    // The triangle belongs to the RSI's sub-chart and keeps its three points as given.
    const QString subDrawing = QStringLiteral(
        "14 (1;30) (5;70) (9;50) pen 16711680/4/0 font Arial/12/16711680/0 levels {default} values 1 side 0");
    // Run on the imported chart and again on the reopened one, so saving must lose nothing. A
    // failed assertion here leaves only this function, not the test.
    const auto check = [&](TGrafForm *window) {
        ASSERT_NE(window, nullptr);
        TQvChartContainer *container = window->View()->ChartContainer();
        ASSERT_EQ(container->SubChartCount(), 1);
        const TDrawTool *tool = window->View()->MainChart()->ActiveDrawTool();
        QStringList expected;
        // Each line is copied first, since replace() changes the string it is called on and the
        // list is needed again for the second run.
        for (const QString &line : mainDrawings)
            expected << QString(line).replace(QStringLiteral("{default}"), defaultLevels);
        EXPECT_EQ(describe(*tool), expected);
        EXPECT_EQ(describe(*container->GetIndChart(0)->ActiveDrawTool()),
                  QStringList{QString(subDrawing).replace(QStringLiteral("{default}"), defaultLevels)});
        // The tools are left idle: the next click on the chart selects, it does not draw.
        for (const TDrawTool *idle :
             {tool, static_cast<const TDrawTool *>(container->GetIndChart(0)->ActiveDrawTool())}) {
            EXPECT_EQ(idle->DrawType(), TDrawTool::Idle);
            EXPECT_FALSE(idle->SecondPhase());
        }
    };
    {
        SCOPED_TRACE("imported");
        check(chartAt(0, 0));
    }

    const QString saved = dir.filePath(QStringLiteral("rajzok.mwf"));
    ASSERT_TRUE(file.SaveAs(saved));
    // Closed before reopening, so that the second check cannot find the imported chart again.
    main.CloseWorkBook();
    TQuorvelFile reopened;
    ASSERT_TRUE(reopened.Open(saved));
    MainDoc->SelectSheet(0);
    SCOPED_TRACE("reopened");
    check(chartAt(0, 0));
}

// Every number of an old chart but its dates, period and chart type at the limits of its type: indicator
// periods, widths and colours, drawing coordinates, pens and fonts. The chart is built, downloaded and
// drawn without overflow.
TEST_F(OldWorkbookImport, NumbersAtTheLimits)
{
    RegisterOldWorkbookImporter();
    SetOldDrawingMaker(nullptr);
    // The smallest and largest 32-bit integers, then -1 and 0, the values where a negation, an
    // addition or a division by a period goes wrong first.
    for (const char *limit : {"-2147483648", "2147483647", "-1", "0"}) {
        SCOPED_TRACE(limit);
        // The limit goes in for every %3, while the dates stay ordinary so that the chart still
        // has data to download and draw.
        const QString path = write(QStringLiteral(R"(<QuorvelWorkBook Date="%1" ActivePageIndex="0">
    <Page PageCaption="Határok">
        <Chart Nev="Dunamenti Bank" StartDate="%2" PeriodComboIndex="7" NezetItem="1">
            <Grafikon MaxOffsFactor="%3" ChartColor="%3"/>
            <Elemzes>
                <line X0="%3" Y0="%3" X1="%3" Y1="%3" PenColor="%3" PenWidth="%3" PenStyle="%3"/>
                <fibo X0="%3" Y0="1000" X1="40" Y1="%3" PenWidth="%3" PercentList="%3 %3" FontSize="%3"
                      FontColor="%3" FontStyle="%3" TextSide="%3"/>
                <text X0="%3" Y0="%3" Text="x" FontSize="%3" FontStyle="%3"/>
            </Elemzes>
            <Indikator>
                <itMVA Visible="1" Period="%3" Period2="%3" Period3="%3" Color="%3" Width="%3"/>
                <itBoll Visible="1" Period="%3" Period2="%3" Period3="%3" Color="%3" Width="%3"/>
                <itForg Visible="1" Period="%3" Period2="%3" Period3="%3" Color="%3" Width="%3" ColorUp="%3"
                        ColorDown="%3" VolMVA="%3"><Rajz/></itForg>
                <itMACD Visible="1" Period="%3" Period2="%3" Period3="%3" Color="%3" Width="%3"><Rajz/></itMACD>
                <itADX Visible="1" Period="%3" Period2="%3" Period3="%3" Color="%3" Width="%3"><Rajz/></itADX>
            </Indikator>
        </Chart>
    </Page>
</QuorvelWorkBook>)")
                                       .arg(today)
                                       .arg(today - 60)
                                       .arg(QLatin1String(limit))
                                       .toUtf8());
        TQuorvelFile file;
        DialogDriver driver;
        EXPECT_TRUE(file.Open(path));
        // Each value is a valid integer, so reading it must not give a message, however useless it
        // is as a width or a period.
        EXPECT_TRUE(driver.messages.isEmpty()) << driver.messages.join(u'|').toStdString();
        // Taken from the last sheet, since the loop does not close the workbook between passes and
        // sheets of an earlier limit may stand before it.
        TGrafForm *chart = chartAt(MainDoc->WorkBook()->GetPageCount() - 1, 0);
        ASSERT_NE(chart, nullptr);
        // itForg, itMACD and itADX each get a sub-chart; itMVA and itBoll are drawn on the main
        // chart.
        EXPECT_EQ(chart->View()->ChartContainer()->SubChartCount(), 3);
        // Grabbing paints the whole window into a picture, so the drawing code runs with these
        // values too.
        EXPECT_FALSE(chart->grab().isNull());
    }
}

// The second sheet's first chart fails at its second indicator. What came before it stays: the
// first sheet, the second with that chart, and its first indicator. The chart after it and the
// third sheet are never built.
TEST_F(OldWorkbookImport, AFailureShowsTheImportErrorAndKeepsWhatWasBuilt)
{
    const QString path = write(QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<QuorvelWorkBook Date="%1" ActivePageIndex="0">
    <Page PageCaption="Első"><Chart Nev="Nincs ilyen" StartDate="%1" PeriodComboIndex="7" NezetItem="1"/></Page>
    <Page PageCaption="Második">
        <Chart Nev="Dunamenti Bank" StartDate="%1" PeriodComboIndex="7" NezetItem="1">
            <Indikator><itHH Visible="1"/><itArrow Visible="1"/></Indikator>
        </Chart>
        <Chart Nev="Szegedi Papír" StartDate="%1" PeriodComboIndex="7" NezetItem="1"/>
    </Page>
    <Page PageCaption="Harmadik"/>
</QuorvelWorkBook>
)")
                                   .arg(today)
                                   .toUtf8());
    TQuorvelFile file;
    DialogDriver driver;
    EXPECT_FALSE(file.Open(path));
    // Two messages, in this order: the import's own, which ends with the path, then the general
    // one for a file that could not be opened.
    EXPECT_EQ(
        driver.messages,
        (QStringList{QStringLiteral("Hiba történt a fájl importálásakor!\rHa 3.9-nél régebbi verzióban "
                                    "készült fájlt szeretne megnyitni,\rakkor előbb mentse el a fájlt a "
                                    "Quorvel 3.9-es verziójában.\r") +
                         path,
                     QStringLiteral("Nem sikerült megnyitni a fájlt!\r") + path + QStringLiteral("\r\r")}));
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("Első"), QStringLiteral("Második")}));
    TGrafForm *failed = chartAt(1, 0);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(chartAt(1, 1), nullptr);
    // Built up to the failure, and not downloaded.
    EXPECT_EQ(failed->View()->ChartContainer()->IndDataLists().count(), 1);
    // The first sheet's chart has an unknown instrument and the failed one never got as far as its
    // download, so nothing was asked for.
    EXPECT_TRUE(requests().isEmpty());
}

// Closing the sheet or the program while a chart of the import downloads ends the import there, quietly.
// Closing the sheet while an imported chart downloads ends the import quietly; closing the program waits
// until the import is done, so the question of saving never sees half a workbook.
TEST_F(OldWorkbookImport, ClosingDuringADownloadEndsTheImportOrWaitsForIt)
{
    const QString path = write(QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<QuorvelWorkBook Date="%1" ActivePageIndex="1">
    <Page PageCaption="Első">
        <Chart Nev="Dunamenti Bank" StartDate="%1" PeriodComboIndex="7" NezetItem="1"/>
        <Chart Nev="Szegedi Papír" StartDate="%1" PeriodComboIndex="7" NezetItem="1"/>
    </Page>
    <Page PageCaption="Második"/>
</QuorvelWorkBook>
)")
                                   .arg(today)
                                   .toUtf8());
    // The pass that closes the program comes last, because the window is closed by then.
    for (const bool program : {false, true}) {
        SCOPED_TRACE(program ? "program" : "sheet");
        // Clears the requests of the pass before, so the count below belongs to this pass alone.
        ASSERT_TRUE(service.clearLog());
        // Holds back the first download for 1500 ms. The timer set for 300 ms then fires inside
        // Open(), which handles events while it waits for the data.
        ASSERT_TRUE(service.control(QStringLiteral("fault"), "page=getdata.php&delay=1500&count=1"));
        // "Nem" is the answer to the question of saving when the program closes. No message may
        // have come up by the time Open() returns.
        DialogDriver driver({QStringLiteral("Nem")});
        QTimer::singleShot(300, [&] {
            if (program)
                main.close();
            else
                MainDoc->DeleteSheet();
        });
        TQuorvelFile file;
        // Open() succeeds in both passes; an import ended by closing its sheet is not reported as
        // a failure.
        EXPECT_TRUE(file.Open(path));
        EXPECT_TRUE(driver.messages.isEmpty());
        // With the sheet deleted the import stops before the second page is made; when the program
        // is closing it is carried through and the page is there.
        EXPECT_EQ(captions().contains(QStringLiteral("Második")), program);
        // One request if the import ended during the first chart, two if it went on to Szegedi
        // Papír.
        EXPECT_EQ(requests().size(), program ? 2 : 1);
        if (program) {
            // The close put off during the import takes effect only after Open() has returned, so
            // the test waits up to 5 seconds for the sheets to go.
            EXPECT_TRUE(QTest::qWaitFor([] { return MainDoc->WorkBook()->GetPageCount() == 0; }, 5000))
                << "then the program closes";
        }
        // Empties the workbook so that the next pass starts without sheets from this one.
        main.CloseWorkBook();
    }
}

} // namespace
