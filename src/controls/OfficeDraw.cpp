/*
 * Draws faces, outlines, captions and small glyphs for tabs and buttons, resolving system colours
 * only while painting. PaintGradientFace and PaintTabShape share one route: fillFace asks
 * faceHalves for the geometry of two halves and fillHalf paints each, PaintTabShape first clipping
 * to the outline from BuildTabPath. DrawOfficeCaption chooses between a plain and an anti-aliased
 * route, which can both shorten the text through FitCaption and report its place in textRect.
 * Apart from the font family cache, nothing is kept between calls.
 */
#include "controls/OfficeDraw.h"

#include "platform/WindowsFont.h"

#include <QBrush>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// Halves go to the even neighbour, as the processor's default rounding does.
int roundEven(double value)
{
    return int(std::nearbyint(value));
}

int red(TColor c)
{
    return int(c & 0xFF);
}
int green(TColor c)
{
    return int(c >> 8 & 0xFF);
}
int blue(TColor c)
{
    return int(c >> 16 & 0xFF);
}

// The right and bottom edges are exclusive: left 0 and right 10 cover pixels 0 to 9.
// QRect::right() would answer 9, so pass x + width instead.
QRect fromEdges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

int measuredWidth(const QString &text, CaptionMeasure measure, const QFontMetrics &metrics)
{
    // The whole string counts here, ampersands included, while the other measure leaves out the
    // mnemonic ampersand: "&File" is one character wider in this one.
    if (measure == CaptionMeasure::GdiPlus)
        return metrics.horizontalAdvance(text);
    return metrics.size(Qt::TextSingleLine | Qt::TextShowMnemonic, text).width();
}

bool fits(const QString &text, int available, CaptionMeasure measure, const QFontMetrics &metrics)
{
    const int width = measuredWidth(text, measure, metrics);
    // Both comparisons are strict, and GdiPlus keeps two pixels back: of 50 available, a width of
    // 47 fits and 48 does not, where Gdi still takes 49.
    return measure == CaptionMeasure::GdiPlus ? available - 2 > width : available > width;
}

int horizontalFlag(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify:
        return Qt::AlignRight;
    case taCenter:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

// Asking the font database resolves the family through the system's aliases every time: the answer is
// kept, as captions are drawn at every tab paint.
bool familyInstalled(const QString &family)
{
    static QHash<QString, bool> known;
    const auto found = known.constFind(family);
    if (found != known.constEnd())
        return *found;
    const bool installed = QFontDatabase::hasFamily(family);
    known.insert(family, installed);
    return installed;
}

QFont captionFont(const QFont &font)
{
    const QString family = WindowsFont::family(font.family());
    // Only family and size are carried over; bold, italic and underline stay at the defaults of a
    // new QFont. A family that is not installed is replaced by the one WindowsFont gives for
    // Arial.
    QFont result(familyInstalled(family) ? family : WindowsFont::family(QStringLiteral("Arial")));
    if (font.pixelSize() > 0)
        result.setPixelSize(font.pixelSize());
    else
        result.setPointSizeF(font.pointSizeF());
    return result;
}

void drawAntiAliasedCaption(QPainter &painter, TAlignment alignment, const QRect &rect, QString caption,
                            const QFont &font, TColor color, TTabPosition position, bool ellipsis,
                            QRect &textRect)
{
    const QFont gdipFont = captionFont(font);
    const QFontMetrics metrics(gdipFont);
    if (ellipsis)
        caption = FitCaption(caption, rect, CaptionMeasure::GdiPlus, metrics, true, position);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(gdipFont);
    painter.setPen(ToQColor(color));
    const int flags = horizontalFlag(alignment) | Qt::AlignVCenter | Qt::TextShowMnemonic;
    QRectF layout(rect);
    if (position == tpRight) {
        // Vertical text: lines run downwards, glyphs turned a quarter clockwise.
        painter.translate(QRectF(rect).center());
        painter.rotate(90);
        // Width and height change places around the new origin: a 20 x 100 tab gets the layout
        // rectangle (-50, -10, 100, 20).
        layout = QRectF(-rect.height() / 2.0, -rect.width() / 2.0, rect.height(), rect.width());
    }
    // boundingRect works in the turned coordinates, so its result is mapped out through the
    // transform. This has to happen after setFont and before restore(), which drops both.
    const QRectF bounds = painter.transform().mapRect(painter.boundingRect(layout, flags, caption));
    painter.drawText(layout, flags, caption);
    painter.restore();
    textRect = fromEdges(roundEven(bounds.x()), roundEven(bounds.y()), roundEven(bounds.x() + bounds.width()),
                         roundEven(bounds.y() + bounds.height()));
}

// The measuring rectangle is two pixels wide: without ellipsis every word breaks onto a line of its own.
QSize gdiCalcSize(const QString &caption, bool ellipsis, const QFontMetrics &metrics)
{
    const int flags = Qt::TextSingleLine | Qt::TextShowMnemonic;
    if (ellipsis)
        return metrics.size(flags, caption);
    const QStringList words = caption.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int widest = 0;
    for (const QString &word : words)
        widest = std::max(widest, metrics.size(flags, word).width());
    // "Save chart" makes two lines as wide as the wider word; a caption of nothing but spaces
    // still counts as one line high.
    return QSize(widest, int(std::max<qsizetype>(1, words.size())) * metrics.height());
}

// Draws with the painter's own font and pen, which the caller has to set beforehand. textRect
// comes from the measured size and does not follow the alignment.
void drawPlainCaption(QPainter &painter, TAlignment alignment, const QRect &rect, QString caption,
                      TTabPosition position, bool ellipsis, QRect &textRect, CaptionVariant variant)
{
    const QFontMetrics metrics(painter.font());
    if (ellipsis)
        caption = FitCaption(caption, rect, CaptionMeasure::Gdi, metrics, true, position);
    const QSize calc = gdiCalcSize(caption, ellipsis, metrics);
    const int right = rect.x() + std::max(2, calc.width());
    if (variant == CaptionVariant::TabSet) {
        const int y0 = rect.y() + (rect.height() - calc.height()) / 2;
        textRect = fromEdges(rect.x(), y0, right, y0 + calc.height());
    } else {
        textRect = fromEdges(rect.x(), rect.y(), right, calc.height());
    }
    const QRect target = variant == CaptionVariant::WorkBook ? rect.translated(3, 0) : rect;
    painter.drawText(target,
                     horizontalFlag(alignment) | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
                     caption);
}

} // namespace

