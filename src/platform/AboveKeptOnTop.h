#pragma once

#include <QObject>

class QWidget;

// A window that opens while another window of the program is kept above the others would open beneath it, and
// a modal one would seem to hang the program: it is kept above the others too. Decided at each show, before
// the window system maps the window.
class AboveKeptOnTop : public QObject
{
public:
    // Decides for window now: for the show event of a window class of our own.
    static void Apply(QWidget *window);
    // Decides for window at each of its shows: for a window of a class that is not our own.
    static void Follow(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
