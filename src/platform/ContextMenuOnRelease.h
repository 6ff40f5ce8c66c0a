#pragma once

#include <QObject>
#include <QPointer>

class QCoreApplication;
class QWidget;

// Context menus open when the right button is released over the widget that took the press, as on the
// desktop the program was made for, not on the press as X11 has them: a menu shown on the press takes the
// rest of the gesture, so the slightest drag before the release ran the item under the pointer. The menu key
// still opens a menu at once. Works for every widget of the application while this object lives.
class ContextMenuOnRelease : public QObject
{
public:
    explicit ContextMenuOnRelease(QCoreApplication *app);
    ~ContextMenuOnRelease() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QCoreApplication> m_app;
    // The widget whose press-time menu request was held back until its release.
    QPointer<QWidget> m_held;
};
