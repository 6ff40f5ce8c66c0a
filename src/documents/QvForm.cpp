#include "documents/QvForm.h"

#include "core/ProgressPanel.h"
#include "core/XmlAttr.h"
#include "documents/FloatFormList.h"
#include "documents/QuorvelDoc.h"
#include "documents/WindowPlacement.h"
#include "platform/ScreenFit.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <memory>

namespace {

QPointer<QMdiArea> mdiClientArea;

// The red frame drawn over the border of a highlighted window.
class HighlightFrame : public QWidget
{
public:
    explicit HighlightFrame(QWidget *host) : QWidget(host)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(QColor(255, 0, 0), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(QPoint(1, 1), QPoint(width() - 1, height() - 1)));
    }
};

} // namespace

void TQvForm::SetMdiClientArea(QMdiArea *area)
{
    mdiClientArea = area;
}

QMdiArea *TQvForm::MdiClientArea()
{
    return mdiClientArea;
}

TQvForm::TQvForm(int formType, QMdiArea *parentPanel, bool isVedazuv)
    : QWidget(nullptr), m_isVedazuv(isVedazuv)
{
    resize(m_designSize);
    if (parentPanel)
        MakePanelChild(parentPanel);
    else if (!isVedazuv)
        MakeMdiChild();
    else
        MakeFloating();
    m_formType = quint8(formType);
    acFormMagnet1.SetActive(isVedazuv);
    const TQuorvelDoc *doc = isVedazuv ? VedazuvDoc : MainDoc;
    if (doc && doc->WorkBook())
        SheetIndex = doc->GetActiveSheetIndex();
}

TQvForm::~TQvForm()
{
    if (m_host != FormHost::Mdi && FloatForms)
        FloatForms->Remove(this);
    if (m_subWindow)
        m_subWindow->removeEventFilter(this);
}

QWidget *TQvForm::HostWindow() const
{
    if (m_subWindow)
        return m_subWindow;
    return const_cast<TQvForm *>(this);
}

void TQvForm::setHostWindow(QMdiSubWindow *sub)
{
    m_subWindow = sub;
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->installEventFilter(this);
    // A form freed on its own takes its empty frame with it.
    connect(this, &QObject::destroyed, sub, &QObject::deleteLater);
    connect(sub, &QMdiSubWindow::aboutToActivate, this, &TQvForm::reportActivation);
}

void TQvForm::reportActivation()
{
    Q_EMIT activated(this);
    if (m_ownActivate)
        FormActivate();
}

void TQvForm::MakeMdiChild()
{
    QMdiArea *area = MdiClientArea();
    if (!area) {
        MakeFloating();
        return;
    }
    enterArea(area, FormHost::Mdi);
}

void TQvForm::MakeFloating(const std::optional<QRect> &bounds)
{
    leaveFrame(bounds.value_or(Bounds()));
    show();
    placeHighlight();
}

void TQvForm::MakeFloatingHidden()
{
    leaveFrame(Bounds());
}

void TQvForm::MakePanelChild(QMdiArea *panel)
{
    enterArea(panel, FormHost::Panel);
}

// Puts the window into a frame of its own in the area, keeping its bounds; a frame in another area is
// left first.
void TQvForm::enterArea(QMdiArea *area, FormHost host)
{
    auto *current = qobject_cast<QMdiSubWindow *>(m_subWindow.data());
    if (current && current->mdiArea() == area)
        return;
    const QRect bounds = Bounds();
    delete m_highlightFrame.data();
    const QPointer<QMdiSubWindow> old = releaseFrame();
    setAttribute(Qt::WA_DeleteOnClose, false);
    // A panel window has the small frame of a tool window: a caption with a close box, sizeable.
    const Qt::WindowFlags flags =
        host == FormHost::Panel
            ? Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
            : Qt::WindowFlags();
    QMdiSubWindow *sub = area->addSubWindow(this, flags);
    if (old)
        old->close();
    m_host = host;
    setHostWindow(sub);
    sub->setGeometry(bounds);
    show();
    sub->show();
    m_announcedState = WindowStateCode();
    placeHighlight();
}

