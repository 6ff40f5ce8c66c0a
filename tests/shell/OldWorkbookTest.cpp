// Reading workbook files of the format before version 3.9 into plain values, without windows.
#include "shell/OldWorkbook.h"

#include "core/ColorIdents.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

// The parse check is an EXPECT because fatal gtest assertions need a function returning void.
// Malformed text is therefore reported but the document is still returned, and the calling test
// goes on with it.
XmlDocument parse(const char *text)
{
    XmlDocument doc;
    EXPECT_TRUE(doc.loadFromBytes(QByteArray(text)));
    return doc;
}

// The default for today lies ten days after the Date of 45000 that the fixtures use, so a chart
// read through here has its start day moved by 45010 - 45000 = 10. The parsed document dies on
// return, so the result has to hold its own values and no references into the XML.
OldWorkbook readText(const char *text, int today = 45010)
{
    const XmlDocument doc = parse(text);
    return ReadOldWorkbook(doc.documentElement(), today);
}

// Wrapping the elements gives them the single root that XML requires, so a test can pass several
// siblings at once. The concatenated bytes are a temporary that lives until the end of the full
// expression, long enough for parse to read the pointer.
std::vector<OldDrawing> drawingsOf(const char *elements)
{
    const XmlDocument doc = parse((QByteArray("<Elemzes>") + elements + "</Elemzes>").constData());
    return ReadOldDrawings(doc.documentElement());
}

// For tests of a single element. A wrong count is reported without stopping, so the empty case has
// to return a default drawing: front() on an empty vector is undefined.
OldDrawing drawingOf(const char *element)
{
    const std::vector<OldDrawing> drawings = drawingsOf(element);
    EXPECT_EQ(drawings.size(), 1u);
    return drawings.empty() ? OldDrawing() : drawings.front();
}

TEST(OldWorkbook, ChartsTakeTheirValuesAndShiftTheirStartToToday)
{
    const OldWorkbook book = readText(R"(
        <Root Date="45000" ActivePageIndex="1">
            <Lap PageCaption="Első">
                <Ablak Nev="Dunamenti Bank" StartDate="44800" PeriodComboIndex="8" NezetItem="3">
                    <Grafikon MaxOffsFactor="0,25" ChartColor="$00FFEEDD"/>
                </Ablak>
                <Ablak Nev="Szegedi Papír" StartDate="44900" PeriodComboIndex="0" NezetItem="0"/>
            </Lap>
            <Lap PageCaption=""/>
        </Root>)");
    EXPECT_FALSE(book.Failed());
    // The size checks are fatal because the lines after them index into the vector. A sheet with
    // an empty caption and no charts still counts as a sheet.
    ASSERT_EQ(book.Sheets.size(), 2u);
    EXPECT_EQ(book.Sheets[0].Caption, u"Első");
    EXPECT_TRUE(book.Sheets[1].Caption.isEmpty());
    EXPECT_TRUE(book.Sheets[1].Charts.empty());
    EXPECT_EQ(book.ActivePageIndex, 1);

    ASSERT_EQ(book.Sheets[0].Charts.size(), 2u);
    const OldChart &first = book.Sheets[0].Charts[0];
    EXPECT_EQ(first.Name, u"Dunamenti Bank");
    EXPECT_EQ(first.StartDay, 44810); // saved ten days before today
    // The end day is today itself, not a value from the file. Start and end together keep the span
    // the chart had when saved: 45000 - 44800 and 45010 - 44810 are both 200 days.
    EXPECT_EQ(first.EndDay, 45010);
    // The file writes fractions with a decimal comma. The same number with a point is an error, as
    // one of the failure cases below shows.
    EXPECT_EQ(first.MaxOffsFactor, 0.25);
    // The dollar sign marks a hexadecimal number, and the leading 00 byte adds nothing to the
    // value.
    EXPECT_EQ(first.ChartColor, 0xFFEEDD);
    EXPECT_EQ(first.Period, 8);
    EXPECT_EQ(first.DiagType, 3);
    EXPECT_TRUE(first.Complete);
    // A missing "Grafikon" reads as an empty one.
    const OldChart &second = book.Sheets[0].Charts[1];
    EXPECT_EQ(second.StartDay, 44910);
    // Values that were not given stay unset instead of becoming zero, so a user of the chart can
    // tell a missing factor or colour from a stored 0.
    EXPECT_FALSE(second.MaxOffsFactor.has_value());
    EXPECT_FALSE(second.ChartColor.has_value());
    EXPECT_TRUE(second.Drawings.empty());
    EXPECT_TRUE(second.Indicators.empty());
}

