#include "controls/QvCustomButtonSet.h"

#include "controls/TabSetGlowButton.h"
#include "core/DisplayDragControlObject.h"

#include <QActionGroup>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>
#include <QToolTip>
#include <utility>

namespace {

constexpr int kDragDistance = 6;

bool isOverlayWindow(const QWidget *w)
{
    const Qt::WindowType type = w->windowType();
    return type == Qt::ToolTip || type == Qt::Popup;
}

// The top-level windows of the program that hold the screen point, the active one first.
QList<QWidget *> windowsAt(const QPoint &globalPos)
{
    QList<QWidget *> found;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || isOverlayWindow(w) || !w->frameGeometry().contains(globalPos))
            continue;
        if (w == QApplication::activeWindow())
            found.prepend(w);
        else
            found.append(w);
    }
    return found;
}

// The control under the screen point that takes dropped tabs, with its widget; none when there is none.
std::pair<QWidget *, TQvTabDropTarget *> dropTargetAt(const QPoint &globalPos)
{
    for (QWidget *window : windowsAt(globalPos)) {
        QWidget *w = window->childAt(window->mapFromGlobal(globalPos));
        for (w = w ? w : window; w; w = w->parentWidget()) {
            if (auto *target = dynamic_cast<TQvTabDropTarget *>(w))
                return {w, target};
        }
    }
    return {nullptr, nullptr};
}

QChar acceleratorOf(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] != QLatin1Char('&'))
            return caption[i + 1].toUpper();
        ++i;
    }
    return QChar();
}

QBrush faceBrush(TColor from, TColor to, TGDIPGradient kind, const QRectF &half)
{
    if (to == clNone)
        to = from;
    if (kind == ggRadial) {
        QRadialGradient gradient(QPointF(half.center().x(), half.bottom()),
                                 std::max(half.width(), half.height()) * 0.75);
        gradient.setColorAt(0, ToQColor(to));
        gradient.setColorAt(1, ToQColor(from));
        return gradient;
    }
    QLinearGradient gradient(half.topLeft(), kind == ggVertical ? half.bottomLeft() : half.bottomRight());
    gradient.setColorAt(0, ToQColor(from));
    gradient.setColorAt(1, ToQColor(to));
    return gradient;
}

} // namespace

TQvCustomButtonSet::TQvCustomButtonSet(QWidget *parent)
    : QWidget(parent), m_internalStyler(std::make_unique<TQvCustomAdvOfficeTabSetStyler>()), m_tabs(this)
{
    setMouseTracking(true);
    m_internalStyler->setObjectName(QStringLiteral("InternalStyler"));
    m_internalStyler->RegisterControl(this);
    m_currentStyler = m_internalStyler.get();
    m_tabSettings.InitHeight(20);
    connect(&m_tabSettings, &TQvTabSetTabSettings::changed, this, [this] {
        UpdateButtons();
        UpdateScroller();
        update();
    });
    connect(&m_buttonSettings, &TQvTabSetButtonSettings::changed, this, [this] {
        UpdateScroller();
        update();
    });
    TQvOfficeTabSetOfficeStyler luna;
    luna.SetStyle(tsOffice2007Luna);
    m_internalStyler->Assign(luna);
    createButtons();
}

// The buttons exist for the control's whole life and are only shown or hidden: a tab removed while the
// surrounding window is being torn down must not create child widgets in it.
void TQvCustomButtonSet::createButtons()
{
    for (TabSetGlowButton **button :
         {&m_closeButton, &m_tabListButton, &m_scrollBackButton, &m_scrollForwardButton}) {
        *button = new TabSetGlowButton(this);
        (*button)->SetAppearance(m_currentStyler->GlowButtonAppearance());
        (*button)->hide();
    }
    m_scrollBackButton->setAutoRepeat(true);
    m_scrollForwardButton->setAutoRepeat(true);
    connect(m_closeButton, &QAbstractButton::clicked, this, &TQvCustomButtonSet::CloseButtonClick);
    connect(m_tabListButton, &QAbstractButton::clicked, this, &TQvCustomButtonSet::TabListButtonClick);
    connect(m_scrollBackButton, &QAbstractButton::clicked, this, [this] { scrollBy(-1); });
    connect(m_scrollForwardButton, &QAbstractButton::clicked, this, [this] { scrollBy(1); });
}

