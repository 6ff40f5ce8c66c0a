/*
 * Draws a row of sheet tabs on any side of a page area and switches between the sheets, with
 * closing, reordering, renaming, scrolling, hover glow and shortcut hints. The list of sheets and
 * the active index are the central state, and methods that change the list find the active sheet
 * again by object, since indexes shift. Positions come from a layout value rebuilt from the
 * current settings, so a change that affects it goes through geometryChanged() or
 * UpdateTabScroller() to bring pages, scroller, buttons and rename editor back in step.
 * SelectPage() scrolls a tab into view and hands over to ChangeActivePage(), which may be refused
 * by OnChanging. Painting fills a back buffer with the whole row and copies the dirty part to the
 * widget.
 */
#include "documents/QvWorkBook.h"

#include "controls/TabImagePlacement.h"
#include "controls/TabSetGlowButton.h"
#include "core/DisplayDragControlObject.h"
#include "documents/QvForm.h"
#include "documents/QvWorkSheet.h"

#include <QActionGroup>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QToolTip>
#include <algorithm>

namespace {

// Manhattan distance in pixels between press and move: 2 right and 2 down is already enough to
// start dragging a tab.
constexpr int kDragThreshold = 4;
constexpr int kBookHeight = 56;
constexpr int kBookWidth = 400;
constexpr int kEditorHeight = 14;
// The line edit's own margins either side of its text and the cursor after it.
constexpr int kEditorTextRoom = 6;
constexpr int kTabHeight = 23;
// Milliseconds between glow ticks. With a step of 20, a glow that starts at 0 passes 100 on its
// sixth tick, so it takes about 300 ms.
constexpr int kGlowInterval = 50;
constexpr int kGlowStep = 20;

// Hides the windows of a sheet's tab set; the MDI area first drops its active window so that hiding
// does not activate another sheet's window.
void hideSheetWindows(const TQvOfficeMDITabSet *tabSet)
{
    for (int i = 0; i < tabSet->GetTabCount(); ++i) {
        TQvForm *form = TQvOfficeMDITabSet::TabForm(tabSet->GetTab(i));
        if (!form)
            continue;
        // The cast fails for a window that is not hosted in an MDI area, and such a window is
        // simply hidden below.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(form->HostWindow());
            sub && sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub)
            sub->mdiArea()->setActiveSubWindow(nullptr);
        form->HostWindow()->hide();
    }
}

} // namespace

// The order matters: the buttons must exist and m_currentStyler must be set before StylerChanged()
// runs at the end, because that call computes the layout from the styler's font and then positions
// and paints the buttons. The shape, height and close button are set before the settings signals
// are connected, so they cause no early layout.
TQvWorkBook::TQvWorkBook(QWidget *parent)
    : QWidget(parent), m_internalStyler(std::make_unique<TQvCustomAdvOfficePagerStyler>())
{
    setFocusPolicy(Qt::StrongFocus);
    // Without mouse tracking, move events would arrive only while a button is held and hotTrack()
    // could not follow the hovering cursor.
    setMouseTracking(true);
    connect(&m_imageLists, &TabImageLists::changed, this, &TQvWorkBook::geometryChanged);
    setMinimumHeight(kBookHeight);
    resize(kBookWidth, kBookHeight);
    createButtons();
    m_tabSettings.InitShape(tsLeftRightRamp);
    m_tabSettings.InitHeight(kTabHeight);
    m_buttonSettings.InitCloseButton(true);
    m_internalStyler->setObjectName(QStringLiteral("InternalStyler"));
    m_internalStyler->RegisterControl(this);
    m_currentStyler = m_internalStyler.get();
    // This styler only supplies the preset values for Assign and goes away with the constructor;
    // the book keeps using the internal styler.
    TQvOfficePagerOfficeStyler obsidian;
    obsidian.SetStyle(psOffice2007Obsidian);
    m_internalStyler->Assign(obsidian);
    // Height, margins and shape alter what the sheets have cached as well as the layout, so the
    // caches are dropped before the pages get their new geometry.
    connect(&m_tabSettings, &TQvPagerTabSettings::changed, this, [this] {
        for (TQvWorkSheet *sheet : std::as_const(m_sheets))
            sheet->InvalidateCache();
        geometryChanged();
    });
    connect(&m_buttonSettings, &TQvPageButtonSettings::changed, this, &TQvWorkBook::geometryChanged);
    StylerChanged(sckStylerReplaced);
}

TQvWorkBook::~TQvWorkBook()
{
    // Keeps ChangeActivePage() from calling OnChanging or emitting changed() if a page switch
    // still happens during destruction.
    m_destroying = true;
    // The external styler may outlive the book, so its connections and its registration of this
    // control are both taken back.
    if (m_externalStyler) {
        m_externalStyler->disconnect(this);
        m_externalStyler->UnregisterControl(this);
    }
    m_internalStyler->UnregisterControl(this);
    // The sheets go with the widget tree; none may call back into a book that is going.
    for (TQvWorkSheet *sheet : std::as_const(m_sheets))
        sheet->m_book = nullptr;
    m_sheets.clear();
}

// Collects settings, scroll state and tab measurements into one input and computes the layout from
// it. Nothing is kept between calls, so the result matches the state at that moment, and a method
// that needs several rectangles takes one layout and asks it repeatedly. The overflow and scroller
// values read here are those last stored by UpdateTabScroller().
WorkBookLayout TQvWorkBook::Layout() const
{
    WorkBookLayoutInput in;
    in.client = size();
    in.position = m_tabPosition;
    in.height = m_tabSettings.Height();
    in.startMargin = m_tabSettings.StartMargin();
    in.endMargin = m_tabSettings.EndMargin();
    in.leftMargin = m_tabSettings.LeftMargin();
    in.rightMargin = m_tabSettings.RightMargin();
    in.spacing = m_tabSettings.Spacing();
    in.width = m_tabSettings.Width();
    in.imagePosition = m_tabSettings.ImagePosition();
    in.shape = m_tabSettings.Shape();
    in.rounding = m_tabSettings.Rounding();
    in.pageMargin = m_pageMargin;
    in.rotateTabLeftRight = m_rotateTabLeftRight;
    in.closeButton = m_buttonSettings.CloseButton();
    in.closeOnTab = m_closeOnTab;
    in.pageListButton = m_buttonSettings.PageListButton();
    in.scrollVisible = m_scroller.Visible();
    in.scrollPosition = m_scroller.Position();
    in.overflow = m_overflow;
    const QFont &font = m_currentStyler->TabAppearance().Font();
    // The measuring font is shared by the tabs, so one height serves the whole loop, while the
    // widths depend on each caption.
    const int textHeight = m_captionWidths.height(font);
    for (int i = 0; i < m_sheets.size(); ++i) {
        const TQvWorkSheet *sheet = m_sheets.at(i);
        SheetTabMetrics t;
        // Sheets with hidden tabs are added too, so that a position in the layout's tab list is
        // also the sheet's index.
        t.visible = sheet->TabVisible();
        t.textWidth = m_captionWidths.width(font, sheet->Caption());
        t.textHeight = textHeight;
        t.image = TabImage(i).ImageSize();
        t.showClose = sheet->ShowClose();
        in.tabs.append(t);
    }
    return WorkBookLayout(in);
}

// The index must be valid: unlike GetPage(), this reads the list without a range check.
TabImageSource TQvWorkBook::TabImage(int index) const
{
    const TQvWorkSheet *sheet = m_sheets.at(index);
    TabImageSource source;
    source.picture = sheet->Picture();
    source.disabledPicture = sheet->DisabledPicture();
    source.imageIndex = sheet->ImageIndex();
    source.enabled = sheet->TabEnabled();
    source.images = m_imageLists.Images();
    source.disabledImages = m_imageLists.DisabledImages();
    source.greyWithoutDisabled = false;
    return source;
}

