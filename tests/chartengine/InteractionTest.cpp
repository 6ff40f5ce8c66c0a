/*
 * Drives a chart and its tools with made-up mouse events and direct calls, then checks axis
 * ranges, signals, tool values and drawn pixels. The mouse tests share a fixture with a simple
 * line, where a point's index, x and y are the same number, and turn axis values into mouse
 * positions through the current layout. That layout has to be renewed after a range change before
 * new positions are worked out. The text and annotation tests need no mouse: they compare pictures
 * with a reference drawn by QPainter or by a fresh object, or compare measured sizes with font
 * metrics.
 */
#include "chartengine/AnnotationTool.h"
#include "chartengine/Chart.h"
#include "chartengine/ColorLineTool.h"
#include "chartengine/CursorTool.h"
#include "chartengine/LineSeries.h"
#include "chartengine/RichTextLayout.h"
#include "chartengine/RichTextLite.h"
#include "chartengine/VolumeSeries.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <utility>

namespace {

// Builds the event as Qt reports it: a move has no button of its own but lists the held one, and a
// release lists none as still held. sendEvent delivers at once, so callers can check the result on
// the next line.
void mouse(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers mods = {})
{
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)),
                  type == QEvent::MouseMove ? Qt::NoButton : button, held, mods);
    QApplication::sendEvent(w, &e);
}

// Two moves, one half-way and one at the end, so handlers see a drag in progress before the
// release.
void drag(QWidget *w, QPoint from, QPoint to, Qt::MouseButton button)
{
    mouse(w, QEvent::MouseButtonPress, from, button);
    mouse(w, QEvent::MouseMove, (from + to) / 2, button);
    mouse(w, QEvent::MouseMove, to, button);
    mouse(w, QEvent::MouseButtonRelease, to, button);
}

// A 800x600 chart with the line y = x for x = 0..100.
class ChartFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        chart.resize(800, 600);
        line = new LineSeries;
        for (int i = 0; i <= 100; ++i)
            line->addXY(i, i, QString::number(i));
        chart.addSeries(line);
        // The chart is not shown at this point, so the test lays it out itself; at() needs placed
        // axes.
        chart.layoutFor(chart.rect());
    }
    // Larger y values lie higher on screen, so going from at(20, 80) to at(40, 60) is a drag to
    // the right and down.
    QPoint at(double x, double y) const
    {
        return QPoint(chart.bottomAxis()->calcPosValue(x), chart.leftAxis()->calcPosValue(y));
    }

    Chart chart;
    LineSeries *line = nullptr;
};

TEST_F(ChartFixture, RectangleZoomAndUndo)
{
    QSignalSpy zoomed(&chart, &Chart::zoomed);
    QSignalSpy undone(&chart, &Chart::undoneZoom);
    drag(&chart, at(20, 80), at(40, 60), Qt::LeftButton);
    ASSERT_EQ(zoomed.count(), 1);
    EXPECT_TRUE(chart.isZoomed());
    // Mouse positions are whole pixels, so the ranges can only come close. With 100 units over
    // fewer than 800 pixels across and 600 down, one pixel is more than 0.125 in x and 0.167 in y,
    // which the tolerances allow for.
    EXPECT_NEAR(chart.bottomAxis()->minimum(), 20, 0.2);
    EXPECT_NEAR(chart.bottomAxis()->maximum(), 40, 0.2);
    EXPECT_NEAR(chart.leftAxis()->minimum(), 60, 0.3);
    EXPECT_NEAR(chart.leftAxis()->maximum(), 80, 0.3);
    EXPECT_FALSE(chart.leftAxis()->isAutomatic());

    // Dragging towards the top-left undoes it.
    chart.layoutFor(chart.rect());
    // The new layout makes at() use the zoomed ranges; both points lie inside 20..40 and 60..80.
    drag(&chart, at(35, 65), at(25, 75), Qt::LeftButton);
    EXPECT_EQ(undone.count(), 1);
    EXPECT_FALSE(chart.isZoomed());
    EXPECT_TRUE(chart.leftAxis()->isAutomatic());
    chart.layoutFor(chart.rect());
    // Back on automatic, the axis ends exactly on the line's first and last x, so no tolerance is
    // needed.
    EXPECT_EQ(chart.bottomAxis()->minimum(), 0);
    EXPECT_EQ(chart.bottomAxis()->maximum(), 100);
}

