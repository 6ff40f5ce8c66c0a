// Renders a 1600x900 price chart (candles, two averages, volume pane) to a PNG file.
// Usage: chartengine_demo [output.png] [bars]

#include "SampleChart.h"
#include "chartengine/AnnotationTool.h"
#include "chartengine/ColorLineTool.h"
#include "chartengine/CursorTool.h"

#include <QApplication>
#include <QImage>
#include <cstdio>

// Builds a sample chart off screen, marks its last close with a dotted line, adds a vertical
// cursor and an HTML note, and saves the picture. The sample is built first because the line and
// the cursor take their values from its candles. The process returns 1 when the image cannot be
// written.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("chartengine_demo.png");
    const int bars = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 160;

    Chart chart;
    chart.resize(1600, 900);
    SampleChart sample;
    sample.build(chart, bars);
    sample.fitWidths(chart);

    auto *last = new ColorLineTool(&chart);
    last->setAxis(chart.leftAxis());
    last->setValue(sample.candles->closeValue(sample.candles->count() - 1));
    last->setPen(QPen(Qt::red, 2, Qt::DotLine));

    auto *cursor = new CursorTool(&chart);
    cursor->setStyle(CursorStyle::Vertical);
    cursor->setSeries(sample.candles);
    cursor->setSnap(true);
    cursor->setPen(QPen(Qt::gray));
    // Integer arithmetic picks a bar two thirds of the way along: with the default 160 bars, 320 /
    // 3 gives index 106.
    cursor->setXValue(sample.candles->xValue(bars * 2 / 3));

    auto *info = new AnnotationTool(&chart);
    info->setTextFormat(AnnotationTextFormat::Html);
    info->setTransparency(75);
    info->setRoundSize(7);
    info->setColor(QColor(0x80, 0x80, 0x80));
    info->setText(QStringLiteral(
        "<b><font color=0>OTP 2000.06.01 </font></b><font color=0>Nyitó: 101,5; Záró: 102,25</font>\r"
        "<font color=16711680><b>Mozgóátlag (20):   </b>100,12   </font>"));
    // The next line reads pixel positions from the axes, so the layout is worked out first, for
    // the same 1600x900 that toImage renders below.
    chart.layoutFor(QRect(0, 0, 1600, 900));
    info->setCustomPosition(chart.bottomAxis()->iStartPos() + 5, chart.leftAxis()->iStartPos() + 5);

    const QImage image = chart.toImage(QSize(1600, 900));
    if (!image.save(out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s\n", qPrintable(out));
    return 0;
}
