/*
 * Runs drawing, selecting, dragging and copying as a state machine held in m_drawType: Idle, a
 * kind code while that kind is drawn, GripDrag, SelectionDrag or CopyPlacing. Idle moves set
 * m_hitGrip or m_hitObject through hover, the next press picks the state from them, moves with the
 * left button held change the points, and the release decides whether the state ends. Drawings
 * live in m_objects; m_hitObject, the selection and the grips refer to them and must let go before
 * a drawing is freed. OnChange asks for an undo snapshot, so it is emitted ahead of the change it
 * covers.
 */
#include "drawing/DrawTool.h"

#include "core/XmlAttr.h"
#include "drawing/DrawComponent.h"
#include "drawing/DrawGeometry.h"
#include "drawing/DrawObjectKinds.h"
#include "drawing/Grip.h"

#include <QCursor>
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <typeinfo>

namespace {

// A drag moves the mouse more than this far from the press before it asks for an undo snapshot.
constexpr int SnapshotDistance = 5;
constexpr std::array<double, 3> ArcHitLevels{0.382, 0.5, 0.618};

TDrawTool::PopupFactory &popupFactory()
{
    static TDrawTool::PopupFactory factory;
    return factory;
}

bool samePoints01(const TDrawComponent &a, const TDrawComponent &b)
{
    return a.Points().Count() >= 2 && b.Points().Count() >= 2 &&
           a.GetPoint(0)->GetValue() == b.GetPoint(0)->GetValue() &&
           a.GetPoint(1)->GetValue() == b.GetPoint(1)->GetValue();
}

bool inAxisArea(const DrawingSurface &chart, int x, int y)
{
    const SurfaceAxis bottom = chart.BottomAxisSpan();
    const SurfaceAxis left = chart.LeftAxisSpan();
    // Ranges include their start and exclude their end: with a bottom axis from 60 to 500 on a
    // surface 560 wide, x 0 to 59 and 500 to 559 count as axis area.
    if (y < left.startPixel || y >= left.endPixel)
        return false;
    return (x >= 0 && x < bottom.startPixel) || (x >= bottom.endPixel && x < chart.SurfaceWidth());
}

} // namespace

void TDrawTool::RegisterPopupFactory(PopupFactory factory)
{
    popupFactory() = std::move(factory);
}

int TDrawTool::PopupKindOf(const TDrawComponent *object)
{
    // Goes before the base classes: TFibo is a THorizParallel and would otherwise get kind 0. A
    // result of -1 makes MouseDown open no popup.
    if (dynamic_cast<const TFibo *>(object) || dynamic_cast<const TVertFibo *>(object) ||
        dynamic_cast<const TFiboExt *>(object))
        return 1;
    if (dynamic_cast<const TTextBox *>(object))
        return 2;
    if (dynamic_cast<const TTriangle *>(object))
        return 3;
    if (dynamic_cast<const TLine *>(object) || dynamic_cast<const TRectangle *>(object) ||
        dynamic_cast<const THorizParallel *>(object))
        return 0;
    return -1;
}

TDrawTool::TDrawTool(DrawingSurface *chart)
    : QObject(chart ? chart->SurfaceWidget() : nullptr), m_chart(chart), m_objects(this), m_selection(this),
      m_grips(this)
{}

TDrawTool::~TDrawTool()
{
    // Selection and grips are emptied while the drawings still exist. Clearing m_objects calls
    // back into forgetObject, so it is done here, with the members still alive.
    m_grips.Clear();
    m_selection.Clear();
    m_objects.Clear();
}

void TDrawTool::forgetObject(const TDrawComponent *object)
{
    if (object->Selected) {
        m_selection.Forget(object);
        m_grips.Clear();
    }
    if (m_hitObject == object)
        m_hitObject = nullptr;
}

void TDrawTool::forgetGrips()
{
    m_hitGrip = nullptr;
}

void TDrawTool::reset()
{
    m_drawType = Idle;
    Q_EMIT OnDrawOut(this);
    if (m_chart)
        m_chart->SetDrawCursor(DrawCursor::Default);
}

