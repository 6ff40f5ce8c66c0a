#pragma once

#include <QListWidget>
#include <QtGlobal>

// A check list whose items each carry a pointer-sized data value beside their check state (the
// indicator lists keep their indicator records there). The list never owns or frees what a value
// points to. OnClick follows the user's picking of an item (mouse or keys), OnClickCheck the user's
// ticking or unticking of one; changes made through the functions below raise neither.
class TDataCheckListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit TDataCheckListBox(QWidget *parent = nullptr);

    // Appends an unchecked item.
    void AddItem(const QString &text, quintptr value = 0);
    // The item's value; 0 for an item without one and for an index outside the list.
    quintptr GetItemData(int index) const;
    // Ignored for an index outside the list.
    void SetItemData(int index, quintptr value);

    bool Checked(int index) const;
    void SetChecked(int index, bool checked);

    // The selected item, -1 when none; setting -1 clears the selection.
    int ItemIndex() const;
    void SetItemIndex(int index);
    void DeleteSelected();
    // The item whose check the user changed last; -1 before any.
    int LastCheckedIndex() const { return m_lastChecked; }

    // Brackets many item changes into one repaint; the brackets nest.
    void BeginUpdate();
    void EndUpdate();

Q_SIGNALS:
    void OnClick(TDataCheckListBox *sender);
    void OnClickCheck(TDataCheckListBox *sender);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ItemDataChanged(const QModelIndex &first, const QModelIndex &last, const QList<int> &roles);

    bool m_settingCheck = false;
    int m_updateDepth = 0;
    int m_lastChecked = -1;
};