// A zoom gives every axis a range, the shown top axis without series too: that axis takes no room above the
// plot, so the zoomed frame is what a chart shows when given that range afresh.
TEST_F(ChartFixture, ZoomLeavesNoBandForAnAxisWithoutSeries)
{
    chart.topAxis()->setVisible(true);
    chart.layoutFor(chart.rect());
    const int top = chart.plotRect().top();
    drag(&chart, at(20, 80), at(40, 60), Qt::LeftButton);
    ASSERT_TRUE(chart.isZoomed());
    const QImage zoomed = chart.toImage(chart.size());
    EXPECT_EQ(chart.plotRect().top(), top);

    Chart fresh;
    fresh.resize(chart.size());
    fresh.topAxis()->setVisible(true);
    auto *copy = new LineSeries;
    for (int i = 0; i <= 100; ++i)
        copy->addXY(i, i, QString::number(i));
    fresh.addSeries(copy);
    // Only the bottom and left axes get the zoomed range. The top axis is left without one, so
    // equal pictures show that the range the zoom gave it in the first chart changes nothing that
    // is drawn.
    fresh.bottomAxis()->setMinMax(chart.bottomAxis()->minimum(), chart.bottomAxis()->maximum());
    fresh.leftAxis()->setMinMax(chart.leftAxis()->minimum(), chart.leftAxis()->maximum());
    EXPECT_TRUE(fresh.toImage(fresh.size()) == zoomed);
}

TEST_F(ChartFixture, SmallDragOrDisallowedZoomDoesNothing)
{
    QSignalSpy zoomed(&chart, &Chart::zoomed);
    // Five pixels each way is too short for a zoom. The second drag is the one that zooms in
    // RectangleZoomAndUndo, so there only the allow setting holds it back.
    drag(&chart, at(20, 80), at(20, 80) + QPoint(5, 5), Qt::LeftButton);
    chart.zoomSettings().allow = false;
    drag(&chart, at(20, 80), at(40, 60), Qt::LeftButton);
    EXPECT_EQ(zoomed.count(), 0);
    EXPECT_FALSE(chart.isZoomed());
}

TEST_F(ChartFixture, HorizontalZoomKeepsTheVerticalAxes)
{
    chart.zoomSettings().direction = ZoomDirection::Horizontal;
    // The rectangle also spans 80 to 60 in height, which the horizontal direction ignores.
    drag(&chart, at(50, 80), at(70, 60), Qt::LeftButton);
    EXPECT_NEAR(chart.bottomAxis()->minimum(), 50, 0.2);
    EXPECT_TRUE(chart.leftAxis()->isAutomatic());
}

TEST_F(ChartFixture, ProgrammaticZoomMarksZoomedAndUndoRestoresFixedRanges)
{
    // One axis with a fixed range and one left automatic: the undo has to bring back the mode of
    // each as well as its range.
    chart.rightAxis()->setMinMax(-5, 105);
    QSignalSpy zoomed(&chart, &Chart::zoomed);
    chart.zoomTo({{chart.leftAxis(), 10, 20}, {chart.rightAxis(), 10, 20}});
    EXPECT_EQ(zoomed.count(), 1);
    EXPECT_EQ(chart.rightAxis()->minimum(), 10);
    chart.undoZoom();
    EXPECT_EQ(chart.rightAxis()->minimum(), -5);
    EXPECT_FALSE(chart.rightAxis()->isAutomatic());
    EXPECT_TRUE(chart.leftAxis()->isAutomatic());
}

