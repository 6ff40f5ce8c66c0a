/*
 * Builds the program's main window and runs the workbook's life through it: making, opening,
 * saving and closing, and the shutdown at the end. The constructor creates the actions first, then
 * the menus and toolbar that show them, then MainDoc, and finally lends pointers to its own
 * members through ProgramState; the destructor takes these back. Most commands go through the same
 * few helpers: AskSaveWorkBook decides whether the present workbook may go, CloseWorkBook frees
 * its windows and sheets, and m_workBookFile says whether a workbook is open. The Save actions
 * follow that pointer, being enabled when it is made and disabled when it is reset. Closing the
 * window runs FormCloseQuery, which may still refuse, and then FormClose, which may not.
 */
#include "shell/Form1.h"

#include "charts/GrafForm.h"
#include "core/ApplicationTitle.h"
#include "core/DeactivatingForm.h"
#include "core/DialogForm.h"
#include "core/ProgramState.h"
#include "core/ProgressPanel.h"
#include "core/QuorvelLogo.h"
#include "core/QvIniFile.h"
#include "core/TextHelpers.h"
#include "dataservice/HttpConn.h"
#include "dataservice/PasswordForm.h"
#include "documents/FloatFormList.h"
#include "documents/QuorvelDoc.h"
#include "documents/QuorvelFile.h"
#include "documents/QvForm.h"
#include "documents/QvWorkBook.h"
#include "documents/QvWorkSheet.h"
#include "documents/VedazuvFile.h"
#include "marketwindows/MarketWindows.h"
#include "marketwindows/RSSForm.h"
#include "platform/FileDialog.h"
#include "platform/ProgramActivation.h"
#include "platform/SpecialFolders.h"
#include "shell/InstrumentPager.h"
#include "shell/MdiTiling.h"
#include "shell/Nevjegy.h"
#include "shell/OldWorkbookImport.h"
#include "shell/ProgramLinks.h"
#include "shell/SavedWindowBounds.h"
#include "shell/SetupForm.h"
#include "shell/VedAzuvForm.h"
#include "shell/VedazuvLayoutImport.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

TForm1 *Form1 = nullptr;

namespace {

const QString kLastOpenSection = QStringLiteral("LastOpenFile");
// One key name used in two sections, "OpenDialog" and "SaveDialog": createFileDialog reads it and
// FormClose writes it, so a change here loses the remembered folders of both dialogs.
const QString kActiveDirKey = QStringLiteral("ActiveDir");
const QString kConverterSection = QStringLiteral("FileConvert");
const QString kConverterKey = QStringLiteral("Program");
const QString kConverterDefault = QStringLiteral("QuorvelConvert");

// Gives the fallback also when there is no settings file at all, so callers need no check of
// GlobalIni for reading. Writing has no such helper: FormCloseQuery and FormClose test the pointer
// themselves.
QString readIni(const QString &section, const QString &key, const QString &fallback)
{
    return GlobalIni ? GlobalIni->readString(section, key, fallback) : fallback;
}

// A small line chart with candles: the toolbar's new-chart picture.
QIcon chartIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(40, 40, 40));
    painter.drawLine(1, 14, 14, 14);
    painter.drawLine(1, 1, 1, 14);
    painter.setPen(QPen(QColor(0, 90, 200), 1.5));
    // Pixel rows count downwards, so the line from (3, 11) to (13, 3) climbs 8 pixels in all, with
    // a small dip from row 7 to row 9 in the middle.
    painter.drawPolyline(QPolygon({QPoint(3, 11), QPoint(6, 7), QPoint(9, 9), QPoint(13, 3)}));
    return QIcon(pixmap);
}

