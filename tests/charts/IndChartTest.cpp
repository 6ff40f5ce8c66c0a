/*
 * Checks the arithmetic behind a sub-chart as plain functions, then a real TIndChart driven by
 * synthetic mouse events, painting, XML and settings. The fixture gives each test a fresh settings
 * store, host and chart. What the chart asks of its host, such as a layout, a snapshot or closing,
 * is read back from the host's fields. The chart must be laid out before a test works out mouse
 * points, because those come from the axis positions.
 */
#include "ChartFixtures.h"
#include "chartengine/CandleSeries.h"
#include "chartengine/LineSeries.h"
#include "charts/ChartSplitter.h"
#include "charts/IndChartGeometry.h"
#include "charts/InfoShape.h"
#include "charts/QvCursorTool.h"
#include "core/ListIndexError.h"
#include "drawing/DrawTool.h"

#include <QSignalSpy>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using IndChartGeometry::seriesWidth;
using IndChartGeometry::vertZoomRange;

// The axis range, the range of the series, the chart's width in pixels and the expected bar width.
// An empty width means that the function gives no answer, which differs from a width of 0.
struct WidthCase
{
    double axisMin, axisMax, seriesMin, seriesMax;
    int chartWidth;
    std::optional<int> width;
};

class SeriesWidthTable : public testing::TestWithParam<WidthCase>
{
};

TEST_P(SeriesWidthTable, FollowsTheShownSpan)
{
    const WidthCase c = GetParam();
    EXPECT_EQ(seriesWidth(c.axisMin, c.axisMax, c.seriesMin, c.seriesMax, c.chartWidth), c.width);
}

TEST(IndChartGeometryTest, EndBarRoomIsHalfABarAndAtMostAQuarter)
{
    using IndChartGeometry::endBarRoom;
    EXPECT_EQ(endBarRoom(0, 100, 760), 4); // ceil(700 / 100 x 0.35) + 1, half of a 5-pixel bar and more
    // The plot is taken as the chart's width less 60 pixels: 340 / 2 x 0.35 = 59.5, rounded up to
    // 60, plus 1. The limit of a quarter, 100, isn't reached.
    EXPECT_EQ(endBarRoom(0, 2, 400), 61);
    // 340 x 0.35 = 119, plus 1 is 120, which the limit cuts to 100.
    EXPECT_EQ(endBarRoom(0, 1, 400), 100) << "two bars on a narrow chart: a quarter of it";
    // A zero span has no bar distance to divide by, and a chart of 40 pixels is narrower than the
    // 60 taken off; both give no room.
    EXPECT_EQ(endBarRoom(5, 5, 760), 0);
    EXPECT_EQ(endBarRoom(0, 100, 40), 0);
}

// In the second case the series covers 100 of the axis's 200, and 700 / 100 x 0.7 = 4.9 rounds to
// 5. In the third the axis span of 150 counts: 3.27 rounds to 3. A span of 1 gives no width, while
// the last case, 340 / 1000 x 0.7 = 0.24, gives a real 0.
INSTANTIATE_TEST_SUITE_P(Cases, SeriesWidthTable,
                         testing::Values(WidthCase{0, 100, 0, 100, 760, 5}, // Round(700 / 100 x 0.7)
                                         WidthCase{0, 200, 0, 100, 760, 5}, // series ends inside: its span
                                         WidthCase{50, 200, 0, 100, 760,
                                                   3}, // starts left of the axis: whole range
                                         WidthCase{0, 1, 0, 1, 760, std::nullopt},
                                         WidthCase{10, 50, 10, 10, 760, std::nullopt}, // zero span
                                         WidthCase{0, 1000, 0, 1000, 400, 0}));

TEST(IndChartGeometry, VerticalZoomSteps)
{
    // The percentage acts on both ends: 108 takes 8 % of the range off each, 98 adds 2 % to each.
    const auto in = vertZoomRange(0, 100, 108, false);
    EXPECT_DOUBLE_EQ(in.first, 8);
    EXPECT_DOUBLE_EQ(in.second, 92);
    const auto out = vertZoomRange(0, 100, 98, false);
    EXPECT_DOUBLE_EQ(out.first, -2);
    EXPECT_DOUBLE_EQ(out.second, 102);
    // On a logarithmic axis zooming out keeps the minimum above zero.
    const auto log = vertZoomRange(1, 1000, 98, true);
    // The linear rule would give 1 - 999 x 0.02 = -18.98, which a logarithmic axis can't show.
    EXPECT_GT(log.first, 0);
    EXPECT_LT(log.first, 1);
    EXPECT_GT(log.second, 1000);
    // Eight pixels are not enough, the ninth makes a step. Moving down (a growing y) zooms in with
    // 108, moving up zooms out with 98.
    EXPECT_EQ(IndChartGeometry::vertZoomStep(100, 108), std::nullopt);
    EXPECT_EQ(IndChartGeometry::vertZoomStep(100, 109), 108);
    EXPECT_EQ(IndChartGeometry::vertZoomStep(100, 91), 98);
}

