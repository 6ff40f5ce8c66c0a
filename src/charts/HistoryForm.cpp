/*
 * Shows the back and forward lists of a history in two tabs and lets the user delete entries or
 * send one to a new window. The boxes hold captions only; the row number is the index into the
 * matching THistList, so FillBoxes runs again after a deletion that leaves the dialog open. The
 * menu actions work on m_activeBox, which a mouse press or a tab change sets, and activeList
 * translates that box into its list.
 */
#include "charts/HistoryForm.h"

#include "charts/HistoryList.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>
#include <QVBoxLayout>

THistoryForm::THistoryForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Előzmények rendezése"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    AdvPopupMenu1 = new QMenu(this);
    rl1 = AdvPopupMenu1->addAction(QStringLiteral("Töröl"), this, &THistoryForm::rl1Click);
    Mindettrl1 =
        AdvPopupMenu1->addAction(QStringLiteral("Mindet töröl"), this, &THistoryForm::Mindettrl1Click);
    Megnyitsjablakban1 = AdvPopupMenu1->addAction(QStringLiteral("Megnyitás új ablakban"), this,
                                                  &THistoryForm::Megnyitsjablakban1Click);

    AdvOfficePager1 = new QTabWidget(this);
    PrevListBox = makeListBox();
    NextListBox = makeListBox();
    AdvOfficePager1->addTab(PrevListBox, QStringLiteral("Vissza"));
    AdvOfficePager1->addTab(NextListBox, QStringLiteral("Előre"));
    AdvOfficePager1->setCurrentIndex(0);
    // Connected after the first page is chosen, so m_activeBox stays null until a press or a tab
    // change; activeList and the actions allow for that.
    connect(AdvOfficePager1, &QTabWidget::currentChanged, this, &THistoryForm::AdvOfficePager1Change);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(AdvOfficePager1);
    setFixedSize(320, 280);
}

QListWidget *THistoryForm::makeListBox()
{
    auto *box = new QListWidget;
    box->setToolTip(QStringLiteral("Jobb klikk"));
    // Mouse presses in an item view go to its viewport, so a filter on the box itself would miss
    // them.
    box->viewport()->installEventFilter(this);
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(box, &QWidget::customContextMenuRequested, this,
            [this, box](const QPoint &at) { AdvPopupMenu1->popup(box->viewport()->mapToGlobal(at)); });
    return box;
}

void THistoryForm::SetHistoryList(THistoryList *list)
{
    m_historyList = list;
    FillBoxes();
}

void THistoryForm::FillBoxes()
{
    // A missing list leaves its box empty. Rows are added in list order, which keeps row and index
    // equal.
    const auto fill = [](QListWidget *box, const THistList *list) {
        box->clear();
        for (int i = 0; list && i < list->Count(); ++i)
            box->addItem(list->GetItem(i)->Caption());
    };
    fill(PrevListBox, m_historyList ? m_historyList->PrevList() : nullptr);
    fill(NextListBox, m_historyList ? m_historyList->NextList() : nullptr);
}

void THistoryForm::AdvOfficePager1Change(int page)
{
    m_activeBox = page == 0 ? PrevListBox : NextListBox;
}

// A press makes its box the active one; the right button also selects the item under the mouse. The menu
// follows as the box's context menu.
bool THistoryForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        QListWidget *box = watched == PrevListBox->viewport() ? PrevListBox : NextListBox;
        m_activeBox = box;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            if (QListWidgetItem *item = box->itemAt(mouse->position().toPoint()))
                box->setCurrentItem(item);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

THistList *THistoryForm::activeList() const
{
    if (!m_historyList || !m_activeBox)
        return nullptr;
    return m_activeBox == PrevListBox ? m_historyList->PrevList() : m_historyList->NextList();
}

void THistoryForm::rl1Click()
{
    THistList *list = activeList();
    const int row = m_activeBox ? m_activeBox->currentRow() : -1;
    // The list can change after the boxes were filled, so the row is checked against its present
    // count.
    if (!list || row < 0 || row >= list->Count())
        return;
    list->Delete(row);
    FillBoxes();
}

void THistoryForm::Mindettrl1Click()
{
    if (THistList *list = activeList())
        list->Clear();
    FillBoxes();
}

void THistoryForm::Megnyitsjablakban1Click()
{
    THistList *list = activeList();
    const int row = m_activeBox ? m_activeBox->currentRow() : -1;
    if (!list || row < 0 || row >= list->Count())
        return;
    // The signal passes a reference to the item, so the deletion has to come after it. A connected
    // slot may destroy the history or shorten the list; m_historyList turns null in the first case
    // and is tested before list, which points into it.
    Q_EMIT OpenInNewWindow(*list->GetItem(row));
    if (m_historyList && row < list->Count())
        list->Delete(row);
    close();
}

void THistoryForm::keyPressEvent(QKeyEvent *event)
{
    // Taken before QDialog handles them, so the three keys end the dialog alike through close().
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}
