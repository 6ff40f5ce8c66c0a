#pragma once

#include "chartengine/AnnotationTool.h"
#include "platform/XmlDocument.h"

#include <QPen>
#include <QRegion>
#include <optional>
#include <utility>

// The horizontal line of the newest price across the plot: its pen and its drawing.
class TCurrentPriceLine : public QObject
{
    Q_OBJECT
public:
    explicit TCurrentPriceLine(QObject *owner);

    QPen Pen; // red, 2 pixels, dotted after creation

    // A straight line between two pixels with the pen's colour (opaque), width and style.
    void Draw(QPainter &painter, const QPointF &start, const QPointF &end) const;
    void CopyFrom(const TCurrentPriceLine &other);
    // Adds "CurrentPriceLine" with "Color", "Width" and "Style".
    void ToXML(XmlNode parent) const;
    void FromXML(const XmlNode &node);
    // [ChartCont] "CPColor", "CPWidth", "CPPenStyle".
    void LoadIniSettings();
};

// The last-price label of the main chart: the newest close in a 16-pixel box at the plot's right
// edge, over the right axis, with the line across the plot. The chart draws both over its finished
// frame (Chart::drawOverlay), so the engine's tool pass skips the label and a new price repaints
// nothing below them but the right axis' labels it hides.
class TCurrentPrice : public AnnotationTool
{
    Q_OBJECT
public:
    explicit TCurrentPrice(Chart *chart);

    // The colour last given to SetColor.
    QColor Color() const { return m_color; }
    bool CPVisible() const { return m_cpVisible; }
    TCurrentPriceLine *Line() const { return m_line; }

    // Colour of the line, of the label's frame and of its text.
    void SetColor(const QColor &color);
    void SetVisible(bool visible);
    // Line and, when showLabel, label at the newest close of the chart's first series, only while
    // that close lies inside the plot.
    void Draw(QPainter &painter, bool showLabel);
    // The pixel rows the price label takes beside the axis; none while no label shows.
    std::optional<std::pair<double, double>> LabelBand() const;
    // The pixels Draw sets for the chart's last layout.
    QRegion Area(bool showLabel) const;
    void CopyFrom(const TCurrentPrice &other);
    // Adds "CurrentPrice" with "CPVisible" and the line's element.
    void ToXML(XmlNode parent) const;
    // Reading changes the line's pen only; the label keeps the colour of the last SetColor.
    void FromXML(const XmlNode &node);
    void LoadIniSettings();

    void paint(QPainter &painter) override;
    QRectF paintBounds() const override { return QRectF(); }

private:
    // The pixel row of the newest close while it lies inside the plot.
    std::optional<double> LineY() const;

    QColor m_color;
    bool m_cpVisible = true;
    TCurrentPriceLine *m_line;
};