TabSetGlowButton *TQvCustomButtonSet::shownButton(TabSetGlowButton *button)
{
    return button->isHidden() ? nullptr : button;
}

TQvCustomButtonSet::~TQvCustomButtonSet()
{
    if (m_externalStyler) {
        m_externalStyler->disconnect(this);
        m_externalStyler->UnregisterControl(this);
    }
    m_internalStyler->UnregisterControl(this);
}

void TQvCustomButtonSet::SetActiveTabIndex(int index)
{
    if (index >= 0 && index < m_tabs.Count() && GetTabRect(index).isNull()) {
        int before = 0;
        for (int i = 0; i < index; ++i)
            before += m_tabs.GetItem(i)->Visible() ? 1 : 0;
        m_scroller.SetPosition(std::min(before, m_scroller.Max()));
    }
    ChangeActiveTab(index);
    update();
}

void TQvCustomButtonSet::ChangeActiveTab(int index)
{
    if (index < 0 || index >= m_tabs.Count() || index == m_activeIndex)
        return;
    bool allow = true;
    if (OnChanging)
        OnChanging(m_activeIndex, index, allow);
    if (!allow)
        return;
    m_activeIndex = index;
    Q_EMIT changed();
    UpdateButtons();
}

void TQvCustomButtonSet::SelectNextTab()
{
    if (m_activeIndex < 0 || m_activeIndex >= m_tabs.Count())
        return;
    auto selectable = [this](int i) {
        const TQvOfficeTabCollectionItem *tab = m_tabs.GetItem(i);
        return i != m_activeIndex && tab->Visible() && tab->Enabled();
    };
    for (int i = m_activeIndex + 1; i < m_tabs.Count(); ++i) {
        if (selectable(i)) {
            SetActiveTabIndex(i);
            return;
        }
    }
    for (int i = m_activeIndex - 1; i >= 0; --i) {
        if (selectable(i)) {
            SetActiveTabIndex(i);
            return;
        }
    }
}

int TQvCustomButtonSet::TabAtPos(int x, int y) const
{
    return Layout().tabAt(QPoint(x, y));
}

int TQvCustomButtonSet::VisibleTabCount() const
{
    int count = 0;
    for (int i = 0; i < m_tabs.Count(); ++i)
        count += m_tabs.GetItem(i)->Visible() ? 1 : 0;
    return count;
}

bool TQvCustomButtonSet::CanShowCloseButton() const
{
    if (!m_buttonSettings.CloseButton())
        return false;
    if (m_activeIndex >= 0 && m_activeIndex < m_tabs.Count())
        return m_tabs.GetItem(m_activeIndex)->ShowClose();
    return true;
}

bool TQvCustomButtonSet::IsActiveNeighbour(int index) const
{
    if (m_activeIndex < 0 || index < 0 || index >= m_tabs.Count())
        return false;
    for (int i = m_activeIndex - 1; i >= 0; --i) {
        if (m_tabs.GetItem(i)->Visible())
            return i == index;
    }
    for (int i = m_activeIndex + 1; i < m_tabs.Count(); ++i) {
        if (m_tabs.GetItem(i)->Visible())
            return i == index;
    }
    return false;
}

TQvOfficeTabCollectionItem *TQvCustomButtonSet::AddTab()
{
    TQvOfficeTabCollectionItem *item = m_tabs.Append();
    if (m_activeIndex < 0 && item->Index() == 0)
        m_activeIndex = 0;
    UpdateScroller();
    update();
    return item;
}