// percent is the share of color1. At 100 and above, or 0 and below, the chosen colour comes back
// as it was given, so a system colour stays unresolved. In between, white and black at 50 give
// 127.5 per channel, which rounds to the even 128.
TColor MixColors(TColor color1, TColor color2, int percent)
{
    if (percent >= 100)
        return color1;
    if (percent <= 0)
        return color2;
    const TColor c1 = ColorToRGB(color1);
    const TColor c2 = ColorToRGB(color2);
    const double x = percent / 100.0;
    auto mix = [x](int a, int b) { return roundEven(x * a + (1 - x) * b); };
    return RGBColor(mix(red(c1), red(c2)), mix(green(c1), green(c2)), mix(blue(c1), blue(c2)));
}

quint32 ColorToArgb(TColor color)
{
    const TColor c = ColorToRGB(color);
    // Turns the byte order around and sets full alpha: clRed, 0x000000FF, becomes 0xFFFF0000.
    return 0xFF000000u + (quint32(red(c)) << 16) + (quint32(green(c)) << 8) + quint32(blue(c));
}

void PaintBandGradient(QPainter &painter, TColor fromColor, TColor toColor, int steps, const QRect &rect,
                       bool horizontal)
{
    if (steps == 0)
        steps = 1;
    const TColor from = ColorToRGB(fromColor);
    const TColor to = ColorToRGB(toColor);
    // The first band has exactly the from colour and the last stays one step short of the to
    // colour: 0 to 100 in 4 steps gives 0, 25, 50 and 75.
    const double stepR = double(red(to) - red(from)) / steps;
    const double stepG = double(green(to) - green(from)) / steps;
    const double stepB = double(blue(to) - blue(from)) / steps;
    const int left = rect.x(), top = rect.y();
    const int right = rect.x() + rect.width(), bottom = rect.y() + rect.height();
    const double bandWidth = horizontal ? double(right - 1 - left) / steps : double(bottom - 1 - top) / steps;
    for (int i = 0; i < steps; ++i) {
        const QColor band(red(from) + roundEven(i * stepR), green(from) + roundEven(i * stepG),
                          blue(from) + roundEven(i * stepB));
        const int offset = quint16(roundEven(i * bandWidth));
        // One pixel more than the rounded width closes the gaps that rounding could leave. A rect
        // 101 wide in 4 steps has bands at 0, 25, 50 and 75, each 26 wide, and the last ends with
        // pixel 100.
        const int extent = roundEven(bandWidth) + 1;
        const QRect r = horizontal ? fromEdges(left + offset, top, left + offset + extent, bottom)
                                   : fromEdges(left, top + offset, right, top + offset + extent);
        painter.fillRect(r, band);
    }
}

TXpColorScheme GetXpColorScheme()
{
    return xcsNone;
}

void DrawRoundRectOutline(QPainter &painter, const QPen &pen, int x, int y, int width, int height, int radius)
{
    // Angles turn clockwise on screen in the figure's definition; Qt counts them the other way.
    const double d = 2.0 * radius;
    QPainterPath path;
    path.moveTo(x + radius, y);
    path.lineTo(x + width - d, y);
    // arcTo first draws a line to the start of its arc, so the straight sides may stop short. With
    // x 0, width 49 and radius 3 the top line ends at 43 and the arc starts at 46, its topmost
    // point.
    path.arcTo(QRectF(x + width - d, y, d, d), -270, -90);
    path.lineTo(x + width, y + height - d);
    path.arcTo(QRectF(x + width - d, y + height - d, d, d), 0, -90);
    path.lineTo(x + radius, y + height);
    path.arcTo(QRectF(x, y + height - d, d, d), -90, -90);
    path.lineTo(x, y + radius);
    path.arcTo(QRectF(x, y, d, d), -180, -90);
    path.closeSubpath();
    painter.strokePath(path, pen);
}

// The lines run along x and x + width themselves, which is why the face painters pass the size
// less one to bring the far lines in to the last column and row.
void DrawRectOutline(QPainter &painter, const QPen &pen, int x, int y, int width, int height)
{
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + width, y);
    path.lineTo(x + width, y + height);
    path.lineTo(x, y + height);
    path.closeSubpath();
    painter.strokePath(path, pen);
}

