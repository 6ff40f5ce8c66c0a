/*
 * Draws a row of tabs with end buttons on any side of a page and handles selecting, scrolling,
 * closing and dragging them. Layout() computes the geometry afresh from the current members, and
 * painting, hit testing and button placement read their rectangles from it. A change of tabs,
 * settings, size or styler goes through UpdateScroller(), which stores the scroll state that
 * Layout() reads back and then places the buttons. Active, hot, pressed and hint tabs are kept as
 * indexes, so removing a tab has to reset them. Hover and press effects run on one timer per tab,
 * and the buttons stay hidden until SetCreated().
 */
#include "controls/QvCustomButtonSet.h"

#include "controls/TabImagePlacement.h"
#include "controls/TabSetGlowButton.h"
#include "core/DisplayDragControlObject.h"

#include <QActionGroup>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QToolTip>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Pixels across plus pixels down from the press point before a drag starts: 3 right and 3 down
// starts one, 5 right does not.
constexpr int kDragDistance = 6;

// Tool tips and popups float over the real windows; counting them would make a drop outside the
// program look like a drop on one of its windows.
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
        // topLevelWidgets() has no stacking order, so the active window is the only one that can
        // be put in front with reason.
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
        // childAt() gives null over bare window area, so the window itself is tried then. The walk
        // up the parents finds a tab set even when the cursor is over one of its buttons.
        for (w = w ? w : window; w; w = w->parentWidget()) {
            if (auto *target = dynamic_cast<TQvTabDropTarget *>(w))
                return {w, target};
        }
    }
    return {nullptr, nullptr};
}

// Gives the upper-case letter after the first single ampersand, or a null QChar. "&File" gives F,
// "Save && &Exit" gives E, and an ampersand at the very end counts for nothing.
QChar acceleratorOf(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] != QLatin1Char('&'))
            return caption[i + 1].toUpper();
        // Steps over the second half of a doubled ampersand, which would otherwise be read as the
        // start of an accelerator: "A&&B" has none.
        ++i;
    }
    return QChar();
}

// Milliseconds between two fade ticks.
constexpr int kFadeInterval = 50;
// Added to or taken from the fade position at each tick. Going from 0 to beyond 100 takes six
// ticks, about 300 ms.
constexpr int kFadeStep = 20;

// A corner's source point can fall outside the canvas, where QImage has no valid colour to give;
// transparent stands in for it.
QColor pixelColor(const QImage &image, int x, int y)
{
    return image.rect().contains(x, y) ? image.pixelColor(x, y) : QColor(Qt::transparent);
}

// Works in logical units through fillRect(), so at a device pixel ratio of 2 it covers the whole 2
// by 2 block.
void setPixel(QPainter &painter, int x, int y, const QColor &color)
{
    painter.fillRect(QRect(x, y, 1, 1), color);
}

// A line of single pixels from one point towards the other, the end point left out.
void drawPixelLine(QPainter &painter, int x1, int y1, int x2, int y2, TColor color)
{
    // The min() and the +1 leave out the end point in both directions: from 2 to 5 fills 2, 3, 4,
    // and from 5 to 2 fills 5, 4, 3. Anything that is not vertical is drawn level at y1, and equal
    // points draw nothing.
    if (x1 == x2)
        painter.fillRect(QRect(x1, std::min(y1, y2 + 1), 1, std::abs(y2 - y1)), ToQColor(color));
    else
        painter.fillRect(QRect(std::min(x1, x2 + 1), y1, std::abs(x2 - x1), 1), ToQColor(color));
}

} // namespace

TQvCustomButtonSet::TQvCustomButtonSet(QWidget *parent)
    : QWidget(parent), m_internalStyler(std::make_unique<TQvCustomAdvOfficeTabSetStyler>()), m_tabs(this)
{
    setMouseTracking(true);
    connect(&m_imageLists, &TabImageLists::changed, this, qOverload<>(&QWidget::update));
    m_internalStyler->setObjectName(QStringLiteral("InternalStyler"));
    // Registered like an outside styler, so edits to the built-in look also arrive in
    // StylerChanged(). From here on m_currentStyler points to a styler for as long as the control
    // is in use.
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
    // The scheme object is only a source of values: Assign() copies from it and it is gone when
    // the constructor ends.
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
    // A held scroll button repeats clicked, and each repeat moves one tab; scrollBy() ignores the
    // repeats that come after the end is reached.
    m_scrollBackButton->setAutoRepeat(true);
    m_scrollForwardButton->setAutoRepeat(true);
    connect(m_closeButton, &TabSetGlowButton::clicked, this, &TQvCustomButtonSet::CloseButtonClick);
    connect(m_tabListButton, &TabSetGlowButton::clicked, this, &TQvCustomButtonSet::TabListButtonClick);
    connect(m_scrollBackButton, &TabSetGlowButton::clicked, this, [this] { scrollBy(-1); });
    connect(m_scrollForwardButton, &TabSetGlowButton::clicked, this, [this] { scrollBy(1); });
}

// Asks isHidden() and not isVisible(), because the latter is also false for a wanted button while
// the surrounding window is not yet shown.
TabSetGlowButton *TQvCustomButtonSet::shownButton(TabSetGlowButton *button)
{
    return button->isHidden() ? nullptr : button;
}

