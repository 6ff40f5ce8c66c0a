/*
 * Two colour selector panels, a honeycomb of fixed cells and a continuous spectrum, painted and
 * hit-tested from shared data that is built once. Moving the mouse updates a hot cell or a hover
 * colour, a press stores the selection before announcing it with OnSelect, and a release sends
 * OnCloseRequest. State changes schedule repaints of the areas they affect, so whatever is drawn
 * has to stay inside those areas.
 */
#include "controls/ColorPickerPanels.h"

#include "controls/ColorCube.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>

namespace {

void drawCell(QPainter &painter, int cell, bool hot, bool selected)
{
    const TColorCubeCell &c = ColorCubeCells()[size_t(cell)];
    const QPoint centre(c.X, c.Y);
    painter.setPen(ToQColor(c.Color));
    painter.setBrush(ToQColor(c.Color));
    painter.drawPolygon(ColorCubeHexagon(centre, 6, 3));
    if (!hot && !selected)
        return;
    painter.setBrush(Qt::NoBrush);
    // The selected mark wins over the hot one: a black outline instead of a red one, both with a
    // white ring inside.
    painter.setPen(selected ? Qt::black : Qt::red);
    painter.drawPolygon(ColorCubeHexagon(centre, 5, 3));
    painter.setPen(Qt::white);
    painter.drawPolygon(ColorCubeHexagon(centre, 4, 2));
}

QImage buildSpectrum()
{
    QImage image(128, 128, QImage::Format_RGB32);
    for (int x = 0; x < 128; ++x) {
        // Dividing by 128 keeps the hue below 1, which would be red again, so the right edge does
        // not repeat the left.
        const QColor hue = QColor::fromHsvF(x / 128.0, 1.0, 1.0);
        for (int y = 0; y < 128; ++y) {
            // Rows 63 and 64 hold the pure hues; above they fade to white, below to black.
            double r = hue.redF(), g = hue.greenF(), b = hue.blueF();
            if (y < 63) {
                // The share of white is 1 in row 0 and 1/63 in row 62; the lower half mirrors this
                // with black, full in row 127.
                const double t = (63 - y) / 63.0;
                r += (1 - r) * t;
                g += (1 - g) * t;
                b += (1 - b) * t;
            } else if (y > 64) {
                const double t = (y - 64) / 63.0;
                r *= 1 - t;
                g *= 1 - t;
                b *= 1 - t;
            }
            image.setPixel(x, y, qRgb(qRound(r * 255), qRound(g * 255), qRound(b * 255)));
        }
    }
    return image;
}

// A small cross-hair with a hole in the middle, white-edged so that it shows on dark and light colours.
QCursor spectrumCursor()
{
    QPixmap pixmap(15, 15);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // White goes first, 3 pixels wide, and black is drawn 1 pixel wide down its middle; the other
    // order would cover the black. The arms fill 0 to 4 and 10 to 14, leaving 5 to 9 open around
    // the hot spot at 7.
    for (const QColor &color : {QColor(Qt::white), QColor(Qt::black)}) {
        const int w = color == Qt::white ? 3 : 1;
        const int o = color == Qt::white ? 1 : 0;
        painter.fillRect(QRect(7 - o, 0, w, 5), color);
        painter.fillRect(QRect(7 - o, 10, w, 5), color);
        painter.fillRect(QRect(0, 7 - o, 5, w), color);
        painter.fillRect(QRect(10, 7 - o, 5, w), color);
    }
    return QCursor(pixmap, 7, 7);
}

} // namespace

TQvColorCubePanel::TQvColorCubePanel(QWidget *parent) : TQvCustomSelectorPanel(parent) {}

void TQvColorCubePanel::SetSelectedColor(TColor color)
{
    m_selectedColor = color;
    // A colour the honeycomb lacks gives -1: it stays the selected colour, but no cell is marked.
    m_selectedCell = ColorCubeCellOfColor(color);
    update();
}

