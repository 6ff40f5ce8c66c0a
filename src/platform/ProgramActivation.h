#pragma once

#include <QObject>

// Tells when the program really loses activation: another program takes the keyboard focus. Qt also reports a
// loss when a drop-down list of the program takes the keyboard, or when the window manager holds it while it
// moves or resizes a window of the program by its frame (KeyboardGrab); neither is one. Windows that go away
// when the user turns to another program (drop-down lists, property popups) listen here.
class ProgramActivation : public QObject
{
    Q_OBJECT
public:
    // The one watch, made on the application at the first call.
    static ProgramActivation &Instance();

    // The program lost activation and has not got it back: a window of it must not take the focus now.
    bool Lost() const { return m_lost; }

Q_SIGNALS:
    void lost();

private:
    explicit ProgramActivation(QObject *parent);

    void lose();

    bool m_lost = false;
};