QString FitCaption(QString caption, const QRect &rect, CaptionMeasure measure, const QFontMetrics &metrics,
                   bool ellipsis, TTabPosition position)
{
    // The room is measured along the text, which runs over the height of the tab in a left or
    // right row.
    const int available = position == tpLeft || position == tpRight ? rect.height() : rect.width();
    if (fits(caption, available, measure, metrics))
        return caption;
    const QString suffix = ellipsis ? QStringLiteral("...") : QString();
    for (qsizetype n = caption.size() + 1; n > 0; --n) {
        // Measures caption and suffix together. When even the suffix does not fit, the caption is
        // chopped to nothing and the bare "..." is returned, so the result can be wider than the
        // room.
        if (fits(caption + suffix, available, measure, metrics) || caption.isEmpty())
            break;
        caption.chop(1);
    }
    return caption + suffix;
}

void DrawOfficeCaption(QPainter &painter, TAlignment alignment, const QRect &rect, QString caption,
                       const QFont &font, TColor fontColor, bool enabled, TAntiAlias antiAlias,
                       TTabPosition position, bool ellipsis, QRect &textRect, CaptionVariant variant)
{
    // textRect is left untouched here, so the caller has to give it a value of its own first.
    if (caption.isEmpty())
        return;
    // This route ignores font, fontColor and enabled: the painter's font and pen decide, a
    // disabled look included.
    if (antiAlias == aaNone) {
        drawPlainCaption(painter, alignment, rect, caption, position, ellipsis, textRect, variant);
        return;
    }
    drawAntiAliasedCaption(painter, alignment, rect, caption, font, enabled ? fontColor : clGray, position,
                           ellipsis, textRect);
}

TColor AdjustColorPercent(TColor color, int percentRed, int percentGreen, int percentBlue)
{
    const TColor c = ColorToRGB(color);
    auto adjust = [](int channel, int percent) {
        // A zero channel cannot be scaled, so a positive percentage becomes its value: +20 gives
        // 20, and a negative one leaves 0.
        if (channel == 0)
            return percent >= 0 ? percent : 0;
        // Capped at 1, so a positive percentage leaves a channel above zero as it is, while -25
        // turns 200 into 150.
        const double factor = std::min(1.0, (100.0 + percent) / 100.0);
        return roundEven(channel * factor);
    };
    return RGBColor(adjust(red(c), percentRed), adjust(green(c), percentGreen), adjust(blue(c), percentBlue));
}

namespace {

// The gradient is laid over one rectangle and painted into another, so a target smaller than over
// shows only that part of the run.
void paintLinear(QPainter &painter, const QRectF &over, TGDIPGradient kind, TColor from, TColor to,
                 const QRectF &target)
{
    QLinearGradient gradient;
    switch (kind) {
    case ggDiagonalForward:
        gradient = QLinearGradient(over.topLeft(), over.bottomRight());
        break;
    case ggDiagonalBackward:
        gradient = QLinearGradient(over.topRight(), over.bottomLeft());
        break;
    default:
        gradient = QLinearGradient(over.topLeft(), over.bottomLeft());
        break;
    }
    gradient.setColorAt(0, ToQColor(from));
    gradient.setColorAt(1, ToQColor(to));
    painter.fillRect(target, gradient);
}

} // namespace

