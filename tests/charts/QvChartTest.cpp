/*
 * Exercises TQvChart through its public calls: saving to XML and reading back, the info panels,
 * the last-price line, the cursor lines, the logo and copying from another chart. QvChartFixture
 * builds a new chart in a 600x400 host, and an instrument list holding id 5, for each test that
 * uses it. Saved state is checked by writing one chart's node and reading it into a second chart,
 * or by reading nodes built by hand. Drawing is checked by calling toImage and looking at single
 * pixels, so those tests depend on exact sizes, offsets and colours.
 */
#include "charts/QvChart.h"

#include "ChartFixtures.h"
#include "chartengine/CandleSeries.h"
#include "chartengine/LineSeries.h"
#include "charts/CurrentPrice.h"
#include "charts/IndSeriesInfo.h"
#include "charts/InfoShape.h"
#include "charts/QvCursorTool.h"
#include "core/InstrumentsById.h"
#include "drawing/DrawTool.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// An overlay series as the indicator kinds make them: a line with a name for the info panel.
class FixtureIndSeries : public LineSeries, public IndSeriesInfo
{
public:
    // The info panel tests search for this name followed by a colon, so changing it breaks their
    // expected texts.
    QString InfoName() const override { return QStringLiteral("MA(21)"); }
    bool HasBands() const override { return false; }
    double UpperBand(int) const override { return 0; }
    double LowerBand(int) const override { return 0; }
};

class QvChartFixture : public testing::Test
{
protected:
    // GoogleTest runs this before each test body, so no test sees series, zoom or colours left by
    // another. The list holds a single instrument, and its Id 5 is the key that the tests pass to
    // GetItem.
    void SetUp() override
    {
        host.resize(600, 400);
        chart = new TQvChart(&host);
        chart->resize(600, 400);
        TInstrumentList list;
        TInstData otp;
        otp.Id = 5;
        otp.Name = QStringLiteral("OTP");
        list.Add(otp);
        instruments.AssignById(list);
    }
    // A line y = 10 + x for x = 0..count-1.
    LineSeries *addPrices(int count)
    {
        // Point i has x = i, y = 10 + i and the label "L" plus i, so bar 10 is "L10" with a close
        // of 20, and with 50 points the newest close is 59.
        auto *line = new LineSeries;
        for (int i = 0; i < count; ++i)
            line->addXY(i, 10 + i, QStringLiteral("L%1").arg(i));
        chart->addSeries(line);
        return line;
    }

    // Members are destroyed in reverse order, so ini is declared first to be in place before the
    // host and the chart exist and to stay until they are gone.
    ScopedGlobalIni ini;
    FixtureHost host;
    TQvChart *chart = nullptr;
    InstrumentsById instruments;
};

TEST_F(QvChartFixture, NewChartHasNoSplitterNorCloseButton)
{
    // Pending events are handled first, so the checks also cover anything the new chart has put
    // off to the event loop.
    QApplication::processEvents();
    EXPECT_EQ(chart->Splitter(), nullptr);
    EXPECT_EQ(chart->CloseButton(), nullptr);
    EXPECT_EQ(chart->margins().top, 30);
    EXPECT_EQ(chart->title().text, u"CHART");
    EXPECT_EQ(chart->leftAxis()->maximumOffset(), 15);
}

