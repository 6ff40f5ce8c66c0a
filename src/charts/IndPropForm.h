#pragma once

#include "core/DeactivatingForm.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QKeyEvent;
class QMenu;
class QSpinBox;
class QToolButton;
class TDataCheckListBox;
class TIndData;
class TIndDataList;
class TQvChartContainer;
class TQvCustomOfficeSelector;
class TQvOfficeColorSelector;

// "IndPropForm": the borderless panel that drops down under a chart window's "Indikátorok" button. It lists
// the container's indicators for the period the container had when the panel opened, adds one of 27 kinds,
// deletes one, switches one on or off and edits its periods, price source, colours, width and the volume
// chart's average line. The panel edits working copies of the container's lists; every change of a working
// record is pushed at once into the container's record, whose indicator re-applies its settings and
// recalculates. Item i of the list always stands for list i of the container. The panel closes when
// another window takes over, on Enter and on Esc, and frees itself when closed. It is ClientWidth wide
// unless its font needs more room for an indicator's name or a price source; then it widens to show them
// whole, and never narrows again.
class TIndPropForm : public QWidget, public TDeactivatingForm
{
    Q_OBJECT
public:
    static constexpr int ClientWidth = 162;
    static constexpr int ClientHeight = 489;
    static constexpr int MenuItemCount = 27;

    // owner: the window that was active when the panel opened; it stays on top while the panel shows.
    TIndPropForm(TQvChartContainer *container, QWidget *owner);
    ~TIndPropForm() override;

    // The kinds the add menu's item at position gives: overlay kind and sub-chart kind, one of them 0.
    static std::pair<int, int> MenuKinds(int position);

    QToolButton *IndAddButton = nullptr;
    QToolButton *IndDelButton = nullptr;
    QMenu *IndMenu = nullptr;
    TDataCheckListBox *IndListBox = nullptr;
    QGroupBox *ParamBox = nullptr;
    QSpinBox *PeriodSet1 = nullptr;
    // Whole periods 1 to 100, or in float mode 1 to 5 in steps of 0,5 (the Bollinger band's width).
    QDoubleSpinBox *PeriodSet2 = nullptr;
    QSpinBox *PeriodSet3 = nullptr;
    QSpinBox *IndWidthSet = nullptr;
    TQvOfficeColorSelector *ColorSet1 = nullptr;
    TQvOfficeColorSelector *ColorSet2 = nullptr;
    QCheckBox *ForgMVA = nullptr;
    // The price source: "Close", "Open", "Min", "Max".
    QComboBox *MvaType = nullptr;

    TQvChartContainer *Container() const { return m_container; }
    int Period() const { return m_period; }
    // The working copy item index stands for; null outside the list.
    TIndDataList *WorkingList(int index) const;

    // Places the top-left corner at the screen point, kept on the screen under it, and shows the panel on
    // top of its owner.
    void ShowAt(const QPoint &screenPoint);

    void FillIndList();
    // The OnChange of every working record: pushes the record into the container's list of its row.
    void CopyChanged(TIndData *record);
    void IndListBoxClick();
    void IndListBoxClickCheck();
    void Mozgtlag1Click(int position);
    void IndDelButtonClick();
    void ResetParams();
    void ColorSelect(TQvOfficeColorSelector *picker, int toolIndex);
    void ColorStartDropDown(TQvOfficeColorSelector *picker);
    void ColorDropDownClose(TQvOfficeColorSelector *picker);
    void ColorDropDown(TQvOfficeColorSelector *picker);
    void FormDeactivate(QObject *sender) override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void createControls();
    void createMenu();
    TQvOfficeColorSelector *createColorPicker(int left);
    void enableParams(const TIndDataList &list, const TIndData &record);
    void setPeriod2FloatMode(bool on);
    // The working record of the period for the selected item; null without one.
    TIndData *selectedRecord() const;
    void addItem(std::unique_ptr<TIndDataList> copy, bool checked);
    void connectRecords(TIndDataList &copy);
    void runColorDialog(TQvOfficeColorSelector *picker);
    // The deactivate handler is installed once shown while no picker or colour dialog holds the panel.
    void updateHold();
    // Once nothing holds the panel open any more: the panel takes the keyboard back, or closes where the
    // program lost activation meanwhile.
    void reactivate();
    void fitWidth();

    QWidget *m_panel = nullptr;
    // The width added to the designed one.
    int m_extraWidth = 0;
    QPointer<TQvChartContainer> m_container;
    QPointer<QWidget> m_owner;
    int m_period = 0;
    std::vector<std::unique_ptr<TIndDataList>> m_copies;
    // Pickers whose drop-down is up, and colour dialogs running: while any, deactivation keeps the panel.
    std::vector<TQvOfficeColorSelector *> m_heldPickers;
    int m_dialogs = 0;
    bool m_shown = false;
    // The enabled state of the picker a drop-down of the other one disabled.
    bool m_otherPickerWasEnabled = true;
};