void TQvCustomButtonSet::DeleteTab(int index)
{
    if (index < 0 || index >= m_tabs.Count())
        return;
    if (index == m_activeIndex)
        SelectNextTab();
    TQvOfficeTabCollectionItem *remembered =
        m_activeIndex >= 0 && m_activeIndex != index ? m_tabs.GetItem(m_activeIndex) : nullptr;
    m_tabs.Remove(index);
    m_hotIndex = m_pressedIndex = m_hintIndex = -1;
    m_activeIndex = -1;
    if (remembered)
        SetActiveTabIndex(m_tabs.IndexOf(remembered));
    UpdateScroller();
    update();
}

void TQvCustomButtonSet::MoveTab(int from, int to)
{
    if (from < 0 || to < 0 || from >= m_tabs.Count() || to >= m_tabs.Count() || from == to)
        return;
    m_tabs.Move(from, to);
    UpdateScroller();
    update();
}

void TQvCustomButtonSet::SetAdvOfficeTabSetStyler(TQvCustomAdvOfficeTabSetStyler *styler)
{
    if (styler && styler == m_externalStyler)
        return;
    if (m_externalStyler) {
        m_externalStyler->disconnect(this);
        m_externalStyler->UnregisterControl(this);
    }
    m_externalStyler = styler;
    if (styler) {
        styler->RegisterControl(this);
        connect(styler, &QObject::destroyed, this, [this] {
            m_externalStyler = nullptr;
            m_currentStyler = m_internalStyler.get();
            StylerChanged(sckStylerReplaced);
        });
        m_currentStyler = styler;
    } else {
        m_currentStyler = m_internalStyler.get();
    }
    StylerChanged(sckStylerReplaced);
    update();
}

void TQvCustomButtonSet::StylerChanged(int kind)
{
    UpdateScroller();
    update();
    if (kind == sckStyle || kind == sckGlowButtons) {
        for (TabSetGlowButton *button :
             {m_closeButton, m_tabListButton, m_scrollBackButton, m_scrollForwardButton})
            button->SetAppearance(m_currentStyler->GlowButtonAppearance());
    }
}

void TQvCustomButtonSet::SetTabPosition(TTabPosition value)
{
    if (m_tabPosition == value)
        return;
    m_tabPosition = value;
    UpdateScroller();
    update();
}

void TQvCustomButtonSet::SetCloseOnTab(bool value)
{
    if (m_closeOnTab == value)
        return;
    m_closeOnTab = value;
    UpdateScroller();
    update();
}

void TQvCustomButtonSet::SetRotateTabLeftRight(bool value)
{
    if (m_rotateTabLeftRight == value)
        return;
    m_rotateTabLeftRight = value;
    UpdateScroller();
    update();
}

void TQvCustomButtonSet::SetCloseOnTabPosition(TQvCloseOnTabPos value)
{
    if (m_closeOnTabPosition == value)
        return;
    m_closeOnTabPosition = value;
    UpdateButtons();
    update();
}

void TQvCustomButtonSet::SetAntiAlias(TAntiAlias value)
{
    m_antiAlias = value;
    update();
}

void TQvCustomButtonSet::SetShowNonSelectedTabs(bool value)
{
    m_showNonSelectedTabs = value;
    update();
}

ButtonSetLayout TQvCustomButtonSet::Layout() const
{
    ButtonSetLayoutInput in;
    in.client = size();
    in.position = m_tabPosition;
    in.edgeGap = m_edgeGap;
    in.takeSettings(m_tabSettings);
    in.closeButton = m_buttonSettings.CloseButton();
    in.tabListButton = m_buttonSettings.TabListButton();
    in.closeOnTab = m_closeOnTab;
    in.rotateTabLeftRight = m_rotateTabLeftRight;
    in.scrollVisible = m_scroller.Visible();
    in.fullWidth = m_fullWidth;
    in.scrollPosition = m_scroller.Position();
    const QFontMetrics metrics(m_currentStyler->TabAppearance().Font());
    for (int i = 0; i < m_tabs.Count(); ++i) {
        const TQvOfficeTabCollectionItem *tab = m_tabs.GetItem(i);
        TabMetrics t;
        t.visible = tab->Visible();
        t.textWidth = tab->Caption().isEmpty()
                          ? 0
                          : metrics.size(Qt::TextSingleLine | Qt::TextShowMnemonic, tab->Caption()).width();
        t.textHeight = metrics.height();
        const QPixmap picture =
            !tab->Enabled() && !tab->DisabledPicture().isNull() ? tab->DisabledPicture() : tab->Picture();
        t.image = picture.isNull() ? QSize() : picture.size();
        t.showClose = tab->ShowClose();
        in.tabs.append(t);
    }
    return ButtonSetLayout(in);
}

