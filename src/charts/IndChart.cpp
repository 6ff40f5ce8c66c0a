/*
 * Runs one chart panel: it sets up the engine chart, turns mouse and key input into drawing,
 * vertical zoom or a chart drag, and paints its own layers over the engine's frame. Input goes to
 * the engine first, then to the active draw tool, and what the tool reports decides whether the
 * chart itself may react. For each frame, prepareFrame settles bar room, bar width and info panel,
 * then drawAfter adds drawings, margins, axes and labels, and drawOverlay puts the info panel on
 * top. Changes that concern the whole container go through m_host, which may be null, so its uses
 * are guarded.
 */
#include "charts/IndChart.h"

#include "chartengine/AnnotationTool.h"
#include "chartengine/CandleSeries.h"
#include "chartengine/ChartColor.h"
#include "chartengine/ChartSeries.h"
#include "chartengine/VolumeSeries.h"
#include "charts/ChartSplitter.h"
#include "charts/IndChartGeometry.h"
#include "charts/IndChartHost.h"
#include "charts/InfoShape.h"
#include "charts/QvCursorTool.h"
#include "core/DisplayDragControlObject.h"
#include "core/ProgressPanel.h"
#include "core/QvIniFile.h"
#include "core/XmlAttr.h"
#include "drawing/DrawCursors.h"
#include "drawing/DrawObjectKinds.h"
#include "drawing/DrawTool.h"
#include "platform/Rounding.h"

#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace {

const QString MainChartSection = QStringLiteral("MainChart");
// Holds the look shared by gradient, grid and axes; from the MainChart section only the panel
// colour is read.
const QString ContSection = QStringLiteral("ChartCont");

// A Ctrl-press starts the chart drag once the mouse has moved this far.
constexpr int DragThreshold = 6;

// The top axis is left out, so grid settings never reach it. The chart must not be null.
QList<ChartAxis *> gridAxes(TIndChart *chart)
{
    return {chart->rightAxis(), chart->leftAxis(), chart->bottomAxis()};
}

} // namespace

const QString TIndChart::DragMimeType = QStringLiteral("application/x-quorvel-chart");

// Without a host the chart has no parent and no splitter, and the host-dependent steps elsewhere
// are skipped. The tools are created in here once and the rest of the class uses the cursor tool,
// the draw tools and the info shape without a null test.
TIndChart::TIndChart(IndChartHost *host) : Chart(host ? host->HostWidget() : nullptr), m_host(host)
{
    setPanning(PanDirection::Vertical);
    move(0, y());
    margins().bottom = 5;
    margins().top = 0;
    topAxis()->setVisible(false);
    // Shown as soon as a series uses it, as the left one.
    rightAxis()->setVisible(true);
    title().visible = false;
    for (ChartAxis *a : {leftAxis(), rightAxis()}) {
        // Zero offsets let the vertical range fill the plot height. Only the bottom axis gets room
        // at its ends, from keepEndBarsWhole.
        a->setMaximumOffset(0);
        a->setMinimumOffset(0);
        a->look().minorTickCount = 4;
    }
    zoomSettings().animated = true;
    zoomSettings().animationSteps = 9;
    zoomSettings().pen = QPen(Qt::black);
    // Scrolling sits on the right button because the left one is needed for the axis zoom and the
    // Ctrl-drag in mouseMoveEvent.
    setScrollButton(Qt::RightButton);

    m_cursorTool = new TQvCursorTool(this);
    m_cursorTool->setStyle(CursorStyle::Vertical);
    m_cursorTool->setFollowMouse(true);
    m_cursorTool->setSnap(true);
    // The cursor tool is fully configured but stays off until it is activated through
    // CursorTool().
    m_cursorTool->setActive(false);

    m_drawTools = std::make_unique<TDrawTools>(this);

    m_infoShape = new TInfoShape(this);
    // The info shape must exist before this call, since both setters write straight into it.
    SetInfoTop(leftAxis()->iStartPos() + 10);
    SetInfoLeft(bottomAxis()->iStartPos() + 10);

    if (m_host) {
        m_splitter = new ChartSplitter(this, m_host->HostWidget());
        m_splitter->move(0, m_splitter->y());
        connect(m_splitter, &ChartSplitter::Moved, this, &TIndChart::SplitterMoved);
    }

    // A child of the chart itself, so it is deleted with the chart and needs no step in the
    // destructor.
    m_closeButton = new QToolButton(this);
    m_closeButton->setFixedSize(20, 20);
    m_closeButton->setToolTip(QStringLiteral("Bezár"));
    m_closeButton->setStyleSheet(
        QStringLiteral("QToolButton { background-color: red; border: 1px solid #800000; }"));
    connect(m_closeButton, &QToolButton::clicked, this, &TIndChart::CloseButtonClick);
}

