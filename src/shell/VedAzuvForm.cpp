/*
 * Runs the VedAzuv workspace window: it builds the document, workbook, toolbar and menus once, and
 * passes their commands on to VedazuvDoc. Commands that open a window first make sure there is a
 * sheet to hold it. Showing, hiding and closing keep Form1's flags and the saved placement in step
 * with the window, with events from the window system kept apart from the program's own show and
 * hide. The globals VedAzuvForm and VedazuvDoc are set in the constructor and cleared in the
 * destructor.
 */
#include "shell/VedAzuvForm.h"

#include "core/ProgramState.h"
#include "core/QvIniFile.h"
#include "documents/QuorvelDoc.h"
#include "documents/QvForm.h"
#include "documents/QvOfficeMDITabSet.h"
#include "documents/QvWorkBook.h"
#include "documents/QvWorkSheet.h"
#include "marketwindows/BetTablaForm.h"
#include "marketwindows/MarketWindows.h"
#include "marketwindows/RSSForm.h"
#include "marketwindows/TimeAxisSwitch.h"
#include "shell/Form1.h"
#include "shell/SavedWindowBounds.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QToolBar>

TVedAzuvForm *VedAzuvForm = nullptr;

namespace {

// Every window on the workbook's loaded sheets.
QList<TQvForm *> sheetWindows(const TQvWorkBook *book)
{
    // A tab without a form is skipped, so the callers need no null check.
    QList<TQvForm *> forms;
    for (int s = 0; s < book->GetPageCount(); ++s) {
        const TQvOfficeMDITabSet *tabSet = book->GetPage(s)->TabSet();
        for (int t = 0; t < tabSet->GetTabCount(); ++t) {
            if (TQvForm *form = TQvOfficeMDITabSet::TabForm(tabSet->GetTab(t)))
                forms.append(form);
        }
    }
    return forms;
}

} // namespace

TVedAzuvForm::TVedAzuvForm(QWidget *parent) : QMainWindow(parent)
{
    // Set before anything else is built, so code reached during construction can already find the
    // window.
    VedAzuvForm = this;
    setObjectName(QStringLiteral("VedAzuvForm"));
    setWindowTitle(QStringLiteral("VedAzuv"));
    // An application window of its own, with its own taskbar button.
    setWindowFlags(windowFlags() | Qt::Window);

    VedazuvDoc = new TQuorvelDoc(this);
    VedazuvDoc->SetOwnerForm(this);
    VedazuvDoc->SetIsVedazuv(true);
    m_workBook = new TQvWorkBook(this);
    m_workBook->setObjectName(QStringLiteral("VedazuvWorkBook"));
    // The document reaches its sheets through this link, so it is made before any command can ask
    // for a sheet.
    VedazuvDoc->WorkBookLink()->SetWorkBook(m_workBook);
    setCentralWidget(m_workBook);
    connect(m_workBook, &TQvWorkBook::tabRightClick, this, &TVedAzuvForm::SheetTabRightClick);

    createActions();
    createMenus();
    // Comes after createMenus, which creates m_tabMenu; earlier the document would be given a null
    // menu.
    VedazuvDoc->SetTabPopupMenu(m_tabMenu);
}

TVedAzuvForm::~TVedAzuvForm()
{
    // The windows are freed while VedazuvDoc still points to the document. The document and the
    // workbook are children of this window, so Qt deletes them after this body; clearing the
    // pointer here keeps other code from reaching them by then.
    freeWindows();
    if (Form1)
        Form1->IntoFrameVedazuv->setEnabled(false);
    VedazuvDoc = nullptr;
    VedAzuvForm = nullptr;
}

// The windows go before the sheets whose panels hold them.
void TVedAzuvForm::freeWindows()
{
    m_workBook->FreeAllForms();
    VedazuvDoc->CloseAllSheets();
}

