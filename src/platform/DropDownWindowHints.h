#pragma once

#include <QObject>

class QWidget;

// Tells the window manager that a drop-down window is part of its control, not a window of its own for the
// desktop: its window type (a combo box's list, or a drop-down menu) and its state (left out of the task bar
// and the pager), so that neither the window switcher nor a task bar offers it. The window manager drops a
// window's state when the window hides, so the hints go again before every showing. Under X11 only; the
// window manager still manages the window, which keeps its sizing corner.
class DropDownWindowHints : public QObject
{
    Q_OBJECT
public:
    enum Kind
    {
        ComboList,
        DropDownMenu
    };

    DropDownWindowHints(QWidget *window, Kind kind);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tell();

    QWidget *m_window;
    Kind m_kind;
};
