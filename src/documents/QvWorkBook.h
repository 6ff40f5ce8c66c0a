#pragma once

#include "controls/CaptionWidthCache.h"
#include "controls/PagerStyler.h"
#include "controls/QvCustomButtonSet.h"
#include "controls/TabImageLists.h"
#include "controls/TabLook.h"
#include "documents/WorkBookLayout.h"
#include "platform/XmlDocument.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QMenu;
class TQvForm;
class TQvWorkSheet;
class TWBDisplayDragControlObject;
class TabSetGlowButton;

// The workbook control: a row of sheet tabs along its bottom edge with the active sheet above it.
// Switching sheets hides the document windows of the old sheet and shows those of the new one; closing
// a sheet frees its windows; the active sheet's tab can be dragged onto another to reorder the sheets,
// a window tab dropped on a sheet tab moves that window to the sheet, and the active sheet's caption can
// be edited in place. changed() follows every switch, also repeated ones, so its handlers must be
// idempotent. Every docked window keeps its sheet's index; the book keeps them in step.
class TQvWorkBook : public QWidget, public TQvTabDropTarget, public TQvStyledControl
{
    Q_OBJECT
public:
    explicit TQvWorkBook(QWidget *parent = nullptr);
    ~TQvWorkBook() override;

    // A new active sheet; an empty caption becomes "Munka" + the count of sheets this book has added.
    // The menu pops up on the sheet's window tabs. Returns the sheet's index.
    int AddPage(const QString &caption, QMenu *menu);
    // Closes the active sheet as its close button does.
    void CloseActivePage();
    // Frees the windows of every sheet, each sheet's as its tab set does; the sheets stay.
    void FreeAllForms();
    // Frees every sheet; the windows must have been freed before.
    void FreeAllPages();

    int GetPageCount() const { return int(m_sheets.size()); }
    TQvWorkSheet *GetPage(int index) const;
    int IndexOfSheet(const TQvWorkSheet *sheet) const;
    TQvWorkSheet *ActivePage() const { return GetPage(m_activeIndex); }
    void SetActivePage(TQvWorkSheet *sheet);
    int GetActivePageIndex() const { return m_activeIndex; }

    // Invalid indexes are ignored by these.
    void SelectPage(int index);
    // The switch; the active index again runs it only when the book has one sheet.
    void ChangeActivePage(int index);
    // The next (or previous) visible, enabled sheet, wrapping around.
    void SelectNextPage(bool forward);
    // The same sheet stays active; tabMoved(from, to) follows.
    void MoveSheet(int from, int to);

    // Client pixels; -1 off the tabs.
    int TabAtPoint(int x, int y) const;
    // Null for a hidden, scrolled-off or cut-off tab.
    QRect TabRect(int index) const;
    // The close button's place, at the row's end or on the active tab; null without one.
    QRect CloseButtonRect() const;
    WorkBookLayout Layout() const;
    // Where a tab's caption (and the rename editor) goes.
    QRect CaptionRect(int index) const;