// The active page is required even when there is no sheet it could point to; missing and
// non-numeric values both fail. The root date is needed before any sheet, because the shift of the
// start days is derived from it, so a root without a date leaves the sheet list empty although a
// sheet is present.
TEST(OldWorkbook, ARootWithoutSheetsStillNeedsItsActivePage)
{
    const OldWorkbook empty = readText(R"(<Root Date="45000" ActivePageIndex="0"/>)");
    EXPECT_FALSE(empty.Failed());
    EXPECT_TRUE(empty.Sheets.empty());
    EXPECT_EQ(empty.ActivePageIndex, 0);

    EXPECT_TRUE(readText(R"(<Root Date="45000" ActivePageIndex="első"/>)").Failed());
    EXPECT_TRUE(readText(R"(<Root Date="45000"/>)").Failed());
    const OldWorkbook undated = readText(R"(<Root ActivePageIndex="0"><Lap PageCaption="A"/></Root>)");
    EXPECT_TRUE(undated.Failed());
    EXPECT_TRUE(undated.Sheets.empty());
}

// A day outside the program's dates is unreadable, on the root as on a chart, so no shift overflows.
TEST(OldWorkbook, DatesAtTheIntegerLimits)
{
    // The first six rows hold an unreadable day, three on the root and three on the chart. Days
    // from -693593 to 2958465 are accepted, both ends included, and the values one step outside
    // are refused. The check has to come before the subtraction: 45010 - (-2147483648) would be
    // 2147528658, which does not fit a 32-bit int.
    const struct
    {
        const char *date;
        const char *start;
        const char *error; // empty when the chart is read
        // Compared when the reading succeeds; the rows with an error just carry 0.
        int startDay;
    } cases[] = {
        {"-2147483648", "45000", "'-2147483648' is not a valid date", 0},
        {"2147483647", "45000", "'2147483647' is not a valid date", 0},
        {"2958466", "45000", "'2958466' is not a valid date", 0},
        {"45000", "-2147483648", "'-2147483648' is not a valid date", 0},
        {"45000", "2147483647", "'2147483647' is not a valid date", 0},
        {"45000", "-693594", "'-693594' is not a valid date", 0},
        {"-693593", "-693593", "", 45010},
        {"2958465", "2958465", "", 45010},
        {"-693593", "2958465", "", 2958465 + 45010 + 693593},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.start);
        // The two-argument form of arg fills both placeholders in one pass. The bytes are kept in
        // a named variable because readText takes a bare pointer.
        const QByteArray text = QStringLiteral(R"(<Root Date="%1" ActivePageIndex="0"><Lap PageCaption="A">
            <Ablak Nev="X" StartDate="%2" PeriodComboIndex="7" NezetItem="1"/></Lap></Root>)")
                                    .arg(QLatin1String(c.date), QLatin1String(c.start))
                                    .toUtf8();
        const OldWorkbook book = readText(text.constData());
        // Compared for every row, so the readable rows also prove that no error text was left
        // behind.
        EXPECT_EQ(book.Error, QLatin1String(c.error));
        // After a failure there may be no sheet or chart to index, as with an unreadable root
        // date.
        if (book.Failed())
            continue;
        ASSERT_EQ(book.Sheets.size(), 1u);
        // Start plus (today - root date). In the last row the shift is 45010 + 693593 = 738603 and
        // the result 3697068. That is above the highest day accepted from a file, so the accepted
        // range applies to the days read and not to the shifted result.
        EXPECT_EQ(book.Sheets[0].Charts[0].StartDay, c.startDay);
    }
}

