#pragma once

#include "chartengine/Chart.h"
#include "charts/ChartSplitter.h"
#include "charts/DrawTools.h"
#include "drawing/DrawingSurface.h"
#include "platform/XmlDocument.h"

#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include <memory>

class AnnotationTool;
class IndChartHost;
class TCustomDisplayDragControlObject;
class TDrawTool;
class TInfoShape;
class TQvCursorTool;

// The chart panel every chart of a container is made of: the main price chart and each indicator
// sub-chart. Beside the engine's chart it has ten drawing tools (one per period; the one of the
// container's period gets the mouse and keys first), a cursor tool, an info panel, a splitter above
// it that sets its share of the container's height, a close button, vertical zoom by dragging on the
// axis areas, a Ctrl-drag of the whole chart, and its XML element "IndChart".
//
// The container is reached through IndChartHost; the chart, its splitter and its close button are
// parented by the host's widget. Pixels are the chart's own, values those of its axes.
class TIndChart : public Chart, public DrawingSurface
{
    Q_OBJECT
public:
    // The MIME type of a chart drag; the dragged chart is the drag's source.
    static const QString DragMimeType;

    explicit TIndChart(IndChartHost *host);
    ~TIndChart() override;

    QWidget *SurfaceWidget() override { return this; }
    void Invalidate() override { invalidate(); }
    int XToPixel(double value) const override;
    int YToPixel(double value) const override;
    double PixelToX(int pixel) const override;
    double PixelToY(int pixel) const override;
    SurfaceAxis BottomAxisSpan() const override;
    SurfaceAxis LeftAxisSpan() const override;
    int SurfaceWidth() const override { return width(); }
    QString BarLabelAt(double x) const override;
    void SetDrawCursor(DrawCursor cursor) override;
    bool IsZooming() const override { return isZoomDragging(); }
    void SetZoomAllowed(bool on) override;
    Qt::MouseButton ScrollButton() const override { return scrollButton(); }
    bool PopupMenu(QPoint pixel) override;

    IndChartHost *QvChartContainer() const { return m_host; }
    // The bar above the chart; none on the main chart.
    ChartSplitter *Splitter() const { return m_splitter; }
    QToolButton *CloseButton() const { return m_closeButton; }
    QMenu *GraphPopUpMenu() const { return m_popupMenu; }
    void SetGraphPopUpMenu(QMenu *menu) { m_popupMenu = menu; }

    // The chart's share of the container's height; 0 for the default layout.
    double Proportion() const { return m_proportion; }
    void SetProportion(double value) { m_proportion = value; }
    int LastMouseY() const { return m_lastMouseY; }

    TDrawTools &DrawTools() { return *m_drawTools; }
    const TDrawTools &DrawTools() const { return *m_drawTools; }
    TDrawTool *ActiveDrawTool() const override { return m_activeDrawTool; }
    // Binds the tool's OnChange to the host's undo snapshot.
    void SetActiveDrawTool(TDrawTool *tool);

    TInfoShape *InfoShape() const { return m_infoShape; }
    int InfoTop() const { return m_infoTop; }
    int InfoLeft() const { return m_infoLeft; }
    void SetInfoTop(int pixels);
    void SetInfoLeft(int pixels);
    TQvCursorTool *CursorTool() const { return m_cursorTool; }

    // Set when the user right-clicked an axis; the draw tool then skips the chart menu once.
    bool AxisClicked() const override { return m_axisClicked; }
    void SetAxisClicked(bool on) override { m_axisClicked = on; }
    // The "IndChart" element last written by ToXML; the sub-chart kinds add their attributes to it.
    ::XmlNode XmlNode() const { return m_xmlNode; }
    // The scale labels of the volume sub-chart; none elsewhere. Set by that kind, owned by the chart.
    AnnotationTool *ScaleLabelLeft() const { return m_scaleLabelLeft; }
    AnnotationTool *ScaleLabelRight() const { return m_scaleLabelRight; }
    void SetScaleLabels(AnnotationTool *left, AnnotationTool *right);
    // Drawing objects multiply their text size by it.
    double FontScale() const override { return m_fontScale; }
    // The indicator line colour (0x00BBGGRR) and width of a sub-chart.
    int SeriesColor() const { return m_seriesColor; }
    void SetSeriesColor(int color) { m_seriesColor = color; }
    int SeriesWidth() const { return m_seriesWidth; }
    void SetSeriesWidth(int width) { m_seriesWidth = width; }

