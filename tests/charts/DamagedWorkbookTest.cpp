// Workbooks whose chart holds values its axes cannot show: opening one answers at once, shows the chart's
// bars as if the damaged value were not there, and leaves the file as it was.
#include "chartengine/ChartAxis.h"
#include "chartengine/ChartSeries.h"
#include "charts/GrafForm.h"
#include "charts/IndicatorCatalog.h"
#include "charts/QuorvelView.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"
#include "core/StartupEnvironment.h"
#include "documents/QuorvelFile.h"
#include "documents/QvWorkBook.h"
#include "documents/QvWorkSheet.h"
#include "documents/WorkbookFixture.h"
#include "platform/DayNumber.h"
#include "shell/Form1.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace {

// The bars run from today - 40 to today - 1, so the saved zoom of bars 10..30 lies inside them.
constexpr int BarCount = 40;

// A daily chart of a bar file with its volume sub-chart, showing its last 5 bars; its saved zoom, when marked
// zoomed, shows bars 10..30 and prices 20..40.
const char *const Workbook = R"(<?xml version="1.0" encoding="UTF-8"?>
<QuorvelWorkBookFile Date="%1" Verzio="4.1.0.1">
    <Pages ActivePage="0">
        <Page0 PageCaption="Munka1" ActiveTab="0">
            <Form0 FormType="0" Top="0" Left="0" Width="800" Height="600">
                <View StartDate="%2" EndDate="%1" FileName="%3">
                    <ChartContainer MaxOffsFactor="0,15" AxisColor="0" GridColor="14671839" GridVisible="-1" VertLineID="3" Period="7" InfoShapeVisible="-1">
                        <MainChart GradientDirection="0" GridWidth="1" GridStyle="2" CursorToolActive="0" CandleCountIndex="1" InfoShapeTrancparency="75" Zoomed="0" Lefi="20" Leff="40" Rigi="20" Rigf="40" Topi="0" Topf="1" Boti="10" Botf="30" TitleVisible="-1" Logarithmic="0">
                            <Reszveny SeriesType="1" Nev="0" Name="Próba" />
                        </MainChart>
                        <IndDataLists>
                            <CIndDataList0 IndSeriesType="0" IndChartType="1" Index="0">
                                <IndData0 Width="1" Period1="5" Period2="0" Period3="0" SeriesColor="536870911" UpColor="32768" DownColor="255" MVAVisible="0" Active="0" MVASeriesType="0" />
                                <IndData1 Width="1" Period1="5" Period2="0" Period3="0" SeriesColor="536870911" UpColor="32768" DownColor="255" MVAVisible="0" Active="0" MVASeriesType="0" />
                                <IndData2 Width="1" Period1="5" Period2="0" Period3="0" SeriesColor="536870911" UpColor="32768" DownColor="255" MVAVisible="0" Active="0" MVASeriesType="0" />
                                <IndData3 Width="1" Period1="5" Period2="0" Period3="0" SeriesColor="536870911" UpColor="32768" DownColor="255" MVAVisible="0" Active="0" MVASeriesType="0" />
                                <IndData4 Width="1" Period1="5" Period2="0" Period3="0" SeriesColor="536870911" UpColor="32768" DownColor="255" MVAVisible="0" Active="0" MVASeriesType="0" />
                                <IndData5 Width="1" Period1="5" Period2="0" Period3="0" SeriesColor="536870911" UpColor="32768" DownColor="255" MVAVisible="0" Active="0" MVASeriesType="0" />
                                <IndData6 Width="1" Period1="5" Period2="0" Period3="0" SeriesColor="536870911" UpColor="32768" DownColor="255" MVAVisible="0" Active="0" MVASeriesType="0" />
                                <IndData7 Width="1" Period1="5" Period2="0" Period3="0" SeriesColor="536870911" UpColor="32768" DownColor="255" MVAVisible="0" Active="-1" MVASeriesType="0" />
                                <IndData8 Width="1" Period1="5" Period2="0" Period3="0" SeriesColor="536870911" UpColor="32768" DownColor="255" MVAVisible="0" Active="0" MVASeriesType="0" />
                                <IndData9 Width="1" Period1="5" Period2="0" Period3="0" SeriesColor="536870911" UpColor="32768" DownColor="255" MVAVisible="0" Active="0" MVASeriesType="0" />
                                <IndChart Proportion="0,2" ValueBottom="0" ValueTop="0" VertAxisAuto="0" />
                            </CIndDataList0>
                        </IndDataLists>
                    </ChartContainer>
                </View>
            </Form0>
        </Page0>
    </Pages>
</QuorvelWorkBookFile>
)";