TIndChart::~TIndChart()
{
    // The splitter belongs to the host's widget; it goes with its chart.
    if (m_splitter) {
        // The QPointer is null when the host's widget has already deleted the splitter, so it is
        // not freed twice.
        m_splitter->hide();
        m_splitter->deleteLater();
    }
}

// Works for controls that are already gone, and a second call does nothing. The deletion is
// deferred to the event loop, so the controls are hidden first to vanish at once.
void TIndChart::dropSubChartControls()
{
    for (QWidget *control :
         {static_cast<QWidget *>(m_splitter.data()), static_cast<QWidget *>(m_closeButton.data())}) {
        if (control) {
            control->hide();
            control->deleteLater();
        }
    }
    // deleteLater() leaves the QPointers set until the object really dies. Clearing them now makes
    // the null tests in LoadIniSettings, paintEvent and the destructor hold from this moment.
    m_splitter.clear();
    m_closeButton.clear();
}

int TIndChart::XToPixel(double value) const
{
    return bottomAxis()->calcPosValue(value);
}

// Vertical positions are measured on the left axis even when only the right one is shown; PixelToY
// and LeftAxisSpan use the same axis, so conversions in both directions agree.
int TIndChart::YToPixel(double value) const
{
    return leftAxis()->calcPosValue(value);
}

double TIndChart::PixelToX(int pixel) const
{
    return bottomAxis()->calcPosPoint(pixel);
}

double TIndChart::PixelToY(int pixel) const
{
    return leftAxis()->calcPosPoint(pixel);
}

SurfaceAxis TIndChart::BottomAxisSpan() const
{
    const ChartAxis *a = bottomAxis();
    return {a->iStartPos(), a->iEndPos(), a->minimum(), a->maximum()};
}

SurfaceAxis TIndChart::LeftAxisSpan() const
{
    const ChartAxis *a = leftAxis();
    return {a->iStartPos(), a->iEndPos(), a->minimum(), a->maximum()};
}

QString TIndChart::BarLabelAt(double x) const
{
    const ChartSeries *first = series(0);
    if (!first || first->count() == 0 || !std::isfinite(x))
        return {};
    const double wanted = double(roundHalfEven(x));
    const int found = first->lowerBound(wanted);
    if (found == first->count() || first->xValue(found) != wanted)
        return {};
    return first->label(found);
}

void TIndChart::SetDrawCursor(DrawCursor cursor)
{
    setCursor(DrawCursorShape(cursor));
}

void TIndChart::SetZoomAllowed(bool on)
{
    // The comparison reads through the const accessor, so the writable settings are requested only
    // when the flag really changes.
    if (std::as_const(*this).zoomSettings().allow != on)
        zoomSettings().allow = on;
}

// Returns false when no menu is set or the menu has been deleted. popup() does not wait for a
// choice, so true means shown, not answered.
bool TIndChart::PopupMenu(QPoint pixel)
{
    if (!m_popupMenu)
        return false;
    m_popupMenu->popup(mapToGlobal(pixel));
    return true;
}

