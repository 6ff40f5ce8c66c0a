#pragma once

#include "chartengine/ChartSeries.h"

// Vertical bars from a base line to each value: the axis minimum, or the y origin when it is
// used. Empty (null) points draw nothing. Bars sharing a pixel column are drawn as one.
class VolumeSeries : public ChartSeries
{
    Q_OBJECT
public:
    explicit VolumeSeries(QObject *owner = nullptr);

    // Bar width in pixels.
    int penWidth() const { return m_penWidth; }
    void setPenWidth(int pixels);
    bool useYOrigin() const { return m_useOrigin; }
    void setUseYOrigin(bool on);
    double yOrigin() const { return m_origin; }
    void setYOrigin(double value);

    bool valueRange(int from, int to, double &low, double &high) const override;

    int paintReach() const override;

protected:
    void draw(const SeriesPaintContext &context) const override;
    bool hitPoint(int index, const QPointF &pixel, const ScaleMap &xMap, const ScaleMap &yMap) const override;

private:
    // A pixel column's bar: the extremes of its run and the index of its highest value.
    struct Column
    {
        int col;
        double low, high;
        int top;
    };
    double basePixel(const SeriesPaintContext &context) const;

    int m_penWidth = 1;
    bool m_useOrigin = false;
    double m_origin = 0.0;
};