// Moves the window out of its MDI frame (if any, which is then closed) to the desktop at bounds, its left
// and top not negative; it stays hidden.
void TQvForm::leaveFrame(const QRect &bounds)
{
    delete m_highlightFrame.data();
    const QPointer<QMdiSubWindow> old = releaseFrame();
    m_host = FormHost::Floating;
    setParent(nullptr, Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    if (old)
        old->close();
    move(std::max(0, bounds.x()), std::max(0, bounds.y()));
    resize(bounds.size());
    m_announcedState = WindowStateCode();
}

// Lets go of the current frame without closing it: closing a frame that still holds the window closes the
// window too. The caller closes the returned frame once the window has a new home.
QPointer<QMdiSubWindow> TQvForm::releaseFrame()
{
    QPointer<QMdiSubWindow> old = qobject_cast<QMdiSubWindow *>(m_subWindow.data());
    if (old) {
        old->removeEventFilter(this);
        old->disconnect(this);
        disconnect(this, nullptr, old, nullptr);
        old->setWidget(nullptr);
    }
    m_subWindow = nullptr;
    return old;
}

// The window is the active one of its MDI area or panel. Its area keeps it active while the user is in
// another window, so coming back reports no activation of its own.
bool TQvForm::isActiveInArea() const
{
    const auto *sub = qobject_cast<const QMdiSubWindow *>(m_subWindow.data());
    return sub && sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub;
}

QRect TQvForm::Bounds() const
{
    const QWidget *host = HostWindow();
    return QRect(host->pos(), host->size());
}

void TQvForm::SetBounds(const QRect &bounds)
{
    QWidget *host = HostWindow();
    host->move(bounds.topLeft());
    host->resize(bounds.size());
}

void TQvForm::SetNormalBounds(const QRect &bounds)
{
    changeNormalFrame([this, bounds] { SetBounds(bounds); });
}

void TQvForm::SetContentSize(const QSize &size)
{
    // Over a maximised window the new one opens maximised: the size is the one it restores to.
    QWidget *host = HostWindow();
    changeNormalFrame([this, host, size] {
        m_designSize = size + host->size() - host->contentsRect().size();
        host->resize(m_designSize);
    });
}

void TQvForm::changeNormalFrame(const std::function<void()> &change)
{
    QWidget *host = HostWindow();
    const bool maximized = WindowStateCode() == 2;
    if (maximized)
        host->showNormal();
    change();
    if (maximized)
        host->showMaximized();
}

int TQvForm::WindowStateCode() const
{
    const Qt::WindowStates state = HostWindow()->windowState();
    if (state & Qt::WindowMinimized)
        return 1;
    if (state & Qt::WindowMaximized)
        return 2;
    return 0;
}

void TQvForm::ShowMinimizedState()
{
    HostWindow()->showMinimized();
}

void TQvForm::ShowMaximizedState()
{
    HostWindow()->showMaximized();
}

void TQvForm::ShowNormalState()
{
    const QRect normal(OldLeft, OldTop, OldWidth, OldHeight);
    const bool wasNormal = WindowStateCode() == 0;
    HostWindow()->showNormal();
    // A minimised or maximised window comes back at the normal bounds it kept meanwhile.
    if (!wasNormal)
        SetBounds(normal);
}

void TQvForm::SetHighlighted(bool value)
{
    m_highlighted = value;
    placeHighlight();
}

void TQvForm::placeHighlight()
{
    const bool wanted = m_highlighted && WindowStateCode() != 2;
    if (!wanted) {
        delete m_highlightFrame.data();
        return;
    }
    if (!m_highlightFrame || m_highlightFrame->parentWidget() != HostWindow())
        m_highlightFrame = new HighlightFrame(HostWindow());
    m_highlightFrame->setGeometry(HostWindow()->rect());
    m_highlightFrame->raise();
    m_highlightFrame->show();
}

void TQvForm::ToXML(XmlDocument &, XmlNode parent, int index)
{
    m_formNode = parent.appendChild(QStringLiteral("Form%1").arg(index));
    // Minimised or maximised, the frame's bounds follow the area it lies in and are never read back: the
    // normal bounds stand in for them, so an area of another size leaves the workbook as it was.
    const int state = m_announcedState;
    const QRect bounds = state == 0 ? Bounds() : QRect(OldLeft, OldTop, OldWidth, OldHeight);
    const int monitor = int(QGuiApplication::screens().indexOf(HostWindow()->screen()));
    SetAttrInt(m_formNode, QStringLiteral("FormType"), m_formType);
    SetAttrInt(m_formNode, QStringLiteral("MonitorNum"), std::max(0, monitor));
    SetAttrInt(m_formNode, QStringLiteral("WindowState"), state);
    SetAttrInt(m_formNode, QStringLiteral("Top"), bounds.y());
    SetAttrInt(m_formNode, QStringLiteral("Left"), bounds.x());
    SetAttrInt(m_formNode, QStringLiteral("Width"), bounds.width());
    SetAttrInt(m_formNode, QStringLiteral("Height"), bounds.height());
    SetAttrInt(m_formNode, QStringLiteral("OldTop"), OldTop);
    SetAttrInt(m_formNode, QStringLiteral("OldLeft"), OldLeft);
    SetAttrInt(m_formNode, QStringLiteral("OldWidth"), OldWidth);
    SetAttrInt(m_formNode, QStringLiteral("OldHeight"), OldHeight);
}

void TQvForm::FromXML(const XmlNode &node, int)
{
    SetProgressMessage(QStringLiteral("Ablak paramétereinek beállítása..."));
    WindowPlacement::Form placement = WindowPlacement::ReadForm(node);
    if (m_host == FormHost::Floating)
        keepOnScreen(placement);
    const QRect &old = placement.normal;
    const auto keepNormal = [this, &old] {
        OldLeft = old.x();
        OldTop = old.y();
        OldWidth = old.width();
        OldHeight = old.height();
    };
    keepNormal();
    // A window that opens among maximised ones is maximised by its area: the bounds are those it restores to.
    switch (placement.state) {
    case 0:
        SetNormalBounds(placement.bounds);
        break;
    case 1:
        SetNormalBounds(old);
        ShowMinimizedState();
        break;
    case 2:
        SetNormalBounds(old);
        ShowMaximizedState();
        break;
    }
    // The normal bounds stay as stored while the window is minimised or maximised.
    if (WindowStateCode() != 0)
        keepNormal();
}

// A floating window opens, and restores, within the screen, whatever a damaged file holds. Until the window
// manager frames it, it borrows the frame of the main window.
void TQvForm::keepOnScreen(WindowPlacement::Form &placement)
{
    const QWidget *framed = MdiClientArea() ? MdiClientArea()->window() : nullptr;
    placement.bounds = TFloatFormList::FitScreen(placement.bounds, framed);
    placement.normal = TFloatFormList::FitScreen(placement.normal, framed);
    ScreenFit::KeepOnceFramed(this, true);
}

void TQvForm::CopyProp(TQvForm *source)
{
    SetBounds(source->Bounds());
    if (source->WindowStateCode() == 2)
        ShowMaximizedState();
}

void TQvForm::EnableDockMenuItems(bool) {}

void TQvForm::ShowDrawSelector(bool) {}

bool TQvForm::FormCloseQuery()
{
    return isEnabled();
}

void TQvForm::FormClose() {}

void TQvForm::FormActivate() {}

void TQvForm::UpdateTabCaption()
{
    Q_EMIT captionChanged(this, windowTitle());
}

bool TQvForm::Close()
{
    return HostWindow()->close();
}

void TQvForm::Free()
{
    const std::unique_ptr<QWidget> host(HostWindow());
}

QRect TQvForm::ClampMovingRect(QRect r, const QRect &bounds)
{
    const int right = bounds.x() + bounds.width();
    const int bottom = bounds.y() + bounds.height();
    if (r.x() + r.width() > right)
        r.moveLeft(right - r.width());
    if (r.x() < bounds.x())
        r.moveLeft(bounds.x());
    if (r.y() + r.height() > bottom)
        r.moveTop(bottom - r.height());
    if (r.y() < bounds.y())
        r.moveTop(bounds.y());
    return r;
}

void TQvForm::clampUserMove()
{
    if (m_host != FormHost::Mdi || !m_framePressed || WindowStateCode() != 0)
        return;
    const QWidget *viewport = m_subWindow->parentWidget();
    if (!viewport)
        return;
    // Inside the MDI area: below the toolbars, left of the instrument pager, above the sheet tabs.
    const QRect bounds(2, 2, viewport->width(), viewport->height() - 4);
    const QRect clamped = ClampMovingRect(m_subWindow->geometry(), bounds);
    if (clamped != m_subWindow->geometry())
        m_subWindow->move(clamped.topLeft());
}

void TQvForm::snapUserMove()
{
    auto *frame = qobject_cast<QMdiSubWindow *>(m_subWindow.data());
    QMdiArea *area = frame ? frame->mdiArea() : nullptr;
    if (!area || !acFormMagnet1.Active() || !m_framePressed || WindowStateCode() != 0)
        return;
    QList<QRect> others;
    for (const QMdiSubWindow *sub : area->subWindowList()) {
        const auto *form = qobject_cast<const TQvForm *>(sub->widget());
        if (sub != frame && form && form->acFormMagnet1.Active() && sub->isVisible())
            others << sub->geometry();
    }
    const QRect snapped = TacFormMagnet::Snap(frame->geometry(), area->viewport()->rect(), others);
    if (snapped != frame->geometry())
        frame->move(snapped.topLeft());
}

void TQvForm::sizeChanged()
{
    QWidget *host = HostWindow();
    // A floating window's frame is the window manager's: while it maximises or restores the window it puts
    // the frame beyond the screen's edge for a moment, and a move of the program's own then would undo the
    // maximise, or send the restored window elsewhere. The program's own places are brought within the screen
    // where it sets them.
    if (m_host == FormHost::Panel && (host->x() < 0 || host->y() < 0))
        host->move(std::max(0, host->x()), std::max(0, host->y()));
    if (WindowStateCode() == 0 && m_announcedState == 0) {
        if (m_host == FormHost::Floating)
            keepNormalOfPass();
        const QRect bounds = Bounds();
        OldLeft = bounds.x();
        OldTop = bounds.y();
        OldWidth = bounds.width();
        OldHeight = bounds.height();
    }
    if (m_subWindow && WindowStateCode() == 1) {
        // No minimised icon stays in the MDI area or the panel: the window's tab restores it. The sub-window
        // is still laying out its minimised state during this notice, so it is hidden once that is done.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_subWindow && WindowStateCode() == 1)
                    m_subWindow->hide();
            },
            Qt::QueuedConnection);
    }
    placeHighlight();
}