TQvCustomButtonSet::~TQvCustomButtonSet()
{
    // An outside styler can outlive this control. Without both calls its destroyed signal or a
    // later notice would reach a control that no longer exists.
    if (m_externalStyler) {
        m_externalStyler->disconnect(this);
        m_externalStyler->UnregisterControl(this);
    }
    m_internalStyler->UnregisterControl(this);
}

// Activates a tab and, if it has no rectangle at present, scrolls first to bring it into view. The
// scroll comes before the change is asked for, so it stays even when OnChanging refuses. An index
// out of range changes nothing.
void TQvCustomButtonSet::SetActiveTabIndex(int index)
{
    if (index >= 0 && index < m_tabs.Count() && GetTabRect(index).isNull()) {
        int before = 0;
        // Scroll positions count visible tabs only. For tab 5 with tabs 1 and 3 invisible the
        // count is 3; if Max() is 2, the position becomes 2.
        for (int i = 0; i < index; ++i)
            before += m_tabs.GetItem(i)->Visible() ? 1 : 0;
        m_scroller.SetPosition(std::min(before, m_scroller.Max()));
        // The arrows follow the new position even when the tab was already the active one.
        UpdateButtons();
    }
    ChangeActiveTab(index);
    update();
}

// The common way to a new active tab: asks OnChanging, stores the index, then emits changed. It
// does not scroll or repaint, so the callers request the update. It cannot clear the selection,
// since a negative index is turned away; the removing methods write -1 to the field themselves.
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
    // The close button depends on the active tab, both for its place on the tab and for that tab's
    // ShowClose().
    UpdateButtons();
}

// Moves the selection off the active tab, looking right first and then left for a visible, enabled
// tab. With tab 2 active and tab 3 disabled, tab 1 is chosen. If there is no candidate, or
// OnChanging refuses the first one found, the active index stays as it was, and callers must
// reckon with that.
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

// The general switch comes first, then the active tab's own ShowClose(); with no active tab the
// general switch alone decides.
bool TQvCustomButtonSet::CanShowCloseButton() const
{
    if (!m_buttonSettings.CloseButton())
        return false;
    if (m_activeIndex >= 0 && m_activeIndex < m_tabs.Count())
        return m_tabs.GetItem(m_activeIndex)->ShowClose();
    return true;
}

// True for the nearest visible tab on either side of the active one, skipping invisible tabs. With
// tab 3 active and tab 2 invisible, the neighbours are 1 and 4. drawTab() uses this to keep the
// active tab on top.
bool TQvCustomButtonSet::IsActiveNeighbour(int index) const
{
    if (m_activeIndex < 0 || index < 0 || index >= m_tabs.Count())
        return false;
    for (int i = m_activeIndex - 1; i >= 0; --i) {
        if (m_tabs.GetItem(i)->Visible()) {
            if (i == index)
                return true;
            // The nearest visible tab on the left is a different one, but index may still be the
            // neighbour on the right.
            break;
        }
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
    // The first tab becomes active directly, without OnChanging or the changed signal. A tab
    // appended behind others while nothing is active does not become active.
    if (m_activeIndex < 0 && item->Index() == 0)
        m_activeIndex = 0;
    UpdateScroller();
    update();
    return item;
}

// Removes a tab and keeps the selection on the same item, or moves it to another tab when the
// active one goes. Neither OnTabClose nor CloseTab() is asked here.
void TQvCustomButtonSet::DeleteTab(int index)
{
    if (index < 0 || index >= m_tabs.Count())
        return;
    if (index == m_activeIndex)
        SelectNextTab();
    // Kept as a pointer because removal shifts the indexes: with tab 3 active, deleting tab 1
    // makes the same item tab 2. It is null when SelectNextTab() found no other tab, and then
    // nothing is active afterwards.
    TQvOfficeTabCollectionItem *remembered =
        m_activeIndex >= 0 && m_activeIndex != index ? m_tabs.GetItem(m_activeIndex) : nullptr;
    m_tabs.Remove(index);
    // These indexes would now name a neighbouring tab or lie beyond the end.
    m_hotIndex = m_pressedIndex = m_hintIndex = -1;
    // Cleared so that the next call does not take the index for the current one and return early.
    // OnChanging therefore gets -1 as the old index, and changed is emitted even if the same item
    // stays active.
    m_activeIndex = -1;
    if (remembered)
        SetActiveTabIndex(m_tabs.IndexOf(remembered));
    UpdateScroller();
    update();
}

// Reorders the tabs without adjusting m_activeIndex, which keeps its number although another tab
// may now stand there. DragDropFrom() follows up with SetActiveTabIndex().
void TQvCustomButtonSet::MoveTab(int from, int to)
{
    if (from < 0 || to < 0 || from >= m_tabs.Count() || to >= m_tabs.Count() || from == to)
        return;
    m_tabs.Move(from, to);
    UpdateScroller();
    update();
}

// Switches to an outside styler, or with null back to the built-in one. The outside styler is not
// owned; it is only registered with and watched for its destruction.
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
        // The styler is already being destroyed here, so it is not unregistered from; the pointers
        // are only turned away from it, before StylerChanged() reads m_currentStyler.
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
    // Done for every kind of change, because the styler's font decides the caption widths and with
    // them how many tabs fit.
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
    // The side of the close button is not part of the layout input, only of GetCloseButtonRect(),
    // so the scroll state can stay.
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

// Takes a snapshot of the present state and measures each caption, so a result kept in a variable
// does not follow later changes. After altering tabs, scroller or settings, fetch a new one.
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
    const QFont &font = m_currentStyler->TabAppearance().Font();
    const int textHeight = m_captionWidths.height(font);
    // Invisible tabs are entered too, only marked as such, so that a position in tabRects() is the
    // same index as in m_tabs.
    for (int i = 0; i < m_tabs.Count(); ++i) {
        const TQvOfficeTabCollectionItem *tab = m_tabs.GetItem(i);
        TabMetrics t;
        t.visible = tab->Visible();
        t.textWidth = m_captionWidths.width(font, tab->Caption());
        t.textHeight = textHeight;
        t.image = TabImage(i).ImageSize();
        t.showClose = tab->ShowClose();
        in.tabs.append(t);
    }
    return ButtonSetLayout(in);
}

