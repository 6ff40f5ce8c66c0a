#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;
class TDrawTool;

// The mouse pictures the drawing tool asks its surface for.
enum class DrawCursor
{
    Default,
    Pen,       // a drawing state is hovered, or copies wait to be placed
    AxisZoom,  // over an axis area, where a drag zooms vertically
    Cross,     // over a grip
    HandPoint, // over a drawing
};

// One axis of the surface as last laid out: its pixel extent and the values shown at its ends.
struct SurfaceAxis
{
    int startPixel = 0;
    int endPixel = 0;
    double minimum = 0.0;
    double maximum = 0.0;
};

// What a drawing tool needs of the chart panel it draws on. The chart panels implement it, so the
// drawing layer knows no chart class. Pixels are the surface's own; the x value is the bar position of
// the bottom axis, the y value that of the left axis.
class DrawingSurface
{
public:
    // The widget the drawings are painted on; it parents the tool.
    virtual QWidget *SurfaceWidget() = 0;
    // Drops what was drawn and paints the surface again.
    virtual void Invalidate() = 0;

    // Value to pixel and back, as the axes were laid out for the last paint.
    virtual int XToPixel(double value) const = 0;
    virtual int YToPixel(double value) const = 0;
    virtual double PixelToX(int pixel) const = 0;
    virtual double PixelToY(int pixel) const = 0;
    virtual SurfaceAxis BottomAxisSpan() const = 0;
    virtual SurfaceAxis LeftAxisSpan() const = 0;
    virtual int SurfaceWidth() const = 0;

    // The label (date text) of the bar of the first series whose x is the rounded x; empty when none.
    virtual QString BarLabelAt(double x) const = 0;
    // Drawing texts grow by it.
    virtual double FontScale() const = 0;
    // The tool of the current period.
    virtual TDrawTool *ActiveDrawTool() const = 0;

    virtual void SetDrawCursor(DrawCursor cursor) = 0;
    // A zoom rectangle is being dragged.
    virtual bool IsZooming() const = 0;
    virtual void SetZoomAllowed(bool on) = 0;
    virtual Qt::MouseButton ScrollButton() const = 0;
    // Set when an axis was right-clicked; the tool then skips the context menu once.
    virtual bool AxisClicked() const = 0;
    virtual void SetAxisClicked(bool on) = 0;
    // Pops the chart's context menu up at a pixel; false when the chart has none.
    virtual bool PopupMenu(QPoint pixel) = 0;

protected:
    ~DrawingSurface() = default;
};