// Accepts null for no tool. The chart only points to the tool and does not take ownership here.
void TIndChart::SetActiveDrawTool(TDrawTool *tool)
{
    m_activeDrawTool = tool;
    // The unique connection keeps a tool that is selected again from notifying the host twice per
    // change.
    if (m_host && tool)
        connect(tool, &TDrawTool::OnChange, this, &TIndChart::drawToolChanged, Qt::UniqueConnection);
}

void TIndChart::drawToolChanged()
{
    if (m_host)
        m_host->DrawToolChanged();
}

// The position set here holds until the next prepareFrame, which places the panel by the plot's
// corner; the stored numbers stay readable through InfoTop and InfoLeft.
void TIndChart::SetInfoTop(int pixels)
{
    m_infoTop = pixels;
    m_infoShape->setCustomPosition(m_infoLeft, m_infoTop);
}

void TIndChart::SetInfoLeft(int pixels)
{
    m_infoLeft = pixels;
    m_infoShape->setCustomPosition(m_infoLeft, m_infoTop);
}

void TIndChart::SetScaleLabels(AnnotationTool *left, AnnotationTool *right)
{
    m_scaleLabelLeft = left;
    m_scaleLabelRight = right;
}

int TIndChart::IndexInContainer() const
{
    return m_host ? m_host->IndexOfSubChart(this) : -1;
}

// The index is looked up at the click, not stored, so it is right after other sub-charts were
// added or removed.
void TIndChart::CloseButtonClick()
{
    if (m_host)
        m_host->CloseSubChart(IndexInContainer());
}

// Turns the height the splitter has given the chart into a share of the host: 150 of 600 pixels
// becomes 0.25. The share has to be stored before Layout() is called. A host of height 0 keeps the
// old share, which avoids a division by zero.
void TIndChart::SplitterMoved()
{
    if (!m_host)
        return;
    const int hostHeight = m_host->HostWidget()->height();
    if (hostHeight > 0)
        m_proportion = double(height()) / hostHeight;
    invalidate();
    m_host->Layout();
}

// Passes the ranges of all four axes to the engine in one zoom. Horizontal axes go in with their
// present range, so the time span stays as it is; vertical ones get the range computed from
// percent, with logarithmic axes treated separately.
void TIndChart::VertZoom(int percent)
{
    QList<AxisRange> ranges;
    for (ChartAxis *a : {leftAxis(), rightAxis(), topAxis(), bottomAxis()}) {
        if (a->isHorizontal()) {
            ranges.append({a, a->minimum(), a->maximum()});
            continue;
        }
        const auto [lo, hi] =
            IndChartGeometry::vertZoomRange(a->minimum(), a->maximum(), percent, a->isLogarithmic());
        ranges.append({a, lo, hi});
    }
    // Animation and the host's zoom-to-scroll link are off only for this step. The repaint has to
    // come before they are switched on again, so that it still runs under the temporary settings.
    zoomSettings().animated = false;
    if (m_host)
        m_host->SetZoomToScroll(false);
    zoomTo(ranges);
    repaint();
    zoomSettings().animated = true;
    if (m_host)
        m_host->SetZoomToScroll(true);
}

// Does nothing without bars or when no width can be computed, so the old width then stays. A width
// of 8 gives candles and volume bars 7 pixels; for volume the pen never drops below 1. Other
// series types are not touched.
void TIndChart::AdjustSeriesWidth()
{
    ChartSeries *first = series(0);
    if (!first || first->count() == 0)
        return;
    const ChartAxis *x = bottomAxis();
    const auto w = IndChartGeometry::seriesWidth(x->minimum(), x->maximum(), first->minXValue(),
                                                 first->maxXValue(), panelRect().width());
    if (!w)
        return;
    if (auto *candles = qobject_cast<CandleSeries *>(first))
        candles->setCandleWidth(*w - 1);
    else if (auto *volume = qobject_cast<VolumeSeries *>(first))
        volume->setPenWidth(std::max(1, *w - 1));
}