QRect TQvCustomButtonSet::GetTabRect(int index) const
{
    if (index < 0 || index >= m_tabs.Count())
        return QRect();
    return Layout().tabRects().at(index);
}

QRect TQvCustomButtonSet::GetCloseButtonRect() const
{
    const ButtonSetLayout layout = Layout();
    if (!m_closeOnTab)
        return layout.endCloseRect();
    const QRect tab = GetTabRect(m_activeIndex);
    return tab.isNull() ? QRect() : layout.closeOnTabRect(tab, m_closeOnTabPosition == cpLeft);
}

void TQvCustomButtonSet::SetCreated()
{
    m_created = true;
    UpdateScroller();
}

TabSetGlowButton *TQvCustomButtonSet::ensureButton(TabSetGlowButton *button, bool wanted,
                                                   const QPixmap &picture, const QString &hint)
{
    button->setVisible(wanted);
    if (!wanted)
        return nullptr;
    button->SetPicture(picture);
    button->setToolTip(hint);
    return button;
}

void TQvCustomButtonSet::UpdateButtons()
{
    if (!m_created)
        return;
    const ButtonSetLayout layout = Layout();
    const bool anyVisible = VisibleTabCount() > 0;

    const QRect closeRect = GetCloseButtonRect();
    const bool wantClose =
        m_buttonSettings.CloseButton() && (!m_closeOnTab || CanShowCloseButton()) && !closeRect.isNull();
    if (TabSetGlowButton *b = ensureButton(m_closeButton, wantClose, m_buttonSettings.CloseButtonPicture(),
                                           m_buttonSettings.CloseButtonHint)) {
        b->setGeometry(closeRect);
        b->setEnabled(anyVisible && (m_closeOnTab || CanShowCloseButton()));
    }

    if (TabSetGlowButton *b =
            ensureButton(m_tabListButton, m_buttonSettings.TabListButton(),
                         m_buttonSettings.TabListButtonPicture(), m_buttonSettings.TabListButtonHint)) {
        b->setGeometry(layout.tabListRect());
        b->setEnabled(anyVisible);
    }

    const bool scroll = m_scroller.Visible();
    TabSetGlowButton *back =
        ensureButton(m_scrollBackButton, scroll, m_buttonSettings.ScrollButtonPrevPicture(),
                     m_buttonSettings.ScrollButtonPrevHint);
    TabSetGlowButton *forward =
        ensureButton(m_scrollForwardButton, scroll, m_buttonSettings.ScrollButtonNextPicture(),
                     m_buttonSettings.ScrollButtonNextHint);
    if (back && forward) {
        back->setGeometry(layout.scrollBackRect());
        forward->setGeometry(layout.scrollForwardRect());
        back->setEnabled(m_scroller.CanScrollBack());
        forward->setEnabled(m_scroller.CanScrollForward());
    }
}

void TQvCustomButtonSet::UpdateScroller()
{
    ButtonSetLayoutInput in = Layout().input();
    const ButtonSetScrollState state =
        ButtonSetLayout::updateScroller(in, m_buttonSettings.ScrollButtonsAlways());
    m_fullWidth = state.fullWidth;
    m_scroller.SetMin(state.min);
    m_scroller.SetMax(state.max);
    m_scroller.SetMin(state.min);
    m_scroller.SetPosition(state.position);
    m_scroller.SetVisible(state.visible);
    UpdateButtons();
}