void TQvWorkBook::createButtons()
{
    // The loop runs over the addresses of the member pointers, so that each new button is stored
    // in its member. The book is their parent and deletes them.
    for (TabSetGlowButton **button :
         {&m_closeButtonWidget, &m_pageListButton, &m_scrollBackButton, &m_scrollForwardButton}) {
        *button = new TabSetGlowButton(this);
        (*button)->hide();
    }
    // Holding an arrow down keeps scrolling; scrollBy() ignores the repeats once the end is
    // reached.
    m_scrollBackButton->setAutoRepeat(true);
    m_scrollForwardButton->setAutoRepeat(true);
    connect(m_closeButtonWidget, &TabSetGlowButton::clicked, this, &TQvWorkBook::CloseActivePage);
    connect(m_pageListButton, &TabSetGlowButton::clicked, this, &TQvWorkBook::PageListButtonClick);
    connect(m_scrollBackButton, &TabSetGlowButton::clicked, this, [this] { scrollBy(-1); });
    connect(m_scrollForwardButton, &TabSetGlowButton::clicked, this, [this] { scrollBy(1); });
}

// Returns the button only while it is in use. isHidden() is asked rather than isVisible(), because
// the latter is also false whenever the book itself is not on screen.
TabSetGlowButton *TQvWorkBook::CloseButtonWidget() const
{
    return m_closeButtonWidget->isHidden() ? nullptr : m_closeButtonWidget;
}

TabSetGlowButton *TQvWorkBook::PageListButtonWidget() const
{
    return m_pageListButton->isHidden() ? nullptr : m_pageListButton;
}

TabSetGlowButton *TQvWorkBook::ScrollBackButtonWidget() const
{
    return m_scrollBackButton->isHidden() ? nullptr : m_scrollBackButton;
}

TabSetGlowButton *TQvWorkBook::ScrollForwardButtonWidget() const
{
    return m_scrollForwardButton->isHidden() ? nullptr : m_scrollForwardButton;
}

// Creates a sheet, adds it to the end of the row and tries to make it active. OnChanging can
// refuse the switch; the page exists all the same and its index is returned.
int TQvWorkBook::AddPage(const QString &caption, QMenu *menu)
{
    auto *sheet = new TQvWorkSheet(this);
    ++m_sheetNameCounter;
    // The counter also advances for pages that bring their own caption: if the first page is named
    // by the caller, the second, unnamed one becomes Munka2.
    sheet->SetCaption(caption.isEmpty() ? QStringLiteral("Munka%1").arg(m_sheetNameCounter) : caption);
    sheet->TabSet()->SetPopupMenu(menu);
    addSheet(sheet);
    // Listeners hear of the page before it is activated, while the active index still has its old
    // value.
    Q_EMIT pageAdded(sheet);
    SetActivePage(sheet);
    // The index is looked up again, since handlers run by the signal or the switch may have
    // reordered the sheets.
    return IndexOfSheet(sheet);
}

// Takes a sheet into the list without activating it; a sheet already in the list is left alone.
// The active index stays valid because new sheets go to the end.
void TQvWorkBook::addSheet(TQvWorkSheet *sheet)
{
    if (m_sheets.contains(sheet))
        return;
    m_sheets.append(sheet);
    sheet->setParent(this);
    sheet->m_book = this;
    sheet->setGeometry(Layout().pageRect());
    // An explicit hide is needed here: a child that was never hidden would appear together with
    // the book when that is shown.
    sheet->setVisible(sheet == ActivePage());
    // A newly parented child lies on top of its siblings, so the active page is brought back to
    // the front.
    if (ActivePage())
        ActivePage()->raise();
    UpdateTabScroller();
    update();
}

// Takes a sheet out of the list without deleting it and cuts its link to the book. A sheet that is
// not in the list is ignored.
void TQvWorkBook::removeSheet(TQvWorkSheet *sheet)
{
    const int index = IndexOfSheet(sheet);
    if (index < 0)
        return;
    // Another page is activated while the sheet is still listed. If none is selectable or
    // OnChanging refuses, the active index still equals the removed one and the book ends up
    // without an active page.
    if (index == m_activeIndex)
        SelectNextPage(true);
    // The sheet that stays active is kept by object: the indexes after the removed one shift down.
    TQvWorkSheet *remembered = index == m_activeIndex ? nullptr : ActivePage();
    m_sheets.removeAt(index);
    sheet->m_book = nullptr;
    sheet->GlowTimer.reset();
    // With sheets A, B, C and C active at 2, removing A finds C again at 1. A null sheet gives -1,
    // meaning no active page.
    m_activeIndex = IndexOfSheet(remembered);
    // These indexes would now point at a neighbour or past the end of the list; the next mouse
    // move sets the hover again.
    m_hotIndex = m_pressedIndex = m_hintIndex = -1;
    UpdateTabScroller();
    update();
}

TQvWorkSheet *TQvWorkBook::GetPage(int index) const
{
    return index >= 0 && index < m_sheets.size() ? m_sheets.at(index) : nullptr;
}

// Null and unknown sheets give -1, which lets SetActivePage() take either without effect.
int TQvWorkBook::IndexOfSheet(const TQvWorkSheet *sheet) const
{
    return sheet ? int(m_sheets.indexOf(sheet)) : -1;
}

void TQvWorkBook::SetActivePage(TQvWorkSheet *sheet)
{
    const int index = IndexOfSheet(sheet);
    if (index >= 0)
        SelectPage(index);
}

// Scrolls a tab into view when needed, then activates its page. The index is range checked here
// only for the scrolling; ChangeActivePage() rejects a bad one itself.
void TQvWorkBook::SelectPage(int index)
{
    // A null rectangle for a tab that is marked visible means it is scrolled out of the row. The
    // scroll position counts visible tabs only: for index 4 with one hidden tab before it, the
    // position becomes 3, or the scroller's maximum if that is smaller.
    if (index >= 0 && index < GetPageCount() && TabRect(index).isNull() && m_sheets.at(index)->TabVisible()) {
        int before = 0;
        for (int i = 0; i < index; ++i)
            before += m_sheets.at(i)->TabVisible() ? 1 : 0;
        m_scroller.SetPosition(std::min(before, m_scroller.Max()));
    }
    ChangeActivePage(index);
    InvalidateTab(-1);
}

// Switches pages in a fixed order: ask OnChanging, hide the old sheet with its windows, move the
// active index, show the new sheet with its windows, restore its active window, then notify. It
// does not scroll the tab row, so callers that may pick a tab out of view use SelectPage().
void TQvWorkBook::ChangeActivePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return;
    // Selecting the active page again does nothing, except in a book with a single sheet, where
    // the whole sequence runs and shows the page once more.
    if (index == m_activeIndex && GetPageCount() != 1)
        return;
    HideShortCutHints();
    // The handler gets the old index, which is -1 when no page is active, and the new one. A
    // refusal leaves everything as it was, so callers compare m_activeIndex afterwards to learn
    // whether the switch took place.
    if (OnChanging && !m_destroying) {
        bool allow = true;
        OnChanging(m_activeIndex, index, allow);
        if (!allow)
            return;
    }
    if (TQvWorkSheet *old = ActivePage()) {
        hideSheetWindows(old->TabSet());
        old->hide();
        Q_EMIT old->hidden();
    }
    // The index moves before any window is shown, so code that runs on activation already finds
    // the new page through ActivePage().
    m_activeIndex = index;
    TQvWorkSheet *sheet = ActivePage();
    TQvOfficeMDITabSet *tabSet = sheet->TabSet();
    // Showing the sheet's windows activates each in turn; the sheet's own active window comes back after,
    // unless it is minimised and stays hidden.
    const int activeTab = tabSet->GetActiveTabIndex();
    const TQvForm *activeForm = TQvOfficeMDITabSet::TabForm(tabSet->GetTab(activeTab));
    const bool keepActive = activeForm && activeForm->WindowStateCode() != 1;
    sheet->setGeometry(Layout().pageRect());
    sheet->show();
    sheet->raise();
    for (int i = 0; i < tabSet->GetTabCount(); ++i) {
        TQvForm *form = TQvOfficeMDITabSet::TabForm(tabSet->GetTab(i));
        if (form && form->WindowStateCode() != 1)
            form->HostWindow()->show();
    }
    // Selecting another tab activates its window by itself.
    if (keepActive && tabSet->GetActiveTabIndex() != activeTab)
        tabSet->SetActiveTabIndex(activeTab);
    else if (tabSet->GetActiveTabIndex() >= 0)
        tabSet->ActivateTabForm();
    // shown() is emitted once the sheet's windows are back and its active window is restored, so
    // listeners see the finished state.
    Q_EMIT sheet->shown();
    if (!m_destroying)
        Q_EMIT changed();
    UpdateButtons();
    update();
}