// The folder of a file name with its trailing separator; empty for an empty name.
QString folderOf(const QString &fileName)
{
    if (fileName.isEmpty())
        return QString();
    // The name is made absolute first, so "C:/data/a.mwf" gives "C:/data/" and a relative name
    // gets the current folder in front.
    return QFileInfo(fileName).absolutePath() + QLatin1Char('/');
}

} // namespace

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    // Set before anything else is built, so code called from the rest of this constructor can
    // already reach the window through the global. At that point most members are still null.
    Form1 = this;
    TGrafForm::Register();
    RegisterMarketWindows();
    TRSSForm::Register();
    RegisterOldWorkbookImporter();
    setWindowTitle(QStringLiteral("Quorvel 4"));

    m_logoImage = new QLabel(this);
    m_logoImage->setObjectName(QStringLiteral("LogoImage"));
    m_logoImage->setPixmap(QuorvelLogo::Picture());
    m_logoImage->setFixedSize(QuorvelLogo::DefaultSize);
    m_logoImage->hide();

    m_openDialog = createFileDialog(QStringLiteral("Munkafüzet megnyitása"),
                                    QStringLiteral("Quorvel Munkafüzet Fájl (*mwf)"), QStringLiteral("mwf"),
                                    QStringLiteral("OpenDialog"));
    m_saveDialog = createFileDialog(QString(), QStringLiteral("Quorvel Munkafüzet Fájlok (*mwf)"),
                                    QStringLiteral("mwf"), QStringLiteral("SaveDialog"));
    m_saveDialog->setAcceptMode(QFileDialog::AcceptSave);
    // createFileDialog sets ExistingFile, which suits opening; a save dialog must also accept a
    // name that does not exist yet.
    m_saveDialog->setFileMode(QFileDialog::AnyFile);
    // Overwriting is asked by the program's own question.
    m_saveDialog->setOption(QFileDialog::DontConfirmOverwrite);
    // The name is kept for FormClose, which stores its folder as the dialog's next starting place.
    // It stays empty when the dialog was never accepted, and the stored folder is then left alone.
    connect(m_openDialog, &QFileDialog::fileSelected, this,
            [this](const QString &name) { m_lastOpenName = name; });
    connect(m_saveDialog, &QFileDialog::fileSelected, this,
            [this](const QString &name) { m_lastSaveName = name; });
    // The converter and Vedazuv dialogs pass no settings section, so they start in the documents
    // folder and their last folder is not remembered.
    m_openDialogConvert = createFileDialog(
        QString(), QStringLiteral("A Microsoft Office Excel pontosvesszovel tagolt értékeinek fájlja (*csv)"),
        QStringLiteral("csv"), QString());
    m_openDialogVedazuv =
        createFileDialog(QStringLiteral("Vedazuv 3.9 import"), QStringLiteral("Quorvel Vedazuv Fájl (*mls)"),
                         QStringLiteral("mls"), QString());

    m_floatForms = std::make_unique<TFloatFormList>();
    FloatForms = m_floatForms.get();
    connect(&ProgramActivation::Instance(), &ProgramActivation::lost, this,
            &TForm1::ApplicationEvents1Deactivate);

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_mdiArea = new QMdiArea(central);
    m_mdiArea->setBackground(QColor(0x80, 0x80, 0x80));
    TQvForm::SetMdiClientArea(m_mdiArea);
    m_workBook = new TQvWorkBook(central);
    m_workBook->setFixedHeight(56);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(m_mdiArea, 1);
    column->addLayout(row, 1);
    column->addWidget(m_workBook);
    setCentralWidget(central);
    // Has to run before the next line, which puts IPager into the row to the right of the MDI
    // area.
    createPager();
    row->addWidget(IPager);

    // The order of these three matters: the menus and the toolbar take the QAction pointers as
    // they are at that moment, and those are null until createActions has run. MainDoc below in
    // turn needs m_tabMenu from createMenus.
    createActions();
    createMenus();
    createToolBar();

    MainDoc = new TQuorvelDoc(this);
    MainDoc->SetOwnerForm(this);
    MainDoc->SetIsVedazuv(false);
    MainDoc->WorkBookLink()->SetWorkBook(m_workBook);
    MainDoc->SetTabPopupMenu(m_tabMenu);
    connect(m_workBook, &TQvWorkBook::tabRightClick, this, &TForm1::SheetTabRightClick);
    // Each sheet has a tab set of its own, so the signal is connected as the page is added; a
    // single connection made here could not cover sheets that come later.
    connect(m_workBook, &TQvWorkBook::pageAdded, this, [this](TQvWorkSheet *sheet) {
        connect(sheet->TabSet(), &TQvOfficeMDITabSet::ShowDrawButtons, this, &TForm1::ShowDrawButtons);
    });
    // No window active in the workspace (a sheet without windows, its last one closed): no chart is active.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this](const QMdiSubWindow *sub) {
        if (!sub)
            ShowDrawButtons(false);
    });
    ProgramState::SetInstruments(&Instruments);
    ProgramState::SetLogo(m_logoImage->pixmap());
    ColorDialog1 = new QColorDialog(this);
    ProgramState::SetColorDialog(ColorDialog1);
    // Copies the action pointers into the struct, so this must stay after createActions.
    // ProgramState gets the address of the member, which is why the destructor has to clear it.
    m_mainActions = {Detach, IntoFrame, IntoFrameVedazuv, PrevSize,
                     [this](bool visible) { ShowDrawButtons(visible); }};
    ProgramState::SetMainActions(&m_mainActions);
    // MainDoc is looked up at each call, not captured, so the source answers 0.0 once the
    // destructor has set the pointer to null.
    ProgramState::SetReferenceDateSource([] { return MainDoc ? MainDoc->RefDate() : 0.0; });
    ProgramState::SetVedazuvWindowShower([this] { VedazuvClick(); });
    // With no file yet this only disables Save and Save As, so the window starts in the same state
    // as after closing a workbook.
    FreeWorkBookFile();
    ReadYahooInst();
}

TForm1::~TForm1()
{
    // The windows go before the workbook, the lists and the MDI area they refer to.
    m_workBook->FreeAllForms();
    const QList<QMdiSubWindow *> subs = m_mdiArea->subWindowList();
    for (QMdiSubWindow *sub : subs) {
        // A subwindow that holds something other than a TQvForm is left here for the MDI area to
        // delete. CloseWorkBook deletes such windows itself, because there the area lives on.
        if (auto *form = qobject_cast<TQvForm *>(sub->widget()))
            form->Free();
    }
    // Relies on Free taking the form off the list, so that item 0 is another form on each pass; a
    // Free that left it there would make this loop endless.
    while (m_floatForms->Count() > 0)
        m_floatForms->Items(0)->Free();
    m_workBook->FreeAllPages();
    TQvForm::SetMdiClientArea(nullptr);
    FloatForms = nullptr;
    // Instruments and m_mainActions are members of this object and the window shower captures
    // this, so they must be withdrawn before the members are destroyed. It is done after the
    // windows are freed, so that these can still use them while they go.
    ProgramState::SetInstruments(nullptr);
    ProgramState::SetLogo({});
    ProgramState::SetColorDialog(nullptr);
    ProgramState::SetMainActions(nullptr);
    ProgramState::SetReferenceDateSource({});
    ProgramState::SetVedazuvWindowShower({});
    MainDoc = nullptr;
    Form1 = nullptr;
}

