/*
 * Adds a data value per item to a check list and tells the user's actions from the program's.
 * Check changes of both kinds arrive through the model's dataChanged signal, and a flag held
 * during SetChecked filters out the program's own. Picks are reported from the mouse and key
 * handlers after the base class has updated the selection.
 */
#include "controls/DataCheckListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>

namespace {

constexpr int DataRole = Qt::UserRole;

} // namespace

TDataCheckListBox::TDataCheckListBox(QWidget *parent) : QListWidget(parent)
{
    connect(model(), &QAbstractItemModel::dataChanged, this, &TDataCheckListBox::ItemDataChanged);
}

void TDataCheckListBox::AddItem(const QString &text, quintptr value)
{
    // The item is fully set up before it joins the list, so these settings send no dataChanged and
    // raise no OnClickCheck. The list then owns the item.
    auto *entry = new QListWidgetItem(text);
    entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
    entry->setCheckState(Qt::Unchecked);
    entry->setData(DataRole, QVariant::fromValue(value));
    addItem(entry);
}

quintptr TDataCheckListBox::GetItemData(int index) const
{
    const QListWidgetItem *entry = item(index);
    return entry ? entry->data(DataRole).value<quintptr>() : 0;
}

void TDataCheckListBox::SetItemData(int index, quintptr value)
{
    if (QListWidgetItem *entry = item(index))
        entry->setData(DataRole, QVariant::fromValue(value));
}

bool TDataCheckListBox::Checked(int index) const
{
    const QListWidgetItem *entry = item(index);
    return entry && entry->checkState() == Qt::Checked;
}

void TDataCheckListBox::SetChecked(int index, bool checked)
{
    QListWidgetItem *entry = item(index);
    if (!entry)
        return;
    // The model signals during setCheckState, so the flag must already be set. The guard restores
    // its earlier value on leaving.
    const QScopedValueRollback guard(m_settingCheck, true);
    entry->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

int TDataCheckListBox::ItemIndex() const
{
    // This reads the selection, not the current row, which can exist without being selected.
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void TDataCheckListBox::SetItemIndex(int index)
{
    if (index < 0)
        clearSelection();
    setCurrentRow(index);
}

void TDataCheckListBox::DeleteSelected()
{
    // The pointers are copied first, because deleting an item also takes it out of the list and
    // the selection.
    const QList<QListWidgetItem *> selected = selectedItems();
    for (QListWidgetItem *entry : selected)
        delete entry;
}

void TDataCheckListBox::BeginUpdate()
{
    if (m_updateDepth++ == 0)
        setUpdatesEnabled(false);
}

void TDataCheckListBox::EndUpdate()
{
    // Only the outermost EndUpdate turns painting on again, and one without a matching BeginUpdate
    // is ignored.
    if (m_updateDepth > 0 && --m_updateDepth == 0)
        setUpdatesEnabled(true);
}

void TDataCheckListBox::ItemDataChanged(const QModelIndex &first, const QModelIndex &,
                                        const QList<int> &roles)
{
    if (!m_settingCheck && roles.contains(Qt::CheckStateRole)) {
        // Stored before the signal so that a handler can ask LastCheckedIndex. Changes of other
        // roles, such as the data value, are passed over.
        m_lastChecked = first.row();
        Q_EMIT OnClickCheck(this);
    }
}

void TDataCheckListBox::mousePressEvent(QMouseEvent *event)
{
    QListWidget::mousePressEvent(event);
    // Pressing the item already selected counts as a click too; pressing empty space does not.
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()))
        Q_EMIT OnClick(this);
}

void TDataCheckListBox::keyPressEvent(QKeyEvent *event)
{
    const int before = ItemIndex();
    QListWidget::keyPressEvent(event);
    // A key that leaves the selected row as it was raises no OnClick.
    if (ItemIndex() != before)
        Q_EMIT OnClick(this);
}