    // Look.
    TQvCustomAdvOfficePagerStyler *AdvOfficePagerStyler() const { return m_externalStyler; }
    void SetAdvOfficePagerStyler(TQvCustomAdvOfficePagerStyler *styler);
    TQvCustomAdvOfficePagerStyler &CurrentStyler() const { return *m_currentStyler; }
    void StylerChanged(int kind) override;
    TQvPagerTabSettings &TabSettings() { return m_tabSettings; }
    TQvPageButtonSettings &ButtonSettings() { return m_buttonSettings; }
    const TQvPagerTabScroller &TabScroller() const { return m_scroller; }
    TTabPosition TabPosition() const { return m_tabPosition; }
    void SetTabPosition(TTabPosition value);
    bool RotateTabLeftRight() const { return m_rotateTabLeftRight; }
    void SetRotateTabLeftRight(bool value);
    bool CloseOnTab() const { return m_closeOnTab; }
    void SetCloseOnTab(bool value);
    TQvCloseOnTabPos CloseOnTabPosition() const { return m_closeOnTabPosition; }
    void SetCloseOnTabPosition(TQvCloseOnTabPos value);
    TAntiAlias AntiAlias() const { return m_antiAlias; }
    void SetAntiAlias(TAntiAlias value);
    bool ShowNonSelectedTabs() const { return m_showNonSelectedTabs; }
    void SetShowNonSelectedTabs(bool value);
    int PageMargin() const { return m_pageMargin; }
    void SetPageMargin(int value);
    bool ShowTabHint() const { return m_showTabHint; }
    void SetShowTabHint(bool value) { m_showTabHint = value; }
    // Tab images by the sheets' ImageIndex; the lists are not owned.
    TImageList *Images() const { return m_imageLists.Images(); }
    void SetImages(TImageList *images) { m_imageLists.SetImages(images); }
    TImageList *DisabledImages() const { return m_imageLists.DisabledImages(); }
    void SetDisabledImages(TImageList *images) { m_imageLists.SetDisabledImages(images); }
    // The picture or list image the sheet's tab shows.
    TabImageSource TabImage(int index) const;
    QMenu *PageListMenu() const { return m_pageListMenu; }
    void SetPageListMenu(QMenu *menu) { m_pageListMenu = menu; }
    int HotTabIndex() const { return m_hotIndex; }
    // With this set the book shows every sheet's ShortCutHint over its tab when it takes the focus;
    // typing a hint selects that sheet.
    bool ShowShortCutHints() const { return m_showShortCutHints; }
    void SetShowShortCutHints(bool value) { m_showShortCutHints = value; }
    bool ShortCutHintsShown() const { return m_shortCutHintsShown; }
    void HideShortCutHints();

    // Scroll state and buttons follow the geometry.
    void UpdateTabScroller();
    void UpdateButtons();
    TabSetGlowButton *CloseButtonWidget() const;
    TabSetGlowButton *PageListButtonWidget() const;
    TabSetGlowButton *ScrollBackButtonWidget() const;
    TabSetGlowButton *ScrollForwardButtonWidget() const;
    void PageListButtonClick();
    // Repaints one tab, or the whole strip for -1.
    void InvalidateTab(int index);

    // Painting: the strip and its tabs into the control's back buffer, then the buttons' frame.
    void PaintTabRow(QImage &canvas);
    TabLook TabLookOf(int index) const;
    // The back buffer as last painted; the sheets take their corner pixels from it.
    const QImage &BackBuffer() const { return m_backBuffer; }

    // Sheet glows: the hover glow follows the mouse, the selection glow a click that switches sheets.
    enum TSheetGlow
    {
        sgHoverIn,
        sgHoverOut,
        sgSelection
    };
    void StartGlow(int index, TSheetGlow glow);
    // One 50 ms step of the sheet's glow; its timer calls it.
    void GlowTick(int index);

    // true starts the in-place rename of the active sheet, false ends it.
    void EditPageCaption(bool start);
    bool Renaming() const { return m_renaming; }
    QLineEdit *CaptionEditor() const { return m_editor; }

    bool IsVedazuv() const { return m_isVedazuv; }
    void SetIsVedazuv(bool value) { m_isVedazuv = value; }
    bool FreeOnClose() const { return m_freeOnClose; }
    void SetFreeOnClose(bool value) { m_freeOnClose = value; }
    bool TabReorder() const { return m_tabReorder; }
    void SetTabReorder(bool value) { m_tabReorder = value; }

    // Every sheet's page element, in sheet order, under parent.
    void ToXML(XmlDocument &doc, XmlNode parent);

    // Window tabs dropped on a sheet tab.
    bool DragOverFrom(TQvCustomButtonSet *source, const QPoint &pos) const override;
    void DragDropFrom(TQvCustomButtonSet *source, const QPoint &pos) override;