TEST_F(QvChartFixture, InfoTextSkipsTheFirstBarAndMatchesIndicatorPoints)
{
    addPrices(50);
    // The indicator starts only at x = 20, with y = 100 + x. Its point 5 therefore belongs to bar
    // 25, which tells a match by x from a match by point index.
    auto *average = new FixtureIndSeries;
    for (int i = 20; i < 50; ++i)
        average->addXY(i, 100 + i);
    chart->addSeries(average);

    // Bar 0 and index 50, one past the last of the 50 bars, both leave the panel inactive.
    chart->ShowInfoText(0);
    EXPECT_FALSE(chart->InfoShape()->isActive());
    chart->ShowInfoText(50);
    EXPECT_FALSE(chart->InfoShape()->isActive());

    // Bar 10 has a price but no indicator point, so the indicator panel shows dashes in place of a
    // value. Bar 25 does have one, 100 + 25, written with a decimal comma as 125,00.
    chart->ShowInfoText(10);
    EXPECT_TRUE(chart->InfoShape()->isActive());
    EXPECT_TRUE(chart->InfoShape()->text().contains(QStringLiteral("L10;  Záró: 20;")));
    EXPECT_TRUE(chart->IndInfoShape()->text().contains(QStringLiteral("MA(21):   </b>---")));
    chart->ShowInfoText(25);
    EXPECT_TRUE(chart->IndInfoShape()->text().contains(QStringLiteral("MA(21):   </b>125,00")));
    EXPECT_TRUE(chart->IndInfoShape()->isActive());

    // Only the price series is left after this, so the same bar 25 that filled the indicator panel
    // before must now leave it inactive.
    chart->RemoveIndSeries();
    EXPECT_EQ(chart->seriesCount(), 1);
    chart->ShowInfoText(25);
    EXPECT_FALSE(chart->IndInfoShape()->isActive());
}

TEST_F(QvChartFixture, MainChartAttributesInTheirOrder)
{
    XmlDocument doc;
    const XmlNode node = chart->ToXML(doc.createDocumentElement(QStringLiteral("ChartContainer")));
    QStringList names;
    for (const auto &a : node.attributes())
        names << a.first;
    // The joined names are compared as one string, so a missing, added or moved attribute fails
    // the test. An attribute added to ToXML has to be put at its exact place here too.
    EXPECT_EQ(names.join(QLatin1Char(' ')), u"Color GradientVisible GradientStartColor GradientMidColor "
                                            u"GradientEndColor GradientDirection GridColor "
                                            "GridWidth GridVisible GridStyle AxesColor LeftAxisVisible "
                                            "RightAxisVisible TitleFontColor TitleFontName "
                                            "CursorToolActive CandleCountIndex InfoShapeColor "
                                            "InfoShapeTrancparency Zoomed Lefi Leff Rigi Rigf Topi "
                                            "Topf Boti Botf TitleVisible Logarithmic");
    QStringList children;
    for (const XmlNode &c : node.childElements())
        children << c.name();
    EXPECT_EQ(children, QStringList({"Reszveny", "CurrentPrice", "DrawTools"}));

    // Unzoomed, the ranges the axes took from the bars are not written: a new bar changes nothing.
    chart->leftAxis()->setMinMax(3, 4);
    // A second document is written after the left axis was given the range 3 to 4. The eight range
    // attributes must still be 0, because setMinMax alone is not a zoom.
    XmlDocument again;
    const XmlNode unzoomed = chart->ToXML(again.createDocumentElement(QStringLiteral("ChartContainer")));
    for (const char *name : {"Lefi", "Leff", "Rigi", "Rigf", "Topi", "Topf", "Boti", "Botf"})
        EXPECT_EQ(unzoomed.attribute(QLatin1String(name)), u"0") << name;
}