void TDrawTool::createAt(QPointF value)
{
    std::unique_ptr<TDrawComponent> object = CreateDrawKind(m_drawType, this);
    if (!object)
        return;
    // Starts with the points at the press; the drag spreads them, and MouseUp removes the drawing
    // if points 0 and 1 still coincide.
    object->CreatePoints(value);
    m_objects.Append(std::move(object));
}

void TDrawTool::MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift,
                          int x, int y)
{
    if (!m_chart)
        return;
    m_downX = x;
    m_downY = y;
    const bool right = buttons.testFlag(Qt::RightButton) || button == Qt::RightButton;
    // A right press leaves the drawing mode and carries on below as an idle press, so the same
    // click can select and open a popup.
    if (right && m_drawType != Idle) {
        reset();
        m_secondPhase = false;
    }
    if (m_drawType != Idle) {
        m_selection.Clear();
        m_chart->Invalidate();
        // Creating or placing takes effect with this press and needs its snapshot now; a grip or
        // selection drag takes it in MouseMove, once the mouse has gone far enough.
        if (m_drawType != GripDrag && m_drawType != SelectionDrag)
            DoChange();
        if (m_drawType != DrawCodes::FiboExt)
            m_secondPhase = false;
        const QPointF value = PixelToChart({x, y}, *m_chart);
        if (m_drawType == CopyPlacing) {
            // Copies lie on their sources until this press. After Ctrl-clicking a line at (100,
            // 100), a press at (130, 90) moves them by (30, -10).
            MoveCopies(x - m_lastX, y - m_lastY);
        } else if (m_drawType == DrawCodes::FiboExt) {
            // An extension takes two presses. The first creates it and the drag sets the swing;
            // its release turns m_secondPhase on and C follows the free mouse; the second press
            // creates nothing and its release ends the phase.
            if (!m_secondPhase)
                createAt(value);
        } else if (DrawCodes::IsKind(m_drawType)) {
            createAt(value);
            if (m_drawType == DrawCodes::VertLine)
                Q_EMIT OnVertLineCreated(m_chart, value);
        }
    } else if (m_hitGrip) {
        // The grip is tested before the drawing because hover returns early on a grip and leaves
        // m_hitObject from an earlier move.
        m_drawType = GripDrag;
    } else if (m_hitObject) {
        m_selection.Select(m_hitObject, shift.testFlag(Qt::ShiftModifier));
        m_chart->Invalidate();
        m_drawType = SelectionDrag;
    } else {
        m_selection.Clear();
        m_chart->Invalidate();
    }
    if (right && m_hitObject) {
        const int kind = PopupKindOf(m_hitObject);
        if (kind >= 0)
            ShowPopup(kind, m_hitObject, {x, y});
    }
    if (button == m_chart->ScrollButton()) {
        m_scrollDownX = x;
        m_scrollDownY = y;
    }
    // Comes after the selection is settled, since Copy takes the selected lines, and replaces
    // SelectionDrag with CopyPlacing if it copied any.
    if (shift.testFlag(Qt::ControlModifier))
        Copy();
    m_lastX = x;
    m_lastY = y;
}

void TDrawTool::MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y)
{
    if (!m_chart)
        return;
    if (m_drawType == Idle && !m_chart->IsZooming() && inAxisArea(*m_chart, x, y)) {
        m_chart->SetDrawCursor(DrawCursor::AxisZoom);
        return;
    }
    if (buttons.testFlag(Qt::LeftButton)) {
        if (m_drawType == Idle)
            return;
        // From a press at (100, 100), x 105 is not enough and 106 is. m_snapshotTaken limits a
        // drag to one snapshot until MouseUp clears it.
        if (!m_snapshotTaken && (m_drawType == GripDrag || m_drawType == SelectionDrag) &&
            (std::abs(x - m_downX) > SnapshotDistance || std::abs(y - m_downY) > SnapshotDistance)) {
            DoChange();
            m_snapshotTaken = true;
        }
        if (m_drawType == GripDrag)
            dragGrip(shift, x, y);
        else if (m_drawType == SelectionDrag)
            dragSelection(x, y);
        else
            dragNewest(PixelToChart({x, y}, *m_chart), shift);
        return;
    }
    if (m_drawType != Idle) {
        if (m_drawType != GripDrag && m_drawType != SelectionDrag)
            m_chart->SetDrawCursor(DrawCursor::Pen);
        if (m_drawType == DrawCodes::FiboExt && m_secondPhase) {
            if (auto *ext = dynamic_cast<TFiboExt *>(m_objects.Last())) {
                ext->DragThird(PixelToChart({x, y}, *m_chart));
                m_chart->Invalidate();
            }
        }
        return;
    }
    hover(x, y);
}

