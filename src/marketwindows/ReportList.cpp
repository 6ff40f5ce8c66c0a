/*
 * Shows the rows of a TReportModel in a flat, read-only tree view and adds column widths, grid
 * lines, notices and dragging of the carrying window. SetReportModel comes first, since the
 * columns exist only once a model is set; width calls for columns that do not exist are ignored. A
 * model reset passes through two handlers that carry the selected caption across it. Painting lays
 * grid lines and then notices over the base class's drawing, and the mouse handlers share the
 * state recorded at the press.
 */
#include "marketwindows/ReportList.h"

#include "core/XmlAttr.h"
#include "marketwindows/ReportHeader.h"
#include "marketwindows/ReportModel.h"
#include "platform/WindowsFont.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

TReportList::TReportList(QWidget *parent) : TListViewScroll(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHeader(new TReportHeader(this));
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
    // A column dragged to its narrowest keeps a grip of its own at its right edge, beside the one its left
    // edge lends the column before it, so it can be widened again.
    const int grip = header()->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, header());
    // With a grip margin of 4 pixels, for example, the narrowest column is 9 pixels wide.
    header()->setMinimumSectionSize(2 * grip + 1);
    setFont(WindowsFont::font(QStringLiteral("Verdana"), 8));
}

void TReportList::SetReportModel(TReportModel *model)
{
    // Drops the reset handlers tied to the former model, which would otherwise run
    // m_model->CellText on the new one.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    setModel(model);
    if (!model)
        return;
    // Connected after the view's own handlers, which clear the selection at the reset.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // The old rows are still in place at this signal; after the reset the row number could
        // mean another caption. An empty caption makes selectCaption do nothing.
        const int row = SelectedRow();
        m_keptCaption = m_keepSelection && row >= 0 ? m_model->CellText(row, 0) : QString();
    });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { selectCaption(m_keptCaption); });
    const ReportColumns &columns = model->Columns();
    for (int i = 0; i < int(columns.size()); ++i)
        SetColumnWidth(i, columns[size_t(i)].Width);
}

void TReportList::SetGridLines(bool on)
{
    m_gridLines = on;
    viewport()->update();
}

int TReportList::FontSize() const
{
    return WindowsFont::pointsOf(font());
}

// The size is set in pixels converted from points, and FontSize converts back. Zero, negative and
// unchanged sizes leave the font alone.
void TReportList::SetFontSize(int points)
{
    if (points <= 0 || points == FontSize())
        return;
    QFont changed = font();
    changed.setPixelSize(WindowsFont::pixelSize(points));
    setFont(changed);
}

// Hidden and nonexistent columns both give 0. ColumnsToXML therefore writes 0 for a hidden column,
// and ColumnsFromXML hides it again.
int TReportList::ColumnWidth(int column) const
{
    if (column < 0 || column >= header()->count() || header()->isSectionHidden(column))
        return 0;
    return header()->sectionSize(column);
}

void TReportList::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= header()->count())
        return;
    if (width <= 0) {
        header()->setSectionHidden(column, true);
        return;
    }
    // A column hidden by an earlier width of 0 has to be shown again, or the new width would have
    // no visible effect.
    header()->setSectionHidden(column, false);
    header()->resizeSection(column, width);
}

void TReportList::ColumnsToXML(XmlNode parent) const
{
    XmlNode columns = parent.appendChild(QStringLiteral("Columns"));
    for (int i = 0; i < header()->count(); ++i)
        SetAttrInt(columns.appendChild(QStringLiteral("Column%1").arg(i)), QStringLiteral("Width"),
                   ColumnWidth(i));
}

// Columns are matched by position and the element names are not checked. Surplus elements are
// ignored, and columns without an element keep their width.
void TReportList::ColumnsFromXML(const XmlNode &columns, int defaultWidth)
{
    const QList<XmlNode> children = columns.childElements();
    for (int i = 0; i < children.size() && i < header()->count(); ++i)
        SetColumnWidth(i, GetAttrInt(children[i], QStringLiteral("Width"), defaultWidth));
}

void TReportList::AssignColumns(const TReportList &other)
{
    for (int i = 0; i < header()->count() && i < other.header()->count(); ++i)
        SetColumnWidth(i, other.ColumnWidth(i));
}

void TReportList::SetNotice(const QStringList &lines, QPoint origin)
{
    // Setting the same notice again costs no repaint, so callers may repeat it freely.
    if (lines == m_notice && origin == m_noticeOrigin)
        return;
    m_notice = lines;
    m_noticeOrigin = origin;
    viewport()->update();
}