QFileDialog *TForm1::createFileDialog(const QString &title, const QString &filter, const QString &suffix,
                                      const QString &iniSection)
{
    auto *dialog = new FileDialog(this, title);
    dialog->setNameFilter(filter);
    dialog->setDefaultSuffix(suffix);
    dialog->setFileMode(QFileDialog::ExistingFile);
    const QString stored = iniSection.isEmpty() ? QString() : readIni(iniSection, kActiveDirKey, QString());
    // A stored folder that has since been removed or renamed is passed over in favour of the
    // documents folder.
    dialog->setDirectory(!stored.isEmpty() && QFileInfo(stored).isDir() ? stored
                                                                        : SpecialFolders::documentsDir());
    return dialog;
}

void TForm1::createActions()
{
    // Takes only members that return void. SaveWorkBookClick returns bool, so its action is
    // connected by hand below. Without a hint, the tooltip is the text with its "&" shortcut marks
    // removed.
    const auto action = [this](const QString &text, const QString &hint, void (TForm1::*slot)()) {
        auto *a = new QAction(text, this);
        a->setToolTip(hint.isEmpty() ? QString(text).remove(QLatin1Char('&')) : hint);
        if (slot)
            connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QStyle *look = style();
    NewWorkBook =
        action(QStringLiteral("&Új Munkafüzet"), QStringLiteral("Új Munkafüzet"), &TForm1::NewWorkBookClick);
    NewWorkBook->setIcon(look->standardIcon(QStyle::SP_FileIcon));
    WorkBookOpen =
        action(QStringLiteral("&Megnyitás..."), QStringLiteral("Megnyitás"), &TForm1::WorkBookOpenClick);
    WorkBookOpen->setIcon(look->standardIcon(QStyle::SP_DialogOpenButton));
    SaveWorkBook = new QAction(QStringLiteral("&Mentés"), this);
    SaveWorkBook->setToolTip(QStringLiteral("Mentés"));
    SaveWorkBook->setIcon(look->standardIcon(QStyle::SP_DialogSaveButton));
    connect(SaveWorkBook, &QAction::triggered, this, &TForm1::SaveWorkBookClick);
    SaveAsWorkBook = new QAction(QStringLiteral("Menté&s másként..."), this);
    SaveAsWorkBook->setToolTip(QStringLiteral("Mentés másként"));
    // Only a cancelled dialog leads on to the save question. After an abort at the overwrite
    // question, or a failed write, the user is not asked again.
    connect(SaveAsWorkBook, &QAction::triggered, this, [this] {
        if (saveAs() == SaveAsResult::DialogCancelled)
            AskSaveWorkBook();
    });
    NewSheet = action(QStringLiteral("Új &Munkalap"), QStringLiteral("Új munkalap"), &TForm1::NewSheetClick);
    NewSheet->setIcon(look->standardIcon(QStyle::SP_FileDialogNewFolder));
    CloseFile = action(QStringLiteral("Bezár"), QString(), &TForm1::CloseWorkBookClick);
    Exit = new QAction(QStringLiteral("Kilépés"), this);
    connect(Exit, &QAction::triggered, this, &QWidget::close);
    NewChart = action(QStringLiteral("Új Grafikon"), QStringLiteral("Új Grafikon"), &TForm1::NewChartClick);
    NewChart->setIcon(chartIcon());
    NewTradeList =
        action(QStringLiteral("Új Kötéslista"), QStringLiteral("Új Kötéslista"), &TForm1::NewTradeListClick);
    NewQuoteBoard =
        action(QStringLiteral("Új BÉT tábla"), QStringLiteral("Új BÉT Tábla"), &TForm1::NewQuoteBoardClick);
    NewsButton = action(TRSSForm::NewsName() + QStringLiteral(" hírek"), QString(), &TForm1::NewsButtonClick);
    NewsButton->setObjectName(QStringLiteral("NewsButton"));
    VedazuvButton = action(QStringLiteral("Vedazuv"), QString(), &TForm1::VedazuvClick);
    FileData = action(QStringLiteral("Adatok Fájlból..."), QString(), &TForm1::FileDataClick);
    ConvertFile = action(QStringLiteral("Fájl konvertálás"), QString(), &TForm1::ConvertFileClick);
    ImportVedazuv = action(QStringLiteral("Import Vedazuv 3.9"), QString(), &TForm1::ImportVedazuvClick);
    Setup = action(QStringLiteral("Beállítások..."), QString(), &TForm1::SetupClick);
    OnlineHelp = new QAction(QStringLiteral("Online Súgó"), this);
    connect(OnlineHelp, &QAction::triggered, this,
            [] { ProgramLinks::OpenWebAddress(ProgramLinks::OnlineHelp()); });
    WebSite = new QAction(QStringLiteral("Quorvel a Weben"), this);
    connect(WebSite, &QAction::triggered, this,
            [] { ProgramLinks::OpenWebAddress(ProgramLinks::WebSite()); });
    AboutBox = new QAction(QStringLiteral("Névjegy..."), this);
    connect(AboutBox, &QAction::triggered, this, [] {
        if (Nevjegy)
            Nevjegy->ShowModal();
    });

    const auto toCharts = [this](const QString &text, TSysCommand command) {
        auto *a = new QAction(text, this);
        // The lambda keeps the command but reads MainDoc when triggered. That is needed, since the
        // actions are created before the constructor makes MainDoc.
        connect(a, &QAction::triggered, this, [command] { MainDoc->SendToAllCharts(command); });
        return a;
    };
    WindowMinimizeAll = toCharts(QStringLiteral("Mindet &kisméretre"), scMinimize);
    WindowRestoreAll = toCharts(QStringLiteral("Mindet &előző méretre"), scRestore);
    WindowMaximizeAll = toCharts(QStringLiteral("Mindet &teljes méretre"), scMaximize);
    WindowCascade = new QAction(QStringLiteral("&Lépcsőztes elrendezés"), this);
    WindowCascade->setToolTip(QStringLiteral("Cascade"));
    connect(WindowCascade, &QAction::triggered, this, &TForm1::cascade);
    WindowTileHorizontal = new QAction(QStringLiteral("Vízszintes  &Mozaikszerű elrendezés"), this);
    WindowTileHorizontal->setToolTip(QStringLiteral("Tile Horizontal"));
    connect(WindowTileHorizontal, &QAction::triggered, this, [this] { tile(true); });
    WindowTileVertical = new QAction(QStringLiteral(" &Függőleges Mozaikszerű elrendezés"), this);
    WindowTileVertical->setToolTip(QStringLiteral("Tile Vertical"));
    connect(WindowTileVertical, &QAction::triggered, this, [this] { tile(false); });
    PrevSize = new QAction(QStringLiteral("Előző méret"), this);
    connect(PrevSize, &QAction::triggered, this, [] { MainDoc->SendToActiveForm(scRestore); });
    Detach = new QAction(QStringLiteral("Leválaszt"), this);
    connect(Detach, &QAction::triggered, this, [] { MainDoc->DetachActiveForm(); });
    IntoFrame = new QAction(QStringLiteral("Csatlakoztat"), this);
    connect(IntoFrame, &QAction::triggered, this, [] { MainDoc->AttachActiveFloatForm(); });
    IntoFrameVedazuv = new QAction(QStringLiteral("Csatlakoztat (Rurized)"), this);
    // Starts disabled, and the handler still checks VedazuvDoc, so a trigger without that document
    // does nothing.
    IntoFrameVedazuv->setEnabled(false);
    connect(IntoFrameVedazuv, &QAction::triggered, this, [] {
        if (VedazuvDoc)
            VedazuvDoc->AttachActiveFloatForm();
    });
}

void TForm1::createMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("Fájl"));
    file->addActions({NewWorkBook, WorkBookOpen, FileData, SaveWorkBook, SaveAsWorkBook, CloseFile});
    file->addSeparator();
    file->addAction(Exit);
    menuBar()->addMenu(QStringLiteral("Eszközök"))->addActions({ImportVedazuv, Setup, ConvertFile});
    QMenu *window = menuBar()->addMenu(QStringLiteral("Ablak"));
    window->addActions({WindowMinimizeAll, WindowRestoreAll, WindowMaximizeAll});
    window->addSeparator();
    window->addActions({WindowCascade, WindowTileHorizontal, WindowTileVertical});
    menuBar()->addMenu(QStringLiteral("Súgó"))->addActions({OnlineHelp, WebSite, AboutBox});

    m_tabMenu = new QMenu(this);
    // These are the same QAction objects as in the Window menu, not copies, so enabling, disabling
    // or renaming one shows in both places.
    m_tabMenu->addActions({WindowRestoreAll, WindowMinimizeAll, WindowMaximizeAll});
    m_tabMenu->addSeparator();
    m_tabMenu->addActions({WindowCascade, WindowTileHorizontal, WindowTileVertical});
    m_tabMenu->addSeparator();
    m_tabMenu->addActions({Detach, PrevSize});

    m_sheetMenu = new QMenu(this);
    m_sheetMenu->addAction(NewSheet);
    connect(m_sheetMenu->addAction(QStringLiteral("Átnevezés")), &QAction::triggered, this,
            [] { MainDoc->RenameActiveSheet(); });
    connect(m_sheetMenu->addAction(QStringLiteral("Töröl")), &QAction::triggered, this,
            [] { MainDoc->DeleteSheet(); });
}