void TQvColorCubePanel::SetShowRGBHint(bool value)
{
    m_showRGBHint = value;
}

void TQvColorCubePanel::SizeCube()
{
    int h = 160;
    if (AllowFloating)
        h = Floating() ? 180 : 168;
    resize(182, h);
}

QString TQvColorCubePanel::RgbHint(TColor color)
{
    // Red is the lowest byte, so 0xCC6633 reads as red 51, green 102, blue 204.
    return QStringLiteral("Red: %1,  Green: %2,  Blue: %3")
        .arg(color & 0xFF)
        .arg(color >> 8 & 0xFF)
        .arg(color >> 16 & 0xFF);
}

void TQvColorCubePanel::updateCell(int cell)
{
    // Callers pass the old cell without checking it, and that may be -1 for none.
    if (cell < 1)
        return;
    const TColorCubeCell &c = ColorCubeCells()[size_t(cell)];
    // Reaches 7 pixels each way from the centre, one more than the hexagon, so that its outline is
    // repainted too.
    update(QRect(c.X - 7, c.Y - 7, 15, 15));
}

void TQvColorCubePanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintBase(painter);
    for (int i = 1; i <= ColorCubeCellCount; ++i)
        drawCell(painter, i, i == m_hotCell, i == m_selectedCell);
}

void TQvColorCubePanel::mouseMoveEvent(QMouseEvent *event)
{
    TQvCustomSelectorPanel::mouseMoveEvent(event);
    const int cell = ColorCubeCellAt(event->position().toPoint());
    if (cell == -1) {
        if (m_showRGBHint) {
            setToolTip(QString());
            QToolTip::hideText();
        }
        return;
    }
    if (cell == m_hotCell)
        return;
    // The old cell is repainted before its number is overwritten, or its mark would stay on
    // screen.
    updateCell(m_hotCell);
    m_hotCell = cell;
    updateCell(cell);
    if (m_showRGBHint) {
        setToolTip(RgbHint(ColorCubeCells()[size_t(cell)].Color));
        QToolTip::hideText();
    }
}

void TQvColorCubePanel::mousePressEvent(QMouseEvent *event)
{
    // The base handler may lead to this panel being destroyed; the pointer then turns null and no
    // member may be touched.
    QPointer<TQvColorCubePanel> guard(this);
    TQvCustomSelectorPanel::mousePressEvent(event);
    if (!guard)
        return;
    const int cell = ColorCubeCellAt(event->position().toPoint());
    if (cell == -1)
        return;
    updateCell(m_selectedCell);
    m_selectedColor = ColorCubeCells()[size_t(cell)].Color;
    m_selectedCell = cell;
    updateCell(cell);
    // Comes last, so that a receiver sees the new selection and nothing here runs on a panel it
    // may have destroyed.
    Q_EMIT OnSelect();
}

void TQvColorCubePanel::mouseReleaseEvent(QMouseEvent *event)
{
    QPointer<TQvColorCubePanel> guard(this);
    TQvCustomSelectorPanel::mouseReleaseEvent(event);
    // The position is not tested: a release asks to close even when the press hit no cell.
    if (guard)
        Q_EMIT OnCloseRequest();
}

TQvColorSpectrumPanel::TQvColorSpectrumPanel(QWidget *parent) : TQvCustomSelectorPanel(parent)
{
    LayoutSpectrum();
}

const QImage &TQvColorSpectrumPanel::SpectrumImage()
{
    static const QImage image = buildSpectrum();
    return image;
}

void TQvColorSpectrumPanel::SetSelectedColor(TColor color)
{
    if (color == m_selectedColor)
        return;
    m_selectedColor = color;
    // One pixel wider than the swatch, because its grey frame lies outside it.
    update(m_selectedSwatch.adjusted(-1, -1, 1, 1));
}