void TQvCustomButtonSet::scrollBy(int step)
{
    if (!m_scroller.Visible())
        return;
    if ((step < 0 && !m_scroller.CanScrollBack()) || (step > 0 && !m_scroller.CanScrollForward()))
        return;
    m_scroller.SetPosition(m_scroller.Position() + step);
    update();
    UpdateButtons();
}

void TQvCustomButtonSet::CloseButtonClick()
{
    if (m_activeIndex < 0 || m_activeIndex >= m_tabs.Count())
        return;
    bool allow = true;
    if (OnTabClose)
        OnTabClose(m_activeIndex, allow);
    if (!allow)
        return;
    BeforeCloseTab(m_activeIndex);
    TQvOfficeTabCollectionItem *closing = m_tabs.GetItem(m_activeIndex);
    SelectNextTab();
    TQvOfficeTabCollectionItem *remembered = m_activeIndex >= 0 ? m_tabs.GetItem(m_activeIndex) : nullptr;
    update();
    if (!CloseTab(closing))
        return;
    if (!m_freeOnClose) {
        closing->SetVisible(false);
    } else {
        m_tabs.Remove(m_tabs.IndexOf(closing));
        m_hotIndex = m_pressedIndex = m_hintIndex = -1;
        m_activeIndex = -1;
        if (remembered && remembered != closing)
            SetActiveTabIndex(m_tabs.IndexOf(remembered));
    }
    UpdateScroller();
    update();
}

void TQvCustomButtonSet::TabListButtonClick()
{
    if (!m_tabListMenu || !m_buttonSettings.TabListButton() || m_tabListButton->isHidden())
        return;
    m_tabListMenu->clear();
    auto *group = new QActionGroup(m_tabListMenu);
    int items = 0;
    for (int i = 0; i < m_tabs.Count(); ++i) {
        const TQvOfficeTabCollectionItem *tab = m_tabs.GetItem(i);
        if (!tab->Visible())
            continue;
        QAction *action = m_tabListMenu->addAction(tab->Caption());
        action->setCheckable(true);
        action->setChecked(i == m_activeIndex);
        action->setData(i);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, i] {
            if (i < m_tabs.Count())
                SetActiveTabIndex(i);
        });
        ++items;
    }
    const QRect button = m_tabListButton->geometry();
    QPoint point;
    if (m_tabPosition == tpTop || m_tabPosition == tpBottom) {
        point = mapToGlobal(QPoint(button.x(), button.y() + button.height()));
        const int itemHeight = m_tabListMenu->fontMetrics().height() + 6;
        const QScreen *screen = this->screen();
        if (m_tabPosition == tpBottom && screen &&
            screen->geometry().height() < itemHeight * items + point.y() + 10)
            point.ry() -= itemHeight * items + button.height() + 4;
    } else {
        point = mapToGlobal(QPoint(button.x() + button.width(), button.y()));
    }
    if (OnTabListClick)
        OnTabListClick(point.x(), point.y());
    else
        m_tabListMenu->popup(point);
}

bool TQvCustomButtonSet::DialogChar(QChar key)
{
    if (!isEnabled() || !isVisible())
        return false;
    for (int i = 0; i < m_tabs.Count(); ++i) {
        const TQvOfficeTabCollectionItem *tab = m_tabs.GetItem(i);
        if (tab->Visible() && acceleratorOf(tab->Caption()) == key.toUpper()) {
            SetActiveTabIndex(i);
            return true;
        }
    }
    return false;
}

bool TQvCustomButtonSet::CloseTab(TQvOfficeTabCollectionItem *)
{
    return true;
}

void TQvCustomButtonSet::BeforeCloseTab(int) {}

void TQvCustomButtonSet::TabClicked(int) {}

void TQvCustomButtonSet::DetachForm(QWidget *) {}

int TQvCustomButtonSet::MoveActiveFormFrom(TQvCustomButtonSet *)
{
    return -1;
}

void TQvCustomButtonSet::DroppedOutside() {}

void TQvCustomButtonSet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    UpdateScroller();
}

