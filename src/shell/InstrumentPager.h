#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QTimer;
class QTreeView;
class QVariantAnimation;
class TInstrumentPage;
class TInstrumentPagerTabs;

// The instrument pager on the main window's right side: a strip of tabs, one per panel, and the open
// panel beside it. A click on a tab opens its panel; a locked panel stands beside the windows and the
// pager widens to hold it, an unlocked one slides out over the windows and slides back when the mouse
// leaves it. One panel is open at a time. TreeList holds the trees of the panels added by AddPage, in
// the order they were added.
class TInstrumentPager : public QWidget
{
    Q_OBJECT
public:
    // The pager's width in the main window's design: the strip and a locked panel.
    static constexpr int DesignWidth = 185;
    static constexpr int RestoredOpenWidth = 150;

    explicit TInstrumentPager(QWidget *parent);
    ~TInstrumentPager() override;

    // A new panel with its own tree, added after the others, closed; its tree joins TreeList.
    TInstrumentPage *AddPage(const QString &caption, const QString &componentName);
    // A panel built elsewhere (the Yahoo panel), added after the others; its tree is not in TreeList.
    void AddPanel(TInstrumentPage *panel);
    // The tree of the index-th panel added by AddPage; nullptr outside the list.
    QTreeView *GetTree(int index) const;
    int TreeCount() const { return int(m_treeList.size()); }
    int PanelCount() const { return int(m_panels.size()); }
    TInstrumentPage *Panel(int index) const { return m_panels.value(index); }
    TInstrumentPagerTabs *Tabs() const { return m_tabs; }

    // No panel layout is stored between runs, so every run starts as built: the first panel added by
    // AddPage opens, locked.
    void RestorePanels();
    // "Panelek visszaállítása": every panel opens RestoredOpenWidth wide.
    void ResetPanelWidths();

    // Opens the panel (closing the one open); opening the open unlocked panel again closes it.
    void OpenPanel(int index);
    void ClosePanel();
    // The open panel; nullptr when none is open.
    TInstrumentPage *OpenedPanel() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void placeOpenPanel(bool slide);
    QRect slideRect(int width) const;
    void closeWhenLeft();

    QList<TInstrumentPage *> m_panels;
    QList<QTreeView *> m_treeList;
    TInstrumentPagerTabs *m_tabs = nullptr;
    QHBoxLayout *m_row = nullptr;
    int m_open = -1;
    QVariantAnimation *m_slide = nullptr;
    QTimer *m_leaveCheck = nullptr;
};
