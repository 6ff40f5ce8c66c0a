// The main window's instrument pager, trees, Yahoo list, drawing buttons and file-data command.
#include "charts/DrawTypePicture.h"
#include "charts/GrafForm.h"
#include "charts/QuorvelView.h"
#include "core/DialogForm.h"
#include "core/Reszveny.h"
#include "documents/QuorvelDoc.h"
#include "platform/ScreenFit.h"
#include "shell/FileForm.h"
#include "shell/FindForm.h"
#include "shell/Form1.h"
#include "shell/InstrumentPage.h"
#include "shell/InstrumentPager.h"
#include "shell/InstrumentPagerTabs.h"
#include "shell/InstrumentTreeDelegate.h"
#include "shell/YahooInstFile.h"

#include <QApplication>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QStandardItemModel>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <cstdlib>

namespace {

// The captions of B1 to B16, shown as their hints.
const QStringList DrawButtonCaptions = {
    QStringLiteral("Rajz ki"),
    QStringLiteral("Vonal"),
    QStringLiteral("Vízszintes Párhuzamos"),
    QStringLiteral("Vízszintes Vonal"),
    QStringLiteral("Függőleges Vonal"),
    QStringLiteral("Háromszög"),
    QStringLiteral("Téglalap"),
    QStringLiteral("Ellipszis"),
    QStringLiteral("Fibonacci"),
    QStringLiteral("Fibonacci Körök"),
    QStringLiteral("Fibonacci Extension"),
    QStringLiteral("Fibonacci Legyező"),
    QStringLiteral("Fibonacci időzónák"),
    QStringLiteral("Függőleges Fibonacci"),
    QStringLiteral("Szöveg"),
    QStringLiteral("Mindet törli"),
};

// A tree drag carries its node through the drag's source; the data only names what is dragged.
const QString TreeNodeMimeType = QStringLiteral("application/x-quorvel-tree-node");

// The first small step of the mouse on a tree that arms a drag, in pixels either way.
constexpr int DragArmPixels = 2;

} // namespace

// Builds the pager with the Yahoo panel as panel 0. AddPanel keeps its tree out of TreeList. The
// panel is set up before AddPanel, which reads its caption for the tab, and before OpenPanel,
// which places it by its lock and width.
void TForm1::createPager()
{
    IPager = new TInstrumentPager(centralWidget());
    auto *yahoo = new TInstrumentPage;
    yahoo->setObjectName(QStringLiteral("Yahoo"));
    yahoo->SetCaption(QStringLiteral("Yahoo"));
    yahoo->SetLockHints(QStringLiteral("Rögzít"), QStringLiteral("Felold"));
    yahoo->SetLocked(true);
    // The strip's width is taken off because the pager adds it again when it holds a locked panel.
    yahoo->SetOpenWidth(TInstrumentPager::DesignWidth - TInstrumentPagerTabs::StripWidth);

    auto *top = new QWidget;
    auto *row = new QHBoxLayout(top);
    row->setContentsMargins(4, 4, 4, 4);
    FindButton = new QToolButton(top);
    FindButton->setText(QStringLiteral("Instrumentum kereső"));
    FindButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FindButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row->addWidget(FindButton);
    yahoo->SetTopWidget(top);
    connect(FindButton, &QToolButton::clicked, this, &TForm1::FindButtonClick);

    YahooTree = yahoo->Tree();
    YahooTree->setObjectName(QStringLiteral("YahooTree"));
    m_yahooModel = new QStandardItemModel(this);
    YahooTree->setModel(m_yahooModel);
    YahooTree->setItemDelegate(new TInstrumentTreeDelegate(YahooTree));
    // Mouse events of an item view arrive at its viewport, so the filter sits there and not on the
    // tree.
    YahooTree->viewport()->installEventFilter(this);
    IPager->AddPanel(yahoo);
    IPager->OpenPanel(0);

    RestorePanelsButton = new QToolButton;
    RestorePanelsButton->setObjectName(QStringLiteral("RestorePanelsButton"));
    RestorePanelsButton->setText(QStringLiteral("Panelek visszaállítása"));
    RestorePanelsButton->setAutoRaise(true);
    connect(RestorePanelsButton, &QToolButton::clicked, IPager, &TInstrumentPager::ResetPanelWidths);
}

