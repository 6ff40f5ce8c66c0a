#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

// Under X11 the window manager takes the keyboard with a grab while it moves or resizes a window by its
// frame, or while the user cycles through the windows. The program's focused window then hears a FocusOut
// that only reports the grab, and Qt takes it as the program losing activation; yet the focus has not
// moved: it comes back when the grab ends, or leaves for another window with a FocusOut of its own. This
// follows those reports for all windows of the program.
class KeyboardGrab : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    // The one watch, installed on the application at the first call.
    static KeyboardGrab &Instance();

    // A grab holds the keyboard while the focus stays with a window of the program.
    bool Held() const { return m_held; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

Q_SIGNALS:
    // The window manager took the keyboard while the focus was with a window of the program.
    void grabbed();
    // The focus left the window that had it while a grab held the keyboard.
    void focusLeft();

private:
    explicit KeyboardGrab(QObject *parent);

    bool m_held = false;
};