TEST_F(QvChartFixture, MainChartRoundTrip)
{
    chart->Reszveny.InstData = instruments.GetItem(5);
    chart->setPanelColor(Qt::yellow);
    chart->SetCandleCountIndex(3);
    chart->SetTitleVisible(false);
    chart->CursorTool()->setActive(true);
    // Only the right axis is made logarithmic, yet both axes are expected to be so after reading,
    // as the saved node has a single Logarithmic attribute. The transparency below works likewise:
    // it is set on one info panel and checked on the other.
    chart->rightAxis()->setLogarithmic(true);
    chart->InfoShape()->setTransparency(40);
    // The zoom gives the left axis 1 to 2 and the bottom axis 5 to 50; the checks on SavedZoom and
    // RestoreZoom at the end look for these numbers.
    chart->zoomTo({{chart->leftAxis(), 1, 2}, {chart->bottomAxis(), 5, 50}});
    XmlDocument drawings;
    XmlNode tool = drawings.createDocumentElement(QStringLiteral("DrawTool7"));
    tool.appendChild(QStringLiteral("DrawObject0"))
        .setAttribute(QStringLiteral("DrawType"), QStringLiteral("2"));
    // The drawing is put into tool 7 by reading a hand-built node, so the tool holds one object
    // without any mouse input. The read chart must have it in the same tool.
    chart->DrawTools().GetTool(7)->FromXML(tool);
    XmlDocument doc;
    const XmlNode node = chart->ToXML(doc.createDocumentElement(QStringLiteral("ChartContainer")));

    TQvChart back(&host);
    // The reading chart first gets a fixed left range, so the later isAutomatic check proves that
    // FromXML puts the axis back to automatic and does not just find it that way.
    back.leftAxis()->setMinMax(3, 4);
    back.FromXML(node, instruments);
    EXPECT_EQ(back.panelColor(), QColor(Qt::yellow));
    EXPECT_EQ(back.CandleCountIndex(), 3);
    EXPECT_FALSE(back.TitleVisible());
    // With the title hidden the top margin is 5, against the 30 of a new chart, so reading the
    // flag must also update the layout.
    EXPECT_EQ(back.margins().top, 5);
    EXPECT_TRUE(back.CursorTool()->isActive());
    EXPECT_TRUE(back.leftAxis()->isLogarithmic());
    EXPECT_TRUE(back.rightAxis()->isLogarithmic());
    EXPECT_EQ(back.IndInfoShape()->transparency(), 40);
    EXPECT_EQ(back.Reszveny.InstData.Name, u"OTP");
    EXPECT_EQ(back.DrawTools().GetTool(7)->ObjectCount(), 1);
    // The vertical axes are automatic again; the zoom is only kept until RestoreZoom.
    EXPECT_TRUE(back.leftAxis()->isAutomatic());
    EXPECT_FALSE(back.isZoomed());
    // The zoom is read into SavedZoom without being applied. It takes effect only when RestoreZoom
    // is called, which is why isZoomed is false before that call and true after it.
    ASSERT_TRUE(back.SavedZoom.Zoomed);
    EXPECT_DOUBLE_EQ(back.SavedZoom.Boti, 5);
    back.RestoreZoom(back.SavedZoom);
    EXPECT_TRUE(back.isZoomed());
    EXPECT_DOUBLE_EQ(back.bottomAxis()->maximum(), 50);
    EXPECT_DOUBLE_EQ(back.leftAxis()->minimum(), 1);
}

