#pragma once

#include "chartengine/AxisLabelFormat.h"
#include "chartengine/AxisTicks.h"
#include "chartengine/ScaleMap.h"

#include <QColor>
#include <QFont>
#include <QPen>
#include <QString>
#include <optional>
#include <utility>

class Chart;

enum class AxisPosition
{
    Left,
    Right,
    Top,
    Bottom,
    Custom
};

// Where an axis takes its label texts from.
enum class AxisLabelStyle
{
    Auto,  // point labels of the first series on the axis when it has any, else values
    Value, // formatted values
    Text,  // point labels of the first series on the axis
};

// A line of the axis look: pen colour, width, style and whether it is drawn.
struct AxisLine
{
    QColor color = Qt::black;
    int width = 1;
    Qt::PenStyle style = Qt::SolidLine;
    bool visible = true;

    QPen pen() const { return visible ? QPen(color, width, style) : QPen(Qt::NoPen); }
};

struct AxisLook
{
    AxisLine axis;
    AxisLine grid{QColor(0xDF, 0xDF, 0xDF), 1, Qt::DotLine, true};
    AxisLine ticks;
    AxisLine minorTicks;
    int tickLength = 4;
    int minorTickLength = 2;
    int minorTickCount = 3;
    bool labelsVisible = true;
    QFont labelFont = QFont(QStringLiteral("Arial"), 8);
    QColor labelColor = Qt::black;
    QString title;
    QFont titleFont = QFont(QStringLiteral("Arial"), 8);
    QColor titleColor = Qt::black;
    int titleAngle = 0; // degrees; 90 turns a vertical axis' title
    bool titleVisible = true;
};

// One axis of a chart. It owns the scale map between values and pixels. Values are in the
// axis' own units (x values, prices, day numbers); pixels are in the painted device's space.
// Reading look() schedules a repaint of the chart, so look edits need no extra call.
class ChartAxis
{
public:
    ChartAxis(Chart *chart, AxisPosition position);

    AxisPosition position() const { return m_position; }
    bool isHorizontal() const
    {
        return m_position == AxisPosition::Top || m_position == AxisPosition::Bottom;
    }
    Chart *chart() const { return m_chart; }

    bool isVisible() const { return m_visible; }
    void setVisible(bool on);

    // Range: each end is either computed from the series on the axis or fixed.
    bool isAutomatic() const { return m_autoMin && m_autoMax; }
    bool isAutomaticMinimum() const { return m_autoMin; }
    bool isAutomaticMaximum() const { return m_autoMax; }
    void setAutomatic(bool on);
    void setAutomaticMinimum(bool on);
    void setAutomaticMaximum(bool on);
    // Fixes both ends (automatic off). A range the axis cannot show (see canShow) is refused: the axis
    // keeps the range and the automatic ends it had.
    void setMinMax(double minimum, double maximum);
    void setMinimum(double value);
    void setMaximum(double value);
    // Both ends and their distance are finite, the ends are one value or far enough apart for the values
    // between them to spread over pixels, and on a logarithmic axis both are above zero.
    bool canShow(double minimum, double maximum) const;
    // Whether a range read from a file is one to show: a linear axis can show it, its minimum lies below
    // its maximum, and neither its ends nor its width go beyond SavedRangeLimit. No price, bar position or
    // day number comes near that; the overflow values of a damaged file do.
    static bool canShowSaved(double minimum, double maximum);
    static constexpr double SavedRangeLimit = 1e9;
    // Shifts the shown range by delta values (automatic off).
    void scroll(double delta);
    double minimum() const { return m_min; }
    double maximum() const { return m_max; }
    bool isInverted() const { return m_inverted; }
    void setInverted(bool on);

    bool isLogarithmic() const { return m_map.isLogarithmic(); }
    void setLogarithmic(bool on);
    double logarithmicBase() const { return m_logBase; }
    void setLogarithmicBase(double base);

    // Vertical axes cover this share of the plot height, in percent from the top (0-100).
    double startPosition() const { return m_startPercent; }
    double endPosition() const { return m_endPercent; }
    void setStartPosition(double percent);
    void setEndPosition(double percent);
    // Pixels kept free inside the plot beyond the minimum and the maximum.
    int minimumOffset() const { return m_minOffset; }
    int maximumOffset() const { return m_maxOffset; }
    void setMinimumOffset(int pixels);
    void setMaximumOffset(int pixels);
    // Width (vertical) or height (horizontal) of the label area; 0 measures the labels.
    int labelsSize() const { return m_labelsSize; }
    void setLabelsSize(int pixels);
    // A stretch of pixels along the axis, [first, last], where something else shows a label of its own:
    // the axis paints no tick label there. Set for each frame before painting; none by default.
    std::optional<std::pair<double, double>> labelGap() const { return m_labelGap; }
    void setLabelGap(std::optional<std::pair<double, double>> gap) { m_labelGap = gap; }
    // A custom vertical axis on the right side of the plot instead of the left.
    bool isOtherSide() const { return m_otherSide; }
    void setOtherSide(bool on);

    AxisLabelFormat &labelFormat();
    const AxisLabelFormat &labelFormat() const { return m_format; }
    void setValuesFormat(const QString &pattern);
    void setDateTimeFormat(const QString &format);
    AxisLabelStyle labelStyle() const { return m_labelStyle; }
    void setLabelStyle(AxisLabelStyle style);

    AxisLook &look();
    const AxisLook &look() const { return m_look; }

    // Value <-> pixel, valid after the chart's last layout.
    double toPixel(double value) const { return m_map.transform(value); }
    double toValue(double pixel) const { return m_map.invTransform(pixel); }
    int calcPosValue(double value) const;
    double calcPosPoint(int pixel) const { return toValue(pixel); }
    // The axis' extent along the plot (top..bottom or left..right), without offsets.
    int iStartPos() const { return m_start; }
    int iEndPos() const { return m_end; }
    int iAxisSize() const { return m_end - m_start; }
    const ScaleMap &map() const { return m_map; }

    // Layout and range updates, called by the chart before painting. Data whose range cannot be shown
    // leaves the range as it was.
    void setPixelExtent(int start, int end);
    void applyAutoRange(double dataMin, double dataMax);
    // Where the axis line is drawn (x for vertical axes, y for horizontal ones).
    int linePos() const { return m_linePos; }
    void setLinePos(int pixel) { m_linePos = pixel; }

private:
    void changed();
    void updateMap();

    Chart *m_chart;
    AxisPosition m_position;
    bool m_visible = true;
    bool m_autoMin = true, m_autoMax = true;
    bool m_inverted = false;
    bool m_otherSide = false;
    double m_min = 0.0, m_max = 1.0;
    double m_logBase = 10.0;
    double m_startPercent = 0.0, m_endPercent = 100.0;
    int m_minOffset = 0, m_maxOffset = 0;
    int m_labelsSize = 0;
    std::optional<std::pair<double, double>> m_labelGap;
    int m_start = 0, m_end = 1, m_linePos = 0;
    AxisLabelFormat m_format;
    AxisLabelStyle m_labelStyle = AxisLabelStyle::Auto;
    AxisLook m_look;
    ScaleMap m_map;
};
