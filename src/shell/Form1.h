#pragma once

#include "core/InstrumentPages.h"
#include "core/InstrumentsById.h"
#include "core/MainWindowActions.h"

#include <QMainWindow>
#include <QPersistentModelIndex>
#include <memory>
#include <optional>

class QAction;
class QColorDialog;
class QFileDialog;
class QLabel;
class QMdiArea;
class QMenu;
class QMouseEvent;
class QStandardItemModel;
class QToolBar;
class QToolButton;
class QTreeView;
class TFloatFormList;
class TInstrumentPager;
class TQuorvelFile;
class TVedazuvFile;
class TQvWorkBook;

// The main window: the MDI parent of the main workbook's windows, with the main menu, the toolbar and
// the workbook's sheet tabs along the bottom. It owns MainDoc, FloatForms and the open workbook file,
// runs the workbook commands with their save questions, opens the last workbook after the login and
// closes the program in order. Created hidden by the program block; the login shows it. Its placement
// comes from [MForm] each time it is shown: the client area and the monitor to keep it on.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The provider's instruments by id, filled at login.
    InstrumentsById Instruments;
    // The pages and trees of the instrument pager, built at login.
    InstrumentPages InstrumentTrees;
    // Where the mouse went down on an instrument tree, in the tree's viewport.
    int MouseDownX = 0;
    int MouseDownY = 0;

    // The instrument pager on the right, its Yahoo panel's tree and the tree's markets and symbols.
    TInstrumentPager *IPager = nullptr;
    QTreeView *YahooTree = nullptr;
    QStandardItemModel *YahooModel() const { return m_yahooModel; }
    QToolButton *FindButton = nullptr;
    QToolButton *RestorePanelsButton = nullptr;
    // Adds a pager panel for every page of InstrumentTrees, with the trees' pictures and handlers.
    void AddInstrumentPages();
    // The tree handlers: a double click opens a chart of an instrument node; a drag carries the tree.
    void TreeDblClick(QTreeView *tree);
    void InstTreeMouseDown(QTreeView *tree, const QPoint &position);
    // True when the move started a drag, which carries the row under the press.
    bool InstTreeMouseMove(QTreeView *tree, const QMouseEvent &event);
    void FindButtonClick();
    // The Yahoo tree from "YahooInst.xml" in DataDir, and back.
    void ReadYahooInst();
    void WriteYahooInst();
    // Drawing button B<number> on the active MDI child when it is a chart window.
    void DrawButtonClick(int number);
    // "Adatok Fájlból...": a maximised chart window fed from the file the user names.
    void FileDataClick();

    // The logo picture (never shown itself); the progress overlay draws a faded copy.
    QLabel *LogoImage() const { return m_logoImage; }
    // The colour dialog the drawing, indicator and chart dialogs share.
    QColorDialog *ColorDialog1 = nullptr;
    QMdiArea *MdiArea() const { return m_mdiArea; }
    TQvWorkBook *WorkBook() const { return m_workBook; }
    // The open workbook file; none while no workbook is open.
    TQuorvelFile *WorkBookFile() const { return m_workBookFile.get(); }
    // The VedAzuv workspace file, made by OpenLastWorkBook.
    TVedazuvFile *VedazuvFile() const { return m_vedazuvFile.get(); }
    void NewVedazuvFile();
    // The VedAzuv window has been shown in this run.
    bool VedazuvShown = false;
    // Hides the window and asks the program to end: the message loop quits, and one that has not begun yet
    // never runs (the program block asks Terminated()). A login that is still under way does not show the
    // window after it.
    void Terminate();
    bool Terminated() const { return m_terminated; }

    // The workbook the command line names; set by the program block, empty for an automatic login.
    QString CommandLineFile;
    // After the login: the workbook named on the command line, else the one open at the last exit.
    void OpenLastWorkBook();
    // The program lost activation: the first open one of the drawing property popups, the indicator panel
    // and the image export dialog closes.
    void ApplicationEvents1Deactivate();
    // The toolbar's drawing buttons and the separator before them.
    void ShowDrawButtons(bool visible);
    void EnableMainMenu(bool enabled);

    // The workbook commands. The save commands give true when the workbook was written.
    void NewWorkBookClick();
    void WorkBookOpenClick();
    bool SaveWorkBookClick();
    bool SaveAsWorkBookClick();
    void CloseWorkBookClick();
    void NewSheetClick();
    void NewChartClick();
    void NewTradeListClick();
    void NewQuoteBoardClick();
    void ConvertFileClick();
    void ImportVedazuvClick();
    // "Beállítások...": the settings dialog, then, when the user asked for it, the new settings applied to
    // the existing windows once the dialog is gone.
    void SetupClick();
    // False when the user cancelled.
    bool AskSaveWorkBook();
    bool AskSaveVedazuv();
    // "Vedazuv": shows the VedAzuv window, its workspace read the first time.
    void VedazuvClick();
    void CloseWorkBook();
    void EnsureWorkBookFile();
    void SheetTabRightClick(int x, int y);

    // The actions the document windows' menus share.
    QAction *NewWorkBook = nullptr;
    QAction *WorkBookOpen = nullptr;
    QAction *SaveWorkBook = nullptr;
    QAction *SaveAsWorkBook = nullptr;
    QAction *NewSheet = nullptr;
    QAction *CloseFile = nullptr;
    QAction *Exit = nullptr;
    QAction *NewChart = nullptr;
    QAction *NewTradeList = nullptr;
    QAction *NewQuoteBoard = nullptr;
    // The news button: a news window on the active sheet.
    QAction *NewsButton = nullptr;
    void NewsButtonClick();
    QAction *VedazuvButton = nullptr;
    QAction *FileData = nullptr;
    QAction *ConvertFile = nullptr;
    QAction *ImportVedazuv = nullptr;
    QAction *Setup = nullptr;
    QAction *AboutBox = nullptr;
    QAction *OnlineHelp = nullptr;
    QAction *WebSite = nullptr;
    QAction *WindowMinimizeAll = nullptr;
    QAction *WindowRestoreAll = nullptr;
    QAction *WindowMaximizeAll = nullptr;
    QAction *WindowCascade = nullptr;
    QAction *WindowTileHorizontal = nullptr;
    QAction *WindowTileVertical = nullptr;
    QAction *PrevSize = nullptr;
    QAction *Detach = nullptr;
    QAction *IntoFrame = nullptr;
    // Attaches the active floating window to the VedAzuv workspace; enabled while that window shows.
    QAction *IntoFrameVedazuv = nullptr;
    // The toolbar's drawing buttons B1 to B16; the drawing tools give them their work.
    QList<QAction *> DrawButtons;

    QToolBar *ToolBar() const { return m_toolBar; }
    QMenu *SheetMenu() const { return m_sheetMenu; }
    QMenu *TabMenu() const { return m_tabMenu; }
    QFileDialog *OpenDialog() const { return m_openDialog; }
    QFileDialog *SaveDialog() const { return m_saveDialog; }
    QFileDialog *OpenDialogConvert() const { return m_openDialogConvert; }
    QFileDialog *OpenDialogVedazuv() const { return m_openDialogVedazuv; }

    static constexpr const char *PlacementSection = "MForm";
    static constexpr int DefaultLeft = 0;
    static constexpr int DefaultTop = 0;
    static constexpr int DefaultWidth = 600;
    static constexpr int DefaultHeight = 450;
    static constexpr int DefaultMonitor = 0;

    // The open instrument picker and chart properties dialog come to the front.
    static void BringDialogsToFront();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Lent to the document windows through the program state.
    MainWindowActions m_mainActions;

    enum class SaveAsResult
    {
        Saved,
        Aborted,
        DialogCancelled
    };

    void PlaceFromSettings();
    void createActions();
    void createMenus();
    void createToolBar();
    QFileDialog *createFileDialog(const QString &title, const QString &filter, const QString &suffix,
                                  const QString &iniSection);
    SaveAsResult saveAs();
    void NewWorkBookFile();
    void FreeWorkBookFile();
    void openWorkBookFile(const QString &name);
    void setFileCaption(const QString &fileName);
    void tile(bool horizontal);
    void cascade();
    bool FormCloseQuery();
    void FormClose();
    void createPager();
    void createDrawButtons();
    void hookTree(QTreeView *tree);

    QLabel *m_logoImage = nullptr;
    QMdiArea *m_mdiArea = nullptr;
    TQvWorkBook *m_workBook = nullptr;
    QToolBar *m_toolBar = nullptr;
    QAction *m_drawSeparator = nullptr;
    QMenu *m_sheetMenu = nullptr;
    QMenu *m_tabMenu = nullptr;
    QFileDialog *m_openDialog = nullptr;
    QFileDialog *m_saveDialog = nullptr;
    QFileDialog *m_openDialogConvert = nullptr;
    QFileDialog *m_openDialogVedazuv = nullptr;
    QString m_lastOpenName;
    QString m_lastSaveName;
    std::unique_ptr<TFloatFormList> m_floatForms;
    std::unique_ptr<TQuorvelFile> m_workBookFile;
    std::unique_ptr<TVedazuvFile> m_vedazuvFile;
    bool m_terminated = false;
    QStandardItemModel *m_yahooModel = nullptr;
    // Set once the mouse has moved past the small first step on a tree; the drag starts from here.
    std::optional<QPoint> m_dragArmedAt;
    // The tree row under the last press; none when the press was on no row.
    QPersistentModelIndex m_pressedRow;
};

// The main window while it exists.
extern TForm1 *Form1;