void TForm1::createToolBar()
{
    // The dock panel: the toolbar on the left, "Panelek visszaállítása" on the right.
    QToolBar *dock = addToolBar(QStringLiteral("DockPanel"));
    dock->setObjectName(QStringLiteral("DockPanel"));
    dock->setMovable(false);
    auto *strip = new QWidget(dock);
    strip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    m_toolBar = new QToolBar(QStringLiteral("AdvToolBar1"), strip);
    m_toolBar->setObjectName(QStringLiteral("AdvToolBar1"));
    m_toolBar->addActions({NewWorkBook, WorkBookOpen, SaveWorkBook, NewSheet, NewChart, NewTradeList,
                           NewQuoteBoard, NewsButton, VedazuvButton});
    // The separator is kept as a member because ShowDrawButtons hides it along with the buttons.
    // It is added before createDrawButtons so that it stands in front of them.
    m_drawSeparator = m_toolBar->addSeparator();
    createDrawButtons();
    row->addWidget(m_toolBar);
    row->addStretch(1);
    row->addWidget(RestorePanelsButton);
    dock->addWidget(strip);
    ShowDrawButtons(false);
}

void TForm1::ApplicationEvents1Deactivate()
{
    // The popups are found by object name, so renaming one of those windows means changing it here
    // too. The order counts as well: the names are tried from left to right.
    static const char *const toolForms[] = {"LinePropForm",     "FiboPropForm", "TextPropForm",
                                            "TrianglePropForm", "IndPropForm",  "KepForm"};
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const char *name : toolForms) {
        const auto found = std::find_if(windows.begin(), windows.end(), [name](const QWidget *w) {
            return w->objectName() == QLatin1String(name);
        });
        if (found == windows.end())
            continue;
        auto *form = dynamic_cast<TDeactivatingForm *>(*found);
        if (form && form->DeactivateHandlerInstalled())
            form->FormDeactivate(*found);
        // Stops at the first name that has a window, even when that window is no TDeactivatingForm
        // or has no handler installed. With both "LinePropForm" and "KepForm" present, only the
        // first is looked at.
        return;
    }
}