// Activates the nearest page in the given direction whose tab is visible and enabled, wrapping at
// the ends. When only the active page qualifies, nothing happens. If OnChanging refuses the page
// found, no further one is tried.
void TQvWorkBook::SelectNextPage(bool forward)
{
    if (m_activeIndex < 0)
        return;
    const int count = GetPageCount();
    int index = m_activeIndex;
    for (int step = 0; step < count; ++step) {
        // Adding count keeps the left side from going negative, where % would give a negative
        // result: with four sheets, going back from 0 gives (0 - 1 + 4) % 4 = 3.
        index = forward ? (index + 1) % count : (index - 1 + count) % count;
        const TQvWorkSheet *sheet = m_sheets.at(index);
        if (index != m_activeIndex && sheet->TabVisible() && sheet->TabEnabled()) {
            SelectPage(index);
            return;
        }
    }
}

// Moves a sheet so that it ends up at index to. The active page stays the same object under a
// possibly different index, and the windows' sheet numbers are corrected before tabMoved() goes
// out.
void TQvWorkBook::MoveSheet(int from, int to)
{
    if (from < 0 || to < 0 || from >= GetPageCount() || to >= GetPageCount())
        return;
    TQvWorkSheet *active = ActivePage();
    m_sheets.move(from, to);
    m_activeIndex = IndexOfSheet(active);
    renumberAfterMove(from, to);
    if (active)
        active->raise();
    UpdateTabScroller();
    update();
    Q_EMIT tabMoved(from, to);
}

// Windows carry the index of their sheet, so the sheets between the two places shift by one.
// Moving 1 to 3 turns 1 into 3, 2 into 1 and 3 into 2; moving 3 to 1 turns 3 into 1, 1 into 2 and
// 2 into 3. Indexes outside that range stay.
void TQvWorkBook::renumberAfterMove(int from, int to)
{
    forEachForm([from, to](TQvForm *form) {
        const int s = form->SheetIndex;
        if (s == from)
            form->SheetIndex = to;
        else if (from < to && s > from && s <= to)
            form->SheetIndex = s - 1;
        else if (from > to && s >= to && s < from)
            form->SheetIndex = s + 1;
    });
}

// Visits windows in sheet order, then tab order, and reaches only those that have a tab. The
// callback must not add or remove sheets or tabs: changing the list would invalidate the outer
// loop, and removing a tab would make the inner one skip its neighbour.
void TQvWorkBook::forEachForm(const std::function<void(TQvForm *)> &fn) const
{
    for (const TQvWorkSheet *sheet : m_sheets) {
        const TQvOfficeMDITabSet *tabSet = sheet->TabSet();
        for (int i = 0; i < tabSet->GetTabCount(); ++i) {
            if (TQvForm *form = TQvOfficeMDITabSet::TabForm(tabSet->GetTab(i)))
                fn(form);
        }
    }
}

// Closes the active page after OnClosePage has agreed. Depending on m_freeOnClose, the sheet is
// deleted with its windows or only hidden together with its tab.
void TQvWorkBook::CloseActivePage()
{
    // m_closing blocks a second close started from within the first, for instance by the
    // OnClosePage handler. The scope guard clears it on the early return as well.
    if (m_activeIndex < 0 || m_closing)
        return;
    m_closing = true;
    const auto done = qScopeGuard([this] { m_closing = false; });
    bool allow = true;
    if (OnClosePage)
        OnClosePage(m_activeIndex, allow);
    if (!allow)
        return;
    const int closingIndex = m_activeIndex;
    TQvWorkSheet *closing = ActivePage();
    closing->GlowTimer.reset();
    // The neighbour is activated while the closing sheet is still in the list. If there is no
    // other selectable page or the switch is refused, next is the closing sheet itself.
    SelectNextPage(true);
    TQvWorkSheet *next = ActivePage();
    if (m_freeOnClose) {
        closing->TabSet()->FreeForms();
        // The closing sheet's own windows are already freed, so only later sheets are affected:
        // after closing index 1, windows on sheet 2 get 1 and those on sheet 3 get 2.
        forEachForm([closingIndex](TQvForm *form) {
            if (form->SheetIndex > closingIndex)
                --form->SheetIndex;
        });
        // The temporary pointer deletes the sheet at the end of this statement. The braces matter:
        // with parentheses the line would declare a new variable called closing and delete
        // nothing.
        std::unique_ptr<TQvWorkSheet>{closing};
        // Clearing the index makes SetActivePage() run the full switch even if next now sits at
        // the same index, and leaves no old page to hide. It stays -1 when the closed sheet was
        // the last choice.
        m_activeIndex = -1;
        if (next != closing)
            SetActivePage(next);
    } else {
        // The sheet stays in the list, so the other indexes and the windows' sheet numbers need no
        // correction.
        closing->SetTabVisible(false);
        closing->hide();
    }
    UpdateTabScroller();
    update();
    if (TQvWorkSheet *active = ActivePage())
        active->update();
    // The number is the index the page had before closing; after a deletion another sheet may
    // already hold it.
    Q_EMIT closedPage(closingIndex);
}

// Empties the sheets of their windows but keeps the sheets and their tabs.
void TQvWorkBook::FreeAllForms()
{
    for (TQvWorkSheet *sheet : std::as_const(m_sheets))
        sheet->TabSet()->FreeForms();
}

void TQvWorkBook::FreeAllPages()
{
    // The loop relies on a sheet leaving m_sheets when it is destroyed; otherwise the first entry
    // would stay and be deleted again.
    while (!m_sheets.isEmpty())
        std::unique_ptr<TQvWorkSheet>{m_sheets.first()};
}

// Takes widget coordinates and gives a negative value where there is no tab.
int TQvWorkBook::TabAtPoint(int x, int y) const
{
    return Layout().tabAt(QPoint(x, y));
}

// Gives a null rectangle for an index outside the list, which callers use as the sign that there
// is no tab to draw, hit or drag.
QRect TQvWorkBook::TabRect(int index) const
{
    const QList<QRect> rects = Layout().tabRects();
    return index >= 0 && index < rects.size() ? rects.at(index) : QRect();
}

// Without close-on-tab the button has its place at the end of the row. With it, the place depends
// on the active tab, so it has to be computed again whenever tabs scroll or the active page
// changes.
QRect TQvWorkBook::CloseButtonRect() const
{
    const WorkBookLayout layout = Layout();
    if (!m_closeOnTab)
        return layout.endCloseRect();
    if (!m_buttonSettings.CloseButton())
        return {};
    return layout.closeOnTabRect(TabRect(m_activeIndex), m_closeOnTabPosition == cpLeft);
}

void TQvWorkBook::ToXML(XmlDocument &doc, XmlNode parent)
{
    for (TQvWorkSheet *sheet : std::as_const(m_sheets))
        sheet->ToXML(doc, parent);
}

// Starts or ends renaming the active page in place. The caption follows the editor with every
// change of text, so ending has nothing left to store and only removes the editor.
void TQvWorkBook::EditPageCaption(bool start)
{
    if (!start) {
        if (m_editor) {
            // Often called from the editor's own key handler.
            m_editor->hide();
            m_editor->deleteLater();
        }
        // Cleared at once, so that the editor waiting for its deferred deletion is no longer
        // positioned or matched in eventFilter().
        m_editor = nullptr;
        m_renaming = false;
        update();
        return;
    }
    if (!ActivePage())
        return;
    // Ends a rename that is still running, so that there is one editor at a time.
    EditPageCaption(false);
    m_editor = new QLineEdit(ActivePage()->Caption(), this);
    m_editor->setFrame(false);
    m_editor->installEventFilter(this);
    // A changed caption can change the tab's width and so the layout, which is why the editor is
    // placed again after each edit.
    connect(m_editor, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (TQvWorkSheet *sheet = ActivePage())
            sheet->SetCaption(text);
        placeEditor();
    });
    // While this is set, a press on the tab row ends the rename, and drawTabContent() leaves out
    // the caption beneath a visible editor.
    m_renaming = true;
    placeEditor();
    m_editor->show();
    m_editor->setFocus();
}