void PaintEllipseGlow(QPainter &painter, const QRectF &ellipse, QPointF centre, TColor centreColor,
                      TColor surroundColor, const QRectF &target)
{
    if (ellipse.width() <= 0 || ellipse.height() <= 0)
        return;
    // A focal radial gradient on the unit circle, stretched onto the ellipse: the colour runs linearly
    // along every ray from the centre point to the ellipse.
    const QPointF focal((centre.x() - ellipse.center().x()) / (ellipse.width() / 2),
                        (centre.y() - ellipse.center().y()) / (ellipse.height() / 2));
    QRadialGradient gradient(QPointF(0, 0), 1, focal);
    gradient.setColorAt(0, ToQColor(centreColor));
    gradient.setColorAt(1, ToQColor(surroundColor));
    QBrush brush(gradient);
    QTransform toEllipse;
    toEllipse.translate(ellipse.center().x(), ellipse.center().y());
    toEllipse.scale(ellipse.width() / 2, ellipse.height() / 2);
    brush.setTransform(toEllipse);
    painter.save();
    // Intersecting keeps a clip set by the caller, such as the tab outline of PaintTabShape, in
    // force.
    painter.setClipRect(target, Qt::IntersectClip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    // Corners of target outside the ellipse are not painted, so the caller fills them with the
    // surround colour first.
    painter.drawEllipse(ellipse);
    painter.restore();
}

// The mirror colours fill the lower half and the others the upper one. The upper half has to come
// second, as its linear gradient reaches one row into the lower half.
void DrawOfficeFace(QPainter &painter, const QRect &rect, TColor color, TColor colorTo, TColor colorMirror,
                    TColor colorMirrorTo, TColor borderColor, TGDIPGradient gradient,
                    TGDIPGradient gradientMirror, bool rounded)
{
    const int l = rect.x(), t = rect.y(), r = rect.x() + rect.width(), b = rect.y() + rect.height();
    const int w = r - l, h = b - t, hh = h / 2, hw = w / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);

    painter.fillRect(fromEdges(l, t + hh, r, b), ToQColor(colorMirror));
    // The glow's ellipse is as high as the whole face and centred on the bottom edge: with t 0 and
    // h 20 it spans 10 to 30 around y 20.
    if (gradientMirror == ggRadial)
        PaintEllipseGlow(painter, QRectF(l, t + hh, w, h), QPointF(l + hw, b), colorMirrorTo, colorMirror,
                         QRectF(l + 1, t + hh, w - 1, hh + 1));
    else
        paintLinear(painter, QRectF(l, t + hh, w, hh), gradientMirror, colorMirror, colorMirrorTo,
                    QRectF(l + 1, t + hh + 1, w - 1, hh - 1));

    painter.fillRect(fromEdges(l, t, r, t + hh), ToQColor(color));
    // A vertical gradient spans the half plus one row, so it ends with its fill, while a diagonal
    // one spans the whole face and shows only its upper part.
    if (gradient == ggRadial)
        PaintEllipseGlow(painter, QRectF(l, t - hh, w, h), QPointF(l + hw, t), colorTo, color,
                         QRectF(l + 1, t + 1, w - 1, h - hh - 1));
    else
        paintLinear(painter, gradient == ggVertical ? QRectF(l, t, w, hh + 1) : QRectF(l, t, w, h), gradient,
                    color, colorTo, QRectF(l + 1, t + 1, w - 1, hh));

    if (borderColor != clNone) {
        // Only the outline is smoothed; the fills above need hard pixel edges to meet without a
        // blend.
        painter.setRenderHint(QPainter::Antialiasing, true);
        const QPen pen(ToQColor(borderColor), 1);
        if (rounded)
            DrawRoundRectOutline(painter, pen, l, t, w - 1, h - 1, 3);
        else
            DrawRectOutline(painter, pen, l, t, w - 1, h - 1);
    }
    painter.restore();
}

void DrawGradientBands(QPainter &painter, TColor startColor, TColor endColor, int steps, const QRect &rect,
                       bool horizontal)
{
    if (steps == 0)
        steps = 1;
    const TColor from = ColorToRGB(startColor);
    const TColor to = ColorToRGB(endColor);
    const double size = horizontal ? double(rect.width()) / steps : double(rect.height()) / steps;
    const int left = rect.x(), top = rect.y(), right = rect.x() + rect.width(),
              bottom = rect.y() + rect.height();
    for (int n = 0; n < steps; ++n) {
        // Each channel is worked out from its start, so rounding errors do not add up: 10 to 50 in
        // 4 steps gives 20 for n = 1, and the last band stays at 40.
        auto channel = [n, steps](int a, int b) { return a + roundEven(double(n) * (b - a) / steps); };
        const QColor band(channel(red(from), red(to)), channel(green(from), green(to)),
                          channel(blue(from), blue(to)));
        const int offset = roundEven(n * size);
        const int extent = roundEven(size) + 1;
        const QRect r = horizontal ? fromEdges(left + offset, top, left + offset + extent, bottom)
                                   : fromEdges(left, top + offset, right, top + offset + extent);
        painter.fillRect(r, band);
    }
}

void DrawDropArrow(QPainter &painter, int x, int y, TColor color)
{
    const QColor c = ToQColor(color);
    painter.fillRect(QRect(x, y, 5, 1), c);
    painter.fillRect(QRect(x + 1, y + 1, 3, 1), c);
    painter.fillRect(QRect(x + 2, y + 2, 1, 1), c);
}

namespace {

// The pixels of a line from (x1, y1) towards (x2, y2), the end point left out.
void plotLine(QPainter &painter, const QColor &color, int x1, int y1, int x2, int y2)
{
    // The longer side sets the number of pixels, so the line has no gaps; equal points give zero
    // steps and skip the division. From (0, 0) to (4, 2) it plots (0, 0), (1, 0), (2, 1) and (3,
    // 2).
    const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int i = 0; i < steps; ++i) {
        const int x = x1 + roundEven(double(i) * (x2 - x1) / steps);
        const int y = y1 + roundEven(double(i) * (y2 - y1) / steps);
        painter.fillRect(QRect(x, y, 1, 1), color);
    }
}

} // namespace

void DrawCross(QPainter &painter, const QRect &rect, TColor color, int size)
{
    const QColor c = ToQColor(color);
    const int x0 = rect.x() + (rect.width() - size) / 2;
    const int y0 = rect.y() + (rect.height() - size) / 2;
    // Two lines side by side thicken each stroke, and their end points lie one row beyond the
    // cross because plotLine leaves them out. In a 20 x 20 rect with size 7, x0 and y0 are 6 and
    // this line runs from (6, 12) to just before (14, 5).
    plotLine(painter, c, x0, y0 + size - 1, x0 + size + 1, y0 - 1);
    plotLine(painter, c, x0 + 1, y0 + size - 1, x0 + size, y0 - 1);
    plotLine(painter, c, x0, y0, x0 + size + 1, y0 + size);
    plotLine(painter, c, x0 + 1, y0, x0 + size, y0 + size);
}

