#pragma once

#include "controls/ButtonSetLayout.h"
#include "controls/CaptionWidthCache.h"
#include "controls/OfficeDraw.h"
#include "controls/QvOfficeTabCollection.h"
#include "controls/TabImageLists.h"
#include "controls/TabLook.h"
#include "controls/TabSetButtonSettings.h"
#include "controls/TabSetGlowButton.h"
#include "controls/TabSetStyler.h"
#include "controls/TabSetTabSettings.h"

#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QMenu;
class TBSDisplayDragControlObject;
class TInstData;
class TInstrumentList;

enum TQvCloseOnTabPos
{
    cpRight,
    cpLeft
};

// A control that takes the window tabs dragged from a tab set: another tab set, or the sheet tabs of a
// workbook. pos is in the target's client pixels.
class TQvTabDropTarget
{
public:
    virtual bool DragOverFrom(TQvCustomButtonSet *source, const QPoint &pos) const = 0;
    virtual void DragDropFrom(TQvCustomButtonSet *source, const QPoint &pos) = 0;

protected:
    ~TQvTabDropTarget() = default;
};

// The owner-drawn office tab row: tabs along one edge, selection by mouse and accelerator key, hot
// tracking, scrolling when the tabs do not fit, close, tab-list and scroll buttons at the end of the row,
// per-tab hints and reordering by drag. Subclasses give the tabs their windows.
class TQvCustomButtonSet : public QWidget, public TQvStyledControl, public TQvTabDropTarget
{
    Q_OBJECT
public:
    explicit TQvCustomButtonSet(QWidget *parent = nullptr);
    ~TQvCustomButtonSet() override;

    // Selection.
    int GetActiveTabIndex() const { return m_activeIndex; }
    // Scrolls the tab into view and selects it through ChangeActiveTab.
    void SetActiveTabIndex(int index);
    // Selects with the OnChanging veto and then announces changed(); invalid or current indexes are ignored.
    virtual void ChangeActiveTab(int index);
    void SelectNextTab();
    int TabAtPos(int x, int y) const;
    int VisibleTabCount() const;
    bool CanShowCloseButton() const;
    bool IsActiveNeighbour(int index) const;
    int HotTabIndex() const { return m_hotIndex; }
    int PressedTabIndex() const { return m_pressedIndex; }

    // Tabs.
    TQvOfficeTabCollection &AdvOfficeTabs() { return m_tabs; }
    const TQvOfficeTabCollection &AdvOfficeTabs() const { return m_tabs; }
    TQvOfficeTabCollectionItem *AddTab();
    TQvOfficeTabCollectionItem *GetItem(int index) const { return m_tabs.GetItem(index); }
    void DeleteTab(int index);
    void MoveTab(int from, int to);

    // Look.
    TQvCustomAdvOfficeTabSetStyler *AdvOfficeTabSetStyler() const { return m_externalStyler; }
    void SetAdvOfficeTabSetStyler(TQvCustomAdvOfficeTabSetStyler *styler);
    TQvCustomAdvOfficeTabSetStyler &CurrentStyler() const { return *m_currentStyler; }
    void StylerChanged(int kind) override;
    TQvTabSetTabSettings &TabSettings() { return m_tabSettings; }
    TQvTabSetButtonSettings &ButtonSettings() { return m_buttonSettings; }
    const TQvTabSetTabScroller &TabScroller() const { return m_scroller; }

    TTabPosition TabPosition() const { return m_tabPosition; }
    void SetTabPosition(TTabPosition value);
    bool CloseOnTab() const { return m_closeOnTab; }
    void SetCloseOnTab(bool value);
    bool RotateTabLeftRight() const { return m_rotateTabLeftRight; }
    void SetRotateTabLeftRight(bool value);
    TQvCloseOnTabPos CloseOnTabPosition() const { return m_closeOnTabPosition; }
    void SetCloseOnTabPosition(TQvCloseOnTabPos value);
    TAntiAlias AntiAlias() const { return m_antiAlias; }
    void SetAntiAlias(TAntiAlias value);
    bool ShowNonSelectedTabs() const { return m_showNonSelectedTabs; }
    void SetShowNonSelectedTabs(bool value);
    bool ShowTabHint() const { return m_showTabHint; }
    void SetShowTabHint(bool value) { m_showTabHint = value; }
    bool TabRearrange() const { return m_tabRearrange; }
    void SetTabRearrange(bool value) { m_tabRearrange = value; }
    bool FreeOnClose() const { return m_freeOnClose; }
    void SetFreeOnClose(bool value) { m_freeOnClose = value; }
    // Tab images by ImageIndex; the lists are not owned.
    TImageList *Images() const { return m_imageLists.Images(); }
    void SetImages(TImageList *images) { m_imageLists.SetImages(images); }
    TImageList *DisabledImages() const { return m_imageLists.DisabledImages(); }
    void SetDisabledImages(TImageList *images) { m_imageLists.SetDisabledImages(images); }
    // The picture or list image the tab shows.
    TabImageSource TabImage(int index) const;
    QMenu *TabListMenu() const { return m_tabListMenu; }
    void SetTabListMenu(QMenu *menu) { m_tabListMenu = menu; }

    // Events that may veto or replace the default behaviour.
    std::function<void(int fromTab, int toTab, bool &allowChange)> OnChanging;
    std::function<void(int tabIndex, bool &allow)> OnTabClose;
    std::function<void(int x, int y)> OnTabListClick;
    std::function<void(QPainter &painter, int tabIndex, const QRect &tabRect)> OnDrawTab;

    // Painting: the strip background and every tab, then the frame round the button area. canvas is
    // the control's back buffer; only what meets dirty is drawn.
    void PaintTabs(QImage &canvas, const QRect &dirty);
    void DrawButtonsFrame(QPainter &painter);
    void DrawTab(int index, QImage &canvas);
    // The colours the tab is painted in now.
    TabLook TabLookOf(int index) const;