void TVedAzuvForm::createActions()
{
    // Takes only void members of this class without parameters. CloseButton is made by hand
    // because QWidget::close returns a bool and so does not fit.
    const auto action = [this](const QString &text, void (TVedAzuvForm::*slot)()) {
        auto *a = new QAction(text, this);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    NewSheet = action(QStringLiteral("Új munkalap"), &TVedAzuvForm::NewSheetClick);
    NewTradeList = action(QStringLiteral("Új kötéslista"), &TVedAzuvForm::NewTradeListClick);
    NewQuoteBoard = action(QStringLiteral("Új BÉT tábla"), &TVedAzuvForm::NewQuoteBoardClick);
    NewsButton = action(TRSSForm::NewsName() + QStringLiteral(" hírek"), &TVedAzuvForm::NewsButtonClick);
    StaticDynamic = action(QStringLiteral("Statikus/Dinamikus"), &TVedAzuvForm::StaticDynamicClick);
    CloseButton = new QAction(QStringLiteral("Bezár"), this);
    connect(CloseButton, &QAction::triggered, this, &QWidget::close);

    m_toolBar = addToolBar(QStringLiteral("ToolBar"));
    m_toolBar->setObjectName(QStringLiteral("VedazuvToolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_toolBar->addActions({NewSheet, NewTradeList, NewQuoteBoard, NewsButton});
    m_toolBar->addSeparator();
    m_toolBar->addAction(StaticDynamic);
    m_toolBar->addSeparator();
    m_toolBar->addAction(CloseButton);
}

void TVedAzuvForm::createMenus()
{
    // The command is captured by value, since the lambda outlives this call, while VedazuvDoc is
    // read at the moment the entry is chosen.
    const auto toCharts = [this](QMenu *menu, const QString &text, TSysCommand command) {
        QAction *a = menu->addAction(text);
        connect(a, &QAction::triggered, this, [command] { VedazuvDoc->SendToAllCharts(command); });
        return a;
    };
    m_tabMenu = new QMenu(this);
    // The restore entry is created but hidden, so the menu shows only minimise and maximise for
    // all charts.
    toCharts(m_tabMenu, QStringLiteral("Mindet &előző méretre"), scRestore)->setVisible(false);
    toCharts(m_tabMenu, QStringLiteral("Mindet &kisméretre"), scMinimize);
    toCharts(m_tabMenu, QStringLiteral("Mindet &teljes méretre"), scMaximize);
    m_tabMenu->addSeparator();
    connect(m_tabMenu->addAction(QStringLiteral("Előző méret")), &QAction::triggered, this,
            [] { VedazuvDoc->SendToActiveForm(scRestore); });

    m_sheetMenu = new QMenu(this);
    connect(m_sheetMenu->addAction(QStringLiteral("Új &Munkalap")), &QAction::triggered, this,
            &TVedAzuvForm::NewSheetClick);
    connect(m_sheetMenu->addAction(QStringLiteral("Átnevezés")), &QAction::triggered, this,
            [] { VedazuvDoc->RenameActiveSheet(); });
    connect(m_sheetMenu->addAction(QStringLiteral("Töröl")), &QAction::triggered, this,
            [] { VedazuvDoc->DeleteSheet(); });
}

void TVedAzuvForm::NewSheetClick()
{
    // The new sheet is requested with an empty name.
    VedazuvDoc->NewSheetBottomTabs(QString());
}

void TVedAzuvForm::NewTradeListClick()
{
    VedazuvDoc->EnsureSheetBottomTabs();
    // The instruments are worked out at each click from the program's current list, not once at
    // start-up.
    VedazuvDoc->OpenListForm(ftKotesList, NewTradeListInstruments(ProgramState::Instruments()));
}

void TVedAzuvForm::NewQuoteBoardClick()
{
    VedazuvDoc->EnsureSheetBottomTabs();
    // Filled at once: while it was being built it did not yet know its sheet.
    if (auto *board = qobject_cast<TBetTablaForm *>(
            VedazuvDoc->OpenListForm(ftBetTabla, NewQuoteBoardInstruments(ProgramState::Instruments()))))
        board->FillBoard();
}

void TVedAzuvForm::NewsButtonClick()
{
    VedazuvDoc->EnsureSheetBottomTabs();
    VedazuvDoc->OpenForm(ftRss);
}

void TVedAzuvForm::StaticDynamicClick()
{
    // The windows are collected into a list first, so the switching below does not walk the
    // workbook's tabs.
    for (TQvForm *form : sheetWindows(m_workBook)) {
        if (form->FormType() != ftSmallGraf)
            continue;
        // The cast goes sideways to the time-axis interface, so this code needs no chart class.
        // Each chart flips its own state: with one automatic and one fixed chart, the two swap and
        // do not become alike.
        if (auto *chart = dynamic_cast<TTimeAxisSwitch *>(form))
            chart->SetTimeAxisAutomatic(!chart->TimeAxisAutomatic());
    }
}

void TVedAzuvForm::SheetTabRightClick(int x, int y)
{
    // The click arrives in client coordinates, but popup expects a screen position.
    m_sheetMenu->popup(VedazuvDoc->ClientToScreen(QPoint(x, y)));
}

void TVedAzuvForm::showEvent(QShowEvent *event)
{
    // Minimising and restoring are no hide and show of the workspace.
    if (!event->spontaneous()) {
        if (Form1) {
            // This flag is what later lets closeEvent write the placement; it is not reset when
            // the window hides.
            Form1->VedazuvShown = true;
            Form1->IntoFrameVedazuv->setEnabled(true);
        }
        // Placed before the base class handles the event, so the saved bounds are set before the
        // rest of the show is processed.
        PlaceFromSettings();
    }
    QMainWindow::showEvent(event);
    // Activation waits until the base class has handled the show; the dialogs are raised after it,
    // or the newly activated window could cover them.
    if (!event->spontaneous()) {
        update();
        activateWindow();
        TForm1::BringDialogsToFront();
    }
}

void TVedAzuvForm::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    // A spontaneous hide, such as minimising, leaves the action enabled because the workspace
    // still counts as shown.
    if (!event->spontaneous() && Form1)
        Form1->IntoFrameVedazuv->setEnabled(false);
}

void TVedAzuvForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The event arrives on losing activation as well as on gaining it; isActiveWindow keeps only
    // the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        TForm1::BringDialogsToFront();
}

void TVedAzuvForm::closeEvent(QCloseEvent *event)
{
    // A window never shown in this run has no placement of its own to keep.
    if (Form1 && Form1->VedazuvShown)
        WritePlacement();
    // Accepted whether or not a placement was written, so closing is not refused here.
    event->accept();
}

void TVedAzuvForm::PlaceFromSettings()
{
    if (!GlobalIni)
        return;
    // The defaults describe a 600 by 450 window at the top left corner, offered as the fallback
    // for the stored values.
    PlaceSavedWindow(*this, QString::fromLatin1(PlacementSection),
                     QRect(DefaultLeft, DefaultTop, DefaultWidth, DefaultHeight), DefaultMonitor);
}

void TVedAzuvForm::WritePlacement()
{
    if (!GlobalIni)
        return;
    const QString section = QString::fromLatin1(PlacementSection);
    WriteWindowMonitor(section, *this);
    WriteWindowBounds(section, *this);
}
