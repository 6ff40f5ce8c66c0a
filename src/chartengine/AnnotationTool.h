#pragma once

#include "chartengine/ChartTool.h"
#include "chartengine/RichTextLayout.h"
#include "chartengine/RichTextLite.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QRectF>
#include <QString>
#include <vector>

enum class AnnotationPosition
{
    LeftTop,
    LeftBottom,
    RightTop,
    RightBottom,
    Center,
    Custom
};
enum class AnnotationTextFormat
{
    Plain,
    Html
};
enum class PositionUnits
{
    Pixels,
    Percent
};

// A text box over the chart: plain text or the small HTML subset of RichTextLite, in a
// rectangle or rounded rectangle with fill, transparency and frame. Its size is measured on the
// text with the tags removed unless a fixed width or height is given. Positions are relative
// to the chart panel's top-left corner.
class AnnotationTool : public ChartTool
{
    Q_OBJECT
public:
    // Distance of the corner positions from the panel's edges.
    static constexpr int CornerInset = 10;

    explicit AnnotationTool(Chart *chart);

    QString text() const { return m_text; }
    void setText(const QString &text);
    AnnotationTextFormat textFormat() const { return m_format; }
    void setTextFormat(AnnotationTextFormat format);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    // 0 opaque .. 100 invisible fill.
    int transparency() const { return m_transparency; }
    void setTransparency(int percent);
    // Corner rounding (diameter in pixels); 0 draws a plain rectangle.
    int roundSize() const { return m_roundSize; }
    void setRoundSize(int pixels);
    QPen framePen() const { return m_frame; }
    void setFramePen(const QPen &pen);
    int margin() const { return m_margin; }
    void setMargin(int pixels);

    AnnotationPosition position() const { return m_position; }
    void setPosition(AnnotationPosition position);
    PositionUnits positionUnits() const { return m_units; }
    void setPositionUnits(PositionUnits units);
    double customLeft() const { return m_left; }
    double customTop() const { return m_top; }
    // Also switches the position to Custom.
    void setCustomPosition(double left, double top);
    // 0 measures the text.
    int customWidth() const { return m_width; }
    int customHeight() const { return m_height; }
    void setCustomWidth(int pixels);
    void setCustomHeight(int pixels);

    // The text the box is measured on (for HTML: without tags, entities decoded).
    QString plainText() const;
    // The size the text asks for: measured text plus margins and half the frame width.
    QSizeF measuredSize() const;
    // The box size: the measured size, or the fixed size. A fixed width narrower than the text cuts the text
    // at the box's inner edge.
    QSizeF boxSize() const;
    // The box in chart pixels for the chart's last layout.
    QRectF bounds() const;
    // The pixels paint() may set: the box with its frame and antialiased edge.
    QRect paintedArea() const;

    void paint(QPainter &painter) override;
    bool hasPaintBounds() const override { return true; }
    QRectF paintBounds() const override { return paintedArea(); }

private:
    // The text's own size (without margins and frame) and its layout, kept for the text, font and
    // resolution they were last made for: a box repainted on every frame keeps its text, and laying that out
    // again cost more than drawing it.
    QSizeF textSize() const;
    const RichTextLayout &layoutFor(const QFont &font, const QPaintDevice *device) const;
    std::vector<RichTextLite::Run> runs() const;
    QFont scaledFont() const;
    // A rounded box, antialiased, costs more to fill on every frame than to copy: it is drawn once into an
    // image for its size, look and place within a pixel, and copied from there.
    void paintRoundedBox(QPainter &painter, const QRectF &shape, const QColor &fill) const;

    QString m_text;
    AnnotationTextFormat m_format = AnnotationTextFormat::Plain;
    QFont m_font = QFont(QStringLiteral("Arial"), 8);
    QColor m_textColor = Qt::black;
    QColor m_color = Qt::white;
    int m_transparency = 0;
    int m_roundSize = 0;
    QPen m_frame{Qt::black};
    int m_margin = 3;
    AnnotationPosition m_position = AnnotationPosition::LeftTop;
    PositionUnits m_units = PositionUnits::Pixels;
    double m_left = 0.0, m_top = 0.0;
    int m_width = 0, m_height = 0;

    struct Measured
    {
        QString text;
        AnnotationTextFormat format = AnnotationTextFormat::Plain;
        QFont font;
        int dpi = -1;
        QSizeF size;
    };
    struct Laid
    {
        QString text;
        AnnotationTextFormat format = AnnotationTextFormat::Plain;
        QFont font;
        int dpiX = -1, dpiY = -1;
        RichTextLayout layout;
    };
    struct BoxImage
    {
        QSizeF size;
        QPointF offset;
        QPen pen;
        QColor fill;
        int round = 0;
        QImage image;
    };
    mutable Measured m_measured;
    mutable Laid m_laid;
    mutable BoxImage m_box;
};