// An animated zoom heads only for the ranges the axes can show: a saved zoom of -1e308 to 1e308 leaves that
// axis as it was instead of on a step of the way.
TEST_F(ChartFixture, AnimatedZoomLeavesAnAxisWhoseRangeItCannotShow)
{
    chart.zoomSettings().animated = true;
    chart.show();
    chart.leftAxis()->setMinMax(0, 100);
    // The left range is 2e308 wide, more than the largest double of about 1.8e308, so its width
    // overflows to infinity. The bottom axis in the same call must still reach its target.
    chart.zoomTo({{chart.leftAxis(), -1e308, 1e308}, {chart.bottomAxis(), 20, 40}});
    EXPECT_EQ(chart.leftAxis()->minimum(), 0);
    EXPECT_EQ(chart.leftAxis()->maximum(), 100);
    // No events are processed in between, so the zoom has to be at its final ranges when zoomTo
    // returns.
    EXPECT_EQ(chart.bottomAxis()->minimum(), 20);
    EXPECT_EQ(chart.bottomAxis()->maximum(), 40);
}

TEST_F(ChartFixture, RightButtonPansVerticallyOnly)
{
    chart.setPanning(PanDirection::Vertical);
    QSignalSpy scrolled(&chart, &Chart::scrolled);
    const double before = chart.leftAxis()->minimum();
    // Axis units per pixel. The minimum sits at the bottom and so has the larger pixel position,
    // which keeps the divisor positive.
    const double perPixel =
        (chart.leftAxis()->maximum() - before) /
        (chart.leftAxis()->toPixel(before) - chart.leftAxis()->toPixel(chart.leftAxis()->maximum()));
    // Dragging 40 pixels down moves the content down, so the minimum rises by 40 pixels' worth of
    // units. The 30 pixels sideways must have no effect.
    drag(&chart, at(50, 50), at(50, 50) + QPoint(30, 40), Qt::RightButton);
    EXPECT_GE(scrolled.count(), 1);
    EXPECT_NEAR(chart.leftAxis()->minimum() - before, 40 * perPixel, 1e-6);
    EXPECT_TRUE(chart.bottomAxis()->isAutomatic());
    EXPECT_FALSE(chart.isZoomed());
}

TEST_F(ChartFixture, AxisClickAndHitTests)
{
    QSignalSpy clicked(&chart, &Chart::axisClicked);
    const QRect plot = chart.plotRect();
    const QPoint onLeftAxis(plot.left() - 10, plot.center().y());
    // Shift is held for the press only. The signal is expected to report it, so the modifiers must
    // be those of the press, not of the release.
    mouse(&chart, QEvent::MouseButtonPress, onLeftAxis, Qt::RightButton, Qt::ShiftModifier);
    mouse(&chart, QEvent::MouseButtonRelease, onLeftAxis, Qt::RightButton);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).value<ChartAxis *>(), chart.leftAxis());
    EXPECT_EQ(clicked.at(0).at(1).value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(clicked.at(0).at(2).value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);

    EXPECT_EQ(chart.axisAt(QPoint(plot.center().x(), plot.bottom() + 5)), chart.bottomAxis());
    EXPECT_EQ(chart.axisAt(plot.center()), nullptr);

    // clicked() gives the index of the point hit, or -1 for a miss. At 30, 60 the mouse is 30
    // units above the line, well away from it.
    EXPECT_EQ(line->clicked(at(30, 30)), 30);
    EXPECT_GE(line->clicked(at(30.5, 30.5)), 30); // on the segment between two points
    EXPECT_EQ(line->clicked(at(30, 60)), -1);
}