    // Veto hooks: clear allow to keep things as they are.
    std::function<void(int fromPage, int toPage, bool &allow)> OnChanging;
    std::function<void(int pageIndex, bool &allow)> OnClosePage;
    // Replaces the page-list popup; screen pixels.
    std::function<void(int x, int y)> OnPageListClick;
    // Paints a tab's content in place of its caption and picture.
    std::function<void(QPainter &painter, int tabIndex, const QRect &tabRect)> OnDrawTab;

Q_SIGNALS:
    void pageAdded(TQvWorkSheet *sheet);
    void changed();
    void closedPage(int pageIndex);
    void tabMoved(int fromPos, int toPos);
    // The right button was released over a sheet tab; client pixels.
    void tabRightClick(int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class TQvWorkSheet;
    void geometryChanged();
    void createButtons();
    void scrollBy(int step);
    void hotTrack(const QPoint &pos);
    bool cursorOverTab(int index) const;
    const TQvTabAppearance &tabLook(int index) const;
    void drawTab(int index, QImage &canvas, const WorkBookLayout &layout);
    void drawTabFace(QImage &canvas, const QRect &rect, const TabLook &look, const WorkBookLayout &layout);
    void drawPlainOutline(QImage &canvas, const QRect &rect, const TabLook &look, int index);
    void drawTabContent(QPainter &painter, int index, const QRect &rect, QRect content, const TabLook &look,
                        const WorkBookLayout &layout);
    QRect captionRect(int index, const WorkBookLayout &layout, const QRect &tab) const;
    void showShortCutHintWindows();
    void typeShortCut(const QString &text);
    void addSheet(TQvWorkSheet *sheet);
    void removeSheet(TQvWorkSheet *sheet);
    void placeSheets();
    void placeEditor();
    void forEachForm(const std::function<void(TQvForm *)> &fn) const;
    void renumberAfterMove(int from, int to);
    void startSheetDrag(const QPoint &pos);
    void endSheetDrag(const QPoint &pos);

    QList<TQvWorkSheet *> m_sheets;
    int m_sheetNameCounter = 0;
    int m_activeIndex = -1;
    int m_hotIndex = -1;
    int m_pressedIndex = -1;
    bool m_isVedazuv = false;
    bool m_freeOnClose = true;
    bool m_tabReorder = true;
    bool m_closing = false;
    bool m_destroying = false;
    bool m_renaming = false;
    QPointer<QLineEdit> m_editor;
    QPoint m_pressPos;
    bool m_dragArmed = false;
    std::unique_ptr<TWBDisplayDragControlObject> m_dragObject;
    std::unique_ptr<QLabel> m_dragImage;

    std::unique_ptr<TQvCustomAdvOfficePagerStyler> m_internalStyler;
    QPointer<TQvCustomAdvOfficePagerStyler> m_externalStyler;
    TQvCustomAdvOfficePagerStyler *m_currentStyler = nullptr;
    TQvPagerTabSettings m_tabSettings;
    TQvPagerTabScroller m_scroller;
    TQvPageButtonSettings m_buttonSettings;
    TTabPosition m_tabPosition = tpBottom;
    TAntiAlias m_antiAlias = aaClearType;
    bool m_rotateTabLeftRight = true;
    bool m_closeOnTab = false;
    TQvCloseOnTabPos m_closeOnTabPosition = cpRight;
    bool m_showNonSelectedTabs = false;
    bool m_showTabHint = false;
    bool m_overflow = false;
    int m_pageMargin = 1;
    int m_hintIndex = -1;
    QPointer<QMenu> m_pageListMenu;
    bool m_showShortCutHints = false;
    bool m_shortCutHintsShown = false;
    QString m_typedShortCut;
    // The top-level window watched while the hints are shown: moving or sizing it hides them.
    QPointer<QWidget> m_hintHookedWindow;
    TabImageLists m_imageLists;
    TabSetGlowButton *m_closeButtonWidget = nullptr;
    TabSetGlowButton *m_pageListButton = nullptr;
    TabSetGlowButton *m_scrollBackButton = nullptr;
    TabSetGlowButton *m_scrollForwardButton = nullptr;
    QImage m_backBuffer;
    QImage m_buttonBackground;
    mutable CaptionWidthCache m_captionWidths;
};
