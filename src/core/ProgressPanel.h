#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QLabel;
class TDownLoadProgress;

// The overlay that covers a window's client area while a long operation runs on the main
// thread: the program logo at half opacity in the centre, a spinning download indicator and
// a bold status line. Owned by the window it covers; at most one exists at a time.
class TProgressPanel : public QWidget
{
    Q_OBJECT

public:
    // Covers the owner's client area and starts the indicator.
    explicit TProgressPanel(QWidget *owner);
    ~TProgressPanel() override;

    // A window's client area: all of it but a main window's menu bar, which stays usable to the eye.
    static QRect ClientArea(const QWidget *owner);
    // Lays out the indicator (a third of the height, centred) and the status line (halfway
    // into the space below the indicator) for the panel's current size.
    void CenterControls();
    // Sets the status line, centres it horizontally and paints it at once.
    void SetMessage(const QString &text);

    TDownLoadProgress *Progress() const { return m_progress; }
    QLabel *MessageLabel() const { return m_label; }

    static constexpr int LogoOpacity = 127; // of 255

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TDownLoadProgress *m_progress = nullptr;
    QLabel *m_label = nullptr;
    QPixmap m_logo;
    QPointer<QWidget> m_disabledMenu;
};

// Shows the overlay on a window; keeps the existing one when an overlay is already shown.
void ShowProgressPanel(QWidget *form);
// Updates the overlay's status line; nothing without an overlay.
void SetProgressMessage(const QString &text);
// Frees the overlay; nothing without one.
void HideProgressPanel();
// The overlay now shown, or none.
TProgressPanel *CurrentProgressPanel();
