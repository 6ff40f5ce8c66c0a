#pragma once

#include <QObject>

class QWidget;

// Tells a drop-down list when the user has turned elsewhere, so that it closes: the program lost activation,
// or the window manager took the keyboard to move or resize a window by its frame or to cycle through the
// windows (the list would stay behind where its control was). The one grab excused is the resize the list
// hands to the window manager by its own sizing corner: the list stays open through it.
class DropDownWatch : public QObject
{
    Q_OBJECT
public:
    // Watches the drop-down's window, which it belongs to.
    explicit DropDownWatch(QWidget *dropDown);

    // Hands the resize by the bottom-right corner to the window manager; the grab it starts for it is
    // excused.
    void StartCornerResize();
    // The window manager holds the keyboard for the resize the list asked for.
    bool Resizing() const;

Q_SIGNALS:
    void dismissed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void grabbed();

    QWidget *m_dropDown;
    // Asked for by a press on the corner; the next grab is the window manager's resize.
    bool m_resizeAsked = false;
    bool m_resizing = false;
};