// Attributes of one element set to the same value: a saved range's two ends together, or one value. The
// saved zoom's ranges are read with the chart marked zoomed.
struct Attribute
{
    // "MainChart" or "IndChart"; workbook() applies any other name to the ChartContainer element.
    const char *element;
    const char *name;
    // Null when a single value is damaged; otherwise both ends get the same value, which makes a
    // range of no width.
    const char *otherEnd = nullptr;
    // Makes the test also set Zoomed to -1, since the template stores 0.
    bool zoomRange = false;
};

// Found by googletest through the argument's namespace, so it must stay beside Attribute. A null
// otherEnd is printed as empty text, because streaming a null char pointer is undefined.
void PrintTo(const Attribute &attribute, std::ostream *out)
{
    *out << attribute.element << ' ' << attribute.name << ' '
         << (attribute.otherEnd ? attribute.otherEnd : "");
}

// Every saved range and count of the chart's elements; the ranges are read alike, so one stands for all
// when a single end is damaged.
const Attribute Attributes[] = {
    {"MainChart", "Lefi", "Leff", true},
    {"MainChart", "Rigi", "Rigf", true},
    {"MainChart", "Topi", "Topf", true},
    {"MainChart", "Boti", "Botf", true},
    {"MainChart", "Lefi", nullptr, true},
    {"MainChart", "Leff", nullptr, true},
    {"MainChart", "CandleCountIndex"},
    {"MainChart", "GridWidth"},
    {"MainChart", "GridStyle"},
    {"MainChart", "GradientDirection"},
    {"MainChart", "InfoShapeTrancparency"},
    {"IndChart", "Proportion"},
    {"ChartContainer", "MaxOffsFactor"},
    {"ChartContainer", "VertLineID"},
    {"ChartContainer", "Period"},
};

// Values that break different conversions: doubles far beyond any integer, not a number, both ends
// of the 32-bit range, and twenty digits that overflow 64 bits too.
const char *const Hostile[] = {"1e308", "-1e308", "NaN", "2147483647", "-2147483648", "99999999999999999999"};

// How many bars the chart shows apart, inside its plot (a bar on the plot's edge is pressed there by the
// range): the distinct pixel columns and the distinct pixel rows of their values.
struct BarsApart
{
    // Distinct x pixels; five bars pressed onto one column count as 1.
    int columns = 0;
    // Distinct y pixels; bars with equal values share a row and count once.
    int rows = 0;
};

// Maps each bar's x and y value to a pixel through the chart's own axes and collects the positions
// in sets, so bars that fall on each other count once. A range blown up by a damaged value
// squeezes all bars together and shows up here as a small count.
BarsApart barsApart(TIndChart *chart, const ChartSeries *bars)
{
    // Only the drawing matters and the image is dropped: it runs before the plot rectangle and the
    // axis positions are read, so they belong to a drawn chart.
    chart->toImage(chart->size());
    const QRect inside = chart->plotRect().adjusted(1, 1, -1, -1);
    std::set<int> columns, rows;
    for (int i = 0; i < bars->count(); ++i) {
        const QPoint at(chart->bottomAxis()->calcPosValue(bars->xValue(i)),
                        chart->leftAxis()->calcPosValue(bars->yValue(i)));
        // A bar must be inside in both directions to count at all; one with a good column but a
        // row off the plot adds to neither set.
        if (inside.contains(at)) {
            columns.insert(at.x());
            rows.insert(at.y());
        }
    }
    // The casts are needed because braces do not allow narrowing from size_t to int.
    return {int(columns.size()), int(rows.size())};
}