// Gathers what the choice of a tab's picture depends on. The index is not checked and must be
// valid.
TabImageSource TQvCustomButtonSet::TabImage(int index) const
{
    const TQvOfficeTabCollectionItem *tab = m_tabs.GetItem(index);
    TabImageSource source;
    source.picture = tab->Picture();
    source.disabledPicture = tab->DisabledPicture();
    source.imageIndex = tab->ImageIndex();
    source.enabled = tab->Enabled();
    source.images = m_imageLists.Images();
    source.disabledImages = m_imageLists.DisabledImages();
    return source;
}

// Null for an index out of range and also for a tab that the layout gives no place, so callers
// test isNull() before using it.
QRect TQvCustomButtonSet::GetTabRect(int index) const
{
    if (index < 0 || index >= m_tabs.Count())
        return QRect();
    return Layout().tabRects().at(index);
}

// The place of the close button: at the end of the row, or on the active tab with m_closeOnTab. In
// the second case it is null when no tab is active or the active one has no rectangle, and
// UpdateButtons() then hides the button.
QRect TQvCustomButtonSet::GetCloseButtonRect() const
{
    const ButtonSetLayout layout = Layout();
    if (!m_closeOnTab)
        return layout.endCloseRect();
    const QRect tab = GetTabRect(m_activeIndex);
    return tab.isNull() ? QRect() : layout.closeOnTabRect(tab, m_closeOnTabPosition == cpLeft);
}

// Opens the gate in UpdateButtons(); before this call no button is placed or shown, whatever the
// settings say.
void TQvCustomButtonSet::SetCreated()
{
    m_created = true;
    UpdateScroller();
}

// Shows or hides a button and returns null for a hidden one, so the caller's test skips geometry
// and enabling as well.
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
    // A tab with ShowClose() off affects the two placements differently: a button on the tab
    // disappears, while one at the end of the row stays and is greyed by setEnabled() below.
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

// Recomputes which part of the row is shown and whether scroll buttons are needed. Call it after
// anything that changes tab sizes or the room for them. It ends with UpdateButtons() but requests
// no repaint.
void TQvCustomButtonSet::UpdateScroller()
{
    ButtonSetLayoutInput in = Layout().input();
    const ButtonSetScrollState state =
        ButtonSetLayout::updateScroller(in, m_buttonSettings.ScrollButtonsAlways());
    // Stored because Layout() reads it back, together with the scroller's position and visibility.
    m_fullWidth = state.fullWidth;
    m_scroller.SetMin(state.min);
    m_scroller.SetMax(state.max);
    m_scroller.SetMin(state.min);
    m_scroller.SetPosition(state.position);
    m_scroller.SetVisible(state.visible);
    // Has to come last: it places the buttons from a new Layout(), which must already see the
    // values written above.
    UpdateButtons();
}

// Moves the row by step positions, +1 or -1 from the scroll buttons, and does nothing at the
// respective end.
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

// Closes the active tab in stages: OnTabClose may refuse before anything happens, then the
// selection moves on, then CloseTab() may still refuse. In that last case the tab stays but the
// selection has already moved.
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
    // Held as pointers, since the indexes shift on removal. With A, B, C and B active, the
    // selection goes to C at 2; once B is removed, C is found again at 1.
    TQvOfficeTabCollectionItem *closing = m_tabs.GetItem(m_activeIndex);
    SelectNextTab();
    TQvOfficeTabCollectionItem *remembered = m_activeIndex >= 0 ? m_tabs.GetItem(m_activeIndex) : nullptr;
    update();
    if (!CloseTab(closing))
        return;
    if (!m_freeOnClose) {
        // Without m_freeOnClose the item stays in the collection, only invisible, so no index
        // shifts and nothing needs resetting.
        closing->SetVisible(false);
    } else {
        m_tabs.Remove(m_tabs.IndexOf(closing));
        m_hotIndex = m_pressedIndex = m_hintIndex = -1;
        m_activeIndex = -1;
        // If no other tab could be selected, remembered is the closed item itself, which has been
        // removed by now; the comparison prevents looking it up.
        if (remembered && remembered != closing)
            SetActiveTabIndex(m_tabs.IndexOf(remembered));
    }
    UpdateScroller();
    update();
}