// Takes effect at once, but the next frame may raise the offset to the room half a bar needs, see
// keepEndBarsWhole.
void TIndChart::SetFreeSpace(int pixels)
{
    m_freeSpace = pixels;
    bottomAxis()->setMaximumOffset(pixels);
}

// The room is taken from the range and width of this frame: the room a wider bar once needed (an empty
// chart's, a few bars') does not stay as free space once the bars are narrower.
void TIndChart::keepEndBarsWhole()
{
    ChartAxis *x = bottomAxis();
    const int room = IndChartGeometry::endBarRoom(x->minimum(), x->maximum(), panelRect().width());
    if (x->minimumOffset() != room)
        x->setMinimumOffset(room);
    // The larger of the two wins on the right: with 20 pixels of free space and a room of 6 the
    // ends get 6 and 20, with a room of 30 both get 30. m_freeSpace itself is not changed, so the
    // wish returns when bars get narrower.
    const int right = std::max(m_freeSpace, room);
    if (x->maximumOffset() != right)
        x->setMaximumOffset(right);
}

// Takes over the proportion and the drawings only; colours, menu, active tool and info position
// remain this chart's own.
void TIndChart::CopyFrom(const TIndChart &other)
{
    m_proportion = other.m_proportion;
    m_drawTools->CopyFrom(*other.m_drawTools);
}

::XmlNode TIndChart::ToXML(::XmlNode parent)
{
    m_xmlNode = parent.appendChild(QStringLiteral("IndChart"));
    SetAttrFloat(m_xmlNode, QStringLiteral("Proportion"), m_proportion);
    m_drawTools->ToXML(m_xmlNode);
    return m_xmlNode;
}

// Expects the "IndChart" element itself, not its parent. Without a "DrawTools" child the present
// drawings are left alone.
void TIndChart::FromXML(const ::XmlNode &node)
{
    // A share of the container's height outside 0..1 (a damaged file) would hide the chart: not taken.
    const double proportion = GetAttrFloat(node, QStringLiteral("Proportion"), 0.15);
    // Both ends of the range are accepted. Because the test asks for "inside", a NaN fails it too
    // and gives 0.15.
    m_proportion = proportion >= 0 && proportion <= 1 ? proportion : 0.15;
    SetProgressMessage(QStringLiteral("Rajzelemek létrehozása..."));
    const ::XmlNode tools = node.firstChild(QStringLiteral("DrawTools"));
    if (!tools.isNull())
        m_drawTools->FromXML(tools);
}

// GlobalIni must be set up before this is called. Missing keys take the defaults given here, and
// colours are stored as 0x00BBGGRR.
void TIndChart::LoadIniSettings()
{
    const QColor color = ChartColor::fromBgr(
        quint32(GlobalIni->readInteger(MainChartSection, QStringLiteral("Color"), 0xFFFFFF)));
    setPanelColor(color);
    if (m_splitter)
        m_splitter->SetColor(color);

    ChartGradient &g = gradient();
    g.visible = GlobalIni->readBool(ContSection, QStringLiteral("GradientVisible"), false);
    // The back wall is opaque only while the gradient is shown; otherwise the panel colour is seen
    // through it.
    setBackWallTransparent(!g.visible);
    // In BGR order the default 0xFFFF has full red and green and no blue, which is yellow.
    g.start = ChartColor::fromBgr(
        quint32(GlobalIni->readInteger(ContSection, QStringLiteral("GradientStartColor"), 0xFFFF)));
    g.middle = ChartColor::fromBgr(quint32(
        GlobalIni->readInteger(ContSection, QStringLiteral("GradientMidColor"), int(ChartColor::None))));
    g.end = ChartColor::fromBgr(
        quint32(GlobalIni->readInteger(ContSection, QStringLiteral("GradientEndColor"), 0xFFFFFF)));
    g.direction = ChartGradient::directionFromCode(
        GlobalIni->readInteger(ContSection, QStringLiteral("GradientDirection"), 0));

    const QColor gridColor = ChartColor::fromBgr(
        quint32(GlobalIni->readInteger(ContSection, QStringLiteral("GridColor"), 0xDFDFDF)));
    const int gridWidth = GlobalIni->readInteger(ContSection, QStringLiteral("GridWidth"), 1);
    for (ChartAxis *a : gridAxes(this)) {
        a->look().grid.color = gridColor;
        a->look().grid.width = gridWidth;
    }
    // On a chart with a host this value is temporary: drawAfter overwrites it with the host's
    // GridVisible().
    SetChartGridVisible(this, GlobalIni->readBool(ContSection, QStringLiteral("GridVisible"), true));
    const Qt::PenStyle gridStyle =
        ChartColor::penStyleFromCode(GlobalIni->readInteger(ContSection, QStringLiteral("GridStyle"), 2));
    for (ChartAxis *a : gridAxes(this))
        a->look().grid.style = gridStyle;
    leftAxis()->setVisible(GlobalIni->readBool(ContSection, QStringLiteral("LeftAxisVisible"), true));
    rightAxis()->setVisible(GlobalIni->readBool(ContSection, QStringLiteral("RightAxisVisible"), true));
    SetChartAxisColor(this, ChartColor::fromBgr(quint32(
                                GlobalIni->readInteger(ContSection, QStringLiteral("AxisColor"), 0))));

    m_drawTools->LoadDefaults();
    invalidate();
    repaint();
}