// Each failure ends the reading; the sheets and charts before it stay, and the failing chart keeps what
// was read before its failure but is not complete.
TEST(OldWorkbook, AFailureEndsTheReadingAndKeepsWhatCameBefore)
{
    // Each row breaks one value of a chart, and the three flags record which optional values were
    // set by then. Together they pin the reading order: start day, then the "Grafikon" child, then
    // period, then diagram type.
    const struct
    {
        const char *chart;
        bool hasStart;
        // An index out of range, such as 10 or -1, is refused before it is stored, so the period
        // stays unset. It is also unset in the last row although its index of 7 is good, because
        // the factor "0.25" in "Grafikon" fails first.
        bool hasPeriod;
        // False in every row: a bad diagram type is not stored either. 4 is refused here, while 3
        // is read in the first test.
        bool hasDiagType;
    } cases[] = {
        {R"(<Ablak Nev="X" PeriodComboIndex="7" NezetItem="1"/>)", false, false, false},
        {R"(<Ablak Nev="X" StartDate="1" NezetItem="1"/>)", true, false, false},
        {R"(<Ablak Nev="X" StartDate="1" PeriodComboIndex="10" NezetItem="1"/>)", true, false, false},
        {R"(<Ablak Nev="X" StartDate="1" PeriodComboIndex="-1" NezetItem="1"/>)", true, false, false},
        {R"(<Ablak Nev="X" StartDate="1" PeriodComboIndex="7" NezetItem="4"/>)", true, true, false},
        {R"(<Ablak Nev="X" StartDate="1" PeriodComboIndex="7" NezetItem="egy"/>)", true, true, false},
        {R"(<Ablak Nev="X" StartDate="1" PeriodComboIndex="7" NezetItem="1">
                <Grafikon MaxOffsFactor="0.25"/></Ablak>)",
         true, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.chart);
        // The broken chart stands in the second sheet, with a good sheet before it and a further
        // chart and a further sheet after it. This lets the checks below see both what is kept and
        // what is no longer read.
        const QByteArray text = QByteArray(R"(<Root Date="45000" ActivePageIndex="0">
            <Lap PageCaption="A"><Ablak Nev="Jó" StartDate="1" PeriodComboIndex="7" NezetItem="1"/></Lap>
            <Lap PageCaption="B">)") +
                                c.chart + R"(<Ablak Nev="Soha" StartDate="1" PeriodComboIndex="7"
            NezetItem="1"/></Lap><Lap PageCaption="C"/></Root>)";
        const OldWorkbook book = readText(text.constData());
        EXPECT_TRUE(book.Failed());
        // The root does carry a valid index of 0. It stays unset because the active page is read
        // after the sheets, and the reading has ended by then.
        EXPECT_FALSE(book.ActivePageIndex.has_value());
        // Sheets A and B are there, C is not. The sheet holding the failure is kept along with its
        // charts.
        ASSERT_EQ(book.Sheets.size(), 2u);
        EXPECT_TRUE(book.Sheets[0].Charts[0].Complete);
        // The failing chart is the last one in its sheet; "Soha" after it was not reached. Code
        // that uses a failed workbook has to look at Complete before relying on a chart.
        ASSERT_EQ(book.Sheets[1].Charts.size(), 1u);
        const OldChart &failed = book.Sheets[1].Charts[0];
        EXPECT_FALSE(failed.Complete);
        // The name is kept even when the start date is what is missing, so it is read ahead of the
        // values that can fail.
        EXPECT_EQ(failed.Name, u"X");
        EXPECT_EQ(failed.StartDay.has_value(), c.hasStart);
        EXPECT_EQ(failed.Period.has_value(), c.hasPeriod);
        EXPECT_EQ(failed.DiagType.has_value(), c.hasDiagType);
    }
}

using IndicatorCase = std::tuple<const char *, const char *, int, int>;

// Each parameter holds the old id, the current kind name, and the number of that kind in the
// series family and in the sub-chart family. One of the two numbers is 0, meaning that the kind
// does not belong to that family.
class OldIndicatorIds : public ::testing::TestWithParam<IndicatorCase>
{
};

// Both lookups run for every name, so a kind found in the wrong family, or in both, fails the
// test. The mapping is more than a change of prefix: itSAR becomes isSar, with different capitals.
TEST_P(OldIndicatorIds, MapToOneKindOfEitherFamily)
{
    const auto [oldId, kind, seriesType, chartType] = GetParam();
    EXPECT_EQ(MapOldIndicatorId(QString::fromLatin1(oldId)), QString::fromLatin1(kind));
    EXPECT_EQ(IndSeriesTypeOfName(QString::fromLatin1(kind)), seriesType);
    EXPECT_EQ(IndChartTypeOfName(QString::fromLatin1(kind)), chartType);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OldIndicatorIds,
    ::testing::Values(IndicatorCase{"itMVA", "isMVA", 1, 0}, IndicatorCase{"itEMA", "isEMA", 2, 0},
                      IndicatorCase{"itWMA", "isWMA", 3, 0}, IndicatorCase{"itBoll", "isBoll", 4, 0},
                      IndicatorCase{"itSAR", "isSar", 5, 0}, IndicatorCase{"itHH", "isHH", 6, 0},
                      IndicatorCase{"itLL", "isLL", 7, 0}, IndicatorCase{"itForg", "icForg", 0, 1},
                      IndicatorCase{"itRSI", "icRSI", 0, 2}, IndicatorCase{"itStoh", "icStoh", 0, 3},
                      IndicatorCase{"itMACD", "icMACD", 0, 4}, IndicatorCase{"itMAHI", "icMAHI", 0, 5},
                      IndicatorCase{"itTRIX", "icTRIX", 0, 6}, IndicatorCase{"itPPO", "icPPO", 0, 7},
                      IndicatorCase{"itMom", "icMom", 0, 8}, IndicatorCase{"itOBV", "icOBV", 0, 9},
                      IndicatorCase{"itAcc", "icAcc", 0, 10}, IndicatorCase{"itCMF", "icCMF", 0, 11},
                      IndicatorCase{"itPVO", "icPVO", 0, 12}, IndicatorCase{"itATR", "icATR", 0, 13},
                      IndicatorCase{"itCCI", "icCCI", 0, 14}, IndicatorCase{"itADX", "icADX", 0, 15},
                      IndicatorCase{"itATRPC", "icATRPC", 0, 16}));

