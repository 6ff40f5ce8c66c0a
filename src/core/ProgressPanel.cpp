/*
 * Covers a window with a progress overlay and keeps it painted while the main thread is busy.
 * ShowProgressPanel creates the one panel as a child of the window, SetProgressMessage passes
 * texts to it and HideProgressPanel deletes it; all three go through ActivePanel. The panel
 * disables the window's menu while it lives and enables it again in its destructor.
 */
#include "core/ProgressPanel.h"

#include "core/DownLoadProgress.h"
#include "core/ProgramState.h"
#include "platform/WindowsFont.h"

#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>
#include <QThread>

namespace {

// Clears itself when the panel is deleted, also when the covered window deletes it as its child,
// so a later show creates a new one.
QPointer<TProgressPanel> ActivePanel;

const QColor MessageColor(8, 56, 114);

} // namespace

TProgressPanel::TProgressPanel(QWidget *owner)
    : QWidget(owner), m_progress(new TDownLoadProgress(this)), m_label(new QLabel(this)),
      m_logo(ProgramState::Logo())
{
    setGeometry(ClientArea(owner));
    // The menu bar stays in sight but takes no input until the operation ends.
    if (const auto *window = qobject_cast<QMainWindow *>(owner);
        window && window->menuWidget() && window->menuWidget()->isEnabled()) {
        // Remembered only when the menu was enabled beforehand, so the destructor never enables a
        // menu that someone else had disabled. The guarded pointer also covers a menu destroyed
        // before the panel.
        m_disabledMenu = window->menuWidget();
        m_disabledMenu->setEnabled(false);
    }
    setAutoFillBackground(false);

    QFont font = WindowsFont::font(QStringLiteral("Verdana"), 12);
    font.setBold(true);
    m_label->setFont(font);
    m_label->setTextFormat(Qt::PlainText);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, MessageColor);
    m_label->setPalette(palette);
    m_label->setAttribute(Qt::WA_TranslucentBackground);
    m_label->adjustSize();

    CenterControls();
    m_progress->StartProgress();
}

QRect TProgressPanel::ClientArea(const QWidget *owner)
{
    const auto *window = qobject_cast<const QMainWindow *>(owner);
    const QWidget *menu = window ? window->menuWidget() : nullptr;
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: a menu at y 0 with
    // height 22 has bottom 21, and the client area starts at 22.
    const int top = menu && menu->isVisibleTo(owner) ? menu->geometry().bottom() + 1 : 0;
    return QRect(0, top, owner->width(), owner->height() - top);
}

TProgressPanel::~TProgressPanel()
{
    if (m_disabledMenu)
        m_disabledMenu->setEnabled(true);
}

void TProgressPanel::CenterControls()
{
    const int h = height();
    const int w = width();
    // For a height of 600 the indicator is 200 square with its top at 200, and the label's top
    // lands at 600 - 200 / 2 = 500.
    const int side = h / 3;
    const int top = (h - side) / 2;
    m_progress->setGeometry((w - side) / 2, top, side, side);
    m_label->move((w - m_label->width()) / 2, h - (h - top - side) / 2);
}

void TProgressPanel::SetMessage(const QString &text)
{
    m_label->setText(text);
    m_label->adjustSize();
    // The label's width has just changed with the text, so x is worked out anew; y stays as
    // CenterControls set it.
    m_label->move((width() - m_label->width()) / 2, m_label->y());
    // The main thread is busy until the operation ends: paint now, not from the event loop.
    m_label->repaint();
    QThread::msleep(1);
}

void TProgressPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0.0, QColor(242, 243, 245));
    background.setColorAt(1.0, QColor(214, 218, 224));
    painter.fillRect(rect(), background);
    if (m_logo.isNull())
        return;
    painter.setOpacity(LogoOpacity / 255.0);
    painter.drawPixmap((width() - m_logo.width()) / 2, (height() - m_logo.height()) / 2, m_logo);
}

void ShowProgressPanel(QWidget *form)
{
    // The existing panel stays on its own window even when form is a different one.
    if (ActivePanel)
        return;
    ActivePanel = new TProgressPanel(form);
    ActivePanel->show();
    ActivePanel->raise();
    ActivePanel->repaint();
}

void SetProgressMessage(const QString &text)
{
    if (ActivePanel)
        ActivePanel->SetMessage(text);
}

void HideProgressPanel()
{
    // The covered window owns the panel; freeing it here unhooks it from that window at once.
    delete ActivePanel.data();
}

TProgressPanel *CurrentProgressPanel()
{
    return ActivePanel.data();
}