void TIndChart::GetInfoText(int) {}

std::unique_ptr<TCustomDisplayDragControlObject> TIndChart::DoStartDrag()
{
    return std::make_unique<TChartDragControlObject>(this);
}

// Runs the whole drag: exec() returns only after the drop or the cancel, and DoEndDrag follows in
// both cases. When DoStartDrag gives no object, nothing has begun and DoEndDrag is not called.
void TIndChart::startDrag()
{
    // Cleared before exec(), which processes events in its own loop; a move arriving there or
    // later must not start a second drag.
    m_dragPending = false;
    const std::unique_ptr<TCustomDisplayDragControlObject> object = DoStartDrag();
    if (!object)
        return;
    object->SetHotSpot(m_dragFrom);
    const DragImage image = object->GetDragImages();
    auto *drag = new QDrag(this);
    auto *mime = new QMimeData;
    // The data is empty because the type alone marks a chart drag; the receiver finds the chart as
    // the drag's source.
    mime->setData(DragMimeType, QByteArray());
    drag->setMimeData(mime);
    drag->setPixmap(image.pixmap);
    drag->setHotSpot(image.hotSpot);
    drag->exec(Qt::MoveAction);
    DoEndDrag();
}

// The areas are computed from the current axis positions at each call, so they follow every resize
// and layout.
bool TIndChart::inAxisArea(const QPoint &pixel) const
{
    const IndChartGeometry::AxisAreas areas =
        IndChartGeometry::axisAreas(bottomAxis()->iStartPos(), bottomAxis()->iEndPos(), width(),
                                    leftAxis()->iStartPos(), leftAxis()->iEndPos());
    return areas.contains(pixel);
}

void TIndChart::mousePressEvent(QMouseEvent *event)
{
    Chart::mousePressEvent(event);
    setFocus();
    const QPoint pos = event->position().toPoint();
    // The tool must see the press before the Ctrl test below, which asks whether it hit a grip or
    // an object.
    if (m_activeDrawTool)
        m_activeDrawTool->MouseDown(event->button(), event->buttons(), event->modifiers(), pos.x(), pos.y());
    // Starting point for the vertical zoom steps of mouseMoveEvent.
    m_lastMouseY = pos.y();
    const int index = IndexInContainer();
    // An index of 0 or more implies a host, so m_host needs no test of its own.
    if (index >= 0)
        m_host->SetActiveSubChart(index);
    // Shift-click on an axis area drops the zoomed vertical range and returns both axes to
    // automatic scaling.
    if ((event->modifiers() & Qt::ShiftModifier) && inAxisArea(pos)) {
        leftAxis()->setAutomatic(true);
        rightAxis()->setAutomatic(true);
        invalidate();
    }
    // A Ctrl-press on a drawing belongs to the draw tool. Elsewhere the drag is only armed; it
    // starts in mouseMoveEvent when the left button is held.
    if ((event->modifiers() & Qt::ControlModifier) &&
        !(m_activeDrawTool && (m_activeDrawTool->HasHitGrip() || m_activeDrawTool->HasHitObject()))) {
        m_dragPending = true;
        m_dragFrom = pos;
    }
}