void ReplaceBitmapColor(QImage &image, TColor oldColor, TColor newColor)
{
    if (image.isNull())
        return;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb from = ColorToArgb(oldColor);
    const QRgb to = ColorToArgb(newColor);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Only fully opaque pixels are replaced, so the half-transparent edge of a glyph keeps
            // its old colour.
            if ((line[x] | 0xFF000000u) == from && qAlpha(line[x]) == 255)
                line[x] = to;
        }
    }
}

void DrawSmoothText(QPainter &painter, TAlignment alignment, const QRect &rect, const QString &text,
                    const QFont &font, TColor fontColor, bool enabled, TAntiAlias antiAlias)
{
    QString family = font.family();
    if (family.startsWith(QLatin1Char('@')))
        family.remove(0, 1);
    // A family the database does not know counts as scalable too, as Qt puts a substitute in its
    // place.
    const bool scalable = QFontDatabase::isSmoothlyScalable(family) || !QFontDatabase::hasFamily(family);
    const int flags = horizontalFlag(alignment) | Qt::AlignVCenter | Qt::TextSingleLine;
    painter.save();
    painter.setPen(ToQColor(enabled ? fontColor : clGray));
    painter.setClipRect(rect, Qt::IntersectClip);
    if (antiAlias != aaNone && scalable) {
        QFont smooth(WindowsFont::family(family));
        if (font.pixelSize() > 0)
            smooth.setPixelSize(font.pixelSize());
        else
            smooth.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() : 8);
        smooth.setBold(font.bold());
        smooth.setItalic(font.italic());
        smooth.setUnderline(font.underline());
        smooth.setHintingPreference(antiAlias == aaClearType ? QFont::PreferFullHinting
                                                             : QFont::PreferVerticalHinting);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setFont(smooth);
    } else {
        // The plain route draws with the painter's own font; the font argument only served to
        // choose the route.
        QFont plain = painter.font();
        plain.setStyleStrategy(QFont::NoAntialias);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(plain);
    }
    painter.drawText(rect, flags, text);
    painter.restore();
}

