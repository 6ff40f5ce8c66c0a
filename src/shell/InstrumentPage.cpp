/*
 * Builds one pager panel and turns clicks on its lock button and drags of its left edge into
 * signals. The lock button's checked state is the only record of the lock, so a click and
 * SetLocked take the same path: the toggled handler renews the hint and picture, then emits
 * LockChanged. An edge drag goes through SetOpenWidth, which applies the minimum and emits
 * OpenWidthChanged. The panel never resizes itself; whoever listens to the signals places it.
 */
#include "shell/InstrumentPage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int GripWidth = 4;
constexpr int MinimumOpenWidth = 60;

// A pin: upright when locked, lying when the panel slides.
QIcon pinPicture(bool locked)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Rotating about the origin would throw the pin off the pixmap to the left, so it is first
    // moved right by the full width. The tip at (7, 13) lands at (1, 7).
    if (!locked) {
        p.translate(14, 0);
        p.rotate(90);
    }
    p.setPen(QPen(Qt::white, 1.2));
    p.setBrush(QColor(0xD0, 0xD0, 0xD0));
    p.drawRect(QRectF(4.5, 1.5, 5, 6));
    p.drawLine(QPointF(2.5, 7.5), QPointF(11.5, 7.5));
    p.drawLine(QPointF(7, 7.5), QPointF(7, 13));
    return QIcon(pixmap);
}

} // namespace

TInstrumentPage::TInstrumentPage(QWidget *owner) : QFrame(owner)
{
    setFrameShape(QFrame::Box);
    // Without tracking, moves arrive only while a button is down, and the cursor could not change
    // over the grip.
    setMouseTracking(true);
    // Keeps the child widgets off the left edge, so that presses there reach the panel and not the
    // tree.
    setContentsMargins(GripWidth - 1, 0, 0, 0);
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::WindowText, QColor(0x3A, 0x3A, 0x3A));
    look.setColor(QPalette::Window, QColor(0x53, 0x53, 0x53));
    setPalette(look);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("CaptionBar"));
    bar->setStyleSheet(QStringLiteral("#CaptionBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                      "stop:0 #767676, stop:1 #3F3F3F); }"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 2, 2, 2);
    m_caption = new QLabel(bar);
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    m_lock = new QToolButton(bar);
    m_lock->setCheckable(true);
    m_lock->setAutoRaise(true);
    m_lock->setIconSize(QSize(14, 14));
    row->addWidget(m_caption, 1);
    row->addWidget(m_lock);

    m_tree = new QTreeView(this);
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setHeaderHidden(true);
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->setUniformRowHeights(true);

    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(bar);
    m_column->addWidget(m_tree, 1);

    // toggled fires only on a real change, so setting the same lock state again emits nothing.
    connect(m_lock, &QToolButton::toggled, this, [this](bool locked) {
        updateLockHint();
        Q_EMIT LockChanged(locked);
    });
    updateLockHint();
}

QString TInstrumentPage::Caption() const
{
    return m_caption->text();
}

// The pager copies the caption to its tab once, in AddPanel, so it has to be set before that.
void TInstrumentPage::SetCaption(const QString &caption)
{
    m_caption->setText(caption);
}

void TInstrumentPage::SetLockHints(const QString &lockHint, const QString &unlockHint)
{
    m_lockHint = lockHint;
    m_unlockHint = unlockHint;
    updateLockHint();
}

bool TInstrumentPage::Locked() const
{
    return m_lock->isChecked();
}

void TInstrumentPage::SetLocked(bool locked)
{
    m_lock->setChecked(locked);
}

void TInstrumentPage::SetOpenWidth(int width)
{
    // The minimum is applied before the comparison: asking for 40 on a panel already 60 wide emits
    // nothing.
    width = std::max(width, MinimumOpenWidth);
    if (width == m_openWidth)
        return;
    m_openWidth = width;
    Q_EMIT OpenWidthChanged(width);
}

void TInstrumentPage::SetTopWidget(QWidget *widget)
{
    // Index 1 is just below the caption bar, which is item 0.
    m_column->insertWidget(1, widget);
}

void TInstrumentPage::updateLockHint()
{
    const bool locked = Locked();
    m_lock->setToolTip(locked ? m_unlockHint : m_lockHint);
    m_lock->setIcon(pinPicture(locked));
}

bool TInstrumentPage::onGrip(const QPoint &point) const
{
    return point.x() < GripWidth;
}

void TInstrumentPage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && onGrip(event->position().toPoint())) {
        // Global x is kept because the panel's left edge moves during the drag, and local
        // positions would shift with it.
        m_gripFrom = int(event->globalPosition().x());
        m_gripWidth = m_openWidth;
        return;
    }
    QFrame::mousePressEvent(event);
}

void TInstrumentPage::mouseMoveEvent(QMouseEvent *event)
{
    // With the grip taken at x 1000 on a panel 160 wide, moving to x 970 gives 160 + 1000 - 970 =
    // 190.
    if (m_gripFrom >= 0) {
        // The panel stands at the right side, so moving the left edge left widens it.
        SetOpenWidth(m_gripWidth + m_gripFrom - int(event->globalPosition().x()));
        return;
    }
    setCursor(onGrip(event->position().toPoint()) ? Qt::SizeHorCursor : Qt::ArrowCursor);
    QFrame::mouseMoveEvent(event);
}

void TInstrumentPage::mouseReleaseEvent(QMouseEvent *event)
{
    m_gripFrom = -1;
    QFrame::mouseReleaseEvent(event);
}