// Ids are matched with their case, so itSar is refused where itSAR is known. A current name such
// as isMVA is not accepted as an old id either. Unlike the mapping, the two lookups by name answer
// a name of the other family with 0 and do not throw.
TEST(OldWorkbook, UnknownIndicatorIdsAreARangeError)
{
    for (const char *id : {"itSar", "itArrow", "", "isMVA"}) {
        SCOPED_TRACE(id);
        try {
            MapOldIndicatorId(QString::fromLatin1(id));
            // Reached when the call above returns normally, which would otherwise let the test
            // pass without checking anything.
            ADD_FAILURE() << "no error";
        } catch (const std::exception &error) {
            EXPECT_STREQ(error.what(), "Nincs a megadott intervallumban!");
        }
    }
    EXPECT_EQ(IndSeriesTypeOfName(QStringLiteral("icRSI")), 0);
    EXPECT_EQ(IndChartTypeOfName(QStringLiteral("isMVA")), 0);
}

// A workbook with one chart, whose %1 is replaced by the indicator elements under test. The
// chart's own values are valid, so a failure comes from the indicators.
const char *const IndicatorChart = R"(
    <Root Date="45000" ActivePageIndex="0"><Lap PageCaption="A">
        <Ablak Nev="X" StartDate="1" PeriodComboIndex="7" NezetItem="1"><Indikator>%1</Indikator></Ablak>
    </Lap></Root>)";

// The text is decoded as Latin-1 and encoded again as UTF-8, so the elements passed in should stay
// plain ASCII; accented letters from a UTF-8 source would be garbled.
OldWorkbook readIndicators(const char *indicators)
{
    return readText(QString::fromLatin1(IndicatorChart).arg(QLatin1String(indicators)).toUtf8().constData());
}

// Series kinds such as itSAR and itEMA are read without a child element, while the sub-chart kinds
// carry a "Rajz" child because their drawings are required. An unreadable Period falls back to its
// default here and does not end the reading, unlike the chart's own values.
TEST(OldWorkbook, IndicatorsTakeTheirAttributesOrTheirDefaults)
{
    const OldWorkbook book = readIndicators(R"(
        <itSAR Visible="1"/>
        <itRSI Visible="1"><Rajz/></itRSI>
        <itEMA Visible="1" Period="12" Period2="2,5" Period3="3" Color="$FF0000" Width="2" ColorUp="5"/>
        <itForg Visible="1" Period="9" Period2="0,5" Period3="4" Color="16" Width="3" ColorUp="$00FF00"
                ColorDown="7" VolMVA="2"><Rajz/></itForg>
        <itMACD Visible="1" Period="x" VolMVA="0"><Rajz/></itMACD>)");
    ASSERT_FALSE(book.Failed());
    const std::vector<OldIndicator> &list = book.Sheets[0].Charts[0].Indicators;
    ASSERT_EQ(list.size(), 5u);

    const OldIndicator &sar = list[0];
    EXPECT_EQ(sar.SeriesType, 5);
    EXPECT_EQ(sar.ChartType, 0);
    const OldIndicator &rsi = list[1];
    EXPECT_EQ(rsi.SeriesType, 0);
    EXPECT_EQ(rsi.ChartType, 2);
    // The third entry is the itMACD with Period="x" and VolMVA="0". Its results match those of the
    // two indicators that give nothing but Visible.
    for (const OldIndicator *defaults : {&sar, &rsi, &list[4]}) {
        EXPECT_EQ(defaults->Period1, 1);
        EXPECT_EQ(defaults->Period2, 1.0);
        EXPECT_EQ(defaults->Period3, 1);
        EXPECT_EQ(defaults->SeriesColor, 255);
        EXPECT_EQ(defaults->Width, 1);
        EXPECT_EQ(defaults->UpColor, 0x8000);
        EXPECT_EQ(defaults->DownColor, 255);
        EXPECT_FALSE(defaults->MVAVisible);
    }
    const OldIndicator &ema = list[2];
    EXPECT_EQ(ema.Period1, 12);
    EXPECT_EQ(ema.Period2, 2.5);
    EXPECT_EQ(ema.Period3, 3);
    EXPECT_EQ(ema.SeriesColor, 0xFF0000);
    EXPECT_EQ(ema.Width, 2);
    EXPECT_EQ(ema.UpColor, 0x8000); // sub-chart kinds only
    const OldIndicator &volume = list[3];
    EXPECT_EQ(volume.ChartType, 1);
    EXPECT_EQ(volume.Period1, 9);
    EXPECT_EQ(volume.Period2, 0.5);
    EXPECT_EQ(volume.Period3, 4);
    EXPECT_EQ(volume.SeriesColor, 16);
    EXPECT_EQ(volume.Width, 3);
    EXPECT_EQ(volume.UpColor, 0x00FF00);
    EXPECT_EQ(volume.DownColor, 7);
    // VolMVA is 2 here, so the flag is not limited to a value of 1; 0 and a missing attribute give
    // false.
    EXPECT_TRUE(volume.MVAVisible);
}

