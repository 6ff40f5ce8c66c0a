#pragma once

#include <QFrame>

class QLabel;
class QToolButton;
class QTreeView;
class QVBoxLayout;

// One panel of the instrument pager: a caption bar with its lock button, and a flat, read-only tree
// that fills the rest. A locked panel stays open beside the windows; an unlocked one slides out over
// them and back. The lock button's hint says what a click does: LockHint while unlocked, UnlockHint
// while locked. The panel's left edge can be dragged to change its open width.
class TInstrumentPage : public QFrame
{
    Q_OBJECT
public:
    static constexpr int DefaultOpenWidth = 160;

    explicit TInstrumentPage(QWidget *owner = nullptr);

    QTreeView *Tree() const { return m_tree; }
    QString Caption() const;
    void SetCaption(const QString &caption);
    void SetLockHints(const QString &lockHint, const QString &unlockHint);
    QToolButton *LockButton() const { return m_lock; }
    bool Locked() const;
    void SetLocked(bool locked);
    // The width the panel opens to, in pixels.
    int OpenWidth() const { return m_openWidth; }
    void SetOpenWidth(int width);
    // A widget placed between the caption bar and the tree (the Yahoo panel's search button).
    void SetTopWidget(QWidget *widget);

Q_SIGNALS:
    void LockChanged(bool locked);
    void OpenWidthChanged(int width);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void updateLockHint();
    bool onGrip(const QPoint &point) const;

    QLabel *m_caption = nullptr;
    QToolButton *m_lock = nullptr;
    QTreeView *m_tree = nullptr;
    QVBoxLayout *m_column = nullptr;
    QString m_lockHint = QStringLiteral("Rögzít");
    QString m_unlockHint = QStringLiteral("Kiold");
    int m_openWidth = DefaultOpenWidth;
    int m_gripFrom = -1; // the global x where a drag of the left edge began; -1 when none runs
    int m_gripWidth = 0;
};
