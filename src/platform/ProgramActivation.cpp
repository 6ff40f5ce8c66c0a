#include "platform/ProgramActivation.h"

#include "platform/KeyboardGrab.h"

#include <QApplication>

ProgramActivation::ProgramActivation(QObject *parent) : QObject(parent)
{
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive && !QApplication::activePopupWidget() &&
            !KeyboardGrab::Instance().Held())
            Q_EMIT lost();
    });
    // The focus left while the window manager held the keyboard: Qt reported the loss at the grab already.
    connect(&KeyboardGrab::Instance(), &KeyboardGrab::focusLeft, this, &ProgramActivation::lost);
}

ProgramActivation &ProgramActivation::Instance()
{
    static ProgramActivation *watch = nullptr;
    if (!watch)
        watch = new ProgramActivation(QCoreApplication::instance());
    return *watch;
}
