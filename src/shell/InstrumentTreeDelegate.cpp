/*
 * Supplies the pictures and tooltips of tree nodes on top of the standard item delegate. The two
 * icons are drawn once at construction and shared by the nodes. initStyleOption puts the picture
 * into the style option, and helpEvent builds its option the same way, so the tooltip decision
 * measures the same layout that is painted.
 */
#include "shell/InstrumentTreeDelegate.h"

#include "core/InstrumentPages.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>
#include <algorithm>

namespace {

QPixmap blank()
{
    // A new pixmap has undefined content, so it is cleared before anything is drawn on it.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

TInstrumentTreeDelegate::TInstrumentTreeDelegate(QObject *parent)
    : QStyledItemDelegate(parent), m_folder(FolderPicture()), m_instrument(InstrumentPicture())
{}

QIcon TInstrumentTreeDelegate::FolderPicture()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(150, 110, 20));
    p.setBrush(QColor(240, 200, 90));
    p.drawPolygon(QPolygonF({QPointF(1.5, 3.5), QPointF(6, 3.5), QPointF(7.5, 5), QPointF(14.5, 5),
                             QPointF(14.5, 13.5), QPointF(1.5, 13.5)}));
    // The lighter front is drawn over the lower part of the body, leaving the tab and the upper
    // edge visible in the darker tone.
    p.setBrush(QColor(252, 226, 140));
    p.drawRect(QRectF(1.5, 6.5, 13, 7));
    return QIcon(pixmap);
}

QIcon TInstrumentTreeDelegate::InstrumentPicture()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    // Two candles, a rising one and a falling one.
    p.setPen(QColor(20, 20, 20));
    // The wicks come first so that the candle bodies cover their middle.
    p.drawLine(QPointF(5.5, 3), QPointF(5.5, 13));
    p.drawLine(QPointF(10.5, 4), QPointF(10.5, 12));
    p.setBrush(QColor(0, 160, 60));
    p.drawRect(QRectF(4, 5, 3, 5));
    p.setBrush(QColor(210, 40, 40));
    p.drawRect(QRectF(9, 6, 3, 4));
    return QIcon(pixmap);
}

bool TInstrumentTreeDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                        const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Other help events, and points without a node, keep the standard behaviour.
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem item = option;
    // Fills in the text, font and picture; without the picture the style would report a text
    // rectangle that starts too far left.
    initStyleOption(&item, index);
    QStyle *style = view->style();
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &item, view);
    // The style draws the name between margins of the focus frame's width and one pixel, and the viewport's
    // edge cuts a node wider than the tree.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    // Both edges are inclusive, hence the + 1. With the text from 40 to 199, a viewport ending at
    // 149 and a margin of 3, the room is 149 - 40 + 1 - 6 = 104: a name 104 pixels wide counts as
    // whole, one of 105 gets the tooltip.
    const int room = std::min(text.right(), view->viewport()->rect().right()) - text.left() + 1 - 2 * margin;
    if (item.fontMetrics.horizontalAdvance(item.text) <= room) {
        // Removes a tooltip still showing from a node visited before.
        QToolTip::hideText();
        event->ignore();
        return false;
    }
    // Passing the node's rectangle makes the tooltip vanish once the pointer leaves that node.
    QToolTip::showText(event->globalPos(), item.text, view->viewport(), option.rect);
    return true;
}

void TInstrumentTreeDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // The base class fills the option from the model first; run later, it could overwrite the
    // picture set below.
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant image = index.data(InstrumentPages::ImageRole);
    if (!image.isValid())
        return;
    option->features |= QStyleOptionViewItem::HasDecoration;
    // Any valid value other than 0 gets the instrument picture.
    option->icon = image.toInt() == 0 ? m_folder : m_instrument;
    option->decorationSize = QSize(16, 16);
}