// A sub-chart of the fixture host showing the line y = x for x = 0..100.
class IndChartFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        host.resize(800, 600);
        chart = new TIndChart(&host);
        chart->resize(760, 300);
        // Makes the chart the host's sub-chart 0, the index that the host reports back in the
        // tests.
        host.subCharts.push_back(chart);
        auto *line = new LineSeries;
        for (int i = 0; i <= 100; ++i)
            line->addXY(i, i);
        chart->addSeries(line);
        // Called directly because the chart is not shown here; the axes need their pixel positions
        // before the tests use them.
        chart->layoutFor(chart->rect());
    }
    // A point in the middle of the strip to the left of the plot, at half the height of the left
    // axis; dy moves it down.
    QPoint leftAxisPoint(int dy = 0) const
    {
        return QPoint(chart->bottomAxis()->iStartPos() / 2,
                      (chart->leftAxis()->iStartPos() + chart->leftAxis()->iEndPos()) / 2 + dy);
    }

    // Declared before the host, so the settings exist when the host is built and outlive it.
    ScopedGlobalIni ini;
    FixtureHost host;
    TIndChart *chart = nullptr;
};

TEST_F(IndChartFixture, DragOnTheAxisAreaZoomsOneStepPerEightPixels)
{
    const double lo = chart->leftAxis()->minimum(), hi = chart->leftAxis()->maximum();
    QSignalSpy zoomed(chart, &Chart::zoomed);
    sendMouse(chart, QEvent::MouseButtonPress, leftAxisPoint(), Qt::LeftButton);
    // Distances count from the last step, not from the previous move: 5 is too little, 9 makes a
    // step, 14 is 5 further on, 18 is 9 further and makes the second step, 20 adds just 2.
    for (int dy : {5, 9, 14, 18, 20})
        sendMouse(chart, QEvent::MouseMove, leftAxisPoint(dy), Qt::LeftButton);
    sendMouse(chart, QEvent::MouseButtonRelease, leftAxisPoint(20), Qt::LeftButton);

    ASSERT_EQ(zoomed.count(), 2);
    // Each step takes 8 % off both ends and so leaves 84 % of the range; the middle stays where it
    // was.
    const double range = (hi - lo) * 0.84 * 0.84;
    EXPECT_NEAR(chart->leftAxis()->maximum() - chart->leftAxis()->minimum(), range, 1e-9);
    EXPECT_NEAR((chart->leftAxis()->maximum() + chart->leftAxis()->minimum()) / 2, (hi + lo) / 2, 1e-9);
    // The reference position is that of the second step, not of the last move or the release.
    EXPECT_EQ(chart->LastMouseY(), leftAxisPoint(18).y());
    EXPECT_EQ(host.zoomToScrollClears, 2);
    EXPECT_TRUE(host.zoomToScroll);
    EXPECT_TRUE(chart->zoomSettings().animated);
    EXPECT_EQ(host.activeSubChart, 0);
}