// One movement serves at most one purpose of the chart itself, in this order: a chart drag, then
// nothing while a tool is busy or a zoom frame is being pulled, then the axis zoom.
void TIndChart::mouseMoveEvent(QMouseEvent *event)
{
    Chart::mouseMoveEvent(event);
    const QPoint pos = event->position().toPoint();
    Q_EMIT OnMouseMove(this, event->modifiers(), pos.x(), pos.y());
    if (m_activeDrawTool)
        m_activeDrawTool->MouseMove(event->buttons(), event->modifiers(), pos.x(), pos.y());
    // The distance is the sum of both directions, so 3 pixels across and 3 down already reach the
    // threshold of 6.
    if (m_dragPending && (event->buttons() & Qt::LeftButton) &&
        (pos - m_dragFrom).manhattanLength() >= DragThreshold) {
        startDrag();
        return;
    }
    if ((m_activeDrawTool && m_activeDrawTool->DrawType() != TDrawTool::Idle) || isZoomDragging())
        return;
    if ((event->buttons() & Qt::LeftButton) && inAxisArea(pos)) {
        if (const auto step = IndChartGeometry::vertZoomStep(m_lastMouseY, pos.y())) {
            VertZoom(*step);
            // Moved on only after a step was taken. Movements too small for one therefore add up,
            // and a slow drag still zooms.
            m_lastMouseY = pos.y();
        }
    }
}

void TIndChart::mouseReleaseEvent(QMouseEvent *event)
{
    Chart::mouseReleaseEvent(event);
    // A Ctrl-click without enough movement ends here, so a later move cannot turn it into a drag.
    m_dragPending = false;
    // Reset after the engine has handled the release, so a restricted direction still applies to
    // the zoom that is just ending.
    zoomSettings().direction = ZoomDirection::Both;
    const QPoint pos = event->position().toPoint();
    if (m_activeDrawTool)
        m_activeDrawTool->MouseUp(event->button(), event->modifiers(), pos.x(), pos.y());
}

void TIndChart::keyPressEvent(QKeyEvent *event)
{
    Chart::keyPressEvent(event);
    // The tool gets a local copy, so nothing it does can alter the key stored in the event.
    int key = event->key();
    if (m_activeDrawTool)
        m_activeDrawTool->KeyDown(key, event->modifiers());
}

void TIndChart::enterEvent(QEnterEvent *event)
{
    Chart::enterEvent(event);
    Q_EMIT OnMouseEnter(this);
}

void TIndChart::leaveEvent(QEvent *event)
{
    Chart::leaveEvent(event);
    Q_EMIT OnMouseLeave(this);
    // Having no tool counts as idle. During a grip or selection drag the mouse may leave the chart
    // while the tool is still at work, so its cursor is kept.
    const quint8 state = m_activeDrawTool ? m_activeDrawTool->DrawType() : TDrawTool::Idle;
    if (state != TDrawTool::GripDrag && state != TDrawTool::SelectionDrag)
        unsetCursor();
}

// The order matters: the end room changes the time axis offsets, and the panel is placed by the
// axis positions. The active flag is renewed first because placeInfoShape may switch it off; a
// panel that found no place thus gets a new chance in the next frame.
void TIndChart::prepareFrame()
{
    // An info panel with nothing to tell is not drawn.
    if (m_host)
        m_infoShape->setActive(m_host->InfoPanelVisible() && !m_infoShape->text().isEmpty());
    keepEndBarsWhole();
    AdjustSeriesWidth();
    placeInfoShape(m_infoShape, QPoint(bottomAxis()->iStartPos() + 5, leftAxis()->iStartPos() + 5));
}