// Visible has to read as a positive number: "0", "-1", "true", " 1" with its leading blank and a
// missing attribute all hide the indicator. Visibility is decided before the id matters, which is
// why the unknown itArrow does no harm while hidden.
TEST(OldWorkbook, HiddenIndicatorsAreSkippedButCounted)
{
    const OldWorkbook book = readIndicators(R"(
        <itMVA Visible="0"/>
        <itEMA/>
        <itArrow Visible="0"/>
        <itWMA Visible="true"/>
        <itBoll Visible=" 1"/>
        <itHH Visible="1"/>
        <itLL Visible="-1"/>
        <itLL Visible="1"/>)");
    ASSERT_FALSE(book.Failed());
    const std::vector<OldIndicator> &list = book.Sheets[0].Charts[0].Indicators;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].SeriesType, 6);
    // Positions count from 0 over all the indicator elements, hidden ones included. itHH is the
    // sixth element and so has position 5, although it is the first entry in the list.
    EXPECT_EQ(list[0].Position, 5);
    EXPECT_EQ(list[1].SeriesType, 7);
    EXPECT_EQ(list[1].Position, 7);
}

// Both failures here end the whole reading, so the itLL at the end is missing from each list. They
// differ in what they leave: the unknown id adds no entry, while the sub-chart without a child
// stays in the list.
TEST(OldWorkbook, AVisibleUnknownIndicatorOrASubChartWithoutDrawingsEndsTheReading)
{
    const OldWorkbook unknown =
        readIndicators(R"(<itHH Visible="1"/><itArrow Visible="1"/><itLL Visible="1"/>)");
    EXPECT_TRUE(unknown.Failed());
    const OldChart &chart = unknown.Sheets[0].Charts[0];
    EXPECT_FALSE(chart.Complete);
    ASSERT_EQ(chart.Indicators.size(), 1u);
    EXPECT_EQ(chart.Indicators[0].SeriesType, 6);

    // The sub-chart itself was read; its drawings were not there.
    const OldWorkbook bare = readIndicators(R"(<itRSI Visible="1"/><itLL Visible="1"/>)");
    EXPECT_TRUE(bare.Failed());
    ASSERT_EQ(bare.Sheets[0].Charts[0].Indicators.size(), 1u);
    EXPECT_EQ(bare.Sheets[0].Charts[0].Indicators[0].ChartType, 2);
}

// The child is found by its place and not by its name: "Elso" serves as well as "Rajz" does in the
// other tests. A second child is ignored.
TEST(OldWorkbook, SubChartsReadTheirFirstChildAsTheirDrawings)
{
    const OldWorkbook book = readIndicators(R"(
        <itRSI Visible="1"><Elso><line X0="1" Y0="2" X1="3" Y1="4" PenWidth="1"/></Elso><Masodik/></itRSI>)");
    ASSERT_FALSE(book.Failed());
    const OldIndicator &rsi = book.Sheets[0].Charts[0].Indicators[0];
    ASSERT_EQ(rsi.Drawings.size(), 1u);
    EXPECT_EQ(rsi.Drawings[0].Kind, u"line");
}

// The name is the XML element and also becomes part of the test name, so it has to be unique and
// made of characters gtest allows there.
struct KindCase
{
    const char *name;
    int drawType;
    std::vector<QPointF> points;
};

class OldDrawingKinds : public ::testing::TestWithParam<KindCase>
{
};

// Every kind gets the same six coordinates, more than most of them use. Surplus ones must be
// ignored, and since all six values differ, a swapped or misplaced coordinate shows up in the
// points.
TEST_P(OldDrawingKinds, SetTheirPointsFromTheCoordinates)
{
    const KindCase &c = GetParam();
    const QByteArray element =
        QByteArray("<") + c.name + R"( X0="1" Y0="10" X1="2" Y1="20" X2="3" Y2="30" PenWidth="2"/>)";
    const OldDrawing drawing = drawingOf(element.constData());
    EXPECT_EQ(drawing.Kind, QString::fromLatin1(c.name));
    EXPECT_EQ(drawing.DrawType, c.drawType);
    EXPECT_TRUE(drawing.Made);
    EXPECT_FALSE(drawing.Failed()) << drawing.Error.toStdString();
    EXPECT_EQ(drawing.Start, QPointF(1, 10));
    EXPECT_EQ(drawing.Points, c.points);
}

// The first digit picks the X and the second the Y: P10 is (X1, Y0) = (2, 10) and P01 is (X0, Y1)
// = (1, 20).
const QPointF P00{1, 10}, P11{2, 20}, P22{3, 30}, P10{2, 10}, P01{1, 20};