void TQvWorkBook::placeEditor()
{
    if (!m_editor)
        return;
    const QRect caption = CaptionRect(m_activeIndex);
    if (caption.isNull()) {
        m_editor->hide();
        return;
    }
    // At least as wide as the name, which would otherwise scroll its first letters out of view.
    const int needed = m_editor->fontMetrics().horizontalAdvance(m_editor->text()) + kEditorTextRoom;
    // With a caption area 60 wide and text 80 wide, the editor gets max(50, 86) = 86 pixels and
    // may reach beyond the tab.
    m_editor->setGeometry(caption.x(), caption.y() + 6, std::max(caption.width() - 10, needed),
                          kEditorHeight);
}

// Watches two objects: the top-level window while shortcut hints are shown, and the rename editor
// while it exists.
bool TQvWorkBook::eventFilter(QObject *watched, QEvent *event)
{
    // The hints are placed at screen positions, so they go when the window moves, resizes, is
    // pressed, or becomes minimised or maximised. The event is only observed and returns false so
    // that the window still handles it.
    if (watched == m_hintHookedWindow.data()) {
        const QEvent::Type type = event->type();
        const bool minMax = type == QEvent::WindowStateChange &&
                            (m_hintHookedWindow->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
        if (type == QEvent::Resize || type == QEvent::Move || type == QEvent::MouseButtonPress || minMax)
            HideShortCutHints();
        return false;
    }
    if (watched == m_editor.data()) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Returning true keeps the key from travelling on to the editor or its parents. The
            // editor still exists at this point because EditPageCaption() deletes it later.
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                EditPageCaption(false);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // The editor's window goes at once; the rename ends at the next press on the tabs.
            m_editor->hide();
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TQvWorkBook::DragOverFrom(TQvCustomButtonSet *source, const QPoint &pos) const
{
    // Only a tab of this book's shown sheet: the drop moves that sheet's active window.
    const TQvWorkSheet *active = ActivePage();
    return active && source == active->TabSet() && TabAtPoint(pos.x(), pos.y()) >= 0;
}

// Moves the active window of the shown sheet to the sheet whose tab is under pos. A drop on the
// active tab or outside the tabs changes nothing.
void TQvWorkBook::DragDropFrom(TQvCustomButtonSet *source, const QPoint &pos)
{
    const int target = TabAtPoint(pos.x(), pos.y());
    if (!DragOverFrom(source, pos) || target == m_activeIndex)
        return;
    TQvOfficeMDITabSet *from = ActivePage()->TabSet();
    TQvForm *form = TQvOfficeMDITabSet::TabForm(from->GetTab(from->GetActiveTabIndex()));
    if (!form)
        return;
    form->SheetIndex = target;
    // The old tab set lets go of the window before the new one takes it, so that two sets never
    // follow the same window. A window that lives in a panel moves to the target sheet's panel
    // before it gets its tab there.
    from->ReleaseForm(form);
    TQvWorkSheet *sheet = GetPage(target);
    if (form->IsVedazuv())
        form->MakePanelChild(sheet->Panel());
    sheet->TabSet()->AddForm(form);
    SelectPage(target);
}

// The common path after anything that changes the layout. The scroller is updated before the
// editor is placed, because a new scroll position moves the caption the editor covers.
void TQvWorkBook::geometryChanged()
{
    const QRect page = Layout().pageRect();
    for (TQvWorkSheet *sheet : std::as_const(m_sheets))
        sheet->setGeometry(page);
    UpdateTabScroller();
    placeEditor();
    update();
}

void TQvWorkBook::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (TQvWorkSheet *sheet : std::as_const(m_sheets))
        sheet->InvalidateCache();
    geometryChanged();
}

// Null returns the book to its internal styler. The previous external styler is disconnected
// first, or its later destruction would throw out the styler set here.
void TQvWorkBook::SetAdvOfficePagerStyler(TQvCustomAdvOfficePagerStyler *styler)
{
    if (styler && styler == m_externalStyler)
        return;
    if (m_externalStyler) {
        m_externalStyler->disconnect(this);
        m_externalStyler->UnregisterControl(this);
    }
    m_externalStyler = styler;
    m_currentStyler = styler ? styler : m_internalStyler.get();
    if (styler) {
        styler->RegisterControl(this);
        // If the external styler is destroyed first, the book falls back to its own before it
        // paints or measures again. There is no unregistering here, because destroyed() comes from
        // the QObject base when the derived styler is already gone.
        connect(styler, &QObject::destroyed, this, [this] {
            m_externalStyler = nullptr;
            m_currentStyler = m_internalStyler.get();
            StylerChanged(sckStylerReplaced);
        });
    }
    StylerChanged(sckStylerReplaced);
}

// A styler can change the font and with it the tab widths, so caches and geometry are renewed for
// every kind of change. The buttons take a new appearance only for the three kinds tested below.
void TQvWorkBook::StylerChanged(int kind)
{
    for (TQvWorkSheet *sheet : std::as_const(m_sheets))
        sheet->InvalidateCache();
    geometryChanged();
    if (TQvWorkSheet *active = ActivePage())
        active->update();
    if (kind == sckStylerReplaced || kind == sckStyle || kind == sckGlowButtons) {
        for (TabSetGlowButton *button :
             {m_closeButtonWidget, m_pageListButton, m_scrollBackButton, m_scrollForwardButton})
            button->SetAppearance(m_currentStyler->GlowButtonAppearance());
    }
}

void TQvWorkBook::SetTabPosition(TTabPosition value)
{
    if (m_tabPosition == value)
        return;
    m_tabPosition = value;
    for (TQvWorkSheet *sheet : std::as_const(m_sheets))
        sheet->InvalidateCache();
    geometryChanged();
}

void TQvWorkBook::SetRotateTabLeftRight(bool value)
{
    if (m_rotateTabLeftRight == value)
        return;
    m_rotateTabLeftRight = value;
    geometryChanged();
}

void TQvWorkBook::SetCloseOnTab(bool value)
{
    if (m_closeOnTab == value)
        return;
    m_closeOnTab = value;
    geometryChanged();
}

// The position is not part of the layout input, so tab sizes stay the same, and moving the button
// and repainting the captions is enough.
void TQvWorkBook::SetCloseOnTabPosition(TQvCloseOnTabPos value)
{
    m_closeOnTabPosition = value;
    UpdateButtons();
    update();
}

void TQvWorkBook::SetAntiAlias(TAntiAlias value)
{
    m_antiAlias = value;
    update();
}

void TQvWorkBook::SetShowNonSelectedTabs(bool value)
{
    m_showNonSelectedTabs = value;
    update();
}

void TQvWorkBook::SetPageMargin(int value)
{
    m_pageMargin = value;
    geometryChanged();
}

// Works out from the present layout whether the tabs overflow and stores the result in the
// scroller and m_overflow, which Layout() reads from then on. It must run after a change in size,
// in the settings or in the set of visible tabs. The buttons come last because they depend on the
// new scroll state.
void TQvWorkBook::UpdateTabScroller()
{
    WorkBookLayoutInput in = Layout().input();
    const WorkBookScrollState state =
        WorkBookLayout::updateScroller(in, m_buttonSettings.ScrollButtonsAlways());
    m_overflow = state.overflow;
    m_scroller.SetMin(state.min);
    m_scroller.SetMax(state.max);
    m_scroller.SetMin(state.min);
    m_scroller.SetPosition(state.position);
    m_scroller.SetVisible(state.visible);
    UpdateButtons();
}

// Shows, places and enables the close, page list and scroll buttons according to the layout, the
// active sheet and the scroller. It changes no scroll state itself, so scrollBy() and
// UpdateTabScroller() both finish through it.
void TQvWorkBook::UpdateButtons()
{
    const WorkBookLayout layout = Layout();
    bool anyVisible = false;
    for (const TQvWorkSheet *sheet : std::as_const(m_sheets))
        anyVisible = anyVisible || sheet->TabVisible();
    const TQvWorkSheet *active = ActivePage();
    // Without an active page this counts as closable, and the enabling below then depends on
    // whether any tab is visible.
    const bool activeCloses = !active || active->ShowClose();

    const QRect closeRect = CloseButtonRect();
    // When the active sheet does not allow closing, a button on the tab disappears, while one at
    // the end of the row stays in place and is only disabled.
    const bool wantClose =
        m_buttonSettings.CloseButton() && (!m_closeOnTab || activeCloses) && !closeRect.isNull();
    m_closeButtonWidget->setVisible(wantClose);
    if (wantClose) {
        m_closeButtonWidget->setGeometry(closeRect);
        m_closeButtonWidget->SetPicture(m_buttonSettings.CloseButtonPicture());
        m_closeButtonWidget->setToolTip(m_buttonSettings.CloseButtonHint);
        m_closeButtonWidget->setEnabled(anyVisible && (m_closeOnTab || activeCloses));
    }

    m_pageListButton->setVisible(m_buttonSettings.PageListButton());
    if (m_buttonSettings.PageListButton()) {
        m_pageListButton->setGeometry(layout.pageListRect());
        m_pageListButton->SetPicture(m_buttonSettings.PageListButtonPicture());
        m_pageListButton->setToolTip(m_buttonSettings.PageListButtonHint);
        m_pageListButton->setEnabled(anyVisible);
    }

    const bool scroll = m_scroller.Visible();
    m_scrollBackButton->setVisible(scroll);
    m_scrollForwardButton->setVisible(scroll);
    if (scroll) {
        const bool side = m_tabPosition == tpLeft || m_tabPosition == tpRight;
        // Rows at the left and right use the up and down pictures, unless the previous or next
        // picture was changed in the settings; then that picture is kept on the sides too.
        m_scrollBackButton->SetPicture(side && !m_buttonSettings.PrevPictureChanged()
                                           ? m_buttonSettings.ScrollButtonUpPicture()
                                           : m_buttonSettings.ScrollButtonPrevPicture());
        m_scrollForwardButton->SetPicture(side && !m_buttonSettings.NextPictureChanged()
                                              ? m_buttonSettings.ScrollButtonDownPicture()
                                              : m_buttonSettings.ScrollButtonNextPicture());
        m_scrollBackButton->setToolTip(m_buttonSettings.ScrollButtonPrevHint);
        m_scrollForwardButton->setToolTip(m_buttonSettings.ScrollButtonNextHint);
        m_scrollBackButton->setGeometry(layout.scrollBackRect());
        m_scrollForwardButton->setGeometry(layout.scrollForwardRect());
        m_scrollBackButton->setEnabled(m_scroller.CanScrollBack());
        m_scrollForwardButton->setEnabled(m_scroller.CanScrollForward());
    }
}

// Scrolls by whole tabs and stops at either end. The buttons are updated as well, since the arrows
// may change state and a close button on the active tab moves along with it, as does the rename
// editor.
void TQvWorkBook::scrollBy(int step)
{
    if ((step < 0 && !m_scroller.CanScrollBack()) || (step > 0 && !m_scroller.CanScrollForward()))
        return;
    m_scroller.SetPosition(m_scroller.Position() + step);
    InvalidateTab(-1);
    if (TQvWorkSheet *active = ActivePage())
        active->update();
    UpdateButtons();
    placeEditor();
}

// Either calls OnPageListClick with a screen position or fills the menu with the visible pages and
// pops it up there. With neither a handler nor a menu, the click has no effect.
void TQvWorkBook::PageListButtonClick()
{
    if (!m_buttonSettings.PageListButton() || (!m_pageListMenu && !OnPageListClick))
        return;
    const QRect button = m_pageListButton->geometry();
    const bool row = m_tabPosition == tpTop || m_tabPosition == tpBottom;
    // For a row at the top or bottom the list opens below the button, for a side row to the right
    // of it.
    QPoint point = mapToGlobal(row ? QPoint(button.x(), button.y() + button.height())
                                   : QPoint(button.x() + button.width(), button.y()));
    if (!OnPageListClick) {
        m_pageListMenu->clear();
        auto *group = new QActionGroup(m_pageListMenu);
        for (int i = 0; i < GetPageCount(); ++i) {
            if (!m_sheets.at(i)->TabVisible())
                continue;
            QAction *action = m_pageListMenu->addAction(m_sheets.at(i)->Caption());
            action->setCheckable(true);
            action->setChecked(i == m_activeIndex);
            action->setData(i);
            group->addAction(action);
            // The captured index fits because the menu is refilled at each click from the current
            // order of the sheets.
            connect(action, &QAction::triggered, this, [this, i] { SelectPage(i); });
        }
    }
    // Opens the list above the button when it would not fit below. On a screen 1080 high, with a
    // 200 high menu and a 20 high button ending at 1060, 200 + 1060 + 10 exceeds 1080, so y
    // becomes 1060 - 224 = 836 and the menu ends 4 pixels above the button.
    if (m_tabPosition == tpBottom && m_pageListMenu) {
        const int menuHeight = m_pageListMenu->sizeHint().height();
        const QScreen *screen = this->screen();
        if (screen && menuHeight + point.y() + 10 > screen->geometry().height())
            point.ry() -= menuHeight + button.height() + 4;
    }
    if (OnPageListClick)
        OnPageListClick(point.x(), point.y());
    else
        m_pageListMenu->popup(point);
}

// An index without a rectangle, such as the -1 many callers pass, repaints the whole row.
void TQvWorkBook::InvalidateTab(int index)
{
    const QRect tab = TabRect(index);
    update(tab.isNull() ? Layout().tabStrip().united(Layout().tabArea()) : tab);
}

bool TQvWorkBook::cursorOverTab(int index) const
{
    return TabRect(index).contains(mapFromGlobal(QCursor::pos()));
}

// Starts or redirects the glow of one tab. Hovering in and selection set the mode, while hovering
// out only turns the step negative, so a running glow fades from where it is.
void TQvWorkBook::StartGlow(int index, TSheetGlow glow)
{
    TQvWorkSheet *sheet = GetPage(index);
    if (!sheet)
        return;
    if (!sheet->GlowTimer) {
        sheet->GlowTimer = std::make_unique<QTimer>();
        sheet->GlowTimer->setInterval(kGlowInterval);
        // The lambda keeps the sheet rather than its index, because sheets can be moved between
        // ticks; the index is looked up at each tick. The connection ends with the timer, which
        // removeSheet() resets.
        connect(sheet->GlowTimer.get(), &QTimer::timeout, this,
                [this, sheet] { GlowTick(IndexOfSheet(sheet)); });
        sheet->GlowTimer->start();
    }
    sheet->GlowStep = glow == sgHoverOut ? -kGlowStep : kGlowStep;
    if (glow != sgHoverOut)
        sheet->GlowMode = glow == sgSelection ? 1 : 0;
}

// Advances a glow by one step. Mode 0 is the hover glow, which rises, holds and falls; mode 1 is
// the selection glow, which runs once; mode 2 is rest, with no timer.
void TQvWorkBook::GlowTick(int index)
{
    TQvWorkSheet *sheet = GetPage(index);
    if (!sheet)
        return;
    auto finish = [sheet] {
        sheet->GlowTimer.reset();
        sheet->GlowMode = 2;
    };
    if (sheet->GlowMode == 0) {
        sheet->GlowPosition += sheet->GlowStep;
        // At full strength the position is held at 120 and the timer keeps running to watch the
        // cursor. Once the cursor is off the tab the step turns negative: 120, 100, down to 0, and
        // at -20 the glow finishes. This also ends a hover for which no leave event came.
        if (sheet->GlowStep > 0 && sheet->GlowPosition > 100) {
            sheet->GlowPosition = 120;
            if (!cursorOverTab(index)) {
                sheet->GlowStep = -kGlowStep;
                if (m_hotIndex == index)
                    m_hotIndex = -1;
            }
            return;
        }
        if (sheet->GlowPosition < 0)
            finish();
        InvalidateTab(-1);
    } else if (sheet->GlowMode == 1) {
        // Runs through 20, 40 up to 100 and finishes at 120. The repaint requested above happens
        // later, so it already shows the total reset to 0.
        sheet->SelectionTotal += sheet->GlowStep;
        InvalidateTab(-1);
        if (sheet->SelectionTotal > 100) {
            finish();
            sheet->SelectionTotal = 0;
        }
    }
}

// A sheet with its own appearance replaces the styler's look for its tab; the strip behind the
// tabs still comes from the styler.
const TQvTabAppearance &TQvWorkBook::tabLook(int index) const
{
    const TQvWorkSheet *sheet = m_sheets.at(index);
    return sheet->UseTabAppearance() ? sheet->TabAppearance() : m_currentStyler->TabAppearance();
}

TabLook TQvWorkBook::TabLookOf(int index) const
{
    const TQvWorkSheet *sheet = m_sheets.at(index);
    TabPaintState state;
    state.enabled = sheet->TabEnabled();
    state.active = index == m_activeIndex;
    state.hot = index == m_hotIndex;
    state.pressed = index == m_pressedIndex;
    state.fading = sheet->GlowTimer && sheet->GlowTimer->isActive();
    state.glowPhase = sheet->GlowMode;
    state.glowPosition = sheet->GlowPosition;
    state.pressPosition = sheet->SelectionTotal;
    state.showNonSelectedTabs = m_showNonSelectedTabs;
    return WorkBookTabLook(tabLook(index), m_currentStyler->TabAppearance().BackGround(), state, hasFocus());
}

// Computes a fresh layout for a single question; the painting code calls the overload that takes a
// layout it already has.
QRect TQvWorkBook::CaptionRect(int index) const
{
    const WorkBookLayout layout = Layout();
    return captionRect(index, layout, TabRect(index));
}

// Cuts from the tab what the slanted edges, the left margin and a close button on the tab take up.
// lead is the side where the caption starts and tail the side where it ends.
QRect TQvWorkBook::captionRect(int index, const WorkBookLayout &layout, const QRect &tab) const
{
    if (tab.isNull())
        return {};
    int lead = layout.leftRamp() + m_tabSettings.LeftMargin();
    int tail = layout.rightRamp();
    const TQvWorkSheet *sheet = m_sheets.at(index);
    // An active tab gives up 22 pixels on the button's side. For one 100 wide, with lead 10, tail
    // 8 and the button at the right, the caption keeps 100 - 10 - 30 = 60 pixels.
    if (m_buttonSettings.CloseButton() && m_closeOnTab) {
        if (index != m_activeIndex && sheet->ShowClose())
            lead += 11;
        else if (index == m_activeIndex && m_closeOnTabPosition == cpLeft)
            lead += 22;
        else if (index == m_activeIndex)
            tail += 22;
    }
    if (layout.horizontal() || !m_rotateTabLeftRight)
        return layout.horizontal() ? tab.adjusted(lead, 0, -tail, 0) : tab;
    // Turned captions at the left read upwards, so their start is at the bottom of the tab; at the
    // right they read downwards and start at the top.
    return m_tabPosition == tpLeft ? tab.adjusted(0, tail, 0, -lead) : tab.adjusted(0, lead, 0, -tail);
}

void TQvWorkBook::paintEvent(QPaintEvent *event)
{
    const qreal ratio = devicePixelRatioF();
    // The buffer is measured in device pixels and is made anew only when the widget's size or the
    // screen scale changes.
    if (m_backBuffer.size() != size() * ratio)
        m_backBuffer = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    m_backBuffer.setDevicePixelRatio(ratio);
    PaintTabRow(m_backBuffer);
    QPainter painter(this);
    const QRect dirty = event->rect();
    // The source rectangle is in device pixels: at a ratio of 2, a dirty area of 50 by 20 at (10,
    // 0) is read as 100 by 40 at (20, 0).
    painter.drawImage(dirty, m_backBuffer,
                      QRectF(QPointF(dirty.topLeft()) * ratio, QSizeF(dirty.size()) * ratio));
}

// Paints in layers: strip background, tabs, then the frame of the button area. The strip behind
// the buttons is saved before any tab is drawn, so that it can be put back over tabs that reach
// under them.
void TQvWorkBook::PaintTabRow(QImage &canvas)
{
    const WorkBookLayout layout = Layout();
    const bool buttons =
        !m_closeButtonWidget->isHidden() || !m_pageListButton->isHidden() || m_scroller.Visible();
    {
        // The scope ends this painter before the tabs are drawn, because drawTab() opens its own
        // and an image can have only one active painter.
        QPainter painter(&canvas);
        painter.fillRect(rect(), palette().window());
        const TQvGradientBackground &back = m_currentStyler->TabAppearance().BackGround();
        if (back.Color() != clNone && back.ColorTo() != clNone)
            DrawGradientBands(painter, back.Color(), back.ColorTo(), back.Steps(), layout.tabStrip(),
                              back.Direction() == gdHorizontal);
        else if (back.Color() != clNone)
            painter.fillRect(layout.tabStrip(), ToQColor(back.Color()));
    }
    const qreal ratio = canvas.devicePixelRatio();
    const QRect area = layout.buttonArea();
    if (buttons) {
        // copy() counts in device pixels; setting the ratio on the copy makes it draw back at its
        // logical size.
        m_buttonBackground = canvas.copy(QRect(area.topLeft() * ratio, area.size() * ratio));
        m_buttonBackground.setDevicePixelRatio(ratio);
    }
    if (m_tabSettings.Height() > 0) {
        const QList<QRect> rects = layout.tabRects();
        for (int i = 0; i < rects.size(); ++i) {
            if (rects.at(i).isNull())
                continue;
            drawTab(i, canvas, layout);
            // A tab reaching under the buttons is cut off by drawing the saved strip over it.
            if (buttons && rects.at(i).intersects(area)) {
                QPainter painter(&canvas);
                painter.drawImage(area.topLeft(), m_buttonBackground);
            }
            // Tabs can overlap at their edges, so the active tab is drawn again after each of its
            // neighbours to stay on top.
            if (i != m_activeIndex && m_activeIndex >= 0 && !rects.value(m_activeIndex).isNull()) {
                int neighbour = -1;
                // Hidden sheets are skipped: with sheet 3 active and sheet 2 hidden, the neighbour
                // before it is sheet 1. The search stops at the first visible one and leaves -1 if
                // there is none.
                for (int j = m_activeIndex - 1; j >= 0 && neighbour < 0; --j)
                    neighbour = m_sheets.at(j)->TabVisible() ? j : -1;
                const bool before = neighbour == i;
                neighbour = -1;
                for (int j = m_activeIndex + 1; j < GetPageCount() && neighbour < 0; ++j)
                    neighbour = m_sheets.at(j)->TabVisible() ? j : -1;
                if (before || neighbour == i)
                    drawTab(m_activeIndex, canvas, layout);
            }
        }
    }
    if (buttons) {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        const TColor border = m_currentStyler->PageAppearance().BorderColor();
        DrawRoundRectOutline(painter, QPen(ToQColor(border)), area.x(), area.y(), area.width() - 1,
                             area.height() - 1, 5);
    }
}

// Paints one tab: first its face, in its own image or through drawTabFace(), then the picture and
// caption. A look that is not filled gets no face, only its content.
void TQvWorkBook::drawTab(int index, QImage &canvas, const WorkBookLayout &layout)
{
    const QRect rect = layout.tabRects().at(index);
    const TabLook look = TabLookOf(index);
    const QRect content = captionRect(index, layout, rect);
    if (look.filled) {
        if (layout.plainTab()) {
            QImage face(rect.size(), QImage::Format_ARGB32_Premultiplied);
            face.fill(Qt::transparent);
            QPainter facePainter(&face);
            PaintGradientFace(facePainter, QRect(QPoint(0, 0), rect.size()), look.face,
                              m_currentStyler->RoundedCorners(), m_tabPosition, FaceVariant::WorkBook,
                              layout.horizontal() || m_rotateTabLeftRight);
            // The painter must be finished before its image is drawn onto the canvas.
            facePainter.end();
            QPainter(&canvas).drawImage(rect.topLeft(), face);
            drawPlainOutline(canvas, rect, look, index);
        } else {
            drawTabFace(canvas, rect, look, layout);
        }
    }
    // Opened only now, since the face painting above uses painters of its own on the same canvas.
    QPainter painter(&canvas);
    painter.setFont(tabLook(index).Font());
    painter.setPen(ToQColor(look.text));
    // The handler replaces the picture and the caption; the face is already painted underneath.
    if (OnDrawTab)
        OnDrawTab(painter, index, rect);
    else
        drawTabContent(painter, index, rect, content, look, layout);
}

void TQvWorkBook::drawTabFace(QImage &canvas, const QRect &rect, const TabLook &look,
                              const WorkBookLayout &layout)
{
    // The shape stops short of the side facing the page, by 3 pixels at the top and left and by 2
    // at the bottom and right. A 23 high tab in a top row spans 0 to 22 and its shape 0 to 19.
    QRect shape(QPoint(0, 0), rect.size());
    switch (m_tabPosition) {
    case tpTop:
        shape.setBottom(shape.bottom() - 3);
        break;
    case tpBottom:
        shape.setTop(2);
        break;
    case tpLeft:
        shape.setRight(shape.right() - 3);
        break;
    case tpRight:
        shape.setLeft(2);
        break;
    }
    QImage face(rect.size(), QImage::Format_ARGB32_Premultiplied);
    face.fill(Qt::transparent);
    QPainter facePainter(&face);
    const bool turned = layout.horizontal() || m_rotateTabLeftRight;
    // Side rows whose captions are not turned get plain rectangles, whatever shape is set.
    PaintTabShape(facePainter, shape, look.face, turned ? m_tabSettings.Shape() : tsRectangle,
                  m_tabSettings.Rounding(), m_rotateTabLeftRight, m_tabPosition);
    facePainter.end();
    QPainter(&canvas).drawImage(rect.topLeft(), face);
}

// A plain tab's edges: its outer corners show the strip, a highlight runs 3 pixels in from the outer
// edge, and the outer edge and the sides take the face colour mixed with the border.
void TQvWorkBook::drawPlainOutline(QImage &canvas, const QRect &rect, const TabLook &look, int index)
{
    const TQvWorkSheet *sheet = m_sheets.at(index);
    const bool hoverGlow = sheet->GlowTimer && sheet->GlowMode == 0;
    const TColor from = look.face.color;
    const TColor highlight = MixColors(clWhite, from, hasFocus() || hoverGlow ? 20 : 50);
    const TColor edge = MixColors(from, look.face.border, m_currentStyler->BlendPercent());
    // Side rows whose captions are not turned are painted as top-row tabs.
    const bool side = m_tabPosition == tpLeft || m_tabPosition == tpRight;
    const TabOutline outline = PlainTabOutline(rect, side && !m_rotateTabLeftRight ? tpTop : m_tabPosition);
    const qreal ratio = canvas.devicePixelRatio();
    const QRect bounds = canvas.rect();
    // The corner colours are read from the canvas before the outline is painted, so that its lines
    // cannot change them.
    QList<QColor> cornerColors;
    for (const TabCornerPixel &corner : outline.corners) {
        // A corner at the widget's edge may refer to a pixel outside it; clamping takes the
        // nearest one inside, so x = -1 reads column 0.
        const QPoint source(std::clamp(corner.source.x(), 0, width() - 1),
                            std::clamp(corner.source.y(), 0, height() - 1));
        const QPoint pixel = source * ratio;
        // A point outside the canvas gives a transparent colour, and filling with that leaves the
        // pixel as it is.
        cornerColors.append(bounds.contains(pixel) ? canvas.pixelColor(pixel) : QColor(Qt::transparent));
    }
    QPainter painter(&canvas);
    for (const TabOutlineLine &line : outline.lines)
        painter.fillRect(line.Pixels(), ToQColor(line.part == TabOutlineLine::Highlight ? highlight : edge));
    for (int i = 0; i < outline.corners.size(); ++i)
        painter.fillRect(QRect(outline.corners.at(i).at, QSize(1, 1)), cornerColors.at(i));
}

// Draws the picture and the caption. The picture is placed either beside the content area or next
// to the text; the second place depends on the text's rectangle, so it is worked out after the
// caption is drawn.
void TQvWorkBook::drawTabContent(QPainter &painter, int index, const QRect &rect, QRect content,
                                 const TabLook &look, const WorkBookLayout &layout)
{
    const TQvWorkSheet *sheet = m_sheets.at(index);
    const bool turned = !layout.horizontal() && m_rotateTabLeftRight;
    const TabTextFlow flow = !turned                   ? TabTextFlow::Horizontal
                             : m_tabPosition == tpLeft ? TabTextFlow::Upwards
                                                       : TabTextFlow::Downwards;
    const QPixmap picture = TabImage(index).Image();
    const QSize imageSize = picture.deviceIndependentSize().toSize();
    const TQvImagePosition imagePosition = m_tabSettings.ImagePosition();
    // The page covers the tab's inner edge; the image is centred on what shows of the tab.
    QRect shown = rect;
    const QRect page = layout.pageRect();
    switch (m_tabPosition) {
    case tpBottom:
        shown.setTop(std::max(rect.top(), page.bottom() + 1));
        break;
    case tpTop:
        shown.setBottom(std::min(rect.bottom(), page.top() - 1));
        break;
    case tpLeft:
        shown.setRight(std::min(rect.right(), page.left() - 1));
        break;
    case tpRight:
        shown.setLeft(std::max(rect.left(), page.right() + 1));
        break;
    }
    const QRect beside = TabImageBeside(shown, content, imageSize, imagePosition,
                                        layout.rightRamp() + m_tabSettings.RightMargin(), flow);
    if (!beside.isNull())
        painter.drawPixmap(beside.topLeft(), picture);
    // The editor shows the name itself; a caption drawn behind it could show around its edges.
    if (index == m_activeIndex && m_renaming && m_editor && m_editor->isVisible())
        return;
    // Captions are shortened only when the tabs have a fixed width and may not wrap.
    const bool ellipsis = m_tabSettings.Width() > 0 && !m_tabSettings.WordWrap();
    QRect textRect;
    if (!turned || m_tabPosition == tpRight) {
        DrawOfficeCaption(painter, taCenter, content, sheet->Caption(), tabLook(index).Font(), look.text,
                          sheet->TabEnabled(), m_antiAlias, turned ? tpRight : tpTop, ellipsis, textRect,
                          CaptionVariant::WorkBook);
        const QRect byText = TabImageByText(shown, textRect, imageSize, imagePosition, flow);
        if (!byText.isNull())
            painter.drawPixmap(byText.topLeft(), picture);
        return;
    }
    // The left side's captions read upwards.
    const QString caption =
        FitCaption(sheet->Caption(), content, CaptionMeasure::Gdi, painter.fontMetrics(), ellipsis, tpLeft);
    painter.save();
    // The origin moves to the bottom left of the content and the axes turn, so that x runs up and
    // y to the right. For content 20 by 80 at (5, 10) the origin is (5, 90) and the text is laid
    // out in 80 by 20.
    painter.translate(content.x(), content.bottom() + 1);
    painter.rotate(-90);
    painter.drawText(QRect(0, 0, content.height(), content.width()), Qt::AlignCenter | Qt::TextShowMnemonic,
                     caption);
    painter.restore();
    const int across = painter.fontMetrics().height();
    const int along = std::min(painter.fontMetrics().horizontalAdvance(caption), content.height());
    // The text's place in unturned coordinates, needed to set the picture next to it. In that
    // example, a text 14 high and 50 long gives 14 by 50 at (8, 25).
    textRect = QRect(content.x() + (content.width() - across) / 2,
                     content.y() + (content.height() - along) / 2, across, along);
    const QRect byText = TabImageByText(shown, textRect, imageSize, imagePosition, flow);
    if (!byText.isNull())
        painter.drawPixmap(byText.topLeft(), picture);
}

// A press on another enabled tab activates it and ends there. A drag is armed only by a left press
// on the tab that is already active, which is why startSheetDrag() can use the active index.
void TQvWorkBook::mousePressEvent(QMouseEvent *event)
{
    if (m_renaming)
        EditPageCaption(false);
    m_pressedIndex = -1;
    m_dragArmed = false;
    const QPoint pos = event->position().toPoint();
    const WorkBookLayout layout = Layout();
    if (!layout.tabStrip().united(layout.tabArea()).contains(pos))
        return;
    const int index = layout.tabAt(pos);
    if (index < 0)
        return;
    const TQvWorkSheet *sheet = m_sheets.at(index);
    if (index != m_activeIndex && sheet->TabEnabled()) {
        // The pressed tab is already in view, so no scrolling is needed. OnChanging may refuse the
        // switch, hence the test before the glow starts.
        ChangeActivePage(index);
        if (m_activeIndex == index)
            StartGlow(index, sgSelection);
        InvalidateTab(-1);
        return;
    }
    m_pressedIndex = index;
    InvalidateTab(-1);
    if (event->button() == Qt::LeftButton && sheet->TabEnabled() && m_tabReorder) {
        m_dragArmed = true;
        m_pressPos = pos;
    }
}

void TQvWorkBook::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // During a drag the picture follows the cursor, held at the point where it was grabbed, and
    // hover tracking rests.
    if (m_dragObject) {
        m_dragImage->move(event->globalPosition().toPoint() - m_dragImage->property("hotSpot").toPoint());
        m_dragImage->show();
        return;
    }
    if (m_dragArmed && (event->buttons() & Qt::LeftButton) &&
        (pos - m_pressPos).manhattanLength() >= kDragThreshold) {
        // Disarmed first, so that further moves do not start a second drag. The drag begins at the
        // press position, which keeps the picture under the cursor where the tab was grabbed.
        m_dragArmed = false;
        startSheetDrag(m_pressPos);
        return;
    }
    hotTrack(pos);
}