// A panel wider than the plot is cut at the plot's edge; one taller than the plot is left out.
void TIndChart::placeInfoShape(TInfoShape *shape, const QPoint &topLeft)
{
    const QPoint origin = panelRect().topLeft();
    // topLeft is in chart pixels, while the shape's position counts from the panel's corner.
    shape->setCustomPosition(topLeft.x() - origin.x(), topLeft.y() - origin.y());
    const QRect plot = plotRect();
    // Must come before boxSize() is read, as it limits the box. With the plot ending at 400 and
    // the panel starting at 45, 350 pixels remain.
    shape->FitWidth(plot.right() - 5 - topLeft.x());
    const QSizeF box = shape->boxSize();
    if (topLeft.x() + box.width() > plot.right() - 5 || topLeft.y() + box.height() > plot.bottom())
        shape->setActive(false);
}

void TIndChart::paintEvent(QPaintEvent *event)
{
    Chart::paintEvent(event);
    // Done after the engine has painted, when the axes have this frame's positions. The button
    // goes 3 pixels inside the plot's top right corner: an axis end at 500 puts a 20 pixel button
    // at 477.
    if (m_closeButton)
        m_closeButton->move(bottomAxis()->iEndPos() - m_closeButton->width() - 3,
                            rightAxis()->iStartPos() + 3);
}

// Drawings may run past the plot, so they are painted first and then covered by the four margin
// strips. The strips also hide the axes and labels of the engine's frame, which is why those are
// drawn again afterwards; anything meant for the margins has to come after the fills.
void TIndChart::drawAfter(QPainter &painter)
{
    Chart::drawAfter(painter);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (m_activeDrawTool)
        m_activeDrawTool->Paint(painter);
    painter.restore();

    // Paint the margins over whatever the drawings put outside the plot.
    const QRect panel = panelRect();
    // Widened by one pixel to the right and below so the strips spare the plot's closing edge:
    // with a plot whose last column is 399, the right strip begins at 401.
    const QRect plot = plotRect().adjusted(0, 0, 1, 1);
    const QColor back = panelColor();
    painter.fillRect(QRect(QPoint(panel.left(), panel.top()), QPoint(plot.left() - 1, panel.bottom())), back);
    painter.fillRect(QRect(QPoint(panel.left(), plot.bottom() + 1), panel.bottomRight()), back);
    painter.fillRect(QRect(QPoint(plot.right() + 1, panel.top()), panel.bottomRight()), back);
    painter.fillRect(QRect(panel.topLeft(), QPoint(panel.right(), plot.top() - 1)), back);

    if (leftAxis()->isVisible())
        drawAxis(painter, leftAxis());
    drawAxis(painter, bottomAxis());
    if (rightAxis()->isVisible())
        drawAxis(painter, rightAxis());
    if (m_host) {
        for (ChartAxis *a : gridAxes(this))
            a->look().grid.visible = m_host->GridVisible();
    }
    drawTitle(painter);
    drawScaleLabels(painter);
    drawTimeZoneLabels(painter);
}

// The info panel shows the values of the bar under the cursor or the newest one, so it changes with every
// live tick and cursor move: it stays out of the cached frame.
void TIndChart::drawOverlay(QPainter &painter)
{
    if (m_infoShape->isActive()) {
        painter.save();
        m_infoShape->DrawShape(painter);
        painter.restore();
    }
}

// Tests the same flag as drawOverlay, so the reported area agrees with what is painted; a hidden
// panel gives an empty region.
QRegion TIndChart::overlayArea() const
{
    return m_infoShape->isActive() ? QRegion(m_infoShape->paintedArea()) : QRegion();
}