// Refills the menu at each click from the visible tabs, so captions, order and check mark are
// current, then opens it or leaves that to OnTabListClick.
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
        // The action holds the index from the time the menu was filled; the test covers tabs
        // removed while the menu is open.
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
        // An estimate of the menu's height per entry, needed because the menu has not been shown
        // yet.
        const int itemHeight = m_tabListMenu->fontMetrics().height() + 6;
        const QScreen *screen = this->screen();
        // For tabs at the bottom the list opens upwards when it would run off the screen. With 10
        // items of 22, a 20 high button and y at 900 on a 1080 high screen, 1130 is too much, so y
        // becomes 900 - 244 = 656 and the list ends 4 above the button.
        if (m_tabPosition == tpBottom && screen &&
            screen->geometry().height() < itemHeight * items + point.y() + 10)
            point.ry() -= itemHeight * items + button.height() + 4;
    } else {
        point = mapToGlobal(QPoint(button.x() + button.width(), button.y()));
    }
    // The handler replaces only the popup; by then the menu is already filled and the point worked
    // out.
    if (OnTabListClick)
        OnTabListClick(point.x(), point.y());
    else
        m_tabListMenu->popup(point);
}

// Activates the first visible tab whose accelerator matches, ignoring case. True means the key is
// used up, even if OnChanging refused the change.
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

// Agrees to every close. A false result would make CloseButtonClick() leave the tab in place.
bool TQvCustomButtonSet::CloseTab(TQvOfficeTabCollectionItem *)
{
    return true;
}

void TQvCustomButtonSet::BeforeCloseTab(int) {}

void TQvCustomButtonSet::TabClicked(int) {}

void TQvCustomButtonSet::DetachForm(QWidget *) {}

// The result is the index of the tab added here, or negative when nothing was taken over;
// DragDropFrom() relies on that.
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

// Selects the tab under the cursor and may arm a drag. Both marks are cleared first, so a press
// beside the tabs leaves neither a pressed tab nor an armed drag behind.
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
    // Reported before the selection changes, and also for the active tab or a disabled one.
    TabClicked(index);
    if (index != m_activeIndex && m_tabs.GetItem(index)->Enabled()) {
        ChangeActiveTab(index);
        // The index is compared again because OnChanging may have refused; the press effect
        // belongs only to a tab that really became active.
        if (m_activeIndex == index)
            StartFade(index, gfPress);
    } else {
        // A press on the active or a disabled tab changes no selection, so it only gets the
        // pressed look until release.
        m_pressedIndex = index;
    }
    update();
    // Any button selects, but only the left one can start a drag, and not before the pointer has
    // moved kDragDistance.
    if (m_tabRearrange && event->button() == Qt::LeftButton) {
        m_dragArmed = true;
        m_pressPos = pos;
    }
}

void TQvCustomButtonSet::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    const QPoint pos = event->position().toPoint();
    // During a drag the moves serve the drag image alone; hot tracking rests.
    if (m_dragObject) {
        moveDrag(event->globalPosition().toPoint());
        return;
    }
    if (m_dragArmed && (event->buttons() & Qt::LeftButton) &&
        (pos - m_pressPos).manhattanLength() >= kDragDistance) {
        m_dragArmed = false;
        // Uses the press point and not the present one, so the image hangs at the spot where the
        // tab was grabbed. If no drag could start, moveDrag() returns at once.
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

// Follows the cursor along the strip. A new tab fades in while the previous one fades out, a gap
// between tabs only fades out, and positions outside the strip are ignored.
void TQvCustomButtonSet::hotTrack(const QPoint &pos)
{
    if (!Layout().tabStrip().contains(pos))
        return;
    const int index = TabAtPos(pos.x(), pos.y());
    if (index >= 0 && index != m_hotIndex) {
        releasePressed();
        if (m_hotIndex >= 0) {
            StartFade(m_hotIndex, gfFadeOut);
            m_hotIndex = -1;
        }
        // A disabled tab never becomes hot, so m_hotIndex stays -1 while the cursor is over it.
        if (m_tabs.GetItem(index)->Enabled()) {
            m_hotIndex = index;
            StartFade(index, gfFadeIn);
        }
        update(Layout().tabsArea());
        // The tip of the previous tab is taken down, so the next tool tip event can show the one
        // for this tab.
        if (index != m_hintIndex) {
            m_hintIndex = index;
            QToolTip::hideText();
        }
    } else if (index < 0) {
        if (m_hotIndex >= 0) {
            releasePressed();
            StartFade(m_hotIndex, gfFadeOut);
            m_hotIndex = -1;
            update(Layout().tabsArea());
        }
        m_hintIndex = -1;
        QToolTip::hideText();
    }
}

void TQvCustomButtonSet::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hintIndex = -1;
    const QRect inner = TabAreaAwayFromPage(Layout().tabsArea(), m_tabPosition, 4);
    // A leave event can arrive while the cursor is still over the tabs; the hot tab is kept then,
    // so it does not flicker.
    if (inner.contains(mapFromGlobal(QCursor::pos())))
        return;
    if (m_hotIndex >= 0) {
        if (m_hotIndex != m_activeIndex)
            StartFade(m_hotIndex, gfFadeOut);
        const int old = m_hotIndex;
        m_hotIndex = -1;
        InvalidateTab(old);
    }
}

