/*
 * Lets the user move instruments between two sorted lists and then puts the result into the window
 * that opened the dialog. fillLists divides the instruments by that window's InstList, the arrow
 * handlers move items that carry their id, and OkClick looks those ids up in the table, replaces
 * InstList and has the window rebuild its rows. InstList is not touched before OkClick.
 */
#include "marketwindows/InstForm.h"

#include "core/GlassButton.h"
#include "core/ProgramState.h"
#include "core/TitleBar.h"
#include "marketwindows/BetTablaForm.h"
#include "marketwindows/KotesListForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScopeGuard>
#include <QSet>

namespace {

constexpr int BuxId = 1;
constexpr int BumixId = 98;

void addItem(QListWidget *list, const QString &text, int id)
{
    auto *item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, id);
}

// The new item is made first, since its text and id are read from the one that is then deleted.
// takeItem hands over ownership, so without the delete the old item would leak.
void moveItem(QListWidget *from, int row, QListWidget *to)
{
    addItem(to, from->item(row)->text(), TInstForm::ItemId(from, row));
    delete from->takeItem(row);
}

TGlassButton *button(QWidget *parent, const QString &text, const QRect &place)
{
    auto *b = new TGlassButton(parent);
    b->setText(text);
    b->setGeometry(place);
    return b;
}

} // namespace

TInstForm::TInstForm(TBetTablaForm *quoteBoard, TKotesListForm *tradeList, QWidget *parent)
    : QDialog(parent), m_quoteBoard(quoteBoard), m_tradeList(tradeList)
{
    setObjectName(QStringLiteral("InstForm"));
    setWindowTitle(QStringLiteral("Instrumentumok kiválasztása"));
    setFixedSize(419, 326);
    TitleBar::Fit(this);
    (new QLabel(QStringLiteral("Választható:"), this))->move(5, 5);
    (new QLabel(QStringLiteral("Kiválasztott:"), this))->move(229, 5);
    ListBox1 = new QListWidget(this);
    ListBox1->setGeometry(5, 24, 186, 233);
    ListBox2 = new QListWidget(this);
    ListBox2->setGeometry(229, 24, 185, 233);
    AdvGlassButton1 = button(this, QStringLiteral("«"), QRect(197, 40, 26, 25));
    AdvGlassButton2 = button(this, QStringLiteral("‹"), QRect(196, 80, 26, 25));
    AdvGlassButton3 = button(this, QStringLiteral("›"), QRect(197, 168, 26, 25));
    AdvGlassButton4 = button(this, QStringLiteral("»"), QRect(197, 208, 26, 25));
    AdvGlassButton5 = button(this, QStringLiteral("OK"), QRect(120, 280, 70, 32));
    AdvGlassButton6 = button(this, QStringLiteral("Mégse"), QRect(229, 280, 70, 32));
    connect(AdvGlassButton1, &QAbstractButton::clicked, this, &TInstForm::AllBack);
    connect(AdvGlassButton2, &QAbstractButton::clicked, this, &TInstForm::SelectedBack);
    connect(AdvGlassButton3, &QAbstractButton::clicked, this, &TInstForm::SelectedOver);
    connect(AdvGlassButton4, &QAbstractButton::clicked, this, &TInstForm::AllOver);
    connect(AdvGlassButton5, &QAbstractButton::clicked, this, &TInstForm::OkClick);
    connect(AdvGlassButton6, &QAbstractButton::clicked, this, &QDialog::reject);
    fillLists();
}