namespace {

// One half of a two-half face, in (x, y, width, height) rectangles.
struct FaceHalf
{
    // from fills the plain base and is the surround colour of a glow; to is the glow's centre or
    // the other end of a linear run.
    TColor from, to;
    TGDIPGradient kind;
    // canvasBase runs to the far edge of the face, exactBase is half the size rounded down: for
    // the lower half of a top-row face 21 high they are 11 and 10 rows.
    QRect canvasBase, exactBase;
    // ellipse, centre and radialFill serve ggRadial alone; the Over rectangles set where a linear
    // gradient runs, and linearFill where it is painted.
    QRectF ellipse;
    QPointF centre;
    QRectF radialFill;
    QRectF verticalOver, diagonalOver;
    QRectF linearFill;
    // The gradient runs from `to` at its start to `from` at its end.
    bool reversed;
};

// The free and mirror halves of a face, in painting order.
std::array<FaceHalf, 2> faceHalves(const QRect &rect, const TabFaceColors &c, TTabPosition position,
                                   bool fullMirror)
{
    const int L = rect.x(), T = rect.y(), W = rect.width(), H = rect.height();
    const int R = L + W, B = T + H, wh = W / 2, hh = H / 2;
    const TColor f = c.color, ft = c.colorTo, m = c.colorMirror, mt = c.colorMirrorTo;
    const TGDIPGradient g = c.gradient, gm = c.gradientMirror;
    // The mirror half lies towards the page in each row, the free half away from it. Order
    // matters, as the second half paints over the first where their fills overlap; only a right
    // row starts with the free half.
    switch (position) {
    case tpBottom:
        return {{{m, mt, gm, fromEdges(L, T, R, T + hh), QRect(L, T, W, hh), QRectF(L, T, W, hh),
                  QPointF(L + wh, T), QRectF(L + 1, T, W - 1, hh + 1), QRectF(L, T, W, hh),
                  QRectF(L, T, W, hh), QRectF(L + 1, T + 1, W - 1, hh + 1), true},
                 {f, ft, g, fromEdges(L, T + hh, R, B), QRect(L, T + hh, W, hh), QRectF(L, B - hh, W, H),
                  QPointF(L + wh, B), QRectF(L + 1, T + hh + 1, W - 1, hh - 1), QRectF(L, T + hh - 1, W, hh),
                  QRectF(L, T + hh, W, H), QRectF(L + 1, T + hh, W - 1, hh - 1), true}}};
    case tpLeft:
        return {{{m, mt, gm, fromEdges(L + wh, T, R, B), QRect(L + wh, T, wh, H), QRectF(L + wh, T, W, H),
                  QPointF(R, T + hh), QRectF(L + wh, T, wh + 1, H - 1), QRectF(L + wh, T, wh, H),
                  QRectF(L + wh, T, wh, H), QRectF(L + wh + 1, T, wh + 1, H - 1), false},
                 {f, ft, g, fromEdges(L, T, L + wh, B), QRect(L, T, wh, H), QRectF(L - wh, T, W, H),
                  QPointF(L, T + hh), QRectF(L + 1, T + 1, wh - 1, H - 1), QRectF(L, T, wh, H),
                  QRectF(L, T, W, H), QRectF(L + 1, T + 1, wh - 1, H - 1), false}}};
    case tpRight:
        return {{{f, ft, g, fromEdges(R - wh, T, R, B), QRect(R - wh, T, wh, H), QRectF(R - wh, T, W, H),
                  QPointF(R, T + hh), QRectF(R - wh + 1, T + 1, wh - 1, H - 1), QRectF(R - wh, T, wh, H),
                  QRectF(R - wh, T, W, H), QRectF(R - wh, T + 1, wh, H - 1), true},
                 {m, mt, gm, fromEdges(L, T, L + wh, B), QRect(L, T, wh, H), QRectF(L - wh, T, W, H),
                  QPointF(L, T + hh), QRectF(L, T, wh + 1, H - 1), QRectF(L, T, wh + 2, H),
                  QRectF(L, T, wh, H), QRectF(L, T, wh + 2, H - 1), true}}};
    // With H = 21, hh is 10 and the mirror gradient starts at row T + 11. A height of hh - 1 ends
    // it at T + 19 and leaves the last row to the base; hh + 1 covers T + 20 as well.
    default:
        return {{{m, mt, gm, fromEdges(L, T + hh, R, B), QRect(L, T + hh, W, hh), QRectF(L, T + hh, W, H),
                  QPointF(L + wh, B), QRectF(L + 1, T + hh, W - 1, hh + 1), QRectF(L, T + hh, W, hh),
                  QRectF(L, T + hh, W, hh), QRectF(L + 1, T + hh + 1, W - 1, fullMirror ? hh + 1 : hh - 1),
                  false},
                 {f, ft, g, fromEdges(L, T, R, T + hh), QRect(L, T, W, hh), QRectF(L, T - hh, W, H),
                  QPointF(L + wh, T), QRectF(L + 1, T + 1, W - 1, H - hh - 1), QRectF(L, T, W, hh + 1),
                  QRectF(L, T, W, H), QRectF(L + 1, T + 1, W - 1, hh), false}}};
    }
}

void fillHalf(QPainter &painter, const FaceHalf &half, bool sideRow, bool exactBase)
{
    painter.fillRect(exactBase ? half.exactBase : half.canvasBase, ToQColor(half.from));
    if (half.kind == ggRadial) {
        PaintEllipseGlow(painter, half.ellipse, half.centre, half.to, half.from, half.radialFill);
        return;
    }
    const QRectF over = half.kind == ggVertical ? half.verticalOver : half.diagonalOver;
    QLinearGradient gradient;
    // In a side row a ggVertical gradient runs from left to right, across the depth of the tab;
    // the diagonals keep their corners in every row.
    if (half.kind == ggDiagonalForward)
        gradient = QLinearGradient(over.topLeft(), over.bottomRight());
    else if (half.kind == ggDiagonalBackward)
        gradient = QLinearGradient(over.topRight(), over.bottomLeft());
    else
        gradient = QLinearGradient(over.topLeft(), sideRow ? over.topRight() : over.bottomLeft());
    gradient.setColorAt(0, ToQColor(half.reversed ? half.to : half.from));
    gradient.setColorAt(1, ToQColor(half.reversed ? half.from : half.to));
    // Past its end the gradient starts again with its first colour. The top row's free half gets a
    // vertical run of hh + 1 rows, which ends exactly where its fill does.
    gradient.setSpread(QGradient::RepeatSpread);
    painter.fillRect(half.linearFill, gradient);
}

void fillFace(QPainter &painter, const QRect &rect, const TabFaceColors &colors, TTabPosition position,
              bool exactBase, bool fullMirror)
{
    const bool sideRow = position == tpLeft || position == tpRight;
    for (const FaceHalf &half : faceHalves(rect, colors, position, fullMirror))
        fillHalf(painter, half, sideRow, exactBase);
}

// The rounded corner of a tab: a cardinal spline of tension 0.8 through three points, as two Bézier curves.
// A control point lies 0.3 times the tension of a chord away from its point: the chord between the point's
// neighbours, or at an end the chord to the middle point.
void addCurve(QPainterPath &path, QPointF p0, QPointF p1, QPointF p2)
{
    // For p0 (0, 9), p1 (3, 3) and p2 (9, 0) the control points next to p1 are (0.84, 5.16) and
    // (5.16, 0.84), in line with it, so the corner bends without a kink.
    constexpr double t = 0.8 * 0.3;
    // An empty path has its position at (0, 0), so this must not be the first segment;
    // BuildTabPath opens each shape with addLine or addBezier.
    if (path.currentPosition() != p0)
        path.lineTo(p0);
    path.cubicTo(p0 + t * (p1 - p0), p1 - t * (p2 - p0), p1);
    path.cubicTo(p1 + t * (p2 - p0), p2 + t * (p1 - p2), p2);
}

void addBezier(QPainterPath &path, QPointF p1, QPointF c1, QPointF c2, QPointF p2)
{
    // Only the first segment starts a figure; a later one is joined by a line, which keeps the
    // outline in one piece for filling and clipping.
    if (path.elementCount() == 0)
        path.moveTo(p1);
    else if (path.currentPosition() != p1)
        path.lineTo(p1);
    path.cubicTo(c1, c2, p2);
}

void addLine(QPainterPath &path, QPointF from, QPointF to)
{
    if (path.elementCount() == 0)
        path.moveTo(from);
    else if (path.currentPosition() != from)
        path.lineTo(from);
    path.lineTo(to);
}

} // namespace