void TQvCustomButtonSet::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    m_pressedIndex = -1;
    m_dragArmed = false;
    const QPoint pos = event->position().toPoint();
    if (!Layout().tabStrip().contains(pos))
        return;
    const int index = TabAtPos(pos.x(), pos.y());
    if (index < 0)
        return;
    TabClicked(index);
    if (index != m_activeIndex && m_tabs.GetItem(index)->Enabled()) {
        ChangeActiveTab(index);
    } else {
        m_pressedIndex = index;
    }
    update();
    if (m_tabRearrange && event->button() == Qt::LeftButton) {
        m_dragArmed = true;
        m_pressPos = pos;
    }
}

void TQvCustomButtonSet::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    const QPoint pos = event->position().toPoint();
    if (m_dragObject) {
        moveDrag(event->globalPosition().toPoint());
        return;
    }
    if (m_dragArmed && (event->buttons() & Qt::LeftButton) &&
        (pos - m_pressPos).manhattanLength() >= kDragDistance) {
        m_dragArmed = false;
        startDrag(m_pressPos);
        moveDrag(event->globalPosition().toPoint());
        return;
    }
    hotTrack(pos);
}

void TQvCustomButtonSet::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    m_dragArmed = false;
    if (m_dragObject)
        endDrag(event->globalPosition().toPoint(), false);
    releasePressed();
}

void TQvCustomButtonSet::releasePressed()
{
    if (m_pressedIndex < 0)
        return;
    m_pressedIndex = -1;
    update();
}

void TQvCustomButtonSet::hotTrack(const QPoint &pos)
{
    if (!Layout().tabStrip().contains(pos))
        return;
    const int index = TabAtPos(pos.x(), pos.y());
    if (index >= 0 && index != m_hotIndex) {
        releasePressed();
        m_hotIndex = -1;
        if (m_tabs.GetItem(index)->Enabled())
            m_hotIndex = index;
        update();
        if (index != m_hintIndex) {
            m_hintIndex = index;
            QToolTip::hideText();
        }
    } else if (index < 0) {
        if (m_hotIndex >= 0) {
            releasePressed();
            m_hotIndex = -1;
            update();
        }
        m_hintIndex = -1;
        QToolTip::hideText();
    }
}

void TQvCustomButtonSet::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hintIndex = -1;
    QRect inner = Layout().tabsArea();
    switch (m_tabPosition) {
    case tpTop:
        inner.adjust(0, 0, 0, -4);
        break;
    case tpBottom:
        inner.adjust(0, 4, 0, 0);
        break;
    case tpLeft:
        inner.adjust(0, 0, -4, 0);
        break;
    case tpRight:
        inner.adjust(4, 0, 0, 0);
        break;
    }
    if (inner.contains(mapFromGlobal(QCursor::pos())))
        return;
    if (m_hotIndex >= 0) {
        m_hotIndex = -1;
        update();
    }
}

void TQvCustomButtonSet::keyPressEvent(QKeyEvent *event)
{
    if (m_dragObject && event->key() == Qt::Key_Escape) {
        endDrag(QCursor::pos(), true);
        return;
    }
    if ((event->modifiers() & Qt::AltModifier) && !event->text().isEmpty() && DialogChar(event->text().at(0)))
        return;
    QWidget::keyPressEvent(event);
}

bool TQvCustomButtonSet::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        if (!m_showTabHint) {
            QToolTip::hideText();
            return true;
        }
        if (m_hintIndex >= 0 && m_hintIndex < m_tabs.Count()) {
            const QString hint = m_tabs.GetItem(m_hintIndex)->OfficeHint;
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), hint, this);
            return true;
        }
    }
    return QWidget::event(event);
}