    // The chart's index in the host's sub-chart list; -1 for the main chart or without a host.
    int IndexInContainer() const;
    // One vertical zoom step of the left and right axes (108 in, 98 out), through the engine's zoom.
    void VertZoom(int percent);
    // The bar width of the first series from the shown range.
    void AdjustSeriesWidth();
    // Pixels left free right of the newest bar; the time axis keeps at least room for half a bar.
    void SetFreeSpace(int pixels);

    virtual void CopyFrom(const TIndChart &other);
    // Adds "IndChart" under parent with the proportion and the drawings, and returns it.
    virtual ::XmlNode ToXML(::XmlNode parent);
    // Reads "IndChart"; a proportion outside 0..1 takes the default.
    virtual void FromXML(const ::XmlNode &node);
    virtual void LoadIniSettings();
    // Shows the values of a bar in the info panel; the indicator kinds fill it.
    virtual void GetInfoText(int barIndex);

    void CloseButtonClick();
    void SplitterMoved();

Q_SIGNALS:
    void OnMouseEnter(TIndChart *sender);
    void OnMouseLeave(TIndChart *sender);
    void OnMouseMove(TIndChart *sender, Qt::KeyboardModifiers shift, int x, int y);

protected:
    // Room for half a bar at both ends of the time axis, so the first and the last bar are drawn whole.
    void keepEndBarsWhole();
    // Places an info panel at topLeft (chart pixels), inside the plot, clear of the axes.
    void placeInfoShape(TInfoShape *shape, const QPoint &topLeft);
    // The drag object of a Ctrl-drag; none cancels the drag.
    virtual std::unique_ptr<TCustomDisplayDragControlObject> DoStartDrag();
    virtual void DoEndDrag() {}

    void prepareFrame() override;
    void drawAfter(QPainter &painter) override;
    void drawOverlay(QPainter &painter) override;
    QRegion overlayArea() const override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

    // Frees the splitter and the close button (the main chart has neither).
    void dropSubChartControls();
    bool inAxisArea(const QPoint &pixel) const;

private:
    void drawToolChanged();
    void startDrag();
    void drawScaleLabels(QPainter &painter);
    // The date of every second line of each Fibonacci time zone, above the plot.
    void drawTimeZoneLabels(QPainter &painter);

    IndChartHost *m_host;
    QPointer<ChartSplitter> m_splitter;
    double m_proportion = 0.0;
    int m_freeSpace = 0;
    QPointer<QToolButton> m_closeButton;
    QPointer<QMenu> m_popupMenu;
    int m_lastMouseY = 0;
    std::unique_ptr<TDrawTools> m_drawTools;
    TDrawTool *m_activeDrawTool = nullptr;
    TInfoShape *m_infoShape = nullptr;
    int m_infoTop = 0;
    int m_infoLeft = 0;
    bool m_axisClicked = false;
    ::XmlNode m_xmlNode;
    AnnotationTool *m_scaleLabelLeft = nullptr;
    AnnotationTool *m_scaleLabelRight = nullptr;
    double m_fontScale = 1.0;
    TQvCursorTool *m_cursorTool = nullptr;
    int m_seriesColor = 255;
    int m_seriesWidth = 1;
    bool m_dragPending = false;
    QPoint m_dragFrom;
};

// Each ends with a repaint of the chart.
void SetChartGridVisible(TIndChart *chart, bool visible);
// Axis lines, labels, ticks and minor ticks of the left, right and bottom axes, the top axis line,
// the plot frame, the zoom pen and the cursor pen.
void SetChartAxisColor(TIndChart *chart, const QColor &color);
void SetChartAxesVisible(TIndChart *chart, bool left, bool right);