// Moves the hover from one tab to another: the old one fades out and the new one glows if it is
// enabled. A disabled tab never becomes the hot one.
void TQvWorkBook::hotTrack(const QPoint &pos)
{
    const int hot = TabAtPoint(pos.x(), pos.y());
    if (hot == m_hotIndex)
        return;
    if (m_hotIndex >= 0)
        StartGlow(m_hotIndex, sgHoverOut);
    m_hotIndex = -1;
    if (hot >= 0 && m_sheets.at(hot)->TabEnabled()) {
        m_hotIndex = hot;
        StartGlow(hot, sgHoverIn);
    }
    m_pressedIndex = -1;
    // The hint index follows disabled tabs as well, so they can still show their hint.
    if (hot != m_hintIndex) {
        m_hintIndex = hot;
        QToolTip::hideText();
    }
    InvalidateTab(-1);
}

void TQvWorkBook::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hintIndex = -1;
    const QRect inner = TabAreaAwayFromPage(Layout().tabArea(), m_tabPosition, 4);
    // A leave event can arrive while the cursor is still over the tabs, for example when a popup
    // opens; the hover is then kept.
    if (m_hotIndex < 0 || inner.contains(mapFromGlobal(QCursor::pos())))
        return;
    if (m_hotIndex != m_activeIndex)
        StartGlow(m_hotIndex, sgHoverOut);
    m_hotIndex = -1;
    InvalidateTab(-1);
}