void TDrawTool::dragNewest(QPointF value, Qt::KeyboardModifiers)
{
    TDrawComponent *newest = m_objects.Last();
    bool dragged = false;
    // The casts check the newest drawing's type, so with an empty list or a drawing of another
    // kind nothing is moved. The Fibonacci channels share the drag of their base class.
    switch (m_drawType) {
    case DrawCodes::FiboFan:
    case DrawCodes::FiboArcs:
        if (newest)
            m_hitObject = newest;
        [[fallthrough]];
    case DrawCodes::Line:
        if (auto *line = dynamic_cast<TLine *>(newest)) {
            line->DragTo(value);
            dragged = true;
        }
        break;
    case DrawCodes::HorizParallel:
    case DrawCodes::Fibo:
        if (auto *channel = dynamic_cast<THorizParallel *>(newest)) {
            channel->DragTo(value);
            dragged = true;
        }
        break;
    case DrawCodes::VertParallel:
    case DrawCodes::VertFibo:
        if (auto *channel = dynamic_cast<TVertParallel *>(newest)) {
            channel->DragTo(value);
            dragged = true;
        }
        break;
    case DrawCodes::Rectangle:
    case DrawCodes::Ellipse:
        if (auto *rect = dynamic_cast<TRectangle *>(newest)) {
            rect->DragTo(value);
            dragged = true;
        }
        break;
    case DrawCodes::Triangle:
        if (auto *triangle = dynamic_cast<TTriangle *>(newest)) {
            triangle->DragTo(value);
            dragged = true;
        }
        break;
    case DrawCodes::FiboExt:
        // DragTo puts C on B, so it must not run once C is being placed.
        if (auto *ext = dynamic_cast<TFiboExt *>(newest); ext && !m_secondPhase) {
            ext->DragTo(value);
            dragged = true;
        }
        break;
    // Vertical and horizontal lines, time zones and text boxes stay where the press put them.
    default:
        break;
    }
    if (dragged)
        m_chart->Invalidate();
}

void TDrawTool::dragGrip(Qt::KeyboardModifiers shift, int x, int y)
{
    TDrawComponent *owner = m_hitGrip && m_hitGrip->Point() ? m_hitGrip->Point()->Owner() : nullptr;
    if (!owner || m_objects.IndexOf(owner) < 0) {
        m_hitObject = nullptr;
        m_hitGrip = nullptr;
        m_chart->SetDrawCursor(DrawCursor::Default);
        m_drawType = Idle;
        return;
    }
    if (shift.testFlag(Qt::ControlModifier) && dynamic_cast<THorizParallel *>(owner) &&
        owner->Points().HasPixels()) {
        // With Ctrl the grip keeps the height of its own line and slides sideways: points 0 and 1
        // take the y of pixel 1, points 2 and 3 that of pixel 3.
        const int index = owner->Points().IndexOf(m_hitGrip->Point());
        y = owner->Points().Pixels()[index <= 1 ? 1 : 3].y();
    }
    m_hitGrip->MoveTo({x, y});
    m_chart->Invalidate();
}

void TDrawTool::dragSelection(int x, int y)
{
    // MoveBy takes the step since the last event, so m_lastX and m_lastY are updated after it:
    // from x 100 to 104 is 4, and the next move counts from 104.
    m_selection.MoveBy(x - m_lastX, y - m_lastY);
    m_chart->Invalidate();
    m_lastX = x;
    m_lastY = y;
    if (QWidget *widget = m_chart->SurfaceWidget())
        widget->repaint();
    if (auto *line = dynamic_cast<TVertLine *>(m_hitObject))
        Q_EMIT OnVertLineMoved(line->GetPoint(0)->GetValue(), line->ID);
}