void TForm1::createDrawButtons()
{
    // Names count from B1, while pictures and captions count from 0: B2 gets picture 1 and the
    // caption "Vonal".
    for (int i = 1; i <= DrawButtonCaptions.size(); ++i) {
        QAction *button = m_toolBar->addAction(DrawTypePicture(i - 1), DrawButtonCaptions[i - 1]);
        button->setObjectName(QStringLiteral("B%1").arg(i));
        button->setToolTip(DrawButtonCaptions[i - 1]);
        // The number is read back from the object name, "B12" giving 12, so the names must keep
        // one letter before the digits.
        connect(button, &QAction::triggered, this,
                [this, button] { DrawButtonClick(button->objectName().mid(1).toInt()); });
        DrawButtons.append(button);
    }
}

// Does nothing when the current window is missing or holds no chart. With 16 captions, button 16
// calls Mindettrli1Click, and 1 to 15 call Rajzki1Click with one less, so button 2 gives 1.
void TForm1::DrawButtonClick(int number)
{
    const QMdiSubWindow *sub = m_mdiArea->currentSubWindow();
    auto *chart = sub ? qobject_cast<TGrafForm *>(sub->widget()) : nullptr;
    if (!chart)
        return;
    if (number == DrawButtonCaptions.size())
        chart->Mindettrli1Click();
    else if (number >= 1 && number < DrawButtonCaptions.size())
        chart->Rajzki1Click(number - 1);
}

void TForm1::AddInstrumentPages()
{
    for (int i = 0; i < InstrumentTrees.Count(); ++i) {
        const InstrumentPages::Page &page = InstrumentTrees.GetPage(i);
        IPager->AddPage(page.Caption, page.ComponentName);
        // AddPage has just appended its tree, so the last index is the new one. It is not the
        // panel's index, as the Yahoo panel is counted only there.
        QTreeView *tree = IPager->GetTree(IPager->TreeCount() - 1);
        // The view does not take ownership of the model, so the page in InstrumentTrees must keep
        // it for as long as the tree shows it.
        tree->setModel(page.Tree.get());
        hookTree(tree);
    }
    // Opens the first page's panel, which closes the Yahoo panel. Without pages the Yahoo panel
    // stays as it is.
    IPager->RestorePanels();
}

void TForm1::hookTree(QTreeView *tree)
{
    tree->setItemDelegate(new TInstrumentTreeDelegate(tree));
    tree->viewport()->installEventFilter(this);
    connect(tree, &QTreeView::doubleClicked, this, [this, tree] { TreeDblClick(tree); });
}

