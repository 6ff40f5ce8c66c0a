/*
 * Collects tests of small independent helpers: number and period texts, a colour choice, file name
 * and separator handling, and the capture of a widget as a picture. Each test calls its helper
 * directly and shares no state with the others.
 */
#include "core/ControlCapture.h"
#include "core/PeriodLabel.h"
#include "core/PriceDisplay.h"
#include "core/TextHelpers.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(HelperRoutines, FormatChange)
{
    // Two decimals with a comma and no thousands separator. Positive values get an explicit plus
    // sign, and zero gets no sign.
    EXPECT_EQ(FormatChange(1.234), QStringLiteral("+1,23"));
    EXPECT_EQ(FormatChange(0), QStringLiteral("0,00"));
    EXPECT_EQ(FormatChange(-0.5), QStringLiteral("-0,50"));
    EXPECT_EQ(FormatChange(12345.678), QStringLiteral("+12345,68"));
}

TEST(HelperRoutines, UpDownColor)
{
    const QColor steady(Qt::blue);
    const QColor falling(Qt::red);
    // The result is white unless the second number is below the first. Then 9 against 9 gives the
    // first colour, and 9.5, being above 9, gives the second.
    EXPECT_EQ(UpDownColor(steady, falling, 10, 10, 20), QColor(Qt::white));
    EXPECT_EQ(UpDownColor(steady, falling, 10, 11, 20), QColor(Qt::white));
    EXPECT_EQ(UpDownColor(steady, falling, 10, 9, 9), steady);
    EXPECT_EQ(UpDownColor(steady, falling, 10, 9, 9.5), falling);
}

TEST(HelperRoutines, PeriodLabel)
{
    // The index is the period number. 0, 10 and -1 lie outside the known range and give an empty
    // text; the leading blank belongs to the last three labels.
    const char *const expected[] = {"", "1", "5", "10", "15", "30", "60", " NAPI", " HETI", " HAVI", ""};
    for (int period = 0; period <= 10; ++period)
        EXPECT_EQ(PeriodLabel(period), QString::fromLatin1(expected[period])) << period;
    EXPECT_EQ(PeriodLabel(-1), QString());
}

TEST(HelperRoutines, FileNameOfAndReplaceCharWithCR)
{
    EXPECT_EQ(FileNameOf(QStringLiteral("/home/u/Quorvel Elemzések/könyv.mwf")), QStringLiteral("könyv.mwf"));
    // Slash, backslash and drive colon all end the folder part, whatever the platform. A path
    // ending in a separator has an empty name.
    EXPECT_EQ(FileNameOf(QStringLiteral("C:\\Adatok\\könyv.mwf")), QStringLiteral("könyv.mwf"));
    EXPECT_EQ(FileNameOf(QStringLiteral("C:könyv.mwf")), QStringLiteral("könyv.mwf"));
    EXPECT_EQ(FileNameOf(QStringLiteral("könyv.mwf")), QStringLiteral("könyv.mwf"));
    EXPECT_EQ(FileNameOf(QStringLiteral("/tmp/")), QString());
    // Two separators in a row keep the empty piece between them, so splitting gives four parts.
    EXPECT_EQ(ReplaceCharWithCR(QStringLiteral("a;b;;c"), u';'), QStringLiteral("a\rb\r\rc"));
    EXPECT_EQ(ReplaceCharWithCR(QStringLiteral("a;b;;c"), u';').split(u'\r').size(), 4);
}

TEST(HelperRoutines, CaptureControlBitmapLeavesTheFrameOut)
{
    QFrame frame;
    frame.setFrameStyle(QFrame::Box | QFrame::Plain);
    frame.setLineWidth(1);
    frame.setAutoFillBackground(true);
    QPalette palette = frame.palette();
    // Three colours tell the sources apart: yellow background, black box line, green child.
    palette.setColor(QPalette::Window, Qt::yellow);
    palette.setColor(QPalette::WindowText, Qt::black);
    frame.setPalette(palette);
    frame.resize(40, 30);
    auto *child = new QWidget(&frame);
    child->setAutoFillBackground(true);
    QPalette childPalette = child->palette();
    childPalette.setColor(QPalette::Window, Qt::green);
    child->setPalette(childPalette);
    child->setGeometry(11, 11, 10, 10);

    const QImage image = CaptureControlBitmap(&frame).toImage();
    // A line of 1 pixel on each side is left out: 40 - 2 = 38 and 30 - 2 = 28. The child at 11
    // therefore appears at 10.
    ASSERT_EQ(image.size(), QSize(38, 28));
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(Qt::yellow)) << "the box line is outside the picture";
    EXPECT_EQ(QColor(image.pixel(37, 27)), QColor(Qt::yellow));
    EXPECT_EQ(QColor(image.pixel(10, 10)), QColor(Qt::green)) << "children are painted, shifted by the frame";

    QWidget plain;
    plain.resize(20, 10);
    EXPECT_EQ(CaptureControlBitmap(&plain).size(), QSize(20, 10));
    // A null widget is accepted and gives a null pixmap.
    EXPECT_TRUE(CaptureControlBitmap(nullptr).isNull());
}

} // namespace
