/*
 * Places a text box over the chart and paints it: setters store the look and ask for a repaint,
 * and paint() later works everything out from the stored values. The size comes from the measured
 * text or a fixed width or height, bounds() turns size and position into a rectangle on the panel,
 * and the text is drawn over the box. Three mutable caches, for measured text, laid-out text and
 * the rounded box's image, are filled from const methods. No setter clears them: each keeps the
 * inputs it was made from and is remade when one differs.
 */
#include "chartengine/AnnotationTool.h"

#include "chartengine/Chart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <cmath>

AnnotationTool::AnnotationTool(Chart *chart) : ChartTool(chart) {}

// Setters that change nothing ask for no repaint: the charts set their texts and places again on every
// calculation and frame.
void AnnotationTool::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    repaintChart();
}
void AnnotationTool::setTextFormat(AnnotationTextFormat format)
{
    m_format = format;
    repaintChart();
}
void AnnotationTool::setFont(const QFont &font)
{
    m_font = font;
    repaintChart();
}
void AnnotationTool::setTextColor(const QColor &color)
{
    m_textColor = color;
    repaintChart();
}
void AnnotationTool::setColor(const QColor &color)
{
    m_color = color;
    repaintChart();
}
void AnnotationTool::setTransparency(int percent)
{
    // The clamp keeps the fill factor in paint() between 0 and 1.
    m_transparency = std::clamp(percent, 0, 100);
    repaintChart();
}
void AnnotationTool::setRoundSize(int pixels)
{
    m_roundSize = pixels;
    repaintChart();
}
void AnnotationTool::setFramePen(const QPen &pen)
{
    m_frame = pen;
    repaintChart();
}
void AnnotationTool::setMargin(int pixels)
{
    m_margin = pixels;
    repaintChart();
}
void AnnotationTool::setPosition(AnnotationPosition position)
{
    m_position = position;
    repaintChart();
}
void AnnotationTool::setPositionUnits(PositionUnits units)
{
    m_units = units;
    repaintChart();
}
void AnnotationTool::setCustomWidth(int pixels)
{
    if (pixels == m_width)
        return;
    m_width = pixels;
    repaintChart();
}
void AnnotationTool::setCustomHeight(int pixels)
{
    if (pixels == m_height)
        return;
    m_height = pixels;
    repaintChart();
}

void AnnotationTool::setCustomPosition(double left, double top)
{
    // The same coordinates still count as a change while a corner or the centre is set, because
    // the call also switches to Custom.
    if (left == m_left && top == m_top && m_position == AnnotationPosition::Custom)
        return;
    m_left = left;
    m_top = top;
    m_position = AnnotationPosition::Custom;
    repaintChart();
}

QFont AnnotationTool::scaledFont() const
{
    const double scale = chart() ? chart()->fontScale() : 1.0;
    QFont f = m_font;
    // A font sized in pixels reports a point size of -1 and is left unscaled.
    if (scale != 1.0 && f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * scale);
    return f;
}