void TQvForm::keepNormalOfPass()
{
    if (m_normalBeforePass)
        return;
    m_normalBeforePass = QRect(OldLeft, OldTop, OldWidth, OldHeight);
    QMetaObject::invokeMethod(
        this, [this] { m_normalBeforePass.reset(); }, Qt::QueuedConnection);
}

bool TQvForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_subWindow.data()) {
        switch (event->type()) {
        case QEvent::Move:
            clampUserMove();
            snapUserMove();
            sizeChanged();
            break;
        case QEvent::Resize:
            sizeChanged();
            break;
        case QEvent::WindowStateChange:
            m_announcedState = WindowStateCode();
            sizeChanged();
            break;
        case QEvent::MouseButtonPress:
            m_framePressed = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
            break;
        case QEvent::MouseButtonRelease:
            m_framePressed = false;
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TQvForm::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        if (!m_subWindow)
            sizeChanged();
        break;
    case QEvent::WindowActivate:
        if (m_host == FormHost::Floating) {
            reportActivation();
        } else if (isActiveInArea()) {
            // Qt tells the window that was left only after this one: the report waits for that.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (isActiveWindow() && isActiveInArea())
                        reportActivation();
                },
                Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TQvForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange)
        UpdateTabCaption();
    else if (event->type() == QEvent::WindowStateChange && !m_subWindow) {
        // A window system may report a maximise or minimise after the geometry it gave the window for it.
        const bool leftNormal = m_announcedState == 0 && WindowStateCode() != 0;
        m_announcedState = WindowStateCode();
        if (leftNormal && event->spontaneous() && m_normalBeforePass) {
            OldLeft = m_normalBeforePass->x();
            OldTop = m_normalBeforePass->y();
            OldWidth = m_normalBeforePass->width();
            OldHeight = m_normalBeforePass->height();
        }
        sizeChanged();
    }
}

void TQvForm::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
    // Closing the content closes its frame too (a frame that is closing already ignores this).
    if (m_subWindow)
        m_subWindow->close();
}

void TQvForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_host == FormHost::Mdi)
        return;
    SetBounds(Bounds());
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (MonitorNum > 0 && MonitorNum < screens.size() && isWindow())
        move(ScreenFit::MoveWithin(frameGeometry(), screens[MonitorNum]->availableGeometry()).topLeft());
    update();
}
