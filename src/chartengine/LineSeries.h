#pragma once

#include "chartengine/ChartSeries.h"

#include <QPen>
#include <vector>

enum class PointerStyle
{
    Rectangle,
    Circle,
    Triangle,
    Diamond
};

// A line through the points, with optional point markers. Without the line pen only the
// markers show (points-only). Where many points share a pixel column the line is drawn as one span a column
// from its lowest to its highest pixel, met by the column before: the pixels a line through every point sets.
// A dashed or dotted pen's pattern runs along the spans.
class LineSeries : public ChartSeries
{
    Q_OBJECT
public:
    explicit LineSeries(QObject *owner = nullptr);

    // The widest line and marker in pixels: a wider one covers any chart already, so more is taken as this.
    static constexpr int MaxPixels = 1000;

    int lineWidth() const { return m_width; }
    void setLineWidth(int pixels);
    Qt::PenStyle lineStyle() const { return m_style; }
    void setLineStyle(Qt::PenStyle style);
    bool isLineVisible() const { return m_lineVisible; }
    void setLineVisible(bool on);

    bool isPointerVisible() const { return m_pointerVisible; }
    void setPointerVisible(bool on);
    // Half the marker's edge in pixels.
    int pointerSize() const { return m_pointerSize; }
    void setPointerSize(int pixels);
    PointerStyle pointerStyle() const { return m_pointerStyle; }
    void setPointerStyle(PointerStyle style);
    bool isPointerFrameVisible() const { return m_pointerFrame; }
    void setPointerFrameVisible(bool on);

    QPen linePen() const;

    int paintReach() const override;

protected:
    void draw(const SeriesPaintContext &context) const override;
    bool hitPoint(int index, const QPointF &pixel, const ScaleMap &xMap, const ScaleMap &yMap) const override;

private:
    void drawLine(const SeriesPaintContext &context) const;
    void drawLineMerged(const SeriesPaintContext &context) const;
    // The pen's dashes and gaps in pixels, in turn; none for a solid line.
    std::vector<int> dashLengths() const;
    // Dashes held at most before they are drawn: 64 KB, which stays in the cache.
    static constexpr size_t DrainDashesAt = 4096;
    // The dashes of one column's span of a merged line.
    static void addDashes(std::vector<QRect> &fills, const QRect &span, int column,
                          const std::vector<int> &dashes, int period);
    void drawPointers(const SeriesPaintContext &context, bool merged) const;

    int m_width = 1;
    Qt::PenStyle m_style = Qt::SolidLine;
    bool m_lineVisible = true;
    bool m_pointerVisible = false;
    int m_pointerSize = 4;
    PointerStyle m_pointerStyle = PointerStyle::Rectangle;
    bool m_pointerFrame = true;
};