QString AnnotationTool::plainText() const
{
    const QString text = m_format == AnnotationTextFormat::Html ? RichTextLite::plainText(m_text) : m_text;
    // Empty text is measured as one space, so the box keeps the height and padding of a line.
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

QSizeF AnnotationTool::measuredSize() const
{
    const QSizeF text = textSize();
    const double frame = m_frame.style() == Qt::NoPen ? 0.0 : m_frame.widthF() / 2;
    // Text of 50 by 12 with margin 3 and a frame 1 wide asks for 56.5 by 18.5. paint() must place
    // the text by the same sums.
    return QSizeF(text.width() + 2 * m_margin + frame, text.height() + 2 * m_margin + frame);
}

QSizeF AnnotationTool::boxSize() const
{
    const QSizeF measured = measuredSize();
    return QSizeF(m_width > 0 ? m_width : measured.width(), m_height > 0 ? m_height : measured.height());
}

QSizeF AnnotationTool::textSize() const
{
    // The pair comes first in the pattern so that "\r\n" counts as one break, not two. runs() has
    // to break lines at the same places, or the box would not fit the drawn text.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QFont font = scaledFont();
    const int dpi = chart() ? chart()->logicalDpiY() : 0;
    Measured &m = m_measured;
    // The initial dpi of -1 matches neither a real resolution nor the 0 used without a chart, so
    // the first call measures. The font compared is the scaled one, so a new chart font scale also
    // measures again.
    if (m.dpi == dpi && m.format == m_format && m.text == m_text && m.font == font)
        return m.size;
    const QFontMetricsF fm(font, chart());
    const QStringList lines = plainText().split(lineBreak);
    double w = 0;
    for (const QString &line : lines)
        w = std::max(w, chart() ? chart()->textWidth(font, chart(), line) : fm.horizontalAdvance(line));
    m = {m_text, m_format, font, dpi, QSizeF(w, fm.height() * lines.size())};
    return m.size;
}

// Worked out on each call from the current panel, so the box follows a resized panel. On a panel
// 400 wide, a box 60 wide at RightTop starts at 400 - 60 - 10 = 330.
QRectF AnnotationTool::bounds() const
{
    const QSizeF size = boxSize();
    const QRectF panel = chart() ? QRectF(chart()->panelRect()) : QRectF();
    QPointF at;
    switch (m_position) {
    case AnnotationPosition::LeftTop:
        at = QPointF(CornerInset, CornerInset);
        break;
    case AnnotationPosition::RightTop:
        at = QPointF(panel.width() - size.width() - CornerInset, CornerInset);
        break;
    case AnnotationPosition::LeftBottom:
        at = QPointF(CornerInset, panel.height() - size.height() - CornerInset);
        break;
    case AnnotationPosition::RightBottom:
        at =
            QPointF(panel.width() - size.width() - CornerInset, panel.height() - size.height() - CornerInset);
        break;
    case AnnotationPosition::Center:
        at = QPointF((panel.width() - size.width()) / 2, (panel.height() - size.height()) / 2);
        break;
    case AnnotationPosition::Custom:
        // Percentages place the box's top-left corner, whatever its size: a left of 25 on a panel
        // 400 wide gives 100.
        at = m_units == PositionUnits::Percent
                 ? QPointF(m_left * panel.width() / 100.0, m_top * panel.height() / 100.0)
                 : QPointF(m_left, m_top);
        break;
    }
    return QRectF(panel.topLeft() + at, size);
}

QRect AnnotationTool::paintedArea() const
{
    // The pen is centred on the outline, so half its width falls outside; the extra pixel takes
    // the antialiased edge. A frame 3 wide reaches 2 + 1 = 3 pixels.
    const int reach = int(std::ceil(m_frame.style() == Qt::NoPen ? 0.0 : m_frame.widthF() / 2)) + 1;
    return bounds().toAlignedRect().adjusted(-reach, -reach, reach, reach);
}

void AnnotationTool::paint(QPainter &painter)
{
    const QRectF box = bounds();
    QColor fill = m_color;
    // Transparency multiplies the colour's own alpha: 0.5 at 40 percent becomes 0.3.
    fill.setAlphaF(fill.alphaF() * (100 - m_transparency) / 100.0);
    painter.setRenderHint(QPainter::Antialiasing, m_roundSize > 0);
    painter.setPen(m_frame);
    painter.setBrush(fill);
    // A one-pixel outline covers one pixel more than the rectangle's width and height, so the
    // shape is a pixel smaller to stay within the box.
    const QRectF shape = box.adjusted(0, 0, -1, -1);
    if (m_roundSize > 0)
        paintRoundedBox(painter, shape, fill);
    else
        painter.drawRect(shape);
    const QFont font = scaledFont();
    const double frame = m_frame.style() == Qt::NoPen ? 0.0 : m_frame.widthF() / 2;
    // measuredSize() adds half the pen width once per direction; half of that goes on each side
    // here.
    const QPointF textAt = box.topLeft() + QPointF(m_margin + frame / 2, m_margin + frame / 2);
    // The reference points into the layout cache and holds until layoutFor() next replaces the
    // entry.
    const RichTextLayout &layout = layoutFor(font, painter.device());
    if (m_width <= 0 || m_width >= measuredSize().width()) {
        layout.draw(painter, textAt, m_textColor);
        return;
    }
    painter.save();
    // Intersecting keeps a clip the caller has set, and save and restore hand it back unchanged.
    painter.setClipRect(box.adjusted(0, 0, -(m_margin + frame), 0), Qt::IntersectClip);
    layout.draw(painter, textAt, m_textColor);
    painter.restore();
}

void AnnotationTool::paintRoundedBox(QPainter &painter, const QRectF &shape, const QColor &fill) const
{
    const double radius = m_roundSize / 2.0;
    // The image is copied pixel for pixel: a painter that scales or moves by part of a pixel draws the box.
    const QTransform &to = painter.deviceTransform();
    if (to.type() > QTransform::TxTranslate || to.dx() != std::floor(to.dx()) ||
        to.dy() != std::floor(to.dy())) {
        painter.drawRoundedRect(shape, radius, radius);
        return;
    }
    const int pad = m_frame.style() == Qt::NoPen ? 1 : int(std::ceil(m_frame.widthF() / 2)) + 1;
    // The image starts on a whole pixel and the fraction stays inside it as offset. A left edge at
    // 10.5 with a frame 1 wide has pad 2, so the image goes to 8 and the shape starts 2.5 into it.
    const QPointF whole(std::floor(shape.left()) - pad, std::floor(shape.top()) - pad);
    const QPointF offset = shape.topLeft() - whole;
    BoxImage &b = m_box;
    // A move by whole pixels leaves the offset as it was, so the image is reused; a move by a
    // fraction draws it again.
    if (b.size != shape.size() || b.offset != offset || b.pen != m_frame || b.fill != fill ||
        b.round != m_roundSize) {
        const QSize pixels(int(std::ceil(offset.x() + shape.width())) + pad + 1,
                           int(std::ceil(offset.y() + shape.height())) + pad + 1);
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, and those around the rounded corners are not
        // painted over.
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(m_frame);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(offset, shape.size()), radius, radius);
        // The painter must let go of the image before it is moved into the cache.
        p.end();
        b = {shape.size(), offset, m_frame, fill, m_roundSize, std::move(image)};
    }
    painter.drawImage(whole, b.image);
}