void PaintGradientFace(QPainter &painter, const QRect &rect, const TabFaceColors &colors, bool roundEdges,
                       TTabPosition position, FaceVariant variant, bool fullMirror)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // WorkBook takes the base rounded down, and TabSet has the mirror gradient reach the last row
    // whatever fullMirror says.
    fillFace(painter, rect, colors, position, variant == FaceVariant::WorkBook,
             variant == FaceVariant::TabSet || fullMirror);
    if (colors.border != clNone) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        const QPen pen(ToQColor(colors.border), 1);
        if (roundEdges)
            DrawRoundRectOutline(painter, pen, rect.x(), rect.y(), rect.width() - 1, rect.height() - 1, 3);
        else
            DrawRectOutline(painter, pen, rect.x(), rect.y(), rect.width() - 1, rect.height() - 1);
    }
    painter.restore();
}

QPainterPath BuildTabPath(const QRect &rect, TQvTabShape shape, int rounding, bool rotateTabLeftRight,
                          TTabPosition position)
{
    using P = QPointF;
    const int L = rect.x(), T = rect.y(), R = L + rect.width(), B = T + rect.height();
    const int W = rect.width(), H = rect.height();
    // A corner reaches 3 * r along both sides and passes through the point r inside them. s serves
    // the smaller corner opposite a ramp and is halved as an integer, so rounding 3 gives s = 1.
    const int r = rounding, s = rounding / 2;
    const bool sideRow = position == tpLeft || position == tpRight;
    // A ramp takes a third of the tab's depth on top of 3 * r. For a side row the depth is its
    // width only when the tab is rotated; otherwise the height is used.
    const int k = sideRow && rotateTabLeftRight ? W / 3 : H / 3;
    QPainterPath path; // alternate filling, the default
    switch (shape) {
    case tsRectangle:
        switch (position) {
        case tpTop:
            // In (0, 0, 100, 20) with r = 2 the outline climbs from (0, 20) to (0, 6), bends
            // through (2, 2) to (6, 0) and follows the top to (94, 0).
            addLine(path, P(L, B), P(L, T + 3 * r));
            addCurve(path, P(L, T + 3 * r), P(L + r, T + r), P(L + 3 * r, T));
            path.lineTo(R - 3 * r, T);
            addCurve(path, P(R - 3 * r, T), P(R - r, T + r), P(R, T + 3 * r));
            path.lineTo(R, B);
            break;
        case tpBottom:
            addLine(path, P(L, T), P(L, B - 3 * r));
            addCurve(path, P(L, B - 3 * r), P(L + r, B - r), P(L + 3 * r, B));
            path.lineTo(R - 3 * r, B);
            addCurve(path, P(R - 3 * r, B), P(R - r, B - r), P(R, B - 3 * r));
            path.lineTo(R, T);
            break;
        case tpLeft:
            addLine(path, P(R, T), P(L + 3 * r, T));
            addCurve(path, P(L + 3 * r, T), P(L + r, T + r), P(L, T + 3 * r));
            path.lineTo(L, B - 3 * r);
            addCurve(path, P(L, B - 3 * r), P(L + r, B - r), P(L + 3 * r, B));
            path.lineTo(R, B);
            break;
        case tpRight:
            addLine(path, P(L, T), P(R - 3 * r, T));
            addCurve(path, P(R - 3 * r, T), P(R - r, T + r), P(R, T + 3 * r));
            path.lineTo(R, B - 3 * r);
            addCurve(path, P(R, B - 3 * r), P(R - r, B - r), P(R - 3 * r, B));
            path.lineTo(L, B);
            break;
        }
        break;
    // The ramp keeps its end of the tab as if the top row were turned a quarter: in a left row it
    // is at the bottom, in a right row at the top.
    case tsLeftRamp:
        switch (position) {
        case tpTop:
            // With H = 30 and r = 3, k is 10: the ramp goes from (L, B) to (L + 19, T), with
            // controls at (L + 9, B - 3) and (L + 10, T + 3) that flatten both ends.
            addBezier(path, P(L, B), P(L + 3 * r, B - r), P(L + k, T + r), P(L + k + 3 * r, T));
            path.lineTo(R - 3 * s, T);
            addCurve(path, P(R - 3 * s, T), P(R - s, T + s), P(R, T + 3 * s));
            path.lineTo(R, B);
            break;
        case tpBottom:
            addBezier(path, P(L + k + 3 * r, B), P(L + k, B - r), P(L + 3 * r, T + r), P(L, T));
            path.lineTo(R, T);
            path.lineTo(R, B - 3 * s);
            addCurve(path, P(R, B - 3 * s), P(R - s, B - s), P(R - 3 * s, B));
            break;
        case tpLeft:
            addLine(path, P(R, T), P(L + 3 * s, T));
            addCurve(path, P(L + 3 * s, T), P(L + s, T + s), P(L, T + 3 * s));
            path.lineTo(L, B - k - 3 * r);
            addBezier(path, P(L, B - k - 3 * r), P(L + r, B - k), P(R - r, B - 3 * r), P(R, B));
            break;
        case tpRight:
            addBezier(path, P(L, T), P(L + r, T + 3 * r), P(R - r, T + k), P(R, T + k + 3 * r));
            path.lineTo(R, B - 3 * s);
            addCurve(path, P(R, B - 3 * s), P(R - s, B - s), P(R - 3 * s, B));
            path.lineTo(L, B);
            break;
        }
        break;
    case tsRightRamp:
        switch (position) {
        case tpTop:
            addLine(path, P(L, B), P(L, T + 3 * s));
            addCurve(path, P(L, T + 3 * s), P(L + s, T + s), P(L + 3 * s, T));
            path.lineTo(R - k - 3 * r, T);
            addBezier(path, P(R - k - 3 * r, T), P(R - k, T + r), P(R - 3 * r, B - r), P(R, B));
            addLine(path, P(L, B), P(R, B));
            break;
        case tpBottom:
            addLine(path, P(L, T), P(L, B - 3 * s));
            addCurve(path, P(L, B - 3 * s), P(L + s, B - s), P(L + 3 * s, B));
            path.lineTo(R - k - 3 * r, B);
            addBezier(path, P(R - k - 3 * r, B), P(R - k, B - r), P(R - 3 * r, T + r), P(R, T));
            addLine(path, P(L, T), P(R, T));
            break;
        case tpLeft:
            addBezier(path, P(R, T), P(R - r, T + 3 * r), P(L + r, T + k), P(L, T + k + 3 * r));
            path.lineTo(L, B - 3 * s);
            addCurve(path, P(L, B - 3 * s), P(L + s, B - s), P(L + 3 * s, B));
            path.lineTo(R, B);
            break;
        case tpRight:
            addLine(path, P(L, T), P(R - 3 * s, T));
            addCurve(path, P(R - 3 * s, T), P(R - s, T + s), P(R, T + 3 * s));
            path.lineTo(R, B - k - 3 * r);
            addBezier(path, P(R, B - k - 3 * r), P(R - r, B - k), P(L + r, B - 3 * r), P(L, B));
            break;
        }
        break;
    case tsLeftRightRamp:
        switch (position) {
        case tpTop:
            // Both ramps need k + 3 * r of the width, so the tab has to be at least twice that
            // wide or the sides cross: 38 pixels with H = 30 and r = 3.
            addBezier(path, P(L, B), P(L + 3 * r, B - r), P(L + k, T + r), P(L + k + 3 * r, T));
            path.lineTo(R - k - 3 * r, T);
            addBezier(path, P(R - k - 3 * r, T), P(R - k, T + r), P(R - 3 * r, B - r), P(R, B));
            break;
        case tpBottom:
            addBezier(path, P(L + k + 3 * r, B), P(L + k, B - r), P(L + 3 * r, T + r), P(L, T));
            path.lineTo(R, T);
            addBezier(path, P(R, T), P(R - 3 * r, T + r), P(R - k, B - r), P(R - k - 3 * r, B));
            path.lineTo(L + k + 3 * r, B);
            break;
        case tpLeft:
            addBezier(path, P(R, T), P(R - r, T + 3 * r), P(L + r, T + k), P(L, T + k + 3 * r));
            path.lineTo(L, B - k - 3 * r);
            addBezier(path, P(L, B - k - 3 * r), P(L + r, B - k), P(R - r, B - 3 * r), P(R, B));
            break;
        case tpRight:
            addBezier(path, P(L, T), P(L + r, T + 3 * r), P(R - r, T + k), P(R, T + k + 3 * r));
            path.lineTo(R, B - k - 3 * r);
            addBezier(path, P(R, B - k - 3 * r), P(R - r, B - k), P(L + r, B - 3 * r), P(L, B));
            break;
        }
        break;
    }
    // Draws the side still open, which is the page side unless the figure began elsewhere.
    path.closeSubpath();
    return path;
}