void TQvWorkBook::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (m_showShortCutHints)
        showShortCutHintWindows();
    // The look of a tab depends on hasFocus(), so the active tab is repainted whenever the focus
    // comes or goes.
    InvalidateTab(m_activeIndex);
}

void TQvWorkBook::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    HideShortCutHints();
    InvalidateTab(m_activeIndex);
}

// Opens a hint window at each tab that is in view and has a hint, and starts with nothing typed.
// Hints left over from before are removed first.
void TQvWorkBook::showShortCutHintWindows()
{
    HideShortCutHints();
    for (int i = 0; i < GetPageCount(); ++i) {
        TQvWorkSheet *sheet = m_sheets.at(i);
        const QRect tab = TabRect(i);
        if (tab.isNull() || sheet->ShortCutHint.isEmpty())
            continue;
        auto *window = new TShortCutHintWindow(sheet->ShortCutHint, this);
        window->move(ShortCutHintPlace(QRect(mapToGlobal(tab.topLeft()), tab.size()), window->size(),
                                       sheet->ShortCutHintPos));
        window->show();
        sheet->m_shortCutHintWindow = window;
        m_shortCutHintsShown = true;
    }
    m_typedShortCut.clear();
    // The hints do not move along with the book, so its top-level window is watched for moves and
    // resizes. A book that is itself the top-level window installs no filter.
    if (m_shortCutHintsShown && window() != this) {
        m_hintHookedWindow = window();
        m_hintHookedWindow->installEventFilter(this);
    }
}