TEST_F(ChartFixture, CursorSnapsAndSignalsOnlyMouseMoves)
{
    auto *cursor = new CursorTool(&chart);
    cursor->setStyle(CursorStyle::Vertical);
    cursor->setSeries(line);
    cursor->setSnap(true);
    QSignalSpy changed(cursor, &CursorTool::changed);

    // Moving the cursor from code must stay silent; otherwise a slot that sets another cursor in
    // answer to the signal could start a loop.
    cursor->setXValue(12);
    EXPECT_EQ(changed.count(), 0);

    // The mouse at 40.3 snaps to the point at 40. The mouse's own y of 10 is dropped, as the
    // cursor takes the value of that point.
    mouse(&chart, QEvent::MouseMove, at(40.3, 10), Qt::NoButton);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toDouble(), 40);
    EXPECT_EQ(changed.at(0).at(2).toInt(), 40);
    EXPECT_EQ(cursor->snappedIndex(), 40);
    EXPECT_EQ(cursor->yValue(), 40); // snapped to the point's value

    QSignalSpy off(cursor, &ChartTool::deactivated);
    // Switching the tool off signals once, and the mouse move after it must leave the count of
    // changes at 1.
    cursor->setActive(false);
    EXPECT_EQ(off.count(), 1);
    mouse(&chart, QEvent::MouseMove, at(60, 10), Qt::NoButton);
    EXPECT_EQ(changed.count(), 1);

    // The fixture's pointer dangles from here on, so nothing later in this test may use it.
    delete line; // a removed series leaves the cursor unlinked
    EXPECT_EQ(cursor->series(), nullptr);
}

TEST_F(ChartFixture, ColorLineDragsWithoutZooming)
{
    auto *tool = new ColorLineTool(&chart);
    tool->setValue(50);
    QSignalSpy ended(tool, &ColorLineTool::endDragLine);
    QSignalSpy zoomed(&chart, &Chart::zoomed);
    // The press lands on the line at 50, so the tool takes the drag and the chart must not zoom.
    // Only the height of the end point counts: 50 becomes 70, while the move from 30 to 60 in x
    // has no bearing.
    drag(&chart, at(30, 50), at(60, 70), Qt::LeftButton);
    ASSERT_EQ(ended.count(), 1);
    EXPECT_NEAR(ended.at(0).at(0).toDouble(), 70, 0.3);
    EXPECT_NEAR(tool->value(), 70, 0.3);
    EXPECT_EQ(zoomed.count(), 0);

    tool->setAllowDrag(false);
    // Starts on the line's new place at 70, so only the switched-off dragging keeps it from moving
    // to 90.
    drag(&chart, at(30, 70), at(60, 90), Qt::LeftButton);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_NEAR(tool->value(), 70, 0.3);
}

TEST(RichTextLite, StripsTagsAndParsesTheSubset)
{
    EXPECT_EQ(RichTextLite::stripTags(QStringLiteral("<b>Ab</b> c<font color=255>d</font>")),
              QStringLiteral("Ab cd"));
    // A lone angle bracket that forms no tag is text and has to survive.
    EXPECT_EQ(RichTextLite::stripTags(QStringLiteral("a > b")), QStringLiteral("a > b"));
    EXPECT_EQ(RichTextLite::stripTags(QStringLiteral("a < b")), QStringLiteral("a < b"));

    // Covers nesting, both kinds of line break and an entity. The break belongs to the run that
    // follows it, so "z" and "w & v" carry the flag and "y" does not. The colour number has red in
    // its lowest byte: 255 is pure red.
    const auto runs = RichTextLite::parse(QStringLiteral("<b><font color=255>X</font></b>y<br>z\rw &amp; v"));
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, QStringLiteral("X"));
    EXPECT_TRUE(runs[0].bold);
    EXPECT_EQ(runs[0].color, QColor(255, 0, 0));
    EXPECT_FALSE(runs[1].bold);
    EXPECT_FALSE(runs[1].color.isValid());
    EXPECT_TRUE(runs[2].lineBreak);
    EXPECT_EQ(runs[2].text, QStringLiteral("z"));
    EXPECT_TRUE(runs[3].lineBreak);
    EXPECT_EQ(runs[3].text, QStringLiteral("w & v"));
}