void TDrawTool::hover(int x, int y)
{
    m_hitGrip = m_grips.HitTest({x, y});
    m_chart->SetDrawCursor(m_hitGrip ? DrawCursor::Cross : DrawCursor::Default);
    m_chart->SetZoomAllowed(!m_hitGrip);
    if (m_hitGrip)
        return;
    m_hitObject = nullptr;
    const QPoint pixel(x, y);
    for (int i = 0; i < m_objects.Count() && !m_hitObject; ++i) {
        TDrawComponent *object = m_objects.At(i);
        bool hit = object->HitTest(pixel);
        if (!hit && dynamic_cast<TFiboArcs *>(object)) {
            for (double level : ArcHitLevels)
                hit = hit || object->HitTestArc(pixel, level);
        } else if (!hit && dynamic_cast<TFiboExt *>(object)) {
            hit = object->HitTestExtension(pixel);
        }
        if (hit)
            m_hitObject = object;
    }
    m_chart->SetDrawCursor(m_hitObject ? DrawCursor::HandPoint : DrawCursor::Default);
    m_chart->SetZoomAllowed(!m_hitObject);
}

void TDrawTool::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (!m_chart)
        return;
    m_snapshotTaken = false;
    TDrawComponent *newest = m_objects.Last();
    if (newest && m_drawType != Idle && m_drawType != GripDrag && m_drawType != SelectionDrag &&
        newest->Points().Count() >= 2) {
        // Equal points mean a press without a drag, so the drawing is dropped. Kinds that spread
        // their points at creation pass this test without one.
        if (newest->GetPoint(0)->GetValue() != newest->GetPoint(1)->GetValue()) {
            if (m_drawType == DrawCodes::FiboExt)
                m_secondPhase = !m_secondPhase;
        } else {
            m_objects.Remove(newest);
            m_chart->Invalidate();
            m_secondPhase = false;
        }
    }
    // Kind codes are kept, so the next press draws another of the same kind. A grip drag ends at
    // once; the other two states last if Ctrl is held at release.
    if (m_drawType == GripDrag || m_drawType == SelectionDrag || m_drawType == CopyPlacing) {
        if (m_drawType == GripDrag || !shift.testFlag(Qt::ControlModifier))
            reset();
    }
    popupMenu(button, x, y);
}

void TDrawTool::popupMenu(Qt::MouseButton button, int x, int y)
{
    if (button != Qt::RightButton || m_hitObject || m_drawType != Idle)
        return;
    // The release that follows an axis click is used up here and clears the flag, so the next one
    // can open the menu.
    if (m_chart->AxisClicked()) {
        m_chart->SetAxisClicked(false);
        return;
    }
    const bool scrolled =
        m_chart->ScrollButton() == Qt::RightButton && x != m_scrollDownX && y != m_scrollDownY;
    if (!scrolled)
        m_chart->PopupMenu({x, y});
}

void TDrawTool::KeyDown(int &key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Delete) {
        DoChange();
        m_selection.DeleteSelected();
        m_hitObject = nullptr;
        m_hitGrip = nullptr;
        if (m_chart)
            m_chart->SetDrawCursor(DrawCursor::Default);
    } else if (key == Qt::Key_C) {
        Copy();
    }
}

void TDrawTool::Paint(QPainter &painter)
{
    for (int i = 0; i < m_objects.Count(); ++i) {
        painter.save();
        painter.setBrush(Qt::NoBrush);
        m_objects.At(i)->Draw(painter);
        painter.restore();
    }
    painter.save();
    m_grips.Paint(painter);
    painter.restore();
}

void TDrawTool::DoChange()
{
    Q_EMIT OnChange(this);
}