// Prepares a bar file and one known instrument, then leads a test through three steps: workbook()
// makes the damaged bytes, open() writes and loads them, and openedChart() finds the resulting
// window.
class WorkbookOfBars : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterIndicatorKinds();
        TInstrumentList records;
        TInstData instrument;
        instrument.Id = 10;
        records.Add(instrument);
        main.Instruments.AssignById(records);
        MainDoc->SetRefDate(today);
        QFile bars(dir.filePath(QStringLiteral("bars.txt")));
        // A fatal failure here makes googletest skip the test body, so no test runs against a
        // missing bar file.
        ASSERT_TRUE(bars.open(QIODevice::WriteOnly));
        bars.write("Date;Open;High;Low;Close;Vol\n");
        for (int i = 0; i < BarCount; ++i) {
            // Closes repeat every 17 bars, from 20 to 36. The last five, i = 35..39, give 21, 22,
            // 23, 24 and 25, all different, so an undamaged view has five separate rows.
            const QByteArray close = QByteArray::number(20 + i % 17);
            const QByteArray date =
                DayNumber::toDateTime(today - BarCount + i).date().toString(u"yyyy.MM.dd").toLatin1();
            // Volumes repeat every 7 bars; the last five are 100, 110, 120, 130 and 140.
            const QByteArray volume = QByteArray::number(100 + i % 7 * 10);
            bars.write(date + ";" + close + ";" + close + ";" + close + ";" + close + ";" + volume + "\n");
        }
    }

    // The workbook with attributes of the element set to their values.
    QByteArray workbook(const char *elementName,
                        const std::vector<std::pair<QString, QString>> &attributes) const
    {
        // Each arg() call fills the lowest marker left: %1 is today, used twice, %2 is 200 days
        // earlier, which covers all 40 bars, and %3 is the bar file. The path goes last, so a
        // percent sign in it is not taken for a marker.
        const QString text = QString::fromUtf8(Workbook)
                                 .arg(today)
                                 .arg(today - 200)
                                 .arg(dir.filePath(QStringLiteral("bars.txt")));
        XmlDocument doc;
        // Proves that the template itself parses before it is damaged.
        EXPECT_TRUE(doc.loadFromBytes(text.toUtf8()));
        XmlNode view =
            doc.documentElement().firstChild("Pages").firstChild("Page0").firstChild("Form0").firstChild(
                "View");
        XmlNode container = view.firstChild("ChartContainer");
        // Starts at the container, which stays the target when neither name below matches.
        XmlNode element = container;
        if (elementName == QLatin1String("MainChart"))
            element = container.firstChild("MainChart");
        else if (elementName == QLatin1String("IndChart"))
            element = container.firstChild("IndDataLists").firstChild("CIndDataList0").firstChild("IndChart");
        // The attributes the tests name are already in the template, so this replaces values and
        // adds none.
        for (const auto &[name, value] : attributes)
            element.setAttribute(name, value);
        return doc.toBytes();
    }

    // Opens the workbook, leaving its file as it was; its chart, laid out at 800 x 600.
    TGrafForm *open(const QByteArray &bytes) const
    {
        const QString path = dir.filePath(QStringLiteral("damaged.mwf"));
        {
            // The inner scope closes the file, so the bytes are flushed before the workbook is
            // opened from the same path.
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        }
        TQuorvelFile file;
        EXPECT_TRUE(file.Open(path));
        QFile reread(path);
        EXPECT_TRUE(reread.open(QIODevice::ReadOnly));
        // Compared byte for byte, so a load that saved a corrected value back would fail here.
        EXPECT_EQ(reread.readAll(), bytes);
        TGrafForm *chart = openedChart();
        // No chart means that its window was not created; null is then returned and the caller
        // decides whether that is a failure.
        if (chart) {
            TQvChartContainer *container = chart->View()->ChartContainer();
            container->resize(800, 600);
            container->Layout();
        }
        return chart;
    }

    // Looks at the first tab of page 0 only. Gives null when there is no tab or when its form is
    // not a TGrafForm, so sheets of an earlier workbook must be closed first.
    TGrafForm *openedChart() const
    {
        const TQvOfficeMDITabSet *tabs = MainDoc->WorkBook()->GetPage(0)->TabSet();
        return tabs->GetTabCount() > 0
                   ? qobject_cast<TGrafForm *>(TQvOfficeMDITabSet::TabForm(tabs->GetTab(0)))
                   : nullptr;
    }

    // Members are built in this order and destroyed in reverse, so the environment exists before
    // the main form and outlives it.
    StartupEnvironment environment;
    TForm1 main;
    QTemporaryDir dir;
    // Read once per test, so the reference date, the bar dates and the workbook dates agree even
    // if midnight passes during the run.
    const int today = DayNumber::dayOf(DayNumber::today());
};

class DamagedWorkbook : public WorkbookOfBars, public testing::WithParamInterface<Attribute>
{
};