TEST_F(QvChartFixture, EmptyMainChartReadsTheDefaults)
{
    XmlDocument doc;
    XmlNode node = doc.createDocumentElement(QStringLiteral("MainChart"));
    // The node has no attributes and no CurrentPrice child, so each value checked below comes from
    // the defaults used in reading.
    node.appendChild(QStringLiteral("Reszveny")).setAttribute(QStringLiteral("Nev"), QStringLiteral("5"));
    chart->FromXML(node, instruments);
    EXPECT_EQ(chart->rightAxis()->look().grid.color, QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(chart->title().color, QColor(Qt::blue));
    EXPECT_TRUE(chart->TitleVisible());
    EXPECT_FALSE(chart->SavedZoom.Zoomed);
    EXPECT_TRUE(chart->CurrentPrice()->CPVisible());
    EXPECT_EQ(chart->CurrentPrice()->Line()->Pen.color(), QColor(Qt::red));
    EXPECT_EQ(chart->CurrentPrice()->Line()->Pen.width(), 2);
    EXPECT_EQ(chart->CurrentPrice()->Line()->Pen.style(), Qt::DotLine);
}

TEST_F(QvChartFixture, ASavedZoomIsKeptOnlyWhenItsAxesCanShowIt)
{
    struct Case
    {
        const char *minimum, *maximum;
        bool zoomed;
    };
    // The pairs cover the limits of a usable range. The minimum must lie below the maximum, so 40
    // to 20 and 20 to 20 are refused. The span from -1e308 to 1e308 overflows a double, and NaN
    // compares with nothing. A width of 0.00001 at 1e8 is still accepted, and its maximum is
    // written with a decimal comma.
    const Case cases[] = {
        {"11100", "17190", true},  {"-2147483648", "40", false},     {"999999999", "1000000000", true},
        {"1e308", "1e308", false}, {"-1e308", "1e308", false},       {"40", "20", false},
        {"20", "20", false},       {"1e8", "100000000,00001", true}, {"NaN", "NaN", false},
    };
    for (const Case &c : cases) {
        XmlDocument doc;
        XmlNode node = doc.createDocumentElement(QStringLiteral("MainChart"));
        node.setAttribute("Zoomed", "-1");
        // All four axes first get the valid range 0 to 1, and then only the Topi and Topf pair is
        // replaced. A refused zoom can thus be put down to that one pair, and one bad axis is
        // enough to drop the whole zoom.
        for (const char *name : {"Lefi", "Rigi", "Topi", "Boti"})
            node.setAttribute(QLatin1String(name), "0");
        for (const char *name : {"Leff", "Rigf", "Topf", "Botf"})
            node.setAttribute(QLatin1String(name), "1");
        node.setAttribute("Topi", QLatin1String(c.minimum));
        node.setAttribute("Topf", QLatin1String(c.maximum));
        // A new chart for each case keeps the SavedZoom of one case from showing up in the next.
        TQvChart read(&host);
        read.FromXML(node, instruments);
        EXPECT_EQ(read.SavedZoom.Zoomed, c.zoomed) << c.minimum << ' ' << c.maximum;
    }
}

TEST_F(QvChartFixture, ADataCountOutsideThePresetsShowsAllBars)
{
    // Index 8 is the last preset and 0 shows all bars. The same chart reads every text in turn, so
    // "9" right after "8" shows that a bad index resets the value to 0 and does not leave the old
    // 8 standing.
    for (const auto &[text, index] : {std::pair("8", 8), std::pair("9", 0), std::pair("-1", 0),
                                      std::pair("2147483647", 0), std::pair("3", 3)}) {
        XmlDocument doc;
        XmlNode node = doc.createDocumentElement(QStringLiteral("MainChart"));
        node.setAttribute("CandleCountIndex", QLatin1String(text));
        chart->FromXML(node, instruments);
        EXPECT_EQ(chart->CandleCountIndex(), index) << text;
    }
}

TEST_F(QvChartFixture, CurrentPriceReadChangesTheLineButNotTheLabel)
{
    XmlDocument doc;
    XmlNode node = doc.createDocumentElement(QStringLiteral("CurrentPrice"));
    node.setAttribute(QStringLiteral("CPVisible"), QStringLiteral("0"));
    // 16711680 is 0xFF0000, and it is expected to read as blue: the colour number holds red in its
    // low byte and blue in its high one. The label's own colours must stay red.
    node.appendChild(QStringLiteral("CurrentPriceLine"))
        .setAttribute(QStringLiteral("Color"), QStringLiteral("16711680"));
    chart->CurrentPrice()->FromXML(node);
    EXPECT_FALSE(chart->CurrentPrice()->CPVisible());
    EXPECT_EQ(chart->CurrentPrice()->Line()->Pen.color(), QColor(Qt::blue));
    EXPECT_EQ(chart->CurrentPrice()->Color(), QColor(Qt::red));
    EXPECT_EQ(chart->CurrentPrice()->textColor(), QColor(Qt::red));
}

// Renders the chart with a solid last-price line and tells whether the line and the label show.
class CurrentPriceRender : public QvChartFixture
{
protected:
    struct Seen
    {
        bool line, label;
    };
    // Needs a price series with at least one point as series 0, since the row to look at comes
    // from its last y value. The result is read from the drawn pixels and not from the chart's
    // state.
    Seen render()
    {
        const QImage image = chart->toImage(chart->size());
        const ChartAxis *x = chart->bottomAxis();
        const int y =
            chart->leftAxis()->calcPosValue(chart->series(0)->yValue(chart->series(0)->count() - 1));
        // Points outside the image count as not red, so a close beyond the axis range can be
        // probed without a bounds check at each call.
        const auto red = [&](int px, int py) {
            return image.valid(px, py) && image.pixelColor(px, py) == QColor(Qt::red);
        };
        bool line = false, label = false;
        // One row of tolerance either way absorbs rounding between the axis position and the drawn
        // line, which is probed at the middle of the plot.
        for (int dy = -1; dy <= 1; ++dy) {
            line |= red((x->iStartPos() + x->iEndPos()) / 2, y + dy);
            // The label is sought just right of the plot, 7 and 8 rows above the close, so that a
            // red line running on at the close's own row is not taken for it.
            for (int px = x->iEndPos() + 2; px < x->iEndPos() + 20; ++px)
                label |= red(px, y - 8) || red(px, y - 7);
        }
        return {line, label};
    }
};

TEST_F(CurrentPriceRender, LineAndLabelOnlyWhileTheNewestCloseIsShown)
{
    addPrices(50);
    // A dotted line could have a gap at the one column that render probes, so the pen is made
    // solid.
    chart->CurrentPrice()->Line()->Pen.setStyle(Qt::SolidLine);
    chart->leftAxis()->setMinMax(0, 100);
    Seen seen = render();
    EXPECT_TRUE(seen.line);
    EXPECT_TRUE(seen.label);
    EXPECT_EQ(chart->CurrentPrice()->text(), u"59");

    chart->rightAxis()->setVisible(false);
    seen = render();
    EXPECT_TRUE(seen.line);
    EXPECT_FALSE(seen.label);

    chart->rightAxis()->setVisible(true);
    // The newest close is 59: inside the earlier range 0 to 100, outside this one of 0 to 30. The
    // right axis is shown again first, so the range alone has to make the label vanish.
    chart->leftAxis()->setMinMax(0, 30);
    seen = render();
    EXPECT_FALSE(seen.line);
    EXPECT_FALSE(seen.label);
}

TEST_F(QvChartFixture, TheCursorLinesCrossOverTheInfoPanels)
{
    addPrices(50);
    auto *average = new FixtureIndSeries;
    for (int i = 20; i < 50; ++i)
        average->addXY(i, 5 + i);
    chart->addSeries(average);
    chart->bottomAxis()->setMinMax(0, 49);
    chart->leftAxis()->setMinMax(0, 100);
    chart->ShowInfoText(30);
    TQvCursorTool *cursor = chart->CursorTool();
    cursor->setStyle(CursorStyle::Both);
    cursor->setPen(QPen(Qt::red));
    cursor->setActive(true);
    // Bar 3 of 0 to 49 lies near the left edge, so the vertical line runs through both info
    // panels.
    cursor->setXValue(3);

    QImage image = chart->toImage(chart->size());
    const TInfoShape *panels[] = {chart->InfoShape(), chart->IndInfoShape()};
    // Adding 0.5 and taking the floor rounds to the nearest pixel, the column where the line must
    // be drawn.
    const int column = int(std::floor(chart->bottomAxis()->toPixel(3) + 0.5));
    // The panels are stacked from 5 pixels below the top of the plot, so the array must keep the
    // drawing order: each panel's height gives the top of the next. The first and last row of each
    // box are left out of the check.
    int top = chart->leftAxis()->iStartPos() + 5;
    for (const TInfoShape *panel : panels) {
        ASSERT_TRUE(panel->isActive());
        const int height = int(panel->boxSize().height());
        for (int y = top + 1; y < top + height - 1; ++y)
            EXPECT_EQ(image.pixel(column, y), qRgb(255, 0, 0)) << y;
        top += height;
    }

    // The horizontal line through the middle of the first panel.
    const int middle = chart->leftAxis()->iStartPos() + 5 + int(panels[0]->boxSize().height()) / 2;
    // The pixel row is turned into an axis value for the cursor and then back again below, so the
    // row checked is the one that the stored value maps to.
    cursor->setYValue(chart->leftAxis()->toValue(middle));
    image = chart->toImage(chart->size());
    const int row = int(std::floor(chart->leftAxis()->toPixel(cursor->yValue()) + 0.5));
    // Starting 8 pixels in and ending before 60 keeps the check within the first panel's width.
    for (int x = chart->bottomAxis()->iStartPos() + 8; x < chart->bottomAxis()->iStartPos() + 60; ++x)
        EXPECT_EQ(image.pixel(x, row), qRgb(255, 0, 0)) << x;
}

// In the main chart of a 400x300 chart window the bar's line is wider than the plot: it stays, as wide as the
// plot lets it, and the indicator line sits right under it. Without the bar's line, the indicator line takes
// its place.
TEST_F(QvChartFixture, InASmallWindowThePanelsKeepEveryLineWithNoGap)
{
    chart->resize(392, 190);
    auto *candles = new CandleSeries;
    // The long prices, such as 12345.5, make the bar's line of text wider than the narrow plot.
    for (int i = 0; i < 50; ++i)
        candles->addOHLC(i, 12345.5 + i, 12399.25 + i, 12301.75 + i, 12350.25 + i,
                         QStringLiteral("L%1").arg(i));
    chart->addSeries(candles);
    auto *average = new FixtureIndSeries;
    for (int i = 20; i < 50; ++i)
        average->addXY(i, 12340 + i);
    chart->addSeries(average);
    chart->ShowInfoText(30);
    const TInfoShape *bar = chart->InfoShape(), *indicators = chart->IndInfoShape();
    const QImage image = chart->toImage(chart->size());
    const QRect plot = chart->plotRect();
    ASSERT_TRUE(bar->isActive());
    EXPECT_LE(bar->bounds().right(), plot.right() - 5);
    // The line is cut at the box's inner edge: nothing of it lies right of the box.
    const int right = bar->paintedArea().right();
    for (int y = bar->paintedArea().top(); y <= bar->paintedArea().bottom(); ++y) {
        for (int x = right + 1; x < plot.right() - 1; ++x)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    }
    ASSERT_TRUE(indicators->isActive());
    EXPECT_EQ(indicators->bounds().top(), bar->bounds().top() + int(bar->boxSize().height()));

    chart->InfoShape()->SetInfoText(QString());
    // The image is not used; the chart is drawn again so that the checks see the panels as placed
    // after the bar's text was emptied.
    chart->toImage(chart->size());
    ASSERT_TRUE(indicators->isActive());
    EXPECT_EQ(indicators->bounds().top(), plot.top() + 5);
}

TEST_F(QvChartFixture, CreditLineAndLogo)
{
    addPrices(50);
    // Dark pixels where the credit line's text goes (the grid and the series stay clear of it).
    const auto inked = [](const QImage &image, const QRect &area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) < 100)
                    return true;
        return false;
    };
    // In the 600 pixel wide chart this covers x 400 to 539 and y 7 to 16. QRect's right and bottom
    // are inclusive, hence the <= in the loops above.
    const QRect credit(chart->width() - 200, 7, 140, 10);
    EXPECT_TRUE(inked(chart->toImage(chart->size()), credit));
    chart->SetTitleVisible(false);
    EXPECT_FALSE(inked(chart->toImage(chart->size()), credit));

    // The logo is white but for one green pixel in its bottom left corner. Finding that pixel at
    // the expected corner, 5 pixels in from the left, fixes the position of the whole logo.
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::white);
    logo.setPixelColor(0, 9, Qt::green);
    chart->SetLogo(logo);
    const QImage screen = chart->toImage(chart->size());
    const QPoint corner(chart->bottomAxis()->iStartPos() + 5, chart->leftAxis()->iEndPos() - 6);
    EXPECT_NE(screen.pixelColor(corner), QColor(Qt::green));
    chart->LogoVisible = true;
    const QImage exported = chart->toImage(chart->size());
    EXPECT_EQ(exported.pixelColor(corner), QColor(Qt::green));
    // This is the logo's pixel (5, 6), a white one. It must match the image taken without the
    // logo, so the white parts must not alter what the chart shows there.
    EXPECT_EQ(exported.pixelColor(corner + QPoint(5, -3)), screen.pixelColor(corner + QPoint(5, -3)));
}