// The order of the points is part of what is checked. par and fibo list two horizontal edges one
// after the other, vertfibo two vertical ones, and rect and ellips go round the box. line and
// sline share draw type 1, so Kind is what tells them apart.
INSTANTIATE_TEST_SUITE_P(
    Table, OldDrawingKinds,
    ::testing::Values(KindCase{"line", 1, {P00, P11}}, KindCase{"sline", 1, {P00, P11}},
                      KindCase{"vertline", 2, {P00, P11}}, KindCase{"horizline", 3, {P00, P11}},
                      KindCase{"fibofan", 8, {P00, P11}}, KindCase{"fiboarcs", 9, {P00, P11}},
                      KindCase{"fibotime", 10, {P00, P11}}, KindCase{"par", 4, {P00, P10, P01, P11}},
                      KindCase{"fibo", 6, {P00, P10, P01, P11}},
                      KindCase{"vertfibo", 7, {P00, P01, P10, P11}},
                      KindCase{"rect", 11, {P00, P10, P11, P01}},
                      KindCase{"ellips", 12, {P00, P10, P11, P01}}, KindCase{"triangle", 14, {P00, P11, P22}},
                      KindCase{"fiboext", 18, {P00, P11, P22}}, KindCase{"text", 13, {P00}}),
    [](const ::testing::TestParamInfo<KindCase> &param) { return std::string(param.param.name); });

// Element names are matched with their case, so "Line" is as unknown as "arrow". Skipped elements
// leave no entry behind, whereas a drawing that fails keeps its place in the list.
TEST(OldDrawing, OtherElementsAreSkipped)
{
    const std::vector<OldDrawing> drawings =
        drawingsOf(R"(<arrow X0="1" Y0="1" X1="2" Y1="2" PenWidth="1"/><Line X0="1" Y0="1" X1="2" Y1="2"
                      PenWidth="1"/><horizline X0="5" Y0="6" X1="7" Y1="8" PenWidth="1"/>)");
    ASSERT_EQ(drawings.size(), 1u);
    EXPECT_EQ(drawings[0].Kind, u"horizline");
}

// An empty colour or style counts as not given and is no error. The width is different: leaving it
// out makes the drawing fail.
TEST(OldDrawing, PenValuesAreReadWhenGiven)
{
    const OldDrawing plain =
        drawingOf(R"(<line X0="1" Y0="1" X1="2" Y1="2" PenWidth="3" PenColor="" PenStyle=""/>)");
    EXPECT_EQ(plain.PenWidth, 3);
    EXPECT_FALSE(plain.PenColor.has_value());
    EXPECT_FALSE(plain.PenStyle.has_value());
    EXPECT_FALSE(plain.ValueTypes.has_value());
    EXPECT_FALSE(plain.PercentList.has_value());

    const OldDrawing styled = drawingOf(R"(<rect X0="1" Y0="1" X1="2" Y1="2" PenWidth="1" PenStyle="2"/>)");
    EXPECT_EQ(styled.PenStyle, 2);
    // Coordinates are copied as they stand, with the decimal comma.
    const OldDrawing exact = drawingOf(R"(<line X0="-1,5" Y0="1234,25" X1="2E3" Y1="0" PenWidth="1"/>)");
    // An exponent is accepted as well: 2E3 becomes 2000.
    EXPECT_EQ(exact.Points, (std::vector<QPointF>{{-1.5, 1234.25}, {2000, 0}}));
}

// Decimal numbers, hexadecimal ones with $ or 0x, and identifiers in any of the tested capitals
// give the same colour. Red is 255 because it sits in the lowest byte. Identifiers with the top
// bit set come out negative in a signed int: 0xFF00000F is -16777201, the value the last row
// writes in decimal.
TEST(OldDrawing, ColourTextsAreNumbersOrIdentifiers)
{
    const struct
    {
        const char *text;
        int color;
    } cases[] = {{"255", 255},
                 {"clRed", 255},
                 {"clred", 255},
                 {"$000000FF", 255},
                 {"0x0000FF", 255},
                 {"clMoneyGreen", 0xC0DCC0},
                 {"clBtnFace", int(0xFF00000F)},
                 {"clNone", 0x1FFFFFFF},
                 {"-16777201", -16777201}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // A fibo is used because it takes both a pen colour and a font colour, so one element
        // covers both attributes.
        const QByteArray element =
            QByteArray(R"(<fibo X0="1" Y0="1" X1="2" Y1="2" PenWidth="1" PenColor=")") + c.text +
            R"(" FontColor=")" + c.text + R"("/>)";
        const OldDrawing drawing = drawingOf(element.constData());
        EXPECT_FALSE(drawing.Failed()) << drawing.Error.toStdString();
        EXPECT_EQ(drawing.PenColor, c.color);
        EXPECT_EQ(drawing.FontColor, c.color);
    }
    int color = 0;
    EXPECT_FALSE(ColorIdents::textToColor(u"clPink", color));
    EXPECT_FALSE(ColorIdents::textToColor(u"12abc", color));
    // An empty text is no colour for this function. The empty PenColor in the test above passes
    // because the reader treats it as not given.
    EXPECT_FALSE(ColorIdents::textToColor(u"", color));
}