// Laid out once, the runs draw as QPainter::drawText draws them one after another: bold where bold, each
// line one font height below the one before.
TEST(RichTextLayout, DrawsTheRunsAsDrawTextDoes)
{
    const auto runs = RichTextLite::parse(
        QStringLiteral("<b><font color=0>OTP 2024.03.12 </font></b><font color=255>Záró: 100,5;   </font>\r"
                       "<b>MVAClose(21):   </b>99,75   "));
    const QFont font(QStringLiteral("Arial"), 8);
    QImage drawn(300, 40, QImage::Format_RGB32), laid = drawn;
    drawn.fill(Qt::white);
    laid.fill(Qt::white);
    const QPointF at(3.5, 2);
    {
        // The reference picture, drawn run by run. Metrics are taken for the image itself, and x
        // moves on by the unrounded advance, so rounding cannot add up along a line.
        QPainter p(&drawn);
        double x = at.x(), y = at.y();
        for (const RichTextLite::Run &r : runs) {
            QFont f = font;
            f.setBold(r.bold);
            const QFontMetricsF fm(f, &drawn);
            if (r.lineBreak) {
                x = at.x();
                // The line height comes from the regular font even when the new line starts bold.
                y += QFontMetricsF(font, &drawn).height();
            }
            p.setFont(f);
            p.setPen(r.color.isValid() ? r.color : QColor(Qt::black));
            // drawText takes the baseline, so the ascent is added to the top of the line.
            p.drawText(QPointF(x, y + fm.ascent()), r.text);
            x += fm.horizontalAdvance(r.text);
        }
    }
    {
        QPainter p(&laid);
        RichTextLayout(runs, font, &laid).draw(p, at, Qt::black);
    }
    EXPECT_TRUE(drawn == laid);
}

// A layout that takes over the runs of an earlier one draws as one laid out afresh: runs of the same text
// come back at new places, and a text in the other weight is shaped again.
TEST(RichTextLayout, TakesOverTheRunsOfAnEarlierLayout)
{
    const QFont font(QStringLiteral("Arial"), 8);
    QImage taken(300, 40, QImage::Format_RGB32), fresh = taken;
    const auto before = RichTextLite::parse(
        QStringLiteral("<b>OTP </b>Záró: 100,5; <b>Max:</b> 101\r<b>MVA:</b> 99,75 <b>Záró:</b> 7"));
    // "Max:" keeps its text but moves, as the amount before it grows from 100,5 to 1 000,25, and
    // "MVA:" no longer starts its line. "Záró: 100,5; " was regular and is now bold, so its
    // earlier shaping would have the wrong widths.
    const auto now = RichTextLite::parse(
        QStringLiteral("<b>OTP </b>Záró: 1 000,25; <b>Max:</b> 101\r<b>Záró: 100,5; </b><b>MVA:</b> 99,75"));
    const RichTextLayout earlier(before, font, &taken);
    // Both layouts are built from the same runs; only the first is given the earlier layout, so a
    // difference in the pictures can come only from what was taken over.
    for (auto [image, layout] : {std::pair{&taken, RichTextLayout(now, font, &taken, &earlier)},
                                 std::pair{&fresh, RichTextLayout(now, font, &fresh)}}) {
        image->fill(Qt::white);
        QPainter p(image);
        layout.draw(p, QPointF(3.5, 2), Qt::black);
    }
    EXPECT_TRUE(taken == fresh);
}