void TForm1::ShowDrawButtons(bool visible)
{
    // Updates are held while the separator and the buttons change one after another, so the
    // toolbar is repainted once instead of flickering through each step. The last line must switch
    // them on again, or the toolbar stays frozen.
    m_toolBar->setUpdatesEnabled(false);
    m_drawSeparator->setVisible(visible);
    for (QAction *button : std::as_const(DrawButtons))
        button->setVisible(visible);
    m_toolBar->setUpdatesEnabled(true);
}

void TForm1::EnableMainMenu(bool enabled)
{
    // Switches the top entries of the menu bar, not the actions inside them. The Save actions
    // therefore keep the state that the workbook file gave them, and the toolbar, which shares the
    // actions, goes on working.
    for (QAction *menu : menuBar()->actions())
        menu->setEnabled(enabled);
}

void TForm1::showEvent(QShowEvent *event)
{
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored. Placing it then would throw the window back to its saved position, so only shows
    // made by the program count.
    if (!event->spontaneous())
        PlaceFromSettings();
    QMainWindow::showEvent(event);
    BringDialogsToFront();
}

void TForm1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The same event arrives when the window gains and when it loses activation, so the test picks
    // out the gain. Raising the dialogs on a loss would disturb the window the user has just
    // turned to.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        BringDialogsToFront();
}

void TForm1::BringDialogsToFront()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && (w->objectName() == QStringLiteral("InstForm") ||
                               w->objectName() == QStringLiteral("ChartPropForm")))
            w->raise();
    }
}

void TForm1::PlaceFromSettings()
{
    PlaceSavedWindow(*this, QString::fromLatin1(PlacementSection),
                     QRect(DefaultLeft, DefaultTop, DefaultWidth, DefaultHeight), DefaultMonitor);
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    TProgressPanel *overlay = CurrentProgressPanel();
    // The progress panel may be covering another window, and then it must not be stretched to this
    // one's size.
    if (overlay != nullptr && overlay->parentWidget() == this) {
        overlay->setGeometry(TProgressPanel::ClientArea(this));
        overlay->CenterControls();
    }
}

void TForm1::NewWorkBookFile()
{
    m_workBookFile = std::make_unique<TQuorvelFile>();
    SaveWorkBook->setEnabled(true);
    SaveAsWorkBook->setEnabled(true);
}

void TForm1::FreeWorkBookFile()
{
    m_workBookFile.reset();
    SaveWorkBook->setEnabled(false);
    SaveAsWorkBook->setEnabled(false);
}

// Called first by the commands that put something on a sheet, so they work with no workbook open
// too. With one open it changes nothing, not even the title.
void TForm1::EnsureWorkBookFile()
{
    if (m_workBookFile)
        return;
    NewWorkBookFile();
    setWindowTitle(ApplicationTitle() + QStringLiteral(" - Új munkafüzet"));
}

// A file that cannot be opened leaves the program without a workbook, under its plain title.
void TForm1::openWorkBookFile(const QString &name)
{
    // The file object must exist before Open is called on it, and Save is enabled with it. When
    // Open fails, FreeWorkBookFile undoes both, so a workbook that was not read cannot be saved.
    NewWorkBookFile();
    if (m_workBookFile->Open(name)) {
        setFileCaption(name);
    } else {
        setWindowTitle(ApplicationTitle());
        FreeWorkBookFile();
    }
}

void TForm1::setFileCaption(const QString &fileName)
{
    setWindowTitle(ApplicationTitle() + QStringLiteral(" - ") + FileNameOf(fileName));
}

void TForm1::NewVedazuvFile()
{
    m_vedazuvFile = std::make_unique<TVedazuvFile>();
}

