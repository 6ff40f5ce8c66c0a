/*
 * Checks the pictures, hot spots and cursors that drag objects supply while something is dragged.
 * The tab objects capture a rectangle of their control, the chart object captures the whole
 * control, and the main chart object draws a name instead. The hot spot is set in control
 * coordinates and comes back relative to the picture.
 */
#include "core/DisplayDragControlObject.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A control whose pixels tell where they came from: red left of x 150, blue from there on.
class Stripes : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, 150, height()), Qt::red);
        painter.fillRect(QRect(150, 0, width() - 150, height()), Qt::blue);
    }
};

} // namespace

TEST(DisplayDragControlObject, TabPicturesShowTheCaptureWithTheirHotSpots)
{
    Stripes control;
    control.resize(300, 30);
    // The captured rectangle starts at x 120, so the colour change at 150 must appear at 30 in the
    // picture.
    TBSDisplayDragControlObject sheetTab(&control, 120, 4, 80, 22);
    TWBDisplayDragControlObject workbookTab(&control, 120, 4, 80, 22);
    sheetTab.SetHotSpot(QPoint(150, 10));
    workbookTab.SetHotSpot(QPoint(150, 10));

    const DragImage sheet = sheetTab.GetDragImages();
    EXPECT_EQ(sheet.pixmap.size(), QSize(80, 22));
    // Both tabs shift x by the rectangle's left edge, 150 - 120 = 30. Only the workbook tab also
    // shifts y, 10 - 4 = 6; the sheet tab keeps 10.
    EXPECT_EQ(sheet.hotSpot, QPoint(30, 10));
    EXPECT_EQ(workbookTab.GetDragImages().hotSpot, QPoint(30, 6));
    const QImage image = sheet.pixmap.toImage();
    // Neighbouring pixels on both sides of the change pin the capture to the exact column.
    EXPECT_EQ(image.pixelColor(29, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(30, 5), QColor(Qt::blue));
}

TEST(DisplayDragControlObject, ChartPictureIsTheWholeControl)
{
    Stripes chart;
    chart.resize(260, 90);
    TChartDragControlObject drag(&chart);
    drag.SetHotSpot(QPoint(40, 70));
    const DragImage image = drag.GetDragImages();
    EXPECT_EQ(image.pixmap.size(), QSize(260, 90));
    EXPECT_EQ(image.hotSpot, QPoint(40, 70));
}

TEST(DisplayDragControlObject, MainChartPictureIsTheBoldNameAboveTheCursor)
{
    QWidget chart;
    TMainChartDragControlObject drag(&chart, QStringLiteral("OTP Bank"));
    const DragImage image = drag.GetDragImages();
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    EXPECT_EQ(image.pixmap.size(), QSize(metrics.horizontalAdvance("OTP Bank"), metrics.height()));
    // No hot spot is set here: the bottom centre of the picture is used, which puts the name above
    // the cursor.
    EXPECT_EQ(image.hotSpot, QPoint(image.pixmap.width() / 2, image.pixmap.height()));
}

TEST(DisplayDragControlObject, CursorSaysWhetherTheTargetAccepts)
{
    QWidget control;
    TBSDisplayDragControlObject drag(&control, 0, 0, 10, 10);
    EXPECT_EQ(drag.GetDragCursor(true).shape(), Qt::DragMoveCursor);
    EXPECT_EQ(drag.GetDragCursor(false).shape(), Qt::ForbiddenCursor);
}