TEST_F(QvChartFixture, CopyFromTakesInstrumentAndLook)
{
    TQvChart other(&host);
    other.Reszveny.InstData = instruments.GetItem(5);
    other.Reszveny.LineDiagColor = 0xFF;
    other.setPanelColor(Qt::yellow);
    other.SetCandleCountIndex(4);
    other.CurrentPrice()->SetColor(Qt::green);
    // The colour is set on the right axis of the source but checked on the bottom axis of the
    // copy, so copying must carry one grid colour to the other axes.
    other.rightAxis()->look().grid.color = Qt::cyan;
    other.CursorTool()->setActive(true);
    chart->CopyFrom(other);
    EXPECT_EQ(chart->Reszveny.InstData.Name, u"OTP");
    EXPECT_EQ(chart->panelColor(), QColor(Qt::yellow));
    EXPECT_EQ(chart->CandleCountIndex(), 4);
    EXPECT_EQ(chart->CurrentPrice()->Color(), QColor(Qt::green));
    EXPECT_EQ(chart->bottomAxis()->look().grid.color, QColor(Qt::cyan));
    EXPECT_TRUE(chart->CursorTool()->isActive());
}

TEST_F(QvChartFixture, PriceSeriesColoursFromTheInstrument)
{
    auto *candles = new CandleSeries;
    candles->addOHLC(0, 1, 2, 0.5, 1.5);
    chart->addSeries(candles);
    chart->Reszveny.LoadIniSettings();
    // Colour numbers have red in the low byte, so 0xFF0000 is blue. The series is checked only
    // after toImage, since the instrument's colours are expected on it once the chart has been
    // drawn.
    chart->Reszveny.CandleDiagDownColor = 0xFF0000;
    chart->toImage(chart->size());
    EXPECT_EQ(candles->downCloseColor(), QColor(Qt::blue));
    // With series type 3 the bar colour applies in place of the candle colour, on the same series
    // object.
    chart->Reszveny.SeriesType = 3;
    chart->Reszveny.BarDiagDownColor = 0x00FF00;
    chart->toImage(chart->size());
    EXPECT_EQ(candles->downCloseColor(), QColor(Qt::green));
}

TEST(CursorSync, TargetTakesTheSourcesX)
{
    Chart a, b;
    // The tools take pointers to the charts, so the charts are declared first and outlive them.
    TQvCursorTool source(&a), target(&b);
    source.setXValue(42);
    ResyncCursorTool(&source, &target);
    EXPECT_DOUBLE_EQ(target.xValue(), 42);
    EXPECT_TRUE(b.autoRepaint());
    // The spy is attached after the resync, so it counts only the signal sent by switching the
    // tool off.
    QSignalSpy off(&target, &TQvCursorTool::OnDeactivate);
    target.setActive(false);
    EXPECT_EQ(off.count(), 1);
}

} // namespace