    // Fades of a tab: in and out follow the mouse, the press fade follows a click that selects it.
    enum TGlowFade
    {
        gfFadeIn,
        gfFadeOut,
        gfPress
    };
    void StartFade(int index, TGlowFade fade);
    // One 50 ms step of the tab's fade; its timer calls it.
    void FadeTick(int index);
    // Repaints one tab, or the whole tabs area for an invalid index.
    void InvalidateTab(int index);

    // Geometry in client pixels.
    ButtonSetLayout Layout() const;
    QRect GetTabRect(int index) const;
    QRect GetCloseButtonRect() const;
    // Keeps the buttons in step with the settings; does nothing before the control is flagged created.
    void UpdateButtons();
    void UpdateScroller();
    void SetCreated();
    TabSetGlowButton *CloseButtonWidget() const { return shownButton(m_closeButton); }
    TabSetGlowButton *TabListButtonWidget() const { return shownButton(m_tabListButton); }
    TabSetGlowButton *ScrollBackButtonWidget() const { return shownButton(m_scrollBackButton); }
    TabSetGlowButton *ScrollForwardButtonWidget() const { return shownButton(m_scrollForwardButton); }

    void CloseButtonClick();
    void TabListButtonClick();
    // The first visible tab whose accelerator letter is the key is selected; false when none.
    bool DialogChar(QChar key);

    // The tab-row operations a subclass fills in.
    // Closes the window of a tab that is being closed; false when the window refuses.
    virtual bool CloseTab(TQvOfficeTabCollectionItem *tab);
    virtual void BeforeCloseTab(int index);
    virtual void TabClicked(int index);
    virtual int NewListForm(int formType, const TInstrumentList &list, bool fromFile) = 0;
    virtual int NewInstForm(int formType, const TInstData &record, bool fromFile) = 0;
    virtual void DetachForm(QWidget *form);

    // Tab drags between tab sets. DragOverFrom tells whether a tab of source may drop at the local point.
    bool DragOverFrom(TQvCustomButtonSet *source, const QPoint &pos) const override;
    void DragDropFrom(TQvCustomButtonSet *source, const QPoint &pos) override;
    bool IsDragging() const { return m_dragObject != nullptr; }

Q_SIGNALS:
    void changed();
    void tabMoved(int fromIndex, int toIndex);

protected:
    // Moves the active window of source into this tab set; the index of its new tab, or -1.
    virtual int MoveActiveFormFrom(TQvCustomButtonSet *source);
    // A drag ended outside every window of the program.
    virtual void DroppedOutside();

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    void scrollBy(int step);
    void hotTrack(const QPoint &pos);
    void releasePressed();
    TQvCustomAdvOfficeTabSetStyler &internalStyler() { return *m_internalStyler; }
    static TabSetGlowButton *shownButton(TabSetGlowButton *button);
    void createButtons();
    TabSetGlowButton *ensureButton(TabSetGlowButton *button, bool wanted, const QPixmap &picture,
                                   const QString &hint);
    void drawTab(int index, QImage &canvas, const ButtonSetLayout &layout);
    void drawTabFace(QImage &canvas, const QRect &rect, const TabLook &look,
                     const ButtonSetLayout &layout) const;
    void drawGlowLines(QPainter &painter, const QRect &rect, const TabLook &look,
                       const TQvOfficeTabCollectionItem &tab) const;
    void drawTabContent(QPainter &painter, int index, const QRect &rect, const TabLook &look,
                        const TQvTabAppearance &appearance, const ButtonSetLayout &layout);
    bool cursorOverTab(int index) const;

    // Tab drag.
    void startDrag(const QPoint &pos);
    void moveDrag(const QPoint &globalPos);
    void endDrag(const QPoint &globalPos, bool cancelled);

    std::unique_ptr<TBSDisplayDragControlObject> m_dragObject;
    std::unique_ptr<QLabel> m_dragImage;
    std::unique_ptr<TQvCustomAdvOfficeTabSetStyler> m_internalStyler;
    QPointer<TQvCustomAdvOfficeTabSetStyler> m_externalStyler;
    TQvCustomAdvOfficeTabSetStyler *m_currentStyler = nullptr;
    TQvOfficeTabCollection m_tabs;
    bool m_created = false;
    bool m_showNonSelectedTabs = false;
    TQvTabSetTabSettings m_tabSettings;
    TQvTabSetTabScroller m_scroller;
    int m_activeIndex = -1;
    int m_hotIndex = -1;
    int m_pressedIndex = -1;
    int m_hintIndex = -1;
    bool m_showTabHint = false;
    TTabPosition m_tabPosition = tpTop;
    TAntiAlias m_antiAlias = aaClearType;
    TQvTabSetButtonSettings m_buttonSettings;
    QPointer<QMenu> m_tabListMenu;
    TabImageLists m_imageLists;
    bool m_rotateTabLeftRight = true;
    bool m_closeOnTab = false;
    TabSetGlowButton *m_closeButton = nullptr;
    TabSetGlowButton *m_tabListButton = nullptr;
    TabSetGlowButton *m_scrollBackButton = nullptr;
    TabSetGlowButton *m_scrollForwardButton = nullptr;
    int m_edgeGap = 4;
    bool m_fullWidth = false;
    bool m_freeOnClose = false;
    bool m_tabRearrange = false;
    TQvCloseOnTabPos m_closeOnTabPosition = cpRight;
    QPoint m_pressPos;
    bool m_dragArmed = false;
    QImage m_backBuffer;
    mutable CaptionWidthCache m_captionWidths;
};