void TForm1::VedazuvClick()
{
    if (!VedAzuvForm)
        return;
    VedAzuvForm->show();
    VedAzuvForm->raise();
    VedAzuvForm->activateWindow();
    // m_vedazuvFile is null until OpenLastWorkBook has made it; before that the window is shown
    // without its workspace. Showing comes before loading, and a workspace already loaded is not
    // read again.
    if (m_vedazuvFile && !m_vedazuvFile->Loaded)
        m_vedazuvFile->Load();
}

void TForm1::Terminate()
{
    m_terminated = true;
    hide();
    QCoreApplication::quit();
}

void TForm1::OpenLastWorkBook()
{
    NewVedazuvFile();
    FreeWorkBookFile();
    EnableMainMenu(false);
    // The guard enables the menu again on every way out, including the early return below when
    // there is no last workbook.
    const auto enable = qScopeGuard([this] { EnableMainMenu(true); });
    QString name = CommandLineFile;
    if (name.isEmpty()) {
        name = readIni(kLastOpenSection, QStringLiteral("0"), QString());
        // Covers the empty name as well as a file that has been moved, and ends quietly without a
        // message. A name from the command line skips this test and goes to openWorkBookFile,
        // where a failed Open is handled.
        if (!QFileInfo(name).isFile())
            return;
    }
    openWorkBookFile(name);
}

// Frees the windows and sheets but leaves m_workBookFile alone. Callers reset the file themselves,
// before or after, depending on whether they still need its name. It asks nothing, so
// AskSaveWorkBook has to come first.
void TForm1::CloseWorkBook()
{
    MainDoc->SetClosing(true);
    // True when no progress panel is up, so this call has to show one and later hide it.
    // WorkBookOpenClick shows its own panel beforehand; here that one only gets a new message and
    // stays up for the loading that follows.
    const bool overlay = !CurrentProgressPanel();
    if (overlay)
        ShowProgressPanel(this);
    SetProgressMessage(QStringLiteral("Bezárás..."));
    const auto done = qScopeGuard([overlay] {
        if (overlay)
            HideProgressPanel();
        MainDoc->SetClosing(false);
    });
    m_workBook->FreeAllForms();
    // The list is fetched again on each pass instead of walking one copy, since freeing a window
    // may take others with it and leave dangling pointers in the copy.
    for (QList<QMdiSubWindow *> subs = m_mdiArea->subWindowList(); !subs.isEmpty();
         subs = m_mdiArea->subWindowList()) {
        if (auto *form = qobject_cast<TQvForm *>(subs.first()->widget()))
            form->Free();
        else
            std::unique_ptr<QMdiSubWindow>{subs.first()};
    }
    MainDoc->CloseAllSheets();
    while (m_floatForms->Count() > 0)
        m_floatForms->Items(0)->Free();
    // No chart window is left to be the active one.
    ShowDrawButtons(false);
}

// True means the caller may go on and discard the workbook: there is none, it is unchanged, it was
// saved, or the user said No. Cancel gives false, and so does a Yes whose save failed or was
// cancelled in the dialog, so the workbook stays open in those cases.
bool TForm1::AskSaveWorkBook()
{
    if (!m_workBookFile)
        return true;
    // The comparison builds the whole document and can take a while. The cursor is restored before
    // the question appears, so the wait cursor does not hang over the dialog.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool unchanged = m_workBookFile->IsUnchanged();
    QApplication::restoreOverrideCursor();
    if (unchanged)
        return true;
    const int answer =
        ShowDialog(QStringLiteral("Kívánja menteni a \"") + FileNameOf(m_workBookFile->FileName) +
                       QStringLiteral("\" változásait?"),
                   dtWarning, mbYes | mbNo | mbCancel);
    // Only Yes may write the document the check built; otherwise it would be written over later edits.
    if (answer == mrYes && SaveWorkBookClick())
        return true;
    if (m_workBookFile)
        m_workBookFile->DropPending();
    return answer == mrNo;
}

// A workspace never shown, or one whose file failed to load (its name is cleared), is not asked about.
bool TForm1::AskSaveVedazuv()
{
    if (!m_vedazuvFile || !VedazuvShown || m_vedazuvFile->FileName.isEmpty())
        return true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool unchanged = m_vedazuvFile->IsUnchanged();
    QApplication::restoreOverrideCursor();
    if (unchanged)
        return true;
    const int answer = ShowDialog(QStringLiteral("Kívánja menteni a Rurized változásait?"), dtWarning,
                                  mbYes | mbNo | mbCancel);
    if (answer == mrCancel) {
        m_vedazuvFile->DropPending();
        return false;
    }
    // A workspace that could not be written keeps the program open rather than losing it.
    if (answer == mrYes)
        return m_vedazuvFile->Save();
    // On No the built document is dropped as on Cancel, but the answer is true, so closing goes on
    // without writing.
    m_vedazuvFile->DropPending();
    return true;
}

bool TForm1::SaveWorkBookClick()
{
    if (!m_workBookFile)
        return false;
    // A workbook that still has the placeholder name has no file behind it yet, so Save turns into
    // Save As.
    if (m_workBookFile->FileName == TQuorvelFile::NewFileName())
        return saveAs() == SaveAsResult::Saved;
    return m_workBookFile->Save();
}

bool TForm1::SaveAsWorkBookClick()
{
    return saveAs() == SaveAsResult::Saved;
}