void TReportList::ClearNotice()
{
    SetNotice({}, {});
}

int TReportList::HeaderHeight() const
{
    return header()->isHidden() ? 0 : header()->height();
}

int TReportList::RowCount() const
{
    return m_model ? m_model->rowCount() : 0;
}

// There is no selection model until a model is set, hence the check.
int TReportList::SelectedRow() const
{
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// When several rows share the caption the first one is selected; when none has it, nothing is
// selected. The current index is not moved.
void TReportList::selectCaption(const QString &caption)
{
    if (caption.isEmpty())
        return;
    for (int row = 0; row < RowCount(); ++row) {
        if (m_model->CellText(row, 0) == caption) {
            selectionModel()->select(m_model->index(row, 0),
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return;
        }
    }
}

// In a rows area 300 pixels high, a last row whose top is at 299 counts as in view and one at 300
// does not. An empty list gives false.
bool TReportList::LastRowInView() const
{
    const int count = RowCount();
    if (count == 0)
        return false;
    return visualRect(m_model->index(count - 1, 0)).top() < viewport()->height();
}

void TReportList::ScrollToLastRow()
{
    if (RowCount() > 0)
        scrollToBottom();
}

QPoint TReportList::ScrollPosition() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void TReportList::ScrollBy(int dx, int dy)
{
    // The scroll ranges follow rows added or reset just before.
    executeDelayedItemsLayout();
    // Without the pending layout and this update the scroll bars would still limit the new values
    // to the old ranges.
    updateGeometries();
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
}

// Scrolled down by 40 pixels, row 0 lies at y = -40.
QPoint TReportList::FirstRowPos() const
{
    return -ScrollPosition();
}

void TReportList::drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const
{
    TListViewScroll::drawRow(painter, option, index);
    if (!m_gridLines)
        return;
    painter->save();
    painter->setPen(QColor(0xD0, 0xD0, 0xD0));
    const QRect rect = option.rect;
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    // Column edges are summed from the scrolled left end in logical order, which is also the order
    // on screen because sections cannot be moved. With widths 50 and 70 and a scroll of 10, the
    // lines fall at x = 39 and 109.
    int x = -horizontalScrollBar()->value();
    for (int i = 0; i < header()->count(); ++i) {
        if (header()->isSectionHidden(i))
            continue;
        x += header()->sectionSize(i);
        painter->drawLine(x - 1, rect.top(), x - 1, rect.bottom());
    }
    painter->restore();
}

void TReportList::paintEvent(QPaintEvent *event)
{
    TListViewScroll::paintEvent(event);
    if (m_notice.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setFont(font());
    painter.setPen(Qt::black);
    // drawText takes the baseline, so the ascent is added to make the origin the top of the first
    // line. With an origin at y = 5 the third line's top is at 45.
    const int ascent = painter.fontMetrics().ascent();
    for (int i = 0; i < m_notice.size(); ++i)
        painter.drawText(m_noticeOrigin + QPoint(0, 20 * i + ascent), m_notice.at(i));
}

void TReportList::mousePressEvent(QMouseEvent *event)
{
    // The base class goes first so that the press still selects its row, even when it begins a
    // drag.
    TListViewScroll::mousePressEvent(event);
    QWidget *window = m_dragWindow ? m_dragWindow() : nullptr;
    m_pressed = event->button() == Qt::LeftButton && window;
    m_dragging = false;
    if (m_pressed) {
        // Global coordinates are kept because the list moves along with the window, which would
        // shift local ones during the drag.
        m_pressGlobal = event->globalPosition().toPoint();
        m_pressWindowPos = window->pos();
    }
}

void TReportList::mouseMoveEvent(QMouseEvent *event)
{
    QWidget *window = m_dragWindow ? m_dragWindow() : nullptr;
    if (!m_pressed || !window || !(event->buttons() & Qt::LeftButton)) {
        // Only moves that belong to no drag reach the base class; during a drag it would change
        // the selection under the pointer.
        TListViewScroll::mouseMoveEvent(event);
        return;
    }
    const QPoint delta = event->globalPosition().toPoint() - m_pressGlobal;
    // The threshold counts until the drag has begun. With a distance of 10, a move of 6 across and
    // 3 down does nothing and 6 and 4 starts it; afterwards small offsets count too, so the window
    // can return to its starting place.
    if (!m_dragging && delta.manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragging = true;
    window->move(m_pressWindowPos + delta);
}

void TReportList::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    m_dragging = false;
    TListViewScroll::mouseReleaseEvent(event);
}