// The reader strips blanks at both ends and then splits, so the leading blank gives no empty
// entry, but the doubled blank before 50 does. The entries stay text, decimal comma included. An
// empty list is left unset, and a plain line ignores the attribute.
TEST(OldDrawing, FibonacciLevelsAreSplitAtSingleBlanks)
{
    const OldDrawing levels = drawingOf(
        "<fibo X0=\"1\" Y0=\"1\" X1=\"2\" Y1=\"2\" PenWidth=\"1\" PercentList=\" 23,6 38,2  50 \t\"/>");
    EXPECT_EQ(levels.PercentList, (QStringList{"23,6", "38,2", "", "50"}));
    const OldDrawing none =
        drawingOf(R"(<vertfibo X0="1" Y0="1" X1="2" Y1="2" PenWidth="1" PercentList=""/>)");
    EXPECT_FALSE(none.PercentList.has_value());
    const OldDrawing line =
        drawingOf(R"(<line X0="1" Y0="1" X1="2" Y1="2" PenWidth="1" PercentList="1 2"/>)");
    EXPECT_FALSE(line.PercentList.has_value());

    EXPECT_EQ(SplitAtSpaces(QStringLiteral("a b")), (QStringList{"a", "b"}));
    // The split itself does not strip: the blank at the end yields a final empty entry.
    EXPECT_EQ(SplitAtSpaces(QStringLiteral("a  b ")), (QStringList{"a", "", "b", ""}));
    EXPECT_EQ(SplitAtSpaces(QStringLiteral("ab")), (QStringList{"ab"}));
}

TEST(OldDrawing, FibonacciValuesFontsAndTextSide)
{
    const OldDrawing shown = drawingOf(R"(<fiboext X0="1" Y0="1" X1="2" Y1="2" X2="3" Y2="3" PenWidth="1"
        ValueVisible="True" FontName="Tahoma" FontSize="9" FontColor="clBlue" FontStyle="3" TextSide="1"/>)");
    EXPECT_EQ(shown.ValueTypes, 2);
    EXPECT_EQ(shown.FontName, u"Tahoma");
    EXPECT_EQ(shown.FontSize, 9);
    EXPECT_EQ(shown.FontColor, 0xFF0000);
    EXPECT_EQ(shown.FontStyle, 3);
    EXPECT_EQ(shown.TextSide, 1);
    // A side read from the file wins over the argument, which serves as the fallback when the
    // drawing has none.
    EXPECT_EQ(shown.TextSideFrom(0), 1);

    const OldDrawing percentages =
        drawingOf(R"(<fibo X0="1" Y0="1" X1="2" Y1="2" PenWidth="1" ValueVisible="true" TextSide=""/>)");
    EXPECT_EQ(percentages.ValueTypes, 1);
    EXPECT_FALSE(percentages.TextSide.has_value());
    EXPECT_FALSE(percentages.FontName.has_value());
    EXPECT_EQ(percentages.TextSideFrom(0), 0);
    EXPECT_EQ(percentages.TextSideFrom(3), 3);

    // A vertical Fibonacci never ends with side 0.
    const OldDrawing vertical = drawingOf(R"(<vertfibo X0="1" Y0="1" X1="2" Y1="2" PenWidth="1"/>)");
    EXPECT_EQ(vertical.ValueTypes, 1);
    EXPECT_EQ(vertical.TextSideFrom(0), 2);
    EXPECT_EQ(vertical.TextSideFrom(1), 1);
    const OldDrawing zero = drawingOf(R"(<vertfibo X0="1" Y0="1" X1="2" Y1="2" PenWidth="1" TextSide="0"/>)");
    // The stored 0 is not taken for a missing side, or the argument 1 would come back. It is used
    // and then replaced by 2, as a vertical Fibonacci requires.
    EXPECT_EQ(zero.TextSideFrom(1), 2);
}

// The pen width "x" would fail a line, but a text box does not read it, nor the text side. Its
// single point is the start. A missing Text attribute gives an empty string and no error.
TEST(OldDrawing, TextBoxesTakeTextAndFontOnly)
{
    const OldDrawing text = drawingOf(R"(<text X0="3" Y0="4" Text="Csúcs" FontName="Arial" FontSize="12"
        FontColor="65280" FontStyle="8" PenWidth="x" TextSide="2"/>)");
    EXPECT_FALSE(text.Failed());
    EXPECT_EQ(text.Text, u"Csúcs");
    EXPECT_EQ(text.FontName, u"Arial");
    EXPECT_EQ(text.FontSize, 12);
    EXPECT_EQ(text.FontColor, 0xFF00);
    EXPECT_EQ(text.FontStyle, 8);
    EXPECT_FALSE(text.PenWidth.has_value());
    EXPECT_FALSE(text.TextSide.has_value());
    EXPECT_EQ(text.Points, (std::vector<QPointF>{{3, 4}}));
    EXPECT_EQ(drawingOf(R"(<text X0="3" Y0="4"/>)").Text, u"");
}