// Runs the dialog until there is a result. Saved means written and the title updated;
// DialogCancelled means the user left the file dialog; Aborted covers no open workbook, a refused
// overwrite question and a failed write. The two commands that return bool treat the last two
// alike.
TForm1::SaveAsResult TForm1::saveAs()
{
    if (!m_workBookFile)
        return SaveAsResult::Aborted;
    while (m_saveDialog->exec() == QDialog::Accepted) {
        const QString name = m_saveDialog->selectedFiles().value(0);
        if (name.isEmpty())
            return SaveAsResult::DialogCancelled;
        if (QFileInfo::exists(name)) {
            const int answer = ShowDialog(FileNameOf(name) + QStringLiteral(" már létezik! Felülírja?"),
                                          dtWarning, mbYes | mbNo | mbAbort);
            // No means "not this file", so the dialog comes up again for another name. Anything
            // else but Yes gives up the whole save.
            if (answer == mrNo)
                continue;
            if (answer != mrYes)
                return SaveAsResult::Aborted;
        }
        if (!m_workBookFile->SaveAs(name))
            return SaveAsResult::Aborted;
        setFileCaption(name);
        return SaveAsResult::Saved;
    }
    return SaveAsResult::DialogCancelled;
}

void TForm1::NewWorkBookClick()
{
    if (!AskSaveWorkBook())
        return;
    // The old file must be reset before EnsureWorkBookFile, which does nothing while one exists;
    // the new workbook would otherwise keep the old name and title, and a later Save would write
    // over the old file.
    FreeWorkBookFile();
    CloseWorkBook();
    EnsureWorkBookFile();
    for (int i = 0; i < 3; ++i)
        MainDoc->NewSheet(QString());
    MainDoc->SetActiveSheet(0);
}

void TForm1::WorkBookOpenClick()
{
    // Nothing is closed until a file has been chosen, so cancelling the dialog leaves the present
    // workbook as it was.
    if (!AskSaveWorkBook() || m_openDialog->exec() != QDialog::Accepted)
        return;
    const QString name = m_openDialog->selectedFiles().value(0);
    if (name.isEmpty())
        return;
    ShowProgressPanel(this);
    EnableMainMenu(false);
    // The guard takes the panel down and enables the menu whether the file opens or not.
    const auto done = qScopeGuard([this] {
        HideProgressPanel();
        EnableMainMenu(true);
    });
    FreeWorkBookFile();
    CloseWorkBook();
    openWorkBookFile(name);
}

void TForm1::CloseWorkBookClick()
{
    if (!AskSaveWorkBook())
        return;
    CloseWorkBook();
    FreeWorkBookFile();
    setWindowTitle(ApplicationTitle());
}

void TForm1::NewSheetClick()
{
    EnsureWorkBookFile();
    MainDoc->NewSheet(QString());
}

void TForm1::NewChartClick()
{
    EnsureWorkBookFile();
    MainDoc->EnsureSheet();
    // OpenForm can give null, so the chart is maximised only when there is one.
    if (TQvForm *chart = MainDoc->OpenForm(ftGraf))
        chart->ShowMaximizedState();
}

void TForm1::NewsButtonClick()
{
    EnsureWorkBookFile();
    MainDoc->EnsureSheet();
    MainDoc->OpenForm(ftRss);
}

void TForm1::NewTradeListClick()
{
    EnsureWorkBookFile();
    MainDoc->EnsureSheet();
    // The list starts with instruments chosen from Instruments, which is filled at login.
    MainDoc->OpenListForm(ftKotesList, NewTradeListInstruments(Instruments));
}

void TForm1::NewQuoteBoardClick()
{
    EnsureWorkBookFile();
    MainDoc->EnsureSheet();
    MainDoc->OpenListForm(ftBetTabla, NewQuoteBoardInstruments(Instruments));
}

void TForm1::ConvertFileClick()
{
    QStringList arguments;
    // A cancelled dialog does not stop the command: the converter is then started without
    // arguments. With a file chosen it gets three: the file, "logined" and LoginUser.
    if (m_openDialogConvert->exec() == QDialog::Accepted && !m_openDialogConvert->selectedFiles().isEmpty())
        arguments << m_openDialogConvert->selectedFiles().first() << QStringLiteral("logined") << LoginUser;
    const QString program = readIni(kConverterSection, kConverterKey, kConverterDefault);
    // The setting is taken relative to the program's own folder: the default "QuorvelConvert"
    // under "/opt/quorvel" gives "/opt/quorvel/QuorvelConvert".
    const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + program;
    // Started with an argument list, never through a shell: the file name is the user's.
    if (program.isEmpty() || !QFileInfo(path).isExecutable() || !QProcess::startDetached(path, arguments))
        ShowDialog(QStringLiteral("Nem található a fájlkonvertáló program!\r") + path, dtError, mbOK);
}

void TForm1::ImportVedazuvClick()
{
    EnsureWorkBookFile();
    MainDoc->EnsureSheet();
    if (m_openDialogVedazuv->exec() != QDialog::Accepted || m_openDialogVedazuv->selectedFiles().isEmpty())
        return;
    ShowProgressPanel(this);
    EnableMainMenu(false);
    const auto done = qScopeGuard([this] {
        HideProgressPanel();
        EnableMainMenu(true);
    });
    ImportVedazuvLayout(m_openDialogVedazuv->selectedFiles().first());
}