// Needs a series, because the dates are the bar labels of the first one. Only Fibonacci time zones
// among the active tool's objects are labelled, and lines that fall on no bar are skipped.
void TIndChart::drawTimeZoneLabels(QPainter &painter)
{
    if (!m_activeDrawTool || seriesCount() == 0)
        return;
    painter.save();
    // The dates are laid out once and kept: shaping them at every repaint cost more than drawing them.
    static const DrawStyle::LabelFace face{QFont(QStringLiteral("Arial"), 7),
                                           QFontMetricsF(QFont(QStringLiteral("Arial"), 7))};
    painter.setFont(face.font);
    for (int i = 0; i < m_activeDrawTool->ObjectCount(); ++i) {
        const auto *zones = dynamic_cast<const TFiboTime *>(m_activeDrawTool->GetObject(i));
        if (!zones)
            continue;
        painter.setPen(DrawStyle::ColorOf(zones->Pen.Color));
        // Starts at the second point and takes every other one: of six points, numbers 1, 3 and 5
        // get a date.
        for (int p = 1; p < zones->Points().Count(); p += 2) {
            const TDrawPoint *point = zones->GetPoint(p);
            const QString label = BarLabelAt(point->XValue);
            if (label.isEmpty())
                continue;
            const QPoint at(XToPixel(point->XValue) - 24, YToPixel(point->YValue) - 12);
            // Laid out text is placed by its top left corner, plain text by its baseline.
            painter.drawStaticText(at, face.Text(label));
        }
    }
    painter.restore();
}

void TIndChart::drawScaleLabels(QPainter &painter)
{
    if (!m_scaleLabelLeft || !m_scaleLabelRight)
        return;
    const QPoint origin = panelRect().topLeft();
    // Sets the labels 3 pixels above the lower end of the left axis, counted from the panel's
    // corner: an end at 300, a box 20 high and an origin of 2 give 275.
    const int top = leftAxis()->iEndPos() - int(m_scaleLabelLeft->boxSize().height()) - 3 - origin.y();
    m_scaleLabelLeft->setCustomPosition(leftAxis()->labelsSize() + 15, top);
    // Mirrors the left label: the box width is subtracted too, because the position names the left
    // edge of the box.
    m_scaleLabelRight->setCustomPosition(
        panelRect().width() - rightAxis()->labelsSize() - m_scaleLabelRight->boxSize().width() - 15, top);
    // They sit in the margins, which were painted over after the engine drew its tools.
    for (AnnotationTool *label : {m_scaleLabelLeft, m_scaleLabelRight}) {
        if (label->isActive()) {
            painter.save();
            label->paint(painter);
            painter.restore();
        }
    }
}

void SetChartGridVisible(TIndChart *chart, bool visible)
{
    for (ChartAxis *a : gridAxes(chart))
        a->look().grid.visible = visible;
    // The frame is cached, so it is invalidated before the immediate repaint.
    chart->invalidate();
    chart->repaint();
}

// Pens are read, recoloured and set back, so their width and style survive. The grid colour is not
// changed here.
void SetChartAxisColor(TIndChart *chart, const QColor &color)
{
    for (ChartAxis *a : {chart->leftAxis(), chart->rightAxis(), chart->bottomAxis()}) {
        AxisLook &look = a->look();
        look.axis.color = color;
        look.labelColor = color;
        look.ticks.color = color;
        look.minorTicks.color = color;
    }
    chart->topAxis()->look().axis.color = color;
    QPen frame = chart->framePen();
    frame.setColor(color);
    chart->setFramePen(frame);
    chart->zoomSettings().pen.setColor(color);
    QPen cursor = chart->CursorTool()->pen();
    cursor.setColor(color);
    chart->CursorTool()->setPen(cursor);
    chart->invalidate();
    chart->repaint();
}

// Only the visibility flags change; drawAfter checks them before redrawing each vertical axis over
// the margins.
void SetChartAxesVisible(TIndChart *chart, bool left, bool right)
{
    chart->leftAxis()->setVisible(left);
    chart->rightAxis()->setVisible(right);
    chart->invalidate();
    chart->repaint();
}
