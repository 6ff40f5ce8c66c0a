#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QLineF>
#include <QPen>
#include <QStaticText>
#include <QString>

class QPainter;

// The pen of a drawing as stored: colour 0x00BBGGRR, width in pixels 1..10, style code 0 solid,
// 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
struct DrawPen
{
    int Color = 0xFF0000; // blue
    int Width = 1;
    int Style = 0;

    bool operator==(const DrawPen &) const = default;
};

// The font of a drawing as stored: style flags bold 1, italic 2, underline 4, strike-out 8; size in
// points 1..30.
struct DrawFont
{
    QString Name = QStringLiteral("Arial");
    int Size = 12;
    int Color = 0xFF0000;
    int Style = 0;

    bool operator==(const DrawFont &) const = default;
};

// How one primitive strokes: a pen below 2 pixels draws plain, one of 2 or more smoothed with a
// fractional width, both opaque in the pen's colour.
struct PenPath
{
    QPen pen;
    bool smooth = false;
};

namespace DrawStyle {

// Values from other people's files brought into the ranges the property popups offer.
int ClampPenWidth(int width);
int ClampPenStyle(int style);
int ClampFontSize(int size);

// The path for pen; styleCode, when 0 or more, replaces the pen's own style (the dotted levels).
PenPath PenPathFor(const DrawPen &pen, int styleCode = -1);
// A smoothed line along one pixel row or column with whole-pixel ends and an even width covers whole
// pixels only, and so does a solid one-pixel hairline drawn without smoothing: filled rectangles (one
// per dash) give the very pixels the stroke gives, at a fraction of its cost. Draws and returns true
// for such a line; false, drawing nothing, for any other.
// The painter's pen, brush and smoothing are left as they were.
bool FillRectilinear(QPainter &painter, const QLineF &line, const QPen &pen);
// The label font: the pixel size is the point size times scale; bold and italic only.
QFont LabelFont(const DrawFont &font, double scale);

// A label font with its metrics, kept for reuse: building a font and measuring with it per label would
// cost more than drawing the label. Main thread only.
struct LabelFace
{
    QFont font;
    QFontMetricsF metrics;
    // The text laid out once in this font; its size is what the label measures.
    const QStaticText &Text(const QString &text) const;

    mutable QHash<QString, QStaticText> texts;
};
const LabelFace &LabelFaceFor(const DrawFont &font, double scale);
QColor ColorOf(int bgr);

} // namespace DrawStyle
