#pragma once

#include "chartengine/AxisTicks.h"
#include "chartengine/PaintScratch.h"

#include <QFont>
#include <QImage>
#include <QPen>
#include <QRect>
#include <QRegion>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

class Chart;
class ChartAxis;
class ChartSeries;
class ChartTool;
class QFontMetricsF;
class QPainter;
class QPaintDevice;

// Lays out and paints one Chart onto a painter. Keeps its buffers between frames, so a frame
// costs time in proportion to the pixels and the visible points, and allocates nothing per point.
class ChartRenderer
{
public:
    explicit ChartRenderer(Chart &chart);

    // Axis ranges, plot rectangle and axis pixel extents for a target rectangle.
    void layout(const QRect &target, double fontScale, const QPaintDevice *device);
    void paint(QPainter &painter, const QRect &target, double fontScale);
    // Paints the chart's widget through its frame cache (see Chart::paintEvent): brings the cached frame up
    // to date (without partial, whole), then draws the part of it the window exposed and the overlay. Returns
    // what changed outside that part.
    QRegion paintCached(QPainter &painter, const QRect &target, const QRegion &exposed, bool partial);
    // What the next partial paintCached will change in the widget: its damage and its overlay, old and new;
    // the whole target where it will paint whole.
    QRegion pendingRepaint(const QRect &target);
    QRegion lastRepaintedRegion() const { return m_repainted; }

    QFont scaledFont(const QFont &font) const;

    // From the chart's after-draw hook: an axis (as in this frame, without grid) or the title again.
    void paintAxisAgain(QPainter &painter, const ChartAxis *axis);
    void paintTitleAgain(QPainter &painter);

private:
    // Per-axis state of one frame.
    struct AxisFrame
    {
        ChartAxis *axis = nullptr;
        TickSet ticks;
        const ChartSeries *textSeries = nullptr;
        std::vector<int> textIndices;
        // The text of each text label (a value's label is formatted as it is drawn).
        std::vector<QString> labels;
        bool inUse = false;
        // The grid as drawn in this frame; empty when the axis drew none.
        QPen gridPen;
        QList<QLineF> gridLines;
    };

    // What a cached frame stays valid for: while these are equal, a frame differs from the cached one only
    // where points, the title or text boxes changed.
    struct FrameKey
    {
        QRect panel, plot;
        double fontScale = 0.0;
        // Per axis: its scale map and whether it is shown.
        std::vector<double> axes;
        // Per series: identity, how far its points' drawing reaches (it follows the bar width) and the
        // visible index range (a series decides how to draw from its length).
        std::vector<std::tuple<const ChartSeries *, int, int, int>> series;
        bool operator==(const FrameKey &) const = default;
    };
    // The ticks and labels an axis showed in a cached frame.
    struct AxisTickState
    {
        bool inUse = false;
        const ChartSeries *textSeries = nullptr;
        std::vector<double> major, minor;
        std::vector<int> textIndices;
        std::optional<std::pair<double, double>> labelGap;
        bool operator==(const AxisTickState &) const = default;
    };

    // The box each active tool of the frame paints in, for the tools that know it.
    struct ToolBox
    {
        const ChartTool *tool = nullptr;
        QRect box;
    };
    // A frame laid out and prepared, with what a partial repaint of it must paint.
    struct Frame
    {
        FrameKey key;
        std::vector<AxisTickState> ticks;
        std::vector<ToolBox> tools;
        QString title;
        bool partial = false;
        QRegion damage;
    };
    Frame prepareFrame(const QRect &target, bool partial);
    // The pixels the overlay paints in this frame: the chart's own and its overlay tools'.
    QRegion overlayArea() const;

    void paintBase(QPainter &p, const QRect &target);
    void paintOverlay(QPainter &p);
    // The active tools painted in the frame (overlay false) or over it.
    void paintTools(QPainter &p, bool overlay);
    void computeFrames();
    FrameKey frameKey() const;
    std::vector<AxisTickState> tickStates() const;
    // The box each active tool of the frame paints in, for the tools that know it.
    std::vector<ToolBox> toolBoxes() const;
    // The title's text as the frame shows it; none while it is hidden.
    QString shownTitle() const;
    QRegion damagedRegion(const std::vector<AxisTickState> &ticks, const std::vector<ToolBox> &tools,
                          const QString &title) const;
    QRect seriesDamage(const ChartSeries &series) const;
    // False when the cache had to be made anew.
    bool prepareCache(const QRect &target, qreal dpr);
    // Paints the frame into the cache within clip; all of it without one.
    void paintIntoCache(const QRect &target, const QRegion &clip);
    QRegion paintWithoutFrame(QPainter &p, const QRect &target, const QRegion &exposed);
    static std::optional<std::vector<QRect>> fewRects(const QRegion &region);
    // Up to this many rectangles of damage are painted one by one, each pass painting the frame's every part
    // that reaches into it; more are painted in one pass under their region.
    static constexpr size_t MaxDamageParts = 4;

    bool axisInUse(const ChartAxis &axis) const;
    int labelExtent(const ChartAxis &axis, const QFontMetricsF &fm) const;
    int verticalAreaWidth(const ChartAxis &axis) const;
    int horizontalAreaHeight(const ChartAxis &axis) const;
    void placeAxes();
    void computeTicks(AxisFrame &frame);
    void chooseTextLabels(AxisFrame &frame, const ChartSeries &series);
    const ChartSeries *textSeriesOf(const ChartAxis &axis) const;

    void paintBackground(QPainter &p, const QRect &target);
    void paintGrid(QPainter &p, AxisFrame &frame, size_t index);
    bool gridDrawnBefore(const AxisFrame &frame, size_t index) const;
    void paintSeries(QPainter &p);
    void paintAxis(QPainter &p, const AxisFrame &frame);
    void paintAxisTitle(QPainter &p, const ChartAxis &axis);
    void paintTitle(QPainter &p);
    void paintRubberBand(QPainter &p);
    double tickPixel(const AxisFrame &frame, int tick) const;
    int tickCount(const AxisFrame &frame) const;

    Chart &m_chart;
    double m_scale = 1.0;
    const QPaintDevice *m_device = nullptr;
    std::vector<AxisFrame> m_frames;
    PaintScratch m_scratch;

    // The widget's last frame without its overlay, and what it was painted for.
    QImage m_cache;
    FrameKey m_cachedKey;
    std::vector<AxisTickState> m_cachedTicks;
    std::vector<ToolBox> m_cachedTools;
    QString m_cachedTitle;
    QRegion m_repainted;
    // Where the overlay was painted over the cached frame last, and the chart's changes as they stood then.
    QRegion m_overlay;
    quint64 m_paintedAt = 0;
    // The frame pendingRepaint prepared, for that target and the chart's changes as they stood.
    std::optional<Frame> m_prepared;
    QRect m_preparedTarget;
    quint64 m_preparedAt = 0;
    // While a partial frame paints: the leftmost pixel of it inside the plot; the largest int when it leaves
    // the plot as it was.
    int m_repaintFromPixel = std::numeric_limits<int>::min();
};
