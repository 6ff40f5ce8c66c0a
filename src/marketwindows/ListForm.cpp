/*
 * Builds the common frame of a list window and turns the selected row into the instrument that
 * further windows are opened for. The constructor creates the menus and the list; a derived window
 * then hands over its model through SetUpList and asks for change notices through Subscribe. The
 * row actions resolve their target with SelectedInstrument and do nothing when it has Id 0 or the
 * window has no document.
 */
#include "marketwindows/ListForm.h"

#include "core/ProgramState.h"
#include "core/XrChangeMgr.h"
#include "documents/QuorvelDoc.h"
#include "marketwindows/MarketRefresh.h"
#include "marketwindows/ReportList.h"
#include "marketwindows/ReportModel.h"

#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

TListForm::TListForm(int formType, QMdiArea *parentPanel, bool isVedazuv, const QString &menuCaption,
                     bool withVedazuv)
    : TQvForm(formType, parentPanel, isVedazuv)
{
    AdvMainMenu1 = new QMenuBar(this);
    m_menu = AdvMainMenu1->addMenu(menuCaption);
    // Without main window actions both dock items stay null, so AddDockItems and
    // EnableDockMenuItems test them before use.
    if (const MainWindowActions *main = ProgramState::MainActions()) {
        // A separate action that borrows the text and forwards the click, so it can be enabled or
        // disabled here without touching the main window's own action.
        Levalaszt1 = m_menu->addAction(main->Detach->text());
        connect(Levalaszt1, &QAction::triggered, main->Detach, &QAction::trigger);
        // Attaching needs a floating window: the item is enabled only while this one floats.
        Csatlakoztat1 = m_menu->addAction(main->IntoFrame->text());
        Csatlakoztat1->setEnabled(Host() == FormHost::Floating);
        connect(Csatlakoztat1, &QAction::triggered, main->IntoFrame, &QAction::trigger);
        if (withVedazuv)
            m_menu->addAction(main->IntoFrameVedazuv);
    }
    PopupMenu = new QMenu(this);
    m_list = new TReportList(this);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The list reports the position in viewport coordinates, so it is mapped from the viewport and
    // not from the list itself.
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu->popup(m_list->viewport()->mapToGlobal(pos)); });
    m_list->SetDragWindow([this] { return HostWindow(); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(AdvMainMenu1);
    layout->addWidget(m_list, 1);
}

TListForm::~TListForm()
{
    // The rows' colour rules belong to the derived window, gone by now: hiding the list while the widget
    // itself is torn down must not lay the rows out again.
    m_list->SetReportModel(nullptr);
    ChangeMgr->Unsubscribe(this, ckAll, &TListForm::DataChanged);
}

void TListForm::SetUpList(TReportModel *model)
{
    // The window becomes the model's parent and deletes it with its other children, after the
    // destructor body has taken the model off the list.
    model->setParent(this);
    m_list->SetReportModel(model);
}

void TListForm::Subscribe(int kind)
{
    ChangeMgr->Subscribe(this, kind, this, &TListForm::DataChanged);
}

TQuorvelDoc *TListForm::Document() const
{
    return MarketRefresh::OwnDocument(*this);
}

void TListForm::AddDockItems(bool withVedazuv)
{
    PopupMenu->addSeparator();
    if (Levalaszt1)
        PopupMenu->addAction(Levalaszt1);
    if (Csatlakoztat1)
        PopupMenu->addAction(Csatlakoztat1);
    const MainWindowActions *main = ProgramState::MainActions();
    if (withVedazuv && main)
        PopupMenu->addAction(main->IntoFrameVedazuv);
}

void TListForm::EnableDockMenuItems(bool enabled)
{
    // The two items are always opposites: enabled = true allows detaching and greys out attaching,
    // false the reverse.
    if (Levalaszt1)
        Levalaszt1->setEnabled(enabled);
    if (Csatlakoztat1)
        Csatlakoztat1->setEnabled(!enabled);
}

TInstData TListForm::SelectedInstrument() const
{
    const int row = m_list->SelectedRow();
    const TInstrumentList *instruments = RowInstruments();
    if (row < 0 || !instruments)
        return {};
    // The text of column 0 is the lookup key, so a window whose first column does not hold the
    // instrument's name has to override this method.
    return FindInstrumentByName(m_list->ReportModel()->CellText(row, 0), *instruments);
}

void TListForm::MenuItem1Click()
{
    const TInstData inst = SelectedInstrument();
    if (inst.Id != 0 && Document())
        Document()->OpenIntradayChart(inst);
}

void TListForm::Ajnlatiknyv1Click()
{
    const TInstData inst = SelectedInstrument();
    if (inst.Id != 0 && Document())
        Document()->OpenOfferBook(inst);
}

void TListForm::Ktslistaszrve1Click()
{
    const TInstData inst = SelectedInstrument();
    if (inst.Id == 0 || !Document())
        return;
    TInstrumentList one;
    one.Add(inst);
    Document()->OpenFilteredTradeList(one);
}
