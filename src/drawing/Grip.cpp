/*
 * Draws, hit-tests and drags the square handles of a drawing's points. A grip holds no position of
 * its own: it reads its point's chart value, converts it to pixels when needed, and writes a drag
 * back through the owner's points. The grip kinds differ only in which other points follow the
 * dragged one, chosen by that point's index in its owner. Without a chart, painting, hit-testing
 * and moving points do nothing.
 */
#include "drawing/Grip.h"

#include "drawing/DrawComponent.h"
#include "drawing/DrawGeometry.h"
#include "drawing/DrawTool.h"
#include "drawing/DrawingSurface.h"

#include <QPainter>

namespace {

// Half the square's side: a point at pixel 100 gives a square covering 97 to 102. Paint and
// HitTest must use the same rectangle, or clicks would miss what is drawn.
constexpr int Half = 3;

} // namespace

// The caller owns the grip. A kind without a case of its own gets the free grip, which moves its
// point alone.
std::unique_ptr<TGrip> TGrip::Create(quint8 kind, TDrawPoint *point, DrawingSurface *chart)
{
    switch (kind) {
    case TDrawPoint::ParGrip:
        return std::make_unique<TParGrip>(point, chart);
    case TDrawPoint::VertParGrip:
        return std::make_unique<TVertParGrip>(point, chart);
    case TDrawPoint::FanGrip:
        return std::make_unique<TFanGrip>(point, chart);
    case TDrawPoint::ArcsGrip:
        return std::make_unique<TArcsGrip>(point, chart);
    case TDrawPoint::TimeGrip:
        return std::make_unique<TTimeGrip>(point, chart);
    case TDrawPoint::RectGrip:
        return std::make_unique<TRectGrip>(point, chart);
    default:
        return std::make_unique<TFreeGrip>(point, chart);
    }
}

void TGrip::Paint(QPainter &painter) const
{
    if (!m_chart)
        return;
    const QPoint p = ChartToPixel(m_point->GetValue(), *m_chart);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(p.x() - Half, p.y() - Half, 2 * Half, 2 * Half), Qt::black);
}

bool TGrip::HitTest(QPoint pixel) const
{
    if (!m_chart)
        return false;
    const QPoint p = ChartToPixel(m_point->GetValue(), *m_chart);
    return QRect(p.x() - Half, p.y() - Half, 2 * Half, 2 * Half).contains(pixel);
}

int TGrip::Index() const
{
    return m_point->Owner()->Points().IndexOf(m_point);
}

// The index is not checked, so the owner must have as many points as the calling MoveTo addresses.
QPoint TGrip::PixelOf(int index) const
{
    return m_point->Owner()->Points().Pixels()[size_t(index)];
}

void TGrip::MovePoint(int index, int x, int y) const
{
    if (m_chart)
        m_point->Owner()->GetPoint(index)->Move(x, y, *m_chart);
}

void TFreeGrip::MoveTo(QPoint pixel)
{
    MovePoint(Index(), pixel.x(), pixel.y());
}

// Points 0 and 1 share y, as do 2 and 3; 0 and 2 share x, as do 1 and 3. The diagonal opposite
// stays put: with corners (10,10), (50,10), (10,40) and (50,40), dragging 0 to (20,15) moves 1 to
// (50,15) and 2 to (20,40).
void TParGrip::MoveTo(QPoint pixel)
{
    const int x = pixel.x(), y = pixel.y();
    switch (Index()) {
    case 0:
        MovePoint(0, x, y);
        MovePoint(1, PixelOf(1).x(), y);
        MovePoint(2, x, PixelOf(2).y());
        break;
    case 1:
        MovePoint(1, x, y);
        MovePoint(0, PixelOf(0).x(), y);
        MovePoint(3, x, PixelOf(3).y());
        break;
    case 2:
        MovePoint(2, x, y);
        MovePoint(0, x, PixelOf(0).y());
        MovePoint(3, PixelOf(3).x(), y);
        break;
    case 3:
        MovePoint(1, x, PixelOf(1).y());
        MovePoint(3, x, y);
        MovePoint(2, PixelOf(2).x(), y);
        break;
    default:
        break;
    }
}

// Here 0 and 1 share x and 0 and 2 share y, so the two neighbours swap roles against TParGrip. The
// fixed diagonals are still 0 with 3 and 1 with 2.
void TVertParGrip::MoveTo(QPoint pixel)
{
    const int x = pixel.x(), y = pixel.y();
    switch (Index()) {
    case 0:
        MovePoint(0, x, y);
        MovePoint(2, PixelOf(2).x(), y);
        MovePoint(1, x, PixelOf(1).y());
        break;
    case 1:
        MovePoint(1, x, y);
        MovePoint(0, x, PixelOf(0).y());
        MovePoint(3, PixelOf(3).x(), y);
        break;
    case 2:
        MovePoint(2, x, y);
        MovePoint(0, PixelOf(0).x(), y);
        MovePoint(3, x, PixelOf(3).y());
        break;
    case 3:
        MovePoint(2, x, PixelOf(2).y());
        MovePoint(3, x, y);
        MovePoint(1, PixelOf(1).x(), y);
        break;
    default:
        break;
    }
}

// The corners run round the rectangle, so the fixed opposite of 0 is 2 and that of 1 is 3. Each
// drag passes y to one neighbour and x to the other.
void TRectGrip::MoveTo(QPoint pixel)
{
    const int x = pixel.x(), y = pixel.y();
    switch (Index()) {
    case 0:
        MovePoint(0, x, y);
        MovePoint(3, x, PixelOf(3).y());
        MovePoint(1, PixelOf(1).x(), y);
        break;
    case 1:
        MovePoint(1, x, y);
        MovePoint(0, PixelOf(0).x(), y);
        MovePoint(2, x, PixelOf(2).y());
        break;
    case 2:
        MovePoint(1, x, PixelOf(1).y());
        MovePoint(2, x, y);
        MovePoint(3, PixelOf(3).x(), y);
        break;
    case 3:
        MovePoint(2, PixelOf(2).x(), y);
        MovePoint(3, x, y);
        MovePoint(0, x, PixelOf(0).y());
        break;
    default:
        break;
    }
}

void TFanGrip::MoveTo(QPoint pixel)
{
    const int index = Index();
    if (index == 0) {
        // The even points are moved to one pixel together, which keeps the lines starting from a
        // common origin; this needs at least seven points.
        for (int i : {0, 2, 4, 6})
            MovePoint(i, pixel.x(), pixel.y());
    } else if (index == 1) {
        MovePoint(1, pixel.x(), pixel.y());
    }
    // Runs for every index, even one that moved nothing, and makes the dragged drawing the tool's
    // hit object.
    if (TDrawTool *tool = Point()->Owner()->Tool())
        tool->SetHitObject(Point()->Owner());
}

void TArcsGrip::MoveTo(QPoint pixel)
{
    TFreeGrip::MoveTo(pixel);
    if (TDrawTool *tool = Point()->Owner()->Tool())
        tool->SetHitObject(Point()->Owner());
}

// The mouse position is ignored: the point is put on the pixel of point 0, so with point 0 at
// (20,30) it lands on (20,30) wherever the drag goes.
void TTimeGrip::MoveTo(QPoint)
{
    const QPoint origin = PixelOf(0);
    MovePoint(Index(), origin.x(), origin.y());
}
