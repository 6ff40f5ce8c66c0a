#pragma once

#include "chartengine/ChartAxis.h"
#include "chartengine/ChartGradient.h"
#include "chartengine/TextCache.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPen>
#include <QRegion>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class ChartRenderer;
class ChartSeries;
class ChartTool;

struct ChartTitle
{
    QString text;
    // The text as it fits the panel in this frame, set by the chart before painting; text when none.
    std::optional<QString> shownText;
    QFont font = QFont(QStringLiteral("Arial"), 10);
    QColor color = Qt::blue;
    Qt::Alignment alignment = Qt::AlignHCenter;
    bool visible = true;
    // With a custom position the title is drawn at position and takes no room above the plot.
    bool customPosition = false;
    QPoint position;
};

struct ChartMargins
{
    int left = 3, top = 4, right = 3, bottom = 4;
};

enum class ZoomDirection
{
    Horizontal,
    Vertical,
    Both
};
enum class PanDirection
{
    None,
    Horizontal,
    Vertical,
    Both
};

struct ZoomSettings
{
    bool allow = true;
    bool animated = false;
    int animationSteps = 8;
    QPen pen{Qt::black};
    ZoomDirection direction = ZoomDirection::Both;
    // A drag shorter than this in either direction is no zoom.
    int minimumPixels = 16;
};

// One axis' range for a programmatic zoom.
struct AxisRange
{
    ChartAxis *axis = nullptr;
    double minimum = 0.0;
    double maximum = 1.0;
};

// The chart panel: four axes plus custom vertical ones, series, tools, title, back wall, zoom
// and panning. It paints through ChartRenderer, which draws the same picture into the widget,
// a QImage or a QPrinter. Subclasses extend the mouse and key handlers and call the base first;
// the paint hooks (drawBeforeSeries, drawAfter, and each series' drawAfterValues) get the one
// painter of the frame, in device pixels.
class Chart : public QWidget
{
    Q_OBJECT
public:
    explicit Chart(QWidget *parent = nullptr);
    ~Chart() override;

    ChartAxis *leftAxis() const { return m_left.get(); }
    ChartAxis *rightAxis() const { return m_right.get(); }
    ChartAxis *topAxis() const { return m_top.get(); }
    ChartAxis *bottomAxis() const { return m_bottom.get(); }
    ChartAxis *addCustomAxis();
    const std::vector<std::unique_ptr<ChartAxis>> &customAxes() const { return m_custom; }
    // Every axis: left, right, top, bottom, then the custom ones.
    QList<ChartAxis *> axes() const;

    // Series, in painting order. The chart becomes the owner of a series without one.
    void addSeries(ChartSeries *series);
    // Takes the series off the chart (it stays alive with its owner).
    void removeSeries(ChartSeries *series);
    int seriesCount() const { return int(m_series.size()); }
    ChartSeries *series(int index) const { return m_series.value(index); }
    int seriesIndex(const ChartSeries *series) const;
    void moveSeries(ChartSeries *series, int toIndex);
    const QList<ChartSeries *> &seriesList() const { return m_series; }
    ChartAxis *horizontalAxisOf(const ChartSeries *series) const;
    ChartAxis *verticalAxisOf(const ChartSeries *series) const;

    const QList<ChartTool *> &tools() const { return m_tools; }

    // Look. The mutable accessors schedule a repaint.
    QColor panelColor() const { return m_panelColor; }
    void setPanelColor(const QColor &color);
    QPen framePen() const { return m_framePen; }
    void setFramePen(const QPen &pen);
    // The back wall behind the plot: its colour, or the gradient when that is visible;
    // transparent shows the panel colour.
    QColor backWallColor() const { return m_wallColor; }
    void setBackWallColor(const QColor &color);
    bool isBackWallTransparent() const { return m_wallTransparent; }
    void setBackWallTransparent(bool on);
    const ChartGradient &gradient() const { return m_gradient; }
    ChartGradient &gradient();
    const ChartTitle &title() const { return m_title; }
    ChartTitle &title();
    // Only the title's text: a change repaints the title line over the cached frame.
    void setTitleText(const QString &text);
    const ChartMargins &margins() const { return m_margins; }
    ChartMargins &margins();
    const ZoomSettings &zoomSettings() const { return m_zoom; }
    ZoomSettings &zoomSettings();
    PanDirection panning() const { return m_panning; }
    void setPanning(PanDirection direction) { m_panning = direction; }
    Qt::MouseButton scrollButton() const { return m_scrollButton; }
    void setScrollButton(Qt::MouseButton button) { m_scrollButton = button; }

    // Batch updates: while off, changes do not repaint; switched on, the chart repaints what they changed.
    bool autoRepaint() const { return m_autoRepaint; }
    void setAutoRepaint(bool on);
    // Schedules a repaint of the whole chart when auto-repaint is on. Changes made while the chart
    // paints (by the paint hooks) schedule nothing.
    void invalidate();
    // Schedules a repaint after a change the frame cache can follow by itself: points appended or
    // rewritten from some index on, the title text, a text box (AnnotationTool) changed or moved. The
    // widget then repaints only those parts over its cached frame (see paintEvent), and of the window only
    // those and the overlay's, old and new: once the event loop comes round, the chart works out where they
    // lie and asks for them.
    void requestRepaint();
    // What the widget's last paint painted into its cached frame (the overlay is always painted).
    QRegion lastRepaintedRegion() const;