void PaintTabShape(QPainter &painter, const QRect &rect, const TabFaceColors &colors, TQvTabShape shape,
                   int rounding, bool rotateTabLeftRight, TTabPosition position)
{
    const QPainterPath path = BuildTabPath(rect, shape, rounding, rotateTabLeftRight, position);
    const bool sideRow = position == tpLeft || position == tpRight;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // fillFace paints whole rectangles, and the clip cuts them to the outline, so it has to be set
    // first.
    painter.setClipPath(path, Qt::IntersectClip);
    // An unrotated side tab is shaded like a top one, upper half over lower half, while its
    // outline still follows the real position.
    fillFace(painter, rect, colors, sideRow && !rotateTabLeftRight ? tpTop : position, true, true);
    // The stroke is centred on the outline, so the clip would cut away its outer half. This also
    // switches off a clip of the caller's until restore() brings it back.
    painter.setClipping(false);
    if (colors.border != clNone) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.strokePath(path, QPen(ToQColor(colors.border), 1.6));
    }
    painter.restore();
}

// Takes depth off the side that touches the page and leaves the outer edges alone: 100 x 30 in a
// top row with depth 4 becomes 100 x 26.
QRect TabAreaAwayFromPage(QRect area, TTabPosition position, int depth)
{
    switch (position) {
    case tpTop:
        return area.adjusted(0, 0, 0, -depth);
    case tpBottom:
        return area.adjusted(0, depth, 0, 0);
    case tpLeft:
        return area.adjusted(0, 0, -depth, 0);
    case tpRight:
        return area.adjusted(depth, 0, 0, 0);
    }
    return area;
}