// A rounded box is copied from an image drawn once; it lands where drawing it directly puts it, at whole and
// part pixels, and follows its box as it moves and grows.
TEST(AnnotationTool, RoundedBoxLooksAsDrawnDirectly)
{
    Chart chart;
    chart.resize(200, 120);
    auto *note = new AnnotationTool(&chart);
    note->setRoundSize(7);
    note->setTransparency(75);
    note->setColor(QColor(128, 128, 128));
    note->setFramePen(QPen(Qt::darkBlue, 1));
    // The same box at whole, half and quarter pixels, then back at the first place but wider,
    // where a picture kept from the 60 pixel box would no longer fit.
    const struct
    {
        QPointF at;
        int width;
    } places[] = {{{20, 10}, 60}, {{20.5, 10.25}, 60}, {{33.75, 41.5}, 60}, {{20, 10}, 87}};
    for (const auto &place : places) {
        SCOPED_TRACE(place.width);
        note->setCustomPosition(place.at.x(), place.at.y());
        note->setCustomWidth(place.width);
        note->setCustomHeight(30);
        // Needed on each pass, because the pass before switched the note off to get its
        // background.
        note->setActive(true);
        const QImage copied = chart.toImage(chart.size());
        const QRectF box = note->bounds().adjusted(0, 0, -1, -1);
        note->setActive(false);
        // The chart without the note is the ground on which the reference box is drawn.
        QImage drawn = chart.toImage(chart.size());
        {
            QPainter p(&drawn);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(note->framePen());
            // A transparency of 75 leaves 25 percent of 255, which is 63.75, so alpha 64. The
            // round size of 7 is a diameter, hence corner radii of 3.5.
            p.setBrush(QColor(128, 128, 128, 64));
            p.drawRoundedRect(box, 3.5, 3.5);
        }
        int worst = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb a = copied.pixel(x, y), b = drawn.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        }
        // Blending through a stored image rounds once more than drawing directly, so each colour
        // channel may be off by up to 2 of 255.
        EXPECT_LE(worst, 2);
    }
}

TEST(AnnotationTool, SizeIsMeasuredOnTheStrippedText)
{
    Chart chart;
    chart.resize(400, 300);
    chart.layoutFor(chart.rect());
    auto *note = new AnnotationTool(&chart);
    QFont font(QStringLiteral("DejaVu Sans"), 9);
    note->setFont(font);
    note->setTextFormat(AnnotationTextFormat::Html);
    note->setFramePen(QPen(Qt::black, 2));
    note->setText(QStringLiteral("<b><font color=0>Ab</font></b>\r<font color=255>longer line</font>"));

    // The regular font will do for the width, because the longer second line is not bold. Counting
    // the tags as text would make the box far too wide.
    const QFontMetricsF fm(font, &chart);
    const QSizeF size = note->boxSize();
    EXPECT_NEAR(size.width(), fm.horizontalAdvance(QStringLiteral("longer line")) + 2 * 3 + 1, 1e-6);
    EXPECT_NEAR(size.height(), 2 * fm.height() + 2 * 3 + 1, 1e-6);

    note->setText(QString());
    // An empty text still takes the height of one line, plus the same 2 * 3 + 1 as above.
    EXPECT_NEAR(note->boxSize().height(), fm.height() + 7, 1e-6);

    note->setPosition(AnnotationPosition::RightBottom);
    const QRectF box = note->bounds();
    // This position keeps the box 10 pixels from the chart's right and bottom edges, at 390 and
    // 290.
    EXPECT_NEAR(box.right(), 400 - 10, 1e-6);
    EXPECT_NEAR(box.bottom(), 300 - 10, 1e-6);

    note->setPositionUnits(PositionUnits::Percent);
    // Setting a custom position also ends the RightBottom placement. In percent of the 400 x 300
    // chart, 50 and 10 give 200 and 30.
    note->setCustomPosition(50, 10);
    EXPECT_EQ(note->bounds().topLeft(), QPointF(200, 30));
    // A custom height replaces the one measured from the text.
    note->setCustomHeight(16);
    EXPECT_EQ(note->bounds().height(), 16);
}

} // namespace