int TInstForm::ItemId(const QListWidget *list, int row)
{
    const QListWidgetItem *item = list->item(row);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void TInstForm::fillLists()
{
    // The trade list wins if both windows are given, as in OkClick.
    const TInstrumentList *chosen = m_tradeList    ? &m_tradeList->InstList
                                    : m_quoteBoard ? &m_quoteBoard->InstList
                                                   : nullptr;
    QSet<int> chosenIds;
    if (chosen) {
        for (const TInstData &record : *chosen) {
            addItem(ListBox2, record.Name, record.Id);
            chosenIds.insert(record.Id);
        }
    }
    const InstrumentsById &table = ProgramState::Instruments();
    // Id 1 is offered for a quote board only, id 98 for both kinds of window. They are added by id
    // because the loop below takes only records of type 1.
    if (m_quoteBoard && !chosenIds.contains(BuxId) && table.Contains(BuxId))
        addItem(ListBox1, QStringLiteral("BUX"), BuxId);
    if (!chosenIds.contains(BumixId) && table.Contains(BumixId))
        addItem(ListBox1, QStringLiteral("BUMIX"), BumixId);
    for (const TInstData &record : table.Instruments()) {
        if (record.InstType == 1 && !chosenIds.contains(record.Id))
            addItem(ListBox1, record.Name, record.Id);
    }
    // Sorting is switched on after the filling, so the items are not sorted in one by one. It
    // stays on, and an item moved later falls into its place by name.
    for (QListWidget *list : {ListBox1, ListBox2}) {
        list->setSortingEnabled(true);
        list->sortItems();
    }
}

void TInstForm::AllBack()
{
    while (ListBox2->count() > 0)
        moveItem(ListBox2, 0, ListBox1);
}

void TInstForm::SelectedBack()
{
    // A list can have a current item that is not selected, so both are checked; otherwise nothing
    // moves.
    if (ListBox2->currentItem() && ListBox2->currentItem()->isSelected())
        moveItem(ListBox2, ListBox2->currentRow(), ListBox1);
}

void TInstForm::SelectedOver()
{
    if (ListBox1->currentItem() && ListBox1->currentItem()->isSelected())
        moveItem(ListBox1, ListBox1->currentRow(), ListBox2);
}

void TInstForm::AllOver()
{
    while (ListBox1->count() > 0)
        moveItem(ListBox1, 0, ListBox2);
}

// The new list takes the order of the right-hand list, by name. Its records come from the table,
// not from the list the dialog was opened with, and an id the table does not have is dropped.
void TInstForm::OkClick()
{
    const InstrumentsById &table = ProgramState::Instruments();
    TInstrumentList chosen;
    for (int row = 0; row < ListBox2->count(); ++row) {
        if (table.Contains(ItemId(ListBox2, row)))
            chosen.Add(table.GetItem(ItemId(ListBox2, row)));
    }
    if (m_tradeList) {
        // While Paused is set, TKotesListForm::DataChanged returns at once, so no notification
        // appends rows between the change of the list and the rebuild. The guard clears it on
        // every way out and holds its own QPointer, in case the window is gone by then.
        m_tradeList->Paused = true;
        const auto resume = qScopeGuard([list = m_tradeList] {
            if (list)
                list->Paused = false;
        });
        m_tradeList->InstList = chosen;
        m_tradeList->RebuildRows();
        m_tradeList->UpdateCaption();
    } else if (m_quoteBoard) {
        m_quoteBoard->InstList = chosen;
        m_quoteBoard->RebuildRows();
    }
    accept();
}

void TInstForm::keyPressEvent(QKeyEvent *event)
{
    // Enter is taken here before QDialog could press a default button with it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        event->accept();
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SetFormHighlight(bool flag, TQvForm *window)
{
    if (window)
        window->SetHighlighted(flag);
}

void ShowInstForm(TBetTablaForm *quoteBoard, TKotesListForm *tradeList)
{
    // exec runs an event loop in which a window can be destroyed. These pointers then turn null,
    // which SetFormHighlight ignores, while the raw arguments would dangle.
    QPointer<TBetTablaForm> board(quoteBoard);
    QPointer<TKotesListForm> trades(tradeList);
    TInstForm dialog(quoteBoard, tradeList, QApplication::activeWindow());
    SetFormHighlight(true, quoteBoard);
    SetFormHighlight(true, tradeList);
    const auto unmark = qScopeGuard([&] {
        SetFormHighlight(false, board);
        SetFormHighlight(false, trades);
    });
    dialog.exec();
}