void TQvCustomButtonSet::keyPressEvent(QKeyEvent *event)
{
    // startDrag() grabs the keyboard, so Escape arrives here even when the focus is elsewhere.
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
        // Returning true marks the event as handled, so QWidget does not show the control's own
        // tool tip instead.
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

// Composes the changed part in a buffer that is kept between paints and copies just that part to
// the screen.
void TQvCustomButtonSet::paintEvent(QPaintEvent *event)
{
    const qreal ratio = devicePixelRatioF();
    // The buffer is held in device pixels: a 300 by 24 control at ratio 1.5 needs 450 by 36. The
    // source rectangle in drawImage() is scaled likewise, so logical x 100 is read from 150.
    const QSize pixels = size() * ratio;
    if (m_backBuffer.size() != pixels)
        m_backBuffer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts at ratio 1. With the ratio set, the painters on the buffer can work in
    // the widget's logical coordinates.
    m_backBuffer.setDevicePixelRatio(ratio);
    PaintTabs(m_backBuffer, event->rect());
    QPainter buffer(&m_backBuffer);
    DrawButtonsFrame(buffer);
    buffer.end();
    QPainter painter(this);
    painter.drawImage(event->rect(), m_backBuffer,
                      QRectF(QRectF(event->rect()).topLeft() * ratio, QSizeF(event->rect().size()) * ratio));
}

void TQvCustomButtonSet::PaintTabs(QImage &canvas, const QRect &dirty)
{
    {
        // Lives in its own block because an image takes one active painter at a time, and
        // drawTab() opens others on the same canvas.
        QPainter painter(&canvas);
        // The buffer still holds the last frame. Painting transparent over it in the normal mode
        // would change nothing, so the pixels are replaced.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(dirty, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setClipRect(dirty);
        const TQvGradientBackground &back = m_currentStyler->TabAppearance().BackGround();
        // The gradient spans the whole control while the clip limits it to the dirty part, so a
        // partial repaint joins its surroundings without a seam. A Color() of clNone leaves the
        // strip transparent.
        if (back.Color() != clNone && back.ColorTo() != clNone)
            PaintBandGradient(painter, back.Color(), back.ColorTo(), back.Steps(), rect(),
                              back.Direction() == gdHorizontal);
        else if (back.Color() != clNone)
            painter.fillRect(rect(), ToQColor(back.Color()));
    }
    const ButtonSetLayout layout = Layout();
    const QList<QRect> rects = layout.tabRects();
    for (int i = 0; i < rects.size(); ++i) {
        // A touched tab is drawn whole, without the clip. What falls outside dirty stays in the
        // buffer, and a later paint of that area clears it first.
        if (!rects[i].isNull() && rects[i].intersects(dirty))
            drawTab(i, canvas, layout);
    }
}

void TQvCustomButtonSet::DrawButtonsFrame(QPainter &painter)
{
    const TColor color = m_currentStyler->ButtonBorderColor();
    // The frame needs at least one button at the end of the row; a close button that sits on the
    // tab does not count.
    const bool buttons = m_scroller.Visible() || m_buttonSettings.TabListButton() ||
                         (m_buttonSettings.CloseButton() && !m_closeOnTab);
    if (!buttons || color == clNone)
        return;
    const QRect area = Layout().buttonArea();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    DrawRoundRectOutline(painter, QPen(ToQColor(color)), area.x(), area.y(), area.width() - 1,
                         area.height() - 1, 5);
    painter.restore();
}

// Collects a tab's state for choosing its colours. A tab with its own appearance still gets the
// strip background from the styler. The index must be valid.
TabLook TQvCustomButtonSet::TabLookOf(int index) const
{
    const TQvOfficeTabCollectionItem *tab = m_tabs.GetItem(index);
    const TQvTabAppearance &look =
        tab->UseTabAppearance() ? tab->TabAppearance() : m_currentStyler->TabAppearance();
    TabPaintState state;
    state.enabled = tab->Enabled();
    state.active = index == m_activeIndex;
    state.hot = index == m_hotIndex;
    state.pressed = index == m_pressedIndex;
    state.fading = tab->GlowTimer && tab->GlowTimer->isActive();
    state.glowPhase = tab->GlowState;
    state.glowPosition = tab->GlowPos;
    state.pressPosition = tab->PressPos;
    state.showNonSelectedTabs = m_showNonSelectedTabs;
    return TabSetTabLook(look, m_currentStyler->TabAppearance().BackGround(), state);
}

// The entry with a range check; drawTab() itself expects a valid index.
void TQvCustomButtonSet::DrawTab(int index, QImage &canvas)
{
    if (index >= 0 && index < m_tabs.Count())
        drawTab(index, canvas, Layout());
}

void TQvCustomButtonSet::drawTab(int index, QImage &canvas, const ButtonSetLayout &layout)
{
    const QRect rect = layout.tabRects().at(index);
    if (rect.isNull())
        return;
    const TQvOfficeTabCollectionItem *tab = m_tabs.GetItem(index);
    const TQvTabAppearance &appearance =
        tab->UseTabAppearance() ? tab->TabAppearance() : m_currentStyler->TabAppearance();
    const TabLook look = TabLookOf(index);
    // Comes before the painter below is opened, because drawTabFace() uses its own painter on the
    // same canvas.
    if (look.filled)
        drawTabFace(canvas, rect, look, layout);
    QPainter painter(&canvas);
    painter.setFont(appearance.Font());
    painter.setPen(ToQColor(look.text));
    if (look.filled && layout.glowStyle())
        drawGlowLines(painter, rect, look, *tab);
    // A handler takes over only the caption and picture; face and glow lines are already drawn.
    if (OnDrawTab)
        OnDrawTab(painter, index, rect);
    else
        drawTabContent(painter, index, rect, look, appearance, layout);
    // Ended by hand because the nested drawTab() opens a new painter on this canvas.
    painter.end();
    // Restores the active tab over a neighbour just drawn. With tab 2 active the order is 0, 1, 2,
    // 2, 3, 2, so it ends on top. The nested call is for the active index itself, so it goes no
    // deeper.
    if (index != m_activeIndex && IsActiveNeighbour(index))
        drawTab(m_activeIndex, canvas, layout);
}

// The face is composed off-screen with alpha; in the glow style the corner pixels keep what lay under
// them, so the tab's corners show the strip.
void TQvCustomButtonSet::drawTabFace(QImage &canvas, const QRect &rect, const TabLook &look,
                                     const ButtonSetLayout &layout) const
{
    const bool glow = layout.glowStyle();
    QList<std::pair<QPoint, QColor>> corners;
    // Has to be read before the face is drawn, while the canvas still shows the strip. The points
    // are logical and the image is read in device pixels, hence the scaling: at ratio 2, (10, 3)
    // is read at (20, 6).
    if (glow) {
        const qreal ratio = canvas.devicePixelRatio();
        for (const TabCornerPixel &corner : GlowTabOutline(rect, m_tabPosition).corners)
            corners.emplace_back(corner.at, pixelColor(canvas, int(corner.source.x() * ratio),
                                                       int(corner.source.y() * ratio)));
    }

    // The image is four pixels smaller than the shape painted into it, which cuts the shape off at
    // one edge: an 80 by 24 tab at the top gets an 80 by 20 face without its lower edge. Tabs at
    // the bottom keep their full size.
    QSize size = rect.size();
    QPoint origin(0, 0);
    if (m_tabPosition == tpTop)
        size.rheight() -= 4;
    else if (m_tabPosition == tpLeft)
        size.rwidth() -= 4;
    else if (m_tabPosition == tpRight) {
        size.rwidth() -= 4;
        // For tabs on the right the shape is shifted, so that its left four columns are cut off
        // and not its right ones.
        origin = QPoint(-4, 0);
    }
    // A tab no wider or higher than the cut would give an empty image, which cannot be painted on.
    QImage face(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    face.fill(Qt::transparent);
    {
        QPainter facePainter(&face);
        const QRect whole(origin, rect.size());
        if (glow) {
            PaintGradientFace(facePainter, whole, look.face, true, m_tabPosition);
        } else {
            QRect shape = whole;
            switch (m_tabPosition) {
            case tpTop:
                shape.adjust(0, 0, -1, 0);
                break;
            case tpBottom:
                shape.adjust(0, 0, -1, -1);
                break;
            case tpLeft:
                shape.adjust(0, 0, 0, -1);
                break;
            case tpRight:
                shape.adjust(0, 0, -1, -2);
                break;
            }
            const bool sideUnturned = !layout.rotated();
            PaintTabShape(facePainter, shape, look.face, sideUnturned ? tsRectangle : m_tabSettings.Shape(),
                          m_tabSettings.Rounding(), m_rotateTabLeftRight, m_tabPosition);
        }
    }
    QPainter painter(&canvas);
    painter.drawImage(rect.topLeft(), face);
    // Replaces the pixels instead of blending, so that a saved transparent corner really removes
    // the face colour there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const auto &[point, color] : corners)
        setPixel(painter, point.x(), point.y(), color);
}

void TQvCustomButtonSet::drawGlowLines(QPainter &painter, const QRect &rect, const TabLook &look,
                                       const TQvOfficeTabCollectionItem &tab) const
{
    const TColor from = look.face.color;
    // GlowState 0 is the hover fade and 1 the press fade, as set in StartFade(). While hovering
    // fades, the highlight weight follows GlowPos up to 20, so 60 still gives 20; otherwise it is
    // 50.
    const bool hotFade = tab.GlowTimer && tab.GlowTimer->isActive() && tab.GlowState == 0;
    const TColor highlight = MixColors(clWhite, from, hotFade ? std::min(tab.GlowPos, 20) : 50);
    const TColor edge = MixColors(from, look.face.border, 80);
    const TColor side = MixColors(from, look.face.border, m_currentStyler->BlendPercent());
    for (const TabOutlineLine &line : GlowTabOutline(rect, m_tabPosition).lines) {
        const TColor color = line.part == TabOutlineLine::Highlight ? highlight
                             : line.part == TabOutlineLine::Edge    ? edge
                                                                    : side;
        drawPixelLine(painter, line.from.x(), line.from.y(), line.to.x(), line.to.y(), color);
    }
}

void TQvCustomButtonSet::drawTabContent(QPainter &painter, int index, const QRect &rect, const TabLook &look,
                                        const TQvTabAppearance &appearance, const ButtonSetLayout &layout)
{
    const TQvOfficeTabCollectionItem *tab = m_tabs.GetItem(index);
    const bool enabled = tab->Enabled();
    const bool horizontalText = layout.horizontal() || !m_rotateTabLeftRight;
    // The distance from the tab's leading end to its caption. With no slope and a left margin of
    // 6, a tab in a horizontal row gets 8; as the active tab with the close button on the left it
    // gets 24.
    int lead = layout.leftSlope() + m_tabSettings.LeftMargin();
    if (layout.horizontal())
        lead += 2;
    else if (m_tabPosition == tpRight && !m_rotateTabLeftRight)
        lead += 3;
    if (m_buttonSettings.CloseButton() && m_closeOnTab) {
        if (index != m_activeIndex && tab->ShowClose())
            lead += 8;
        else if (index == m_activeIndex && m_closeOnTabPosition == cpLeft)
            lead += 16;
    }
    QRect content = rect;
    // The lead is taken off where reading starts: the left edge for level text, the bottom for
    // text running upwards and the top for text running downwards.
    if (horizontalText)
        content.setLeft(rect.left() + lead);
    else if (m_tabPosition == tpLeft)
        content.setBottom(rect.bottom() - lead);
    else
        content.setTop(rect.top() + lead);

    const TabTextFlow flow = horizontalText            ? TabTextFlow::Horizontal
                             : m_tabPosition == tpLeft ? TabTextFlow::Upwards
                                                       : TabTextFlow::Downwards;
    const QPixmap picture = TabImage(index).Image();
    const QSize imageSize = picture.deviceIndependentSize().toSize();
    const TQvImagePosition imagePosition = m_tabSettings.ImagePosition();
    // The picture is placed in one of two steps: here from the content area, or after the caption
    // by TabImageByText(), which needs the caption's final rectangle. A null rectangle means that
    // step has nothing to draw.
    const QRect beside =
        TabImageBeside(rect, content, imageSize, imagePosition, m_tabSettings.RightMargin(), flow);
    if (!beside.isNull())
        painter.drawPixmap(beside.topLeft(), picture);

    const bool ellipsis = m_tabSettings.Width() >= 1 && !m_tabSettings.WordWrap();
    // Turned captions on the left are drawn below by rotating the painter, and so are those on the
    // right without anti-aliasing; the rest go through DrawOfficeCaption().
    const bool selfDrawn = !horizontalText && (m_tabPosition == tpLeft || m_antiAlias == aaNone);
    if (!selfDrawn) {
        QRect textRect;
        DrawOfficeCaption(painter, taLeftJustify, content, tab->Caption(), appearance.Font(), look.text,
                          enabled, m_antiAlias, horizontalText ? tpTop : tpRight, ellipsis, textRect);
        const QRect byText = TabImageByText(rect, textRect, imageSize, imagePosition, flow);
        if (!byText.isNull())
            painter.drawPixmap(byText.topLeft(), picture);
        return;
    }
    // Turned captions read upwards on the left side and downwards on the right.
    const QString caption = FitCaption(tab->Caption(), content, CaptionMeasure::Gdi, painter.fontMetrics(),
                                       ellipsis, m_tabPosition);
    painter.save();
    // The line height, which after the turn is the text's extent across the tab. With a content
    // width of 24 and a height of 14, the left case starts at x + 5 and grows rightwards, the
    // right case starts at x + 19 and grows leftwards, so both fill the same strip.
    const int across = painter.fontMetrics().height();
    if (m_tabPosition == tpLeft) {
        painter.translate(content.x() + (content.width() - across) / 2, content.bottom() + 1);
        painter.rotate(-90);
    } else {
        painter.translate(content.x() + (content.width() + across) / 2, content.top());
        painter.rotate(90);
    }
    painter.drawText(QRect(0, 0, content.height(), across),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, caption);
    painter.restore();
    // The caption's rectangle has to be worked out in widget coordinates, because the drawing
    // above happened in turned ones. The length is limited to the room there is.
    const int along = std::min(painter.fontMetrics().horizontalAdvance(caption), content.height());
    const int x = content.x() + (content.width() - across) / 2;
    const QRect textRect = m_tabPosition == tpLeft ? QRect(x, content.bottom() + 1 - along, across, along)
                                                   : QRect(x, content.top(), across, along);
    const QRect byText = TabImageByText(rect, textRect, imageSize, imagePosition, flow);
    if (!byText.isNull())
        painter.drawPixmap(byText.topLeft(), picture);
}

// Requests a repaint of one tab, or of the whole tabs area when the tab has no rectangle.
void TQvCustomButtonSet::InvalidateTab(int index)
{
    const QRect tab = GetTabRect(index);
    if (tab.isNull()) {
        update(Layout().tabsArea());
        return;
    }
    QRegion region(tab);
    if (index == m_activeIndex && m_closeOnTab) {
        // The close button on the tab is left out, so the fade ticks do not redraw it each time.
        if (const TabSetGlowButton *close = CloseButtonWidget())
            region -= close->geometry();
    }
    update(region);
}

bool TQvCustomButtonSet::cursorOverTab(int index) const
{
    return GetTabRect(index).contains(mapFromGlobal(QCursor::pos()));
}

// Starts a fade or redirects a running one. The position is not reset, so leaving a tab at 60 on
// its way in continues with 40, 20, 0 and does not jump.
void TQvCustomButtonSet::StartFade(int index, TGlowFade fade)
{
    if (index < 0 || index >= m_tabs.Count())
        return;
    TQvOfficeTabCollectionItem *tab = m_tabs.GetItem(index);
    if (!tab->GlowTimer) {
        tab->GlowTimer = std::make_unique<QTimer>();
        tab->GlowTimer->setInterval(kFadeInterval);
        // The tab may have moved since the start, so its index is looked up at each tick. The
        // timer belongs to the tab and goes with it.
        connect(tab->GlowTimer.get(), &QTimer::timeout, this, [this, tab] { FadeTick(m_tabs.IndexOf(tab)); });
        tab->GlowTimer->start();
    }
    tab->GlowStep = fade == gfFadeOut ? -kFadeStep : kFadeStep;
    tab->GlowState = fade == gfPress ? 1 : 0;
}

// Advances a tab's fade by one step. The press effect runs once and ends; the hover effect holds
// at its top while the cursor stays and ends only after fading out.
void TQvCustomButtonSet::FadeTick(int index)
{
    if (index < 0 || index >= m_tabs.Count())
        return;
    TQvOfficeTabCollectionItem *tab = m_tabs.GetItem(index);
    auto stop = [tab] {
        tab->GlowTimer.reset();
        tab->GlowState = 2;
        tab->PressPos = 0;
    };
    if (tab->GlowState == 1) {
        tab->PressPos += tab->GlowStep;
        if ((tab->PressPos > 100 && tab->GlowStep > 0) || (tab->PressPos < 0 && tab->GlowStep < 0))
            stop();
        else
            InvalidateTab(index);
    } else if (tab->GlowState == 0) {
        tab->GlowPos += tab->GlowStep;
        if (tab->GlowPos > 100 && tab->GlowStep > 0) {
            // Held at 120 with the timer still running: the next tick gives 140 and comes back
            // here. Each such tick checks the real cursor position, so the glow also fades when no
            // leave event arrived.
            tab->GlowPos = 120;
            if (!cursorOverTab(index)) {
                tab->GlowStep = -kFadeStep;
                if (m_hotIndex == index)
                    m_hotIndex = -1;
            }
        } else if (tab->GlowPos < 0 && tab->GlowStep < 0) {
            stop();
            InvalidateTab(index);
            // One step below zero, so the first tick of the next fade in lands on 0.
            tab->GlowPos = -20;
        } else {
            InvalidateTab(index);
        }
    }
}

// Starts dragging the active tab. Without a rectangle for it no drag object is made, and the move
// and release handlers then do nothing for the drag.
void TQvCustomButtonSet::startDrag(const QPoint &pos)
{
    const QRect tab = GetTabRect(m_activeIndex);
    if (tab.isNull())
        return;
    m_dragObject =
        std::make_unique<TBSDisplayDragControlObject>(this, tab.x(), tab.y(), tab.width(), tab.height());
    m_dragObject->SetHotSpot(pos);
    m_dragImage = CreateDragImageWindow(m_dragObject->GetDragImages());
    // This override cursor and the keyboard grab are both undone in endDrag(), which every started
    // drag must reach.
    QApplication::setOverrideCursor(m_dragObject->GetDragCursor(false));
    grabKeyboard();
}

void TQvCustomButtonSet::moveDrag(const QPoint &globalPos)
{
    if (!m_dragObject)
        return;
    // Keeps the grabbed spot under the cursor: at (500, 300) with a hot spot of (12, 8) the image
    // goes to (488, 292). It is moved before it is shown, so it does not appear elsewhere first.
    m_dragImage->move(globalPos - m_dragImage->property("hotSpot").toPoint());
    m_dragImage->show();
    const auto [widget, target] = dropTargetAt(globalPos);
    const bool accepted = target && target->DragOverFrom(this, widget->mapFromGlobal(globalPos));
    // Replaces the cursor set at the start and does not stack another, so the single restore in
    // endDrag() is enough.
    QApplication::changeOverrideCursor(m_dragObject->GetDragCursor(accepted));
}

void TQvCustomButtonSet::endDrag(const QPoint &globalPos, bool cancelled)
{
    // The drag is taken down before anything is dropped, so handlers run by the drop find no drag
    // in progress and the normal cursor.
    m_dragObject.reset();
    m_dragImage.reset();
    QApplication::restoreOverrideCursor();
    releaseKeyboard();
    if (cancelled)
        return;
    if (const auto [widget, target] = dropTargetAt(globalPos); target) {
        const QPoint local = widget->mapFromGlobal(globalPos);
        // Asked again for the release point. A target that refuses ends the matter;
        // DroppedOutside() is not called for it.
        if (target->DragOverFrom(this, local))
            target->DragDropFrom(this, local);
        return;
    }
    // A release over a program window without a target does nothing; only a point outside all of
    // them counts as outside.
    if (windowsAt(globalPos).isEmpty())
        DroppedOutside();
}

// Tabs of this control are accepted only over another tab position, while those of another control
// may also go to the free part of the strip.
bool TQvCustomButtonSet::DragOverFrom(TQvCustomButtonSet *source, const QPoint &pos) const
{
    if (!source || !Layout().tabStrip().contains(pos))
        return false;
    return TabAtPos(pos.x(), pos.y()) >= 0 || source != this;
}

// Within one control the active tab moves to the tab under the cursor. From another control its
// form is taken over and moved to that tab, or left where MoveActiveFormFrom() puts it when
// dropped on free strip.
void TQvCustomButtonSet::DragDropFrom(TQvCustomButtonSet *source, const QPoint &pos)
{
    const int index = TabAtPos(pos.x(), pos.y());
    if (source == this) {
        if (index >= 0 && index != m_activeIndex && m_activeIndex >= 0) {
            // Saved for the signal. MoveTab() leaves m_activeIndex at the old number, so
            // SetActiveTabIndex() sees a real change and announces it.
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