// A failing drawing keeps what was read before its failure; the next drawing is read as usual.
TEST(OldDrawing, AFailureEndsOnlyItsOwnDrawing)
{
    const std::vector<OldDrawing> drawings = drawingsOf(R"(
        <line X0="1" Y0="1" Y1="2" PenWidth="1"/>
        <line X0="1" Y0="1" X1="2" Y1="2" PenColor="clRed"/>
        <triangle X0="1" Y0="1" X1="2" Y1="2" PenWidth="4" PenStyle="1"/>
        <fibo X0="1" Y0="1" X1="2" Y1="2" PenWidth="1" PercentList="1 2" FontSize="nagy" TextSide="1"/>
        <rect X0="1" Y0="1" X1="2" Y1="2" PenWidth="1" PenColor="clPink"/>
        <line X0="nan" Y0="1" X1="2" Y1="2" PenWidth="1"/>
        <line X0="1E999" Y0="1" X1="2" Y1="2" PenWidth="1"/>
        <par X0="5" Y0="6" X1="7" Y1="8" PenWidth="2"/>)");
    // Failed drawings stay in the list, so an index here is the position of the element above.
    ASSERT_EQ(drawings.size(), 8u);

    // Made stays false when one of the first two points cannot be read; failures after that leave
    // it true.
    EXPECT_FALSE(drawings[0].Made);
    EXPECT_EQ(drawings[0].Error, u"'' is not a valid floating point value");

    EXPECT_TRUE(drawings[1].Made);
    // The colour is kept and the width is not, so the colour is read first. Points are set after
    // the pen, which is why they are empty here.
    EXPECT_EQ(drawings[1].Error, u"'' is not a valid integer value");
    EXPECT_EQ(drawings[1].PenColor, 255);
    EXPECT_FALSE(drawings[1].PenWidth.has_value());
    EXPECT_TRUE(drawings[1].Points.empty());

    // The third point is missing. It is read after the pen values, so the width and style survive,
    // but a triangle gets no points at all until it has all three.
    EXPECT_TRUE(drawings[2].Made);
    EXPECT_TRUE(drawings[2].Failed());
    EXPECT_EQ(drawings[2].PenWidth, 4);
    EXPECT_EQ(drawings[2].PenStyle, 1);
    EXPECT_TRUE(drawings[2].Points.empty());

    // By the time the font is read the points and levels are set; the text side comes later and
    // stays unset despite its valid value.
    EXPECT_EQ(drawings[3].Error, u"'nagy' is not a valid integer value");
    EXPECT_EQ(drawings[3].Points.size(), 4u);
    EXPECT_EQ(drawings[3].PercentList, (QStringList{"1", "2"}));
    EXPECT_FALSE(drawings[3].TextSide.has_value());

    EXPECT_TRUE(drawings[4].Made);
    EXPECT_EQ(drawings[4].Error, u"'clPink' is not a valid integer value");
    EXPECT_FALSE(drawings[4].PenWidth.has_value());

    // Coordinates have to be finite: "nan" is refused, and so is 1E999, which is too large for a
    // double.
    for (int i : {5, 6}) {
        EXPECT_FALSE(drawings[size_t(i)].Made);
        EXPECT_TRUE(drawings[size_t(i)].Failed());
    }

    EXPECT_FALSE(drawings[7].Failed());
    EXPECT_EQ(drawings[7].Points, (std::vector<QPointF>{{5, 6}, {7, 6}, {5, 8}, {7, 8}}));
}

// The line lacks its pen width and fails, yet the chart is complete and the workbook reports no
// error. The failure is recorded on the drawing alone, so each drawing has to be asked for its own
// state.
TEST(OldWorkbook, ADrawingFailureDoesNotEndTheReading)
{
    const OldWorkbook book = readText(R"(
        <Root Date="45000" ActivePageIndex="0"><Lap PageCaption="A">
            <Ablak Nev="X" StartDate="1" PeriodComboIndex="7" NezetItem="1">
                <Elemzes><line X0="1" Y0="1" X1="2" Y1="2"/><text X0="1" Y0="2" Text="a"/></Elemzes>
            </Ablak>
        </Lap></Root>)");
    EXPECT_FALSE(book.Failed());
    const OldChart &chart = book.Sheets[0].Charts[0];
    EXPECT_TRUE(chart.Complete);
    ASSERT_EQ(chart.Drawings.size(), 2u);
    EXPECT_TRUE(chart.Drawings[0].Failed());
    EXPECT_FALSE(chart.Drawings[1].Failed());
}

} // namespace