TEST_P(DamagedWorkbook, OpensAtOnceWithItsBarsAndLeavesTheFileAlone)
{
    const Attribute &attribute = GetParam();
    for (const char *value : Hostile) {
        SCOPED_TRACE(value);
        // For the pair Lefi and Leff with 1e308, the list becomes Lefi=1e308, Leff=1e308,
        // Zoomed=-1.
        std::vector<std::pair<QString, QString>> attributes{{attribute.name, value}};
        if (attribute.otherEnd)
            attributes.emplace_back(attribute.otherEnd, value);
        if (attribute.zoomRange)
            attributes.emplace_back(QStringLiteral("Zoomed"), QStringLiteral("-1"));
        // Created before the workbook opens, to catch messages raised during loading, and anew for
        // each value, so its list starts empty.
        DialogDriver driver;
        open(workbook(attribute.element, attributes));
        // Runs on every way out of the iteration, including the continue and a failed ASSERT; a
        // leftover tab would be found by openedChart() in the next round.
        const auto closeAll = qScopeGuard([] { MainDoc->CloseAllSheets(); });

        // A period code outside 0..9 fails its window with the loader's message, like any unreadable window.
        if (attribute.name == std::string("Period") && QByteArray(value).toInt() != 0) {
            // toInt() gives 0 for text it cannot convert, so only 2147483647 and -2147483648 come
            // here. For the other four values the Period is expected to open a chart like any
            // other attribute.
            ASSERT_EQ(driver.messages.size(), 1);
            EXPECT_TRUE(driver.messages[0].contains(u"List index out of bounds"))
                << driver.messages[0].toStdString();
            continue;
        }
        EXPECT_TRUE(driver.messages.isEmpty()) << driver.messages.join(u'\n').toStdString();
        TGrafForm *chart = openedChart();
        ASSERT_TRUE(chart);
        TQvChart *prices = chart->View()->MainChart();
        // The series is fetched by index next, so an empty chart must stop the test here.
        ASSERT_GT(prices->seriesCount(), 0);
        const ChartSeries *bars = prices->series(0);
        EXPECT_EQ(bars->count(), BarCount);
        if (attribute.otherEnd) {
            EXPECT_FALSE(prices->isZoomed()) << "a range of no width is no zoom";
        }
        TQvChartContainer *container = chart->View()->ChartContainer();
        ASSERT_EQ(container->SubChartCount(), 1);
        // The sub-chart must keep a usable height in the 600 pixel container whatever the damaged
        // proportion says.
        EXPECT_GT(container->GetIndChart(0)->height(), 50);
        const BarsApart shown = barsApart(prices, bars);
        // Five is the number of bars an unzoomed chart shows; the axis range is printed to tell a
        // stretched axis from a missing bar.
        EXPECT_GE(shown.columns, 5) << prices->bottomAxis()->minimum() << ".."
                                    << prices->bottomAxis()->maximum();
        EXPECT_GE(shown.rows, 5) << prices->leftAxis()->minimum() << ".." << prices->leftAxis()->maximum();
    }
}

// A saved zoom with one end of overflow size beside a sane one is refused as a whole: the chart opens
// unzoomed, its last 5 bars apart in the price pane and in the volume sub-chart.
TEST_F(WorkbookOfBars, SavedZoomWithOneHostileEndOpensUnzoomed)
{
    // In each case one end is damaged and the other is an ordinary number. The start 4291 lies far
    // beyond the 40 bars, while 40 is the upper price end the template already has.
    const struct
    {
        const char *name;
        const char *value;
        const char *otherEnd;
        const char *sane;
    } cases[] = {
        {"Botf", "1e308", "Boti", "4291"},
        {"Botf", "2147483647", "Boti", "4291"},
        {"Botf", "99999999999999999999", "Boti", "4291"},
        {"Lefi", "-1e308", "Leff", "40"},
        {"Lefi", "-2147483648", "Leff", "40"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        DialogDriver driver;
        TGrafForm *chart = open(workbook(
            "MainChart",
            {{QStringLiteral("Zoomed"), QStringLiteral("-1")}, {c.name, c.value}, {c.otherEnd, c.sane}}));
        const auto closeAll = qScopeGuard([] { MainDoc->CloseAllSheets(); });
        ASSERT_TRUE(chart);
        EXPECT_TRUE(driver.messages.isEmpty()) << driver.messages.join(u'\n').toStdString();
        TQvChart *prices = chart->View()->MainChart();
        // Keeping the sane end alone would still leave the bars out of view: a view starting at
        // 4291 holds none of them.
        EXPECT_FALSE(prices->isZoomed());
        const ChartSeries *bars = prices->series(0);
        ASSERT_TRUE(bars);
        const BarsApart shown = barsApart(prices, bars);
        EXPECT_GE(shown.columns, 5) << prices->bottomAxis()->minimum() << ".."
                                    << prices->bottomAxis()->maximum();
        EXPECT_GE(shown.rows, 5) << prices->leftAxis()->minimum() << ".." << prices->leftAxis()->maximum();
        TIndChart *volume = chart->View()->ChartContainer()->GetIndChart(0);
        ASSERT_TRUE(volume && volume->series(0));
        // Only columns are counted here, which shows that the sub-chart's date axis is unharmed as
        // well.
        EXPECT_GE(barsApart(volume, volume->series(0)).columns, 5);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRangeAndCount, DamagedWorkbook, testing::ValuesIn(Attributes),
                         [](const testing::TestParamInfo<Attribute> &param) {
                             // Test names must be unique and made of letters and digits; adding
                             // otherEnd keeps MainChartLefiLeff apart from MainChartLefi.
                             return std::string(param.param.element) + param.param.name +
                                    (param.param.otherEnd ? param.param.otherEnd : "");
                         });

} // namespace