void TForm1::SetupClick()
{
    bool apply = false;
    {
        TSetupForm form;
        form.exec();
        // The wish is copied out because the form is destroyed at the end of this block, before
        // the settings are applied to the other windows.
        apply = form.ApplyRequested();
    }
    if (apply)
        TSetupForm::ApplyToExistingWindows();
}

void TForm1::SheetTabRightClick(int x, int y)
{
    // popup needs screen coordinates, while the signal gives the point relative to the document's
    // client area. It returns at once, without waiting for a choice.
    m_sheetMenu->popup(MainDoc->ClientToScreen(QPoint(x, y)));
}

void TForm1::tile(bool horizontal)
{
    QList<QMdiSubWindow *> shown;
    for (QMdiSubWindow *sub : m_mdiArea->subWindowList()) {
        // Hidden and minimised windows are left where they are and take no share of the area.
        if (sub->isVisible() && !sub->isMinimized())
            shown.append(sub);
    }
    const QList<QRect> rects = MdiTiling::Tile(int(shown.size()), m_mdiArea->viewport()->rect(), horizontal);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // Goes first so that a maximised window leaves that state before it gets its tile. The
        // rectangles match the windows by index, so Tile has to return one for each.
        shown[i]->showNormal();
        shown[i]->setGeometry(rects[i]);
    }
}

void TForm1::cascade()
{
    QList<QMdiSubWindow *> shown;
    QList<QSize> designSizes;
    // Stacking order runs from the bottom window to the topmost, so the window on top gets the
    // last step and keeps its place in front.
    for (QMdiSubWindow *sub : m_mdiArea->subWindowList(QMdiArea::StackingOrder)) {
        if (!sub->isVisible() || sub->isMinimized())
            continue;
        shown.append(sub);
        const auto *form = qobject_cast<const TQvForm *>(sub->widget());
        // Kept in step with shown, so each window has an entry; one that holds no TQvForm gets an
        // invalid size.
        designSizes.append(form ? form->DesignSize() : QSize());
    }
    if (shown.isEmpty())
        return;
    // Each window steps down by a caption, so every caption of the stack shows.
    QStyleOptionTitleBar option;
    option.initFrom(shown.first());
    const QStyle *style = shown.first()->style();
    // With a 24 pixel title bar and a 4 pixel frame, each window is moved by 24 + 4 - 1 = 27
    // pixels.
    const int spacing = style->pixelMetric(QStyle::PM_TitleBarHeight, &option, shown.first()) +
                        style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, shown.first()) - 1;
    const QList<QRect> rects = MdiTiling::Cascade(designSizes, m_mdiArea->viewport()->rect(), spacing);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        shown[i]->showNormal();
        shown[i]->setGeometry(rects[i]);
    }
}

bool TForm1::FormCloseQuery()
{
    // Both questions are asked before anything is freed, so a Cancel at the second one still
    // leaves the workbook open.
    if (!AskSaveWorkBook() || !AskSaveVedazuv())
        return false;
    CloseWorkBook();
    // An unsaved new workbook is no file to reopen: the last one stays.
    if (GlobalIni && (!m_workBookFile || QFileInfo(m_workBookFile->FileName).isFile()))
        GlobalIni->writeString(kLastOpenSection, QStringLiteral("0"),
                               m_workBookFile ? m_workBookFile->FileName : QString());
    FreeWorkBookFile();
    return true;
}

void TForm1::FormClose()
{
    // The Yahoo list and the logout go last, also when a step before them fails.
    const auto logout = qScopeGuard([this] {
        WriteYahooInst();
        if (HttpConn)
            HttpConn->Logout();
    });
    // The workers are stopped before the settings are written and well before the guard logs out.
    if (HttpConn)
        HttpConn->StopWorkers();
    if (!GlobalIni)
        return;
    const QString section = QString::fromLatin1(PlacementSection);
    // Minimised is tested first, so a window that is both minimised and maximised is stored as 1;
    // 2 stands for maximised and 0 for normal.
    const int state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    WriteWindowMonitor(section, *this);
    GlobalIni->writeInteger(section, QStringLiteral("WindowState"), state);
    WriteWindowBounds(section, *this);
    // A dialog not used in this run keeps the folder it had.
    if (!m_lastOpenName.isEmpty())
        GlobalIni->writeString(QStringLiteral("OpenDialog"), kActiveDirKey, folderOf(m_lastOpenName));
    if (!m_lastSaveName.isEmpty())
        GlobalIni->writeString(QStringLiteral("SaveDialog"), kActiveDirKey, folderOf(m_lastSaveName));
    // The VedAzuv window writes its placement as it closes.
    if (VedAzuvForm)
        VedAzuvForm->close();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // A workbook or sheet that is loading waits for its charts' downloads with its sheets and file in use:
    // freeing them now would pull them from under it. The close comes once the loading is done.
    if (TProgressPanel *loading = CurrentProgressPanel()) {
        event->ignore();
        // Queued, so close runs from the event loop after the panel's destructor has finished.
        // Unique, so several attempts to close during one loading still lead to a single close.
        connect(loading, &QObject::destroyed, this, &QWidget::close,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        return;
    }
    // Once this has returned true the workbook is already freed, so nothing after it may refuse
    // the close.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    QMainWindow::closeEvent(event);
    // The program ends with its main window, whatever other windows are still open.
    if (event->isAccepted())
        QCoreApplication::quit();
}