void TDrawTool::Copy()
{
    m_copyCount = 0;
    const int selected = m_selection.Count();
    for (int s = 0; s < selected; ++s) {
        TDrawComponent *source = m_selection.At(s);
        if (!dynamic_cast<TLine *>(source) || source->Points().Count() < 2)
            continue;
        DoChange();
        ++m_copyCount;
        // A copied fan, arc or axis line becomes a plain line through its points 0 and 1. The
        // factory also sets the draw type to Line, which is replaced by CopyPlacing below.
        TDrawComponent *copy = DrawTypeFactory(m_objects, DrawCodes::Line, source->GetPoint(0)->GetValue());
        copy->GetPoint(1)->SetValue(source->GetPoint(1)->GetValue());
        copy->RefreshPixels();
        // Starts at Count - 2 to skip the copy just appended and runs back to the nearest drawing
        // with the same two points as the source, whose pen the copy takes.
        for (int i = m_objects.Count() - 2; i >= 0; --i) {
            const TDrawComponent *earlier = m_objects.At(i);
            if (samePoints01(*earlier, *source)) {
                copy->Pen = earlier->Pen;
                break;
            }
        }
    }
    if (m_copyCount > 0) {
        m_drawType = CopyPlacing;
        if (m_chart)
            m_chart->SetDrawCursor(DrawCursor::Pen);
    }
}

void TDrawTool::MoveCopies(int dx, int dy)
{
    // Copies are the last m_copyCount entries of the list. The minimum guards against drawings
    // having been removed since Copy ran.
    const int count = std::min(m_copyCount, m_objects.Count());
    for (int i = 0; i < count; ++i)
        m_objects.At(m_objects.Count() - 1 - i)->Move(dx, dy);
    if (m_chart)
        m_chart->Invalidate();
}

void TDrawTool::DeleteObject(TDrawComponent *object)
{
    m_grips.Clear();
    m_objects.Remove(object);
    if (m_chart)
        m_chart->Invalidate();
}

void TDrawTool::DeleteAll()
{
    m_grips.Clear();
    m_selection.Clear();
    m_objects.Clear();
    m_hitObject = nullptr;
    m_hitGrip = nullptr;
    // An extension waiting for its third point went with the drawings: the next press starts a new one.
    m_secondPhase = false;
    if (m_chart)
        m_chart->Invalidate();
}

void TDrawTool::ShowPopup(int kind, TDrawComponent *object, QPoint pixel)
{
    const PopupFactory &factory = popupFactory();
    if (!factory || !m_chart || !object)
        return;
    DrawPopupRequest request;
    request.kind = kind;
    request.object = object;
    request.chart = m_chart;
    QWidget *widget = m_chart->SurfaceWidget();
    request.screenPos = widget ? widget->mapToGlobal(pixel) : pixel;
    // An exact type match: vertical lines, fans and other classes derived from TLine get false.
    request.parallelButton = typeid(*object) == typeid(TLine);
    m_popup = factory(request);
    if (m_popup)
        QCursor::setPos(QCursor::pos() - QPoint(1, 1));
}

void TDrawTool::CopyFrom(const TDrawTool &source)
{
    for (int i = 0; i < source.m_objects.Count(); ++i) {
        const TDrawComponent *from = source.m_objects.At(i);
        if (TDrawComponent *object = DrawTypeFactory(m_objects, from->DrawType, {from->X0, from->Y0}))
            object->CopyFrom(*from);
    }
}

void TDrawTool::ToXML(XmlNode parent, int number) const
{
    // Number 3 gives the element DrawTool3. List order is file order, so FromXML brings back the
    // same stacking.
    XmlNode node = parent.appendChild(QStringLiteral("DrawTool") + QString::number(number));
    for (int i = 0; i < m_objects.Count(); ++i)
        m_objects.At(i)->ToXML(node, i);
}

void TDrawTool::FromXML(const XmlNode &node)
{
    for (const XmlNode &child : node.childElements()) {
        const int code = GetAttrInt(child, QStringLiteral("DrawType"), 0);
        // The code must fit quint8, or 257 would wrap round to 1 and load the wrong kind.
        if (code < 0 || code > 255)
            continue;
        const auto coordinate = [&child](const QString &name) {
            const double v = GetAttrFloat(child, name, 0.0);
            // Infinity or NaN in the input becomes 0, so no such value reaches CreatePoints from
            // here.
            return std::isfinite(v) ? v : 0.0;
        };
        const QPointF start(coordinate(QStringLiteral("X0")), coordinate(QStringLiteral("Y0")));
        if (TDrawComponent *object = DrawTypeFactory(m_objects, quint8(code), start))
            object->FromXML(child);
    }
}

void TDrawTool::ReloadDefaults()
{
    for (int i = 0; i < m_objects.Count(); ++i)
        LoadDrawObjectDefaults(*m_objects.At(i));
}