const RichTextLayout &AnnotationTool::layoutFor(const QFont &font, const QPaintDevice *device) const
{
    const int dpiX = device ? device->logicalDpiX() : 0, dpiY = device ? device->logicalDpiY() : 0;
    Laid &l = m_laid;
    if (l.dpiX == dpiX && l.dpiY == dpiY && l.format == m_format && l.text == m_text && l.font == font)
        return l.layout;
    // With font and resolution unchanged, the previous layout is offered to the new one. The new
    // one is built in a local first, because the old must stay whole while it is read.
    const bool sameLook = l.dpiX == dpiX && l.dpiY == dpiY && l.font == font;
    RichTextLayout layout(runs(), font, device, sameLook ? &l.layout : nullptr);
    l = {m_text, m_format, font, dpiX, dpiY, std::move(layout)};
    return l.layout;
}

std::vector<RichTextLite::Run> AnnotationTool::runs() const
{
    if (m_format == AnnotationTextFormat::Html)
        return RichTextLite::parse(m_text);
    std::vector<RichTextLite::Run> runs;
    QString plain = m_text;
    // The pair is replaced before the lone "\r"; the other way round, "\r\n" would become two line
    // breaks.
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    bool first = true;
    for (const QString &line : plain.split(QLatin1Char('\n'))) {
        // The last field is false for the first line and true for later ones. Empty lines keep a
        // run of their own, so they still count as lines.
        runs.push_back({line, false, QColor(), !first});
        first = false;
    }
    return runs;
}