// Called on page switches, keys, loss of focus and window changes, often with no hints on show;
// then it only resets state that is already clear.
void TQvWorkBook::HideShortCutHints()
{
    for (TQvWorkSheet *sheet : std::as_const(m_sheets))
        delete sheet->m_shortCutHintWindow;
    m_shortCutHintsShown = false;
    if (m_hintHookedWindow)
        m_hintHookedWindow->removeEventFilter(this);
    m_hintHookedWindow = nullptr;
}

// Keys typed while the hints show: a complete hint selects its sheet; hints that no longer start with
// what was typed go away.
void TQvWorkBook::typeShortCut(const QString &text)
{
    // Keys add up until a hint matches. With hints A, B1 and B2, typing b removes A, and typing 1
    // then selects the sheet with B1. A hint that is complete wins at once, so next to a hint B,
    // B1 could not be reached.
    m_typedShortCut += text;
    for (int i = 0; i < GetPageCount(); ++i) {
        const TQvWorkSheet *sheet = m_sheets.at(i);
        if (sheet->m_shortCutHintWindow &&
            sheet->ShortCutHint.compare(m_typedShortCut, Qt::CaseInsensitive) == 0) {
            // The hints go first because nothing typed after the match belongs to them; the typed
            // text is cleared when they are next shown.
            HideShortCutHints();
            SelectPage(i);
            return;
        }
    }
    bool anyLeft = false;
    for (TQvWorkSheet *sheet : std::as_const(m_sheets)) {
        if (!sheet->m_shortCutHintWindow)
            continue;
        if (sheet->ShortCutHint.startsWith(m_typedShortCut, Qt::CaseInsensitive))
            anyLeft = true;
        else
            delete sheet->m_shortCutHintWindow;
    }
    // Nothing matches what was typed, so the user hears a beep and the hints end.
    if (!anyLeft) {
        QApplication::beep();
        HideShortCutHints();
    }
}

