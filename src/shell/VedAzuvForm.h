#pragma once

#include <QMainWindow>

class QAction;
class QMenu;
class QToolBar;
class TQvWorkBook;

// The VedAzuv workspace: a top-level window of its own (its own taskbar entry) holding VedazuvDoc and a
// workbook of sheets whose market windows sit side by side in the sheet's panel, window tabs along the
// bottom. Created hidden at start-up, after the data module; closing only hides it, so its windows keep
// refreshing. Its placement comes from [KForm] at each show and is written there when it closes, once it
// has been shown in this run.
class TVedAzuvForm : public QMainWindow
{
    Q_OBJECT

public:
    explicit TVedAzuvForm(QWidget *parent = nullptr);
    ~TVedAzuvForm() override;

    TQvWorkBook *WorkBook() const { return m_workBook; }
    QToolBar *ToolBar() const { return m_toolBar; }
    // The window-tab menu (VedazuvDoc's) and the menu of the sheet tabs.
    QMenu *TabMenu() const { return m_tabMenu; }
    QMenu *SheetMenu() const { return m_sheetMenu; }

    // The toolbar, left to right.
    QAction *NewSheet = nullptr;
    QAction *NewTradeList = nullptr;
    QAction *NewQuoteBoard = nullptr;
    QAction *NewsButton = nullptr;
    QAction *StaticDynamic = nullptr;
    QAction *CloseButton = nullptr;

    void NewSheetClick();
    void NewTradeListClick();
    void NewQuoteBoardClick();
    void NewsButtonClick();
    // Every small chart of the loaded sheets turns between the fixed trading day and an automatic time
    // axis.
    void StaticDynamicClick();
    void SheetTabRightClick(int x, int y);

    static constexpr const char *PlacementSection = "KForm";
    static constexpr int DefaultLeft = 0;
    static constexpr int DefaultTop = 0;
    static constexpr int DefaultWidth = 600;
    static constexpr int DefaultHeight = 450;
    static constexpr int DefaultMonitor = 0;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void createActions();
    void createMenus();
    void PlaceFromSettings();
    void WritePlacement();
    void freeWindows();

    TQvWorkBook *m_workBook = nullptr;
    QToolBar *m_toolBar = nullptr;
    QMenu *m_tabMenu = nullptr;
    QMenu *m_sheetMenu = nullptr;
};

// The VedAzuv window while it exists.
extern TVedAzuvForm *VedAzuvForm;