// Finds the tree as the parent of the watched viewport; events of other objects go straight to the
// base class. A press is noted and still passed on, so the tree handles it as usual.
bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    auto *tree = watched->isWidgetType() ? qobject_cast<QTreeView *>(watched->parent()) : nullptr;
    if (tree && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove)) {
        const auto &mouse = static_cast<const QMouseEvent &>(*event);
        if (event->type() == QEvent::MouseButtonPress)
            InstTreeMouseDown(tree, mouse.position().toPoint());
        // The move that started a drag is over when the drag is: the tree would select the row it is over.
        else if (InstTreeMouseMove(tree, mouse))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// The trees have their own expanding on double click switched off, so the node is expanded here,
// before the call ends for a group node.
void TForm1::TreeDblClick(QTreeView *tree)
{
    const QModelIndex node = tree->currentIndex();
    if (!node.isValid())
        return;
    tree->expand(node);
    // A group node only opens; a chart of a group would end in a failed download.
    const std::optional<int> id = InstrumentPages::InstrumentOf(node);
    if (!id)
        return;
    EnsureWorkBookFile();
    MainDoc->EnsureSheet();
    auto *chart = qobject_cast<TGrafForm *>(MainDoc->OpenForm(ftGraf));
    if (!chart)
        return;
    chart->ShowMaximizedState();
    chart->LoadTreeInstrument(*id);
}

// Starts a new gesture and drops an armed drag left from the last one. Over empty space the row is
// invalid, which later keeps a drag from starting.
void TForm1::InstTreeMouseDown(QTreeView *tree, const QPoint &position)
{
    MouseDownX = position.x();
    MouseDownY = position.y();
    m_pressedRow = tree->indexAt(position);
    m_dragArmedAt.reset();
}

// Returns true only after a drag has run. A move of more than 2 pixels on either axis arms the
// drag, and the start distance then counts from that point. With a press at x 50, x 52 does
// nothing and x 53 arms; if the start distance is 10, x 63 starts the drag.
bool TForm1::InstTreeMouseMove(QTreeView *tree, const QMouseEvent &event)
{
    if (!(event.buttons() & Qt::LeftButton))
        return false;
    const QPoint at = event.position().toPoint();
    if (!m_dragArmedAt) {
        if (std::abs(at.x() - MouseDownX) > DragArmPixels || std::abs(at.y() - MouseDownY) > DragArmPixels)
            m_dragArmedAt = at;
        return false;
    }
    if ((at - *m_dragArmedAt).manhattanLength() < QApplication::startDragDistance())
        return false;
    m_dragArmedAt.reset();
    // A row of another model, left from before the tree's model was changed, cannot become its
    // current row.
    if (!m_pressedRow.isValid() || m_pressedRow.model() != tree->model())
        return false;
    // A drop takes the tree's current row. The tree may not have made the pressed row current (a press
    // on a group's arrow selects nothing), so the drag makes it so.
    tree->setCurrentIndex(m_pressedRow);
    // Qt deletes the drag object when it is done, and the drag owns the mime data, so neither is
    // deleted here.
    auto *drag = new QDrag(tree);
    auto *mime = new QMimeData;
    mime->setData(TreeNodeMimeType, tree->currentIndex().data().toString().toUtf8());
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction);
    return true;
}

void TForm1::FindButtonClick()
{
    // The form is deleted on closing, so it is gone once exec returns and must not be used after
    // that.
    const QPointer<TFindForm> form = new TFindForm(m_yahooModel, this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->adjustSize();
    ScreenFit::CentreOver(form, QApplication::activeWindow() ? QApplication::activeWindow() : this);
    form->exec();
}

void TForm1::ReadYahooInst()
{
    const QString name = YahooInstFile::DefaultFileName();
    if (!QFileInfo::exists(name))
        return;
    YahooInstFile file;
    if (file.Read(name, *m_yahooModel))
        return;
    // Kept aside, so that the list written at exit does not replace it unseen.
    const QString kept = name + QStringLiteral(".bak");
    // QFile::rename does not overwrite, so an older .bak has to go first, or the list that failed
    // to load would stay in place.
    QFile::remove(kept);
    QFile::rename(name, kept);
}

void TForm1::WriteYahooInst()
{
    YahooInstFile file;
    if (!file.Write(*m_yahooModel, YahooInstFile::DefaultFileName()))
        ShowDialog(QStringLiteral("A Yahoo instrumentumlista nem menthető!\r") + file.errorString(), dtError,
                   mbOK);
}

void TForm1::FileDataClick()
{
    QString name;
    QString ticker;
    QString fileName;
    if (!AskFileData(name, ticker, fileName))
        return;
    EnsureWorkBookFile();
    MainDoc->EnsureSheet();
    auto *chart = qobject_cast<TGrafForm *>(MainDoc->OpenForm(ftGraf));
    if (!chart)
        return;
    chart->ShowMaximizedState();
    chart->setWindowTitle(name);
    TQuorvelView *view = chart->View();
    // LoadFromFile takes no arguments, so the file name, name and code are put in place before it
    // runs.
    view->SetFileName(fileName);
    view->Reszveny().InstData.Name = name;
    view->Reszveny().InstData.Code = ticker;
    view->LoadFromFile();
}