void TQvCustomButtonSet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const TQvCustomAdvOfficeTabSetStyler &styler = *m_currentStyler;
    const TQvGradientBackground &back = styler.TabAppearance().BackGround();
    if (back.Color() != clNone && back.ColorTo() != clNone)
        PaintBandGradient(painter, back.Color(), back.ColorTo(), back.Steps(), rect(),
                          back.Direction() == gdHorizontal);
    const ButtonSetLayout layout = Layout();
    if (styler.ButtonBorderColor() != clNone) {
        const QRect area = layout.buttonArea();
        painter.setRenderHint(QPainter::Antialiasing);
        DrawRoundRectOutline(painter, QPen(ToQColor(styler.ButtonBorderColor())), area.x(), area.y(),
                             area.width() - 1, area.height() - 1, 5);
    }
    const QList<QRect> rects = layout.tabRects();
    for (int i = 0; i < rects.size(); ++i) {
        if (rects[i].isNull())
            continue;
        if (OnDrawTab)
            OnDrawTab(painter, i, rects[i]);
        else
            paintTab(painter, i, rects[i]);
    }
}

void TQvCustomButtonSet::paintTab(QPainter &painter, int index, const QRect &rect)
{
    using A = TQvCustomTabAppearance;
    const TQvOfficeTabCollectionItem *tab = m_tabs.GetItem(index);
    const TQvTabAppearance &look =
        tab->UseTabAppearance() ? tab->TabAppearance() : m_currentStyler->TabAppearance();
    const bool selected = index == m_activeIndex;
    const bool hot = index == m_hotIndex;
    const bool enabled = tab->Enabled();

    struct Face
    {
        A::ColorKey color, colorTo, mirror, mirrorTo;
        A::GradientKey gradient, gradientMirror;
    };
    Face face{A::Color, A::ColorTo, A::ColorMirror, A::ColorMirrorTo, A::Gradient, A::GradientMirror};
    A::ColorKey text = A::TextColor;
    A::ColorKey border = A::BorderColor;
    bool filled = m_showNonSelectedTabs;
    if (!enabled) {
        face = {A::ColorDisabled,         A::ColorDisabledTo,  A::ColorMirrorDisabled,
                A::ColorMirrorDisabledTo, A::GradientDisabled, A::GradientMirrorDisabled};
        text = A::TextColorDisabled;
        border = A::BorderColorDisabled;
    } else if (selected) {
        face = {A::ColorSelected,         A::ColorSelectedTo,  A::ColorMirrorSelected,
                A::ColorMirrorSelectedTo, A::GradientSelected, A::GradientMirrorSelected};
        text = A::TextColorSelected;
        border = hot && look.color(A::BorderColorSelectedHot) != clNone ? A::BorderColorSelectedHot
                                                                        : A::BorderColorSelected;
        filled = true;
    } else if (hot) {
        face = {A::ColorHot,         A::ColorHotTo,  A::ColorMirrorHot,
                A::ColorMirrorHotTo, A::GradientHot, A::GradientMirrorHot};
        text = A::TextColorHot;
        border = A::BorderColorHot;
        filled = true;
    }
    if (index == m_pressedIndex)
        border = A::BorderColorDown;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const bool rounded = m_currentStyler->RoundedCorners();
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), rounded ? 3 : 0, rounded ? 3 : 0);
    if (filled && look.color(face.color) != clNone) {
        const bool horizontalRow = m_tabPosition == tpTop || m_tabPosition == tpBottom;
        QRectF first = rect, second = rect;
        if (horizontalRow) {
            first.setHeight(rect.height() / 2.0);
            second.setTop(first.bottom());
        } else {
            first.setWidth(rect.width() / 2.0);
            second.setLeft(first.right());
        }
        painter.setClipPath(outline);
        painter.fillRect(first, faceBrush(look.color(face.color), look.color(face.colorTo),
                                          look.gradient(face.gradient), first));
        if (look.color(face.mirror) != clNone)
            painter.fillRect(second, faceBrush(look.color(face.mirror), look.color(face.mirrorTo),
                                               look.gradient(face.gradientMirror), second));
        painter.setClipping(false);
    }
    if (look.color(border) != clNone)
        painter.strokePath(outline, QPen(ToQColor(look.color(border))));
    painter.restore();

    const ButtonSetLayout layout = Layout();
    const bool horizontalText = layout.horizontal() || !m_rotateTabLeftRight;
    QRect content = rect;
    const int closeRoom = m_buttonSettings.CloseButton() && m_closeOnTab && tab->ShowClose() ? 16 : 0;
    if (layout.horizontal() || m_rotateTabLeftRight) {
        const int lead = layout.leftSlope() + m_tabSettings.LeftMargin();
        const int tail = layout.rightSlope() + m_tabSettings.RightMargin() + closeRoom;
        content = layout.horizontal() ? rect.adjusted(lead, 0, -tail, 0) : rect.adjusted(0, lead, 0, -tail);
    }
    const QPixmap picture =
        !enabled && !tab->DisabledPicture().isNull() ? tab->DisabledPicture() : tab->Picture();
    if (!picture.isNull() && horizontalText) {
        painter.drawPixmap(content.x(), content.y() + (content.height() - picture.height()) / 2, picture);
        content.setLeft(content.left() + picture.width() + 2);
    }
    painter.setFont(look.Font());
    painter.setPen(ToQColor(look.color(text)));
    QRect textRect;
    DrawOfficeCaption(painter, horizontalText && !layout.horizontal() ? taCenter : taLeftJustify, content,
                      tab->Caption(), look.Font(), look.color(text), enabled, m_antiAlias,
                      horizontalText ? tpTop : tpRight, true, textRect);
}

