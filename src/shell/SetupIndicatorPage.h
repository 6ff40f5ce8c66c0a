#pragma once

#include "charts/IndData.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidgetItem;
class QSpinBox;
class QToolButton;
class TDataCheckListBox;
class TQvOfficeColorSelector;

// The "Indikátorok" page of the settings dialog: the default indicator set a new chart starts with. Each
// item of the list carries one indicator list of the page; every edit goes to the record of the selected
// period of the selected item. Items take their sorted place when added and keep it when their text
// changes.
class TSetupIndicatorPage : public QWidget
{
    Q_OBJECT
public:
    explicit TSetupIndicatorPage(QWidget *parent = nullptr);
    ~TSetupIndicatorPage() override;

    // Period codes as the period selector orders them; the page opens on the daily period.
    static constexpr int DefaultPeriod = 7;

    // The built-in set: the overlay kinds 1-7 and the sub-chart kinds 1-18, nothing active.
    void FillDefaults();
    // Replaces the items by the given lists.
    void SetLists(IndDataListVector lists);
    // The indicators in the list's order.
    IndDataListVector::size_type Count() const { return m_lists.size(); }
    std::vector<const TIndDataList *> ListsInOrder() const;
    // The selected period's code when "Az összes intervallumon ezt alkalmazza!" is checked, else -1.
    int SamePeriod() const;

    // An indicator of the kind with its defaults, unchecked, at its sorted place; returns its row.
    int AddIndicator(int seriesKind, int chartKind);
    void DeleteSelected();
    void SelectItem(int row);
    void SetPeriod(int period);
    int Period() const;
    TIndDataList *ListAt(int row) const;

    // Controls, for the dialog and its tests.
    TDataCheckListBox *List = nullptr;
    TQvOfficeColorSelector *ColorPicker1 = nullptr;
    TQvOfficeColorSelector *ColorPicker2 = nullptr;
    QLabel *WidthLabel = nullptr;
    QSpinBox *WidthEdit = nullptr;
    QCheckBox *MvaCheck = nullptr;
    QSpinBox *HeightEdit = nullptr;
    QToolButton *AddButton = nullptr;
    QToolButton *DeleteButton = nullptr;
    QSpinBox *Param1 = nullptr;
    QDoubleSpinBox *Param2 = nullptr;
    QSpinBox *Param3 = nullptr;
    QComboBox *PeriodCombo = nullptr;
    QCheckBox *AllPeriodsCheck = nullptr;
    QComboBox *SourceCombo = nullptr;

private:
    void buildControls();
    void buildAddMenu();
    int insertSorted(TIndDataList *list);
    QString itemText(const TIndDataList &list) const;
    void showSelected();
    void resetFields();
    void setParam2Mode(bool floating);
    TIndData *selectedRecord() const;
    TIndDataList *selectedList() const;
    void itemChanged(QListWidgetItem *item);
    void periodChanged();

    IndDataListVector m_lists;
    bool m_filling = false;
};