// Fixes the rectangles that painting and hit-testing share, so it has to run again when floating
// or the grip's position changes.
void TQvColorSpectrumPanel::LayoutSpectrum()
{
    int h = 174;
    if (AllowFloating)
        h = Floating() ? 194 : 182;
    resize(150, h);
    int top = 10;
    if (AllowFloating)
        top = Floating() ? 30 : (GripPosition == gpTop ? 18 : 10);
    m_imageRect = QRect((150 - 128) / 2, top, 128, 128);
    const int left = m_imageRect.left(), right = m_imageRect.left() + 128, bottom = top + 128;
    // Both corner points belong to the rectangle, hence the - 1 terms. With top at 10 this swatch
    // spans x 10 to 72 and the next one 77 to 139, each 63 wide, with y 146 to 165 for both.
    m_selectedSwatch = QRect(QPoint(left - 1, bottom + 8), QPoint(left + 64 - 2 - 1, bottom + 28 - 1));
    m_hoverSwatch =
        QRect(QPoint(m_selectedSwatch.right() + 1 + 4, bottom + 8), QPoint(right, bottom + 28 - 1));
    m_hoverColor = clNone;
    update();
}

void TQvColorSpectrumPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintBase(painter);
    painter.drawImage(m_imageRect.topLeft(), SpectrumImage());
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::white);
    // A one-pixel pen covers one pixel more than the rectangle's size, so these offsets put the
    // white frame right around the image and the grey one around that.
    painter.drawRect(m_imageRect.adjusted(-1, -1, 0, 0));
    painter.setPen(ToQColor(clGray));
    painter.drawRect(m_imageRect.adjusted(-2, -2, 1, 1));
    for (const auto &[swatch, color] :
         {std::pair(m_selectedSwatch, m_selectedColor), std::pair(m_hoverSwatch, m_hoverColor)}) {
        painter.setPen(ToQColor(clGray));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(swatch.adjusted(-1, -1, 0, 0));
        painter.setPen(Qt::white);
        // With no colour the swatch keeps its white outline and shows the panel behind it.
        if (color == clNone)
            painter.setBrush(Qt::NoBrush);
        else
            painter.setBrush(ToQColor(color));
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    }
}

void TQvColorSpectrumPanel::mouseMoveEvent(QMouseEvent *event)
{
    TQvCustomSelectorPanel::mouseMoveEvent(event);
    const QPoint pos = event->position().toPoint();
    if (!m_imageRect.contains(pos)) {
        unsetCursor();
        return;
    }
    // Made at the first use, since a pixmap needs the running application, and then shared by all
    // panels.
    static const QCursor cursor = spectrumCursor();
    setCursor(cursor);
    takeHoverColor(pos);
}

void TQvColorSpectrumPanel::takeHoverColor(QPoint pos)
{
    // The position must lie inside the image, as both callers check first; pixel() has no valid
    // result outside it.
    const QRgb pixel = SpectrumImage().pixel(pos - m_imageRect.topLeft());
    m_hoverColor = RGBColor(qRed(pixel), qGreen(pixel), qBlue(pixel));
    update(m_hoverSwatch);
}

void TQvColorSpectrumPanel::mousePressEvent(QMouseEvent *event)
{
    QPointer<TQvColorSpectrumPanel> guard(this);
    TQvCustomSelectorPanel::mousePressEvent(event);
    // The guard is tested first, because the image rectangle belongs to a panel that may be gone.
    if (!guard || !m_imageRect.contains(event->position().toPoint()))
        return;
    // Takes the colour under the press itself, as a press can arrive without a move to that point
    // before it.
    takeHoverColor(event->position().toPoint());
    m_selectedColor = m_hoverColor;
    update(m_selectedSwatch);
    Q_EMIT OnSelect();
}

void TQvColorSpectrumPanel::mouseReleaseEvent(QMouseEvent *event)
{
    QPointer<TQvColorSpectrumPanel> guard(this);
    TQvCustomSelectorPanel::mouseReleaseEvent(event);
    if (guard)
        Q_EMIT OnCloseRequest();
}