void TQvCustomButtonSet::startDrag(const QPoint &pos)
{
    const QRect tab = GetTabRect(m_activeIndex);
    if (tab.isNull())
        return;
    m_dragObject =
        std::make_unique<TBSDisplayDragControlObject>(this, tab.x(), tab.y(), tab.width(), tab.height());
    m_dragObject->SetHotSpot(pos);
    m_dragImage = CreateDragImageWindow(m_dragObject->GetDragImages());
    QApplication::setOverrideCursor(m_dragObject->GetDragCursor(false));
    grabKeyboard();
}

void TQvCustomButtonSet::moveDrag(const QPoint &globalPos)
{
    if (!m_dragObject)
        return;
    m_dragImage->move(globalPos - m_dragImage->property("hotSpot").toPoint());
    m_dragImage->show();
    const auto [widget, target] = dropTargetAt(globalPos);
    const bool accepted = target && target->DragOverFrom(this, widget->mapFromGlobal(globalPos));
    QApplication::changeOverrideCursor(m_dragObject->GetDragCursor(accepted));
}

void TQvCustomButtonSet::endDrag(const QPoint &globalPos, bool cancelled)
{
    m_dragObject.reset();
    m_dragImage.reset();
    QApplication::restoreOverrideCursor();
    releaseKeyboard();
    if (cancelled)
        return;
    if (const auto [widget, target] = dropTargetAt(globalPos); target) {
        const QPoint local = widget->mapFromGlobal(globalPos);
        if (target->DragOverFrom(this, local))
            target->DragDropFrom(this, local);
        return;
    }
    if (windowsAt(globalPos).isEmpty())
        DroppedOutside();
}

bool TQvCustomButtonSet::DragOverFrom(TQvCustomButtonSet *source, const QPoint &pos) const
{
    if (!source || !Layout().tabStrip().contains(pos))
        return false;
    return TabAtPos(pos.x(), pos.y()) >= 0 || source != this;
}

void TQvCustomButtonSet::DragDropFrom(TQvCustomButtonSet *source, const QPoint &pos)
{
    const int index = TabAtPos(pos.x(), pos.y());
    if (source == this) {
        if (index >= 0 && index != m_activeIndex && m_activeIndex >= 0) {
            const int from = m_activeIndex;
            MoveTab(from, index);
            Q_EMIT tabMoved(from, index);
            SetActiveTabIndex(index);
        }
        return;
    }
    if (index >= 0 && m_activeIndex >= 0) {
        const int added = MoveActiveFormFrom(source);
        if (added < 0)
            return;
        MoveTab(added, index);
        Q_EMIT tabMoved(added, index);
        SetActiveTabIndex(index);
    } else if (index < 0) {
        MoveActiveFormFrom(source);
    }
}
