#pragma once

#include "chartengine/ChartSeries.h"

#include <QPen>
#include <cmath>
#include <functional>

enum class CandleStyle
{
    CandleStick,
    OpenClose
};

// Open-high-low-close bars, drawn as candlesticks or as OHLC bars. y holds the close.
// Where several bars fall into one pixel column they are drawn as one high-low column: in the outline
// colour for candles, in the last bar's rising or falling colour for OHLC bars.
class CandleSeries : public ChartSeries
{
    Q_OBJECT
public:
    explicit CandleSeries(QObject *owner = nullptr);

    int addOHLC(double x, double open, double high, double low, double close,
                const QString &label = QString(), const QColor &color = QColor());
    // One new bar of appendBars; a colour of 0 colours the body by open and close.
    struct Bar
    {
        double x, open, high, low, close;
        QRgb color = 0;
    };
    // Appends count bars, bar(i) giving the i-th new one: the same bars as count addOHLC calls, as one
    // change and without their per-bar cost.
    template <typename F> void appendBars(int count, F &&bar);
    void reserve(int points) override;

    double openValue(int index) const { return m_open[size_t(index)]; }
    double highValue(int index) const { return m_high[size_t(index)]; }
    double lowValue(int index) const { return m_low[size_t(index)]; }
    double closeValue(int index) const { return yValue(index); }
    bool valueRange(int from, int to, double &low, double &high) const override;

    CandleStyle style() const { return m_style; }
    void setStyle(CandleStyle style);
    // Body width in pixels. At 0 or less a bar is one pixel wide: body and ticks shrink to the
    // high-low line, which takes the outline colour for candles (a body that narrow is all outline) and
    // the body colour for OHLC bars.
    int candleWidth() const { return m_width; }
    void setCandleWidth(int pixels);
    QColor upCloseColor() const { return m_up; }
    QColor downCloseColor() const { return m_down; }
    void setUpCloseColor(const QColor &color);
    void setDownCloseColor(const QColor &color);
    QPen highLowPen() const { return m_highLowPen; }
    void setHighLowPen(const QPen &pen);
    QPen candlePen() const { return m_outlinePen; }
    void setCandlePen(const QPen &pen);

    // The outline colour of one bar; invalid keeps the candle pen's colour.
    using OutlineColorFunction = std::function<QColor(int index)>;
    void setOutlineColorFunction(OutlineColorFunction function);

    // Body colour of a bar: its own colour, else up or down by open and close.
    QColor barColor(int index) const;

    int paintReach() const override;

protected:
    void draw(const SeriesPaintContext &context) const override;
    bool hitPoint(int index, const QPointF &pixel, const ScaleMap &xMap, const ScaleMap &yMap) const override;
    void truncateValues(size_t count) override;

private:
    void drawMerged(const SeriesPaintContext &context) const;
    void drawBars(const SeriesPaintContext &context) const;
    void drawOne(const SeriesPaintContext &context, int index) const;
    // The colour of a bar drawn without a body: the outline's (the bar's own border colour where it has one),
    // or the high-low pen's for OHLC bars. A candle too thin or too close to its neighbours for a body is
    // drawn in it, and so is a bar whose high and low lie less than a pixel apart, as a dash: its body colour
    // may well be the background's.
    QRgb dashColor(int index) const;
    static bool isQuiet(double highPixel, double lowPixel) { return std::fabs(highPixel - lowPixel) < 1.0; }
    // Whether every bar of [first, end) is quiet.
    bool allQuiet(const ScaleMap &yMap, int first, int end) const;

    double *valuesFrom(HugePageVector<double> &values, int first, int count);

    HugePageVector<double> m_open, m_high, m_low;
    mutable BlockExtremes m_highBlocks{BlockExtremes::High}, m_lowBlocks{BlockExtremes::Low};
    CandleStyle m_style = CandleStyle::CandleStick;
    int m_width = 6;
    QColor m_up = Qt::white;
    QColor m_down = Qt::red;
    QPen m_highLowPen{Qt::black};
    QPen m_outlinePen{Qt::black};
    OutlineColorFunction m_outlineColor;
};

template <typename F> void CandleSeries::appendBars(int count, F &&bar)
{
    const int first = beginAppend(count);
    double *open = valuesFrom(m_open, first, count);
    double *high = valuesFrom(m_high, first, count);
    double *low = valuesFrom(m_low, first, count);
    double *close = yValues();
    for (int i = first; i < first + count; ++i) {
        const Bar b = bar(i - first);
        storeX(i, b.x);
        open[i] = b.open;
        high[i] = b.high;
        low[i] = b.low;
        close[i] = b.close;
        storeColor(i, b.color);
    }
    endAppend(first);
}
