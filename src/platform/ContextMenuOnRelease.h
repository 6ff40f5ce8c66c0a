#pragma once

#include <QObject>
#include <QPointer>

class QCoreApplication;
class QWidget;

// Context menus open when the right button is released over the widget that took the press, not on the
// press: a menu shown on the press takes the rest of the gesture, so a quick right click whose pointer slips
// onto the menu before the release would run the menu's first item, such as opening a chart. A release
// outside that widget opens nothing. The menu key still opens a menu at once. Works for every widget of the
// application while this object lives.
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