bool TQvWorkBook::event(QEvent *event)
{
    // Tool tips are handled here because they belong to the tab under the cursor, not to the
    // widget. With no tab there, m_hintIndex is -1, GetPage() gives null and a tip still showing
    // is hidden.
    if (event->type() == QEvent::ToolTip) {
        const TQvWorkSheet *sheet = GetPage(m_hintIndex);
        if (m_showTabHint && sheet && !sheet->TabHint.isEmpty())
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), sheet->TabHint, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void TQvWorkBook::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    m_pressedIndex = -1;
    m_dragArmed = false;
    // The move is carried out on release, at the tab under the cursor.
    if (m_dragObject)
        endSheetDrag(pos);
    if (event->button() == Qt::RightButton && TabAtPoint(pos.x(), pos.y()) >= 0)
        Q_EMIT tabRightClick(pos.x(), pos.y());
    InvalidateTab(-1);
}

// Builds the drag picture from the active tab. The drag is run by this widget's own move and
// release events; a tab without a rectangle starts none.
void TQvWorkBook::startSheetDrag(const QPoint &pos)
{
    const QRect tab = TabRect(m_activeIndex);
    if (tab.isNull())
        return;
    m_dragObject = std::make_unique<TWBDisplayDragControlObject>(this, tab.x(), tab.y(), tab.width() + 3,
                                                                 tab.height() + 2);
    m_dragObject->SetHotSpot(pos);
    m_dragImage = CreateDragImageWindow(m_dragObject->GetDragImages());
}

// The drag objects are dropped first, so the drag is over even if the release lands outside the
// tabs or on the same tab and nothing moves.
void TQvWorkBook::endSheetDrag(const QPoint &pos)
{
    m_dragObject.reset();
    m_dragImage.reset();
    const int target = TabAtPoint(pos.x(), pos.y());
    if (m_activeIndex >= 0 && target >= 0 && target != m_activeIndex)
        MoveSheet(m_activeIndex, target);
}

// Arrow keys switch pages for rows on any side, with left and up going back. Printable keys are
// taken as shortcut input only while hints are shown; other keys go to the base class, as does
// Escape after it has hidden the hints.
void TQvWorkBook::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        HideShortCutHints();
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        HideShortCutHints();
        SelectNextPage(false);
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        HideShortCutHints();
        SelectNextPage(true);
        return;
    default:
        if (m_shortCutHintsShown && !event->text().isEmpty() && event->text().at(0).isPrint()) {
            typeShortCut(event->text());
            return;
        }
    }
    QWidget::keyPressEvent(event);
}
