#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Enter, Return and Esc pressed anywhere in a window close it, before any control of the window sees the
// key (a dialog's default and cancel buttons included). Lives as a child of the window.
class CloseKeys : public QObject
{
    Q_OBJECT
public:
    explicit CloseKeys(QWidget *window);
    ~CloseKeys() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
};