TEST_F(IndChartFixture, ShiftPressOnAnAxisAreaMakesTheVerticalAxesAutomatic)
{
    // A manual zoom fixes the axis range, which gives the Shift press something to undo.
    chart->VertZoom(108);
    ASSERT_FALSE(chart->leftAxis()->isAutomatic());
    const QPoint inPlot = chart->plotRect().center();
    sendMouse(chart, QEvent::MouseButtonPress, inPlot, Qt::LeftButton, Qt::ShiftModifier);
    sendMouse(chart, QEvent::MouseButtonRelease, inPlot, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_FALSE(chart->leftAxis()->isAutomatic());

    // Two pixels from the right edge lies in the right axis's strip. A press there resets the left
    // axis too.
    const QPoint rightArea(chart->width() - 2, inPlot.y());
    sendMouse(chart, QEvent::MouseButtonPress, rightArea, Qt::LeftButton, Qt::ShiftModifier);
    sendMouse(chart, QEvent::MouseButtonRelease, rightArea, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_TRUE(chart->leftAxis()->isAutomatic());
    EXPECT_TRUE(chart->rightAxis()->isAutomatic());
}

TEST_F(IndChartFixture, LeavingKeepsTheCursorOnlyWhileAGripOrSelectionIsDragged)
{
    chart->SetActiveDrawTool(chart->DrawTools().GetTool(7));
    QEvent leave(QEvent::Leave);
    for (quint8 state : {TDrawTool::GripDrag, TDrawTool::SelectionDrag}) {
        chart->setCursor(Qt::CrossCursor);
        chart->ActiveDrawTool()->SetDrawType(state);
        QApplication::sendEvent(chart, &leave);
        EXPECT_EQ(chart->cursor().shape(), Qt::CrossCursor);
    }
    chart->ActiveDrawTool()->SetDrawType(TDrawTool::Idle);
    // Created after the loop, so the count of one belongs to the leave event in the idle state.
    QSignalSpy left(chart, &TIndChart::OnMouseLeave);
    QApplication::sendEvent(chart, &leave);
    // The attribute is cleared when a widget gives up its own cursor, so this tells an unset
    // cursor from one set to the arrow.
    EXPECT_FALSE(chart->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(left.count(), 1);
}

TEST_F(IndChartFixture, CloseButtonAndSplitterReachTheHost)
{
    chart->CloseButton()->click();
    EXPECT_EQ(host.closeRequests, std::vector<int>{0});

    // The host is 600 pixels high, so the heights below translate directly into proportions.
    chart->resize(760, 150);
    ChartSplitter *splitter = chart->Splitter();
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->parentWidget(), &host);
    // Pressed at y = 1 and released at -29, 30 pixels higher: the chart grows from 150 to 180, and
    // 180 / 600 = 0.3. No move event is sent, so the release position has to be enough.
    sendMouse(splitter, QEvent::MouseButtonPress, QPoint(5, 1), Qt::LeftButton);
    sendMouse(splitter, QEvent::MouseButtonRelease, QPoint(5, -29), Qt::LeftButton);
    EXPECT_EQ(chart->height(), 180);
    EXPECT_DOUBLE_EQ(chart->Proportion(), 0.3);
    EXPECT_EQ(host.layouts, 1);
}

TEST_F(IndChartFixture, ActiveDrawToolAsksForOneSnapshotPerChange)
{
    TDrawTool *tool = chart->DrawTools().GetTool(3);
    chart->SetActiveDrawTool(tool);
    // Selecting the same tool again must not connect it a second time, or the single change below
    // would ask for two snapshots. Selecting alone asks for none.
    chart->SetActiveDrawTool(tool);
    tool->DoChange();
    EXPECT_EQ(host.snapshots, 1);
    EXPECT_EQ(chart->ActiveDrawTool(), tool);
}

TEST_F(IndChartFixture, PaintSizesCandlesAndFollowsTheInfoPanelSwitch)
{
    auto *candles = new CandleSeries;
    for (int i = 0; i <= 100; ++i)
        candles->addOHLC(i, 10, 12, 9, 11);
    chart->removeSeries(chart->series(0));
    chart->addSeries(candles);
    chart->bottomAxis()->setMinMax(0, 100);
    chart->InfoShape()->SetInfoText(QStringLiteral("<b>x</b>"));
    host.infoPanelVisible = false;
    // Painting into an image runs the drawing code without a window. The candle width and the
    // state of the info shape are set during that pass, so it is repeated after the switch
    // changes.
    chart->toImage(QSize(760, 300));
    EXPECT_EQ(candles->candleWidth(), 4);
    EXPECT_FALSE(chart->InfoShape()->isActive());
    host.infoPanelVisible = true;
    chart->toImage(QSize(760, 300));
    EXPECT_TRUE(chart->InfoShape()->isActive());
    EXPECT_EQ(chart->InfoShape()->bounds().topLeft().toPoint(),
              QPoint(chart->bottomAxis()->iStartPos() + 5, chart->leftAxis()->iStartPos() + 5));
}

TEST_F(IndChartFixture, IndChartElementRoundTrip)
{
    XmlDocument doc;
    XmlNode root = doc.createDocumentElement(QStringLiteral("root"));
    // An element without attributes or children is accepted and gives the default proportion.
    chart->FromXML(root.appendChild(QStringLiteral("IndChart")));
    EXPECT_DOUBLE_EQ(chart->Proportion(), 0.15);

    XmlNode source = root.appendChild(QStringLiteral("IndChart"));
    // Proportions use a decimal comma in the XML, and ToXML writes them the same way.
    source.setAttribute(QStringLiteral("Proportion"), QStringLiteral("0,25"));
    XmlNode tools = source.appendChild(QStringLiteral("DrawTools"));
    // One element for each of the ten tools, matched by position; the seventh index gets the one
    // drawn object that is followed through the copy.
    for (int i = 0; i < 10; ++i)
        tools.appendChild(QStringLiteral("DrawTool") + QString::number(i));
    XmlNode line = tools.childElements()[7].appendChild(QStringLiteral("DrawObject0"));
    line.setAttribute(QStringLiteral("DrawType"), QStringLiteral("1"));
    chart->FromXML(source);
    EXPECT_DOUBLE_EQ(chart->Proportion(), 0.25);
    EXPECT_EQ(chart->DrawTools().GetTool(7)->ObjectCount(), 1);

    // Writing from a copy checks CopyFrom and ToXML together: the proportion and the drawn object
    // have to survive both.
    TIndChart copy(&host);
    copy.CopyFrom(*chart);
    XmlDocument out;
    const XmlNode written = copy.ToXML(out.createDocumentElement(QStringLiteral("SubChart")));
    EXPECT_EQ(written, copy.XmlNode());
    EXPECT_EQ(written.attribute(QStringLiteral("Proportion")), u"0,25");
    const QList<XmlNode> writtenTools = written.firstChild(QStringLiteral("DrawTools")).childElements();
    ASSERT_EQ(writtenTools.size(), 10);
    EXPECT_EQ(writtenTools[7].name(), u"DrawTool7");
    ASSERT_EQ(writtenTools[7].childElements().size(), 1);
    EXPECT_EQ(writtenTools[7].childElements()[0].attribute(QStringLiteral("DrawType")), u"1");

    // An eleventh element has index 10, for which there is no tool, so reading throws instead of
    // skipping it.
    tools.appendChild(QStringLiteral("DrawTool10"));
    EXPECT_THROW(chart->FromXML(source), ListIndexError);
}

TEST_F(IndChartFixture, LookFromTheSettingsFile)
{
    // Nothing has been written to the settings yet, so these are the defaults.
    chart->LoadIniSettings();
    EXPECT_FALSE(chart->gradient().visible);
    EXPECT_TRUE(chart->isBackWallTransparent());
    EXPECT_EQ(chart->leftAxis()->look().grid.color, QColor(0xDF, 0xDF, 0xDF));
    EXPECT_EQ(chart->leftAxis()->look().grid.style, Qt::DotLine);
    EXPECT_EQ(chart->panelColor(), QColor(Qt::white));

    const QString cont = QStringLiteral("ChartCont");
    // Colour numbers hold blue in the high byte and red in the low one: 0x00FFFF is yellow,
    // 0x0000FF red and 0xFF0000 blue.
    ini.ini().writeInteger(QStringLiteral("MainChart"), QStringLiteral("Color"), 0x00FFFF);
    ini.ini().writeBool(cont, QStringLiteral("GradientVisible"), true);
    ini.ini().writeInteger(cont, QStringLiteral("GridColor"), 0x0000FF);
    ini.ini().writeInteger(cont, QStringLiteral("GridStyle"), 0);
    ini.ini().writeBool(cont, QStringLiteral("GridVisible"), false);
    ini.ini().writeBool(cont, QStringLiteral("LeftAxisVisible"), false);
    ini.ini().writeInteger(cont, QStringLiteral("AxisColor"), 0xFF0000);
    chart->LoadIniSettings();
    EXPECT_TRUE(chart->gradient().visible);
    EXPECT_FALSE(chart->isBackWallTransparent());
    // The grid and axis colour keys name no axis and apply to all three, whereas LeftAxisVisible
    // hides the left one alone.
    for (ChartAxis *a : {chart->leftAxis(), chart->rightAxis(), chart->bottomAxis()}) {
        EXPECT_EQ(a->look().grid.color, QColor(Qt::red));
        EXPECT_EQ(a->look().grid.style, Qt::SolidLine);
        EXPECT_FALSE(a->look().grid.visible);
        EXPECT_EQ(a->look().labelColor, QColor(Qt::blue));
    }
    EXPECT_FALSE(chart->leftAxis()->isVisible());
    EXPECT_TRUE(chart->rightAxis()->isVisible());
    EXPECT_EQ(chart->panelColor(), QColor(Qt::yellow));
    // Loading also passes colours on: the panel colour goes to the splitter and the axis colour to
    // the cursor's pen.
    EXPECT_EQ(chart->Splitter()->palette().color(QPalette::Window), QColor(Qt::yellow));
    EXPECT_EQ(chart->CursorTool()->pen().color(), QColor(Qt::blue));
}

} // namespace