    // Draws the chart into target on any painter (widget, image, printer). Fonts grow by
    // fontScale. The axes keep this layout until the next paint.
    void draw(QPainter &painter, const QRect &target, double fontScale = 1.0);
    QImage toImage(const QSize &size, double fontScale = 1.0);

    // Computes the axis ranges and the layout for a target without painting.
    void layoutFor(const QRect &target, double fontScale = 1.0);
    // The plot rectangle of the last layout, in device pixels.
    QRect plotRect() const { return m_plot; }
    QRect panelRect() const { return m_panel; }
    double fontScale() const { return m_fontScale; }

    // The width of text in font on device, as QFontMetricsF gives it, remembered between frames.
    double textWidth(const QFont &font, const QPaintDevice *device, const QString &text) const
    {
        return m_texts.width(font, device, text);
    }

    // The axis whose label area holds the pixel, or none.
    ChartAxis *axisAt(const QPoint &pixel) const;

    // Zoom to pixel rectangle, to values or back; zoomed() and undoneZoom() follow. An axis keeps its range
    // where the one asked for is one it cannot show.
    void zoomRect(const QRect &pixels);
    void zoomTo(const QList<AxisRange> &ranges);
    void undoZoom();
    bool isZoomed() const { return m_zoomed; }
    // The zoom rectangle being dragged, empty when none.
    QRect zoomRubberBand() const;
    // A left-button drag that may end in a zoom is under way.
    bool isZoomDragging() const { return m_zooming; }

Q_SIGNALS:
    void zoomed();
    void undoneZoom();
    void scrolled();
    void axisClicked(ChartAxis *axis, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pixel);
    void beforeDrawSeries(QPainter *painter);
    void afterDraw(QPainter *painter);

protected:
    // Called after the layout of a frame and before anything is painted; the axes answer for this
    // frame's target. The default does nothing.
    virtual void prepareFrame();
    // Hooks of the painting; the defaults raise the signals of the same step.
    virtual void drawBeforeSeries(QPainter &painter);
    virtual void drawAfter(QPainter &painter);
    // Drawn over the finished frame, under the overlay tools (a cursor), and kept out of the frame cache:
    // what changes on every live tick across the whole plot (a last-price line, a readout box) goes here.
    // The default draws nothing.
    virtual void drawOverlay(QPainter &painter);
    // The pixels drawOverlay paints, for the frame prepareFrame has just prepared; none by default. A chart
    // that draws an overlay says where: a repaint over the cached frame asks the window for those pixels and
    // the ones of the frame before, besides what changed below them.
    virtual QRegion overlayArea() const;
    // Paints an axis (line, ticks, labels, title; no grid) or the title again, from drawAfter.
    void drawAxis(QPainter &painter, const ChartAxis *axis);
    void drawTitle(QPainter &painter);

    // Paints from the frame cache: the frame without its overlay is kept in an image; while layout,
    // axis ranges and look stay as they were, only what changed since (see requestRepaint) is painted
    // into it again, then the image and the overlay are drawn where the window asks. Any other change, and a
    // paint that no requestRepaint asked for, paints it whole.
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class ChartSeries;
    friend class ChartTool;
    friend class ChartRenderer;
    void detachSeries(ChartSeries *series);
    void attachTool(ChartTool *tool);
    void detachTool(ChartTool *tool);
    void updateRanges();
    void saveZoomState();
    void applyRanges(const QList<AxisRange> &ranges, double share, const QList<AxisRange> &from);
    void pan(const QPoint &to);
    // After the changes of one pass of the event loop: asks the window to repaint only what they changed.
    void scheduleChangedArea();
    void updateChangedArea();

    std::unique_ptr<ChartAxis> m_left, m_right, m_top, m_bottom;
    std::vector<std::unique_ptr<ChartAxis>> m_custom;
    QList<ChartSeries *> m_series;
    QList<ChartTool *> m_tools;
    std::unique_ptr<ChartRenderer> m_renderer;

    QColor m_panelColor = QColor(0xF0, 0xF0, 0xF0);
    QPen m_framePen{Qt::black};
    QColor m_wallColor = Qt::white;
    bool m_wallTransparent = false;
    ChartGradient m_gradient;
    ChartTitle m_title;
    ChartMargins m_margins;
    ZoomSettings m_zoom;
    PanDirection m_panning = PanDirection::Both;
    Qt::MouseButton m_scrollButton = Qt::RightButton;
    bool m_autoRepaint = true;
    bool m_painting = false;
    bool m_fullRepaint = true;
    bool m_repaintRequested = false;
    bool m_updatePending = false;
    // Counts the changes the chart was told of: a frame prepared since the last one is still the frame.
    quint64 m_changes = 0;

    QRect m_panel, m_plot;
    double m_fontScale = 1.0;
    mutable TextCache m_texts;

    struct SavedAxis
    {
        bool autoMin, autoMax;
        double minimum, maximum;
    };
    std::vector<SavedAxis> m_saved;
    bool m_zoomed = false;
    bool m_zooming = false;
    bool m_panningNow = false;
    QPoint m_pressPos, m_dragPos;
};
