#include "platform/ProgramActivation.h"

#include "platform/KeyboardGrab.h"

#include <QApplication>
#include <QWindow>

ProgramActivation::ProgramActivation(QObject *parent) : QObject(parent)
{
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            m_lost = false;
        else if (!QApplication::activePopupWidget() && !KeyboardGrab::Instance().Held())
            lose();
    });
    // The focus left while the window manager held the keyboard: Qt reported the loss at the grab already.
    connect(&KeyboardGrab::Instance(), &KeyboardGrab::focusLeft, this, &ProgramActivation::lose);
    // A window of the program has the focus again.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
        if (window)
            m_lost = false;
    });
}

ProgramActivation &ProgramActivation::Instance()
{
    static ProgramActivation *watch = nullptr;
    if (!watch)
        watch = new ProgramActivation(QCoreApplication::instance());
    return *watch;
}

void ProgramActivation::lose()
{
    m_lost = true;
    Q_EMIT lost();
}
