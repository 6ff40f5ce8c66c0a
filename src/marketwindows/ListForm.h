#pragma once

#include "documents/QvForm.h"

#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class TQuorvelDoc;
class TReportList;
class TReportModel;

// The base of the market windows that show a report list (trade list, quote board, order book, top-ten
// tables): the list filling the window, the window's own menu bar with one item holding the main window's
// detach and attach actions, the popup menu of the list, the hub subscription of one change kind (dropped
// for every kind when the window goes), and the documents further windows open in.
class TListForm : public TQvForm
{
    Q_OBJECT
public:
    ~TListForm() override;

    TReportList *List() const { return m_list; }
    QMenuBar *AdvMainMenu1 = nullptr;
    QMenu *PopupMenu = nullptr;
    // The window's own items bound to the main window's "Leválaszt" and "Csatlakoztat".
    QAction *Levalaszt1 = nullptr;
    QAction *Csatlakoztat1 = nullptr;

    void EnableDockMenuItems(bool enabled) override;

    // The hub handler of the kind the window subscribed to.
    virtual void DataChanged(int kind) = 0;

    // The instrument the row actions work on: by default the one the selected row names; an empty
    // record without a selection.
    virtual TInstData SelectedInstrument() const;
    // "IntraDay Grafikon", "Ajánlati könyv" and "Kötéslista szűrve" for that instrument, in the window's
    // own document.
    void MenuItem1Click();
    void Ajnlatiknyv1Click();
    void Ktslistaszrve1Click();

protected:
    // menuCaption: the one item of the window's menu bar; withVedazuv: it also holds "Csatlakoztat
    // (Rurized)".
    TListForm(int formType, QMdiArea *parentPanel, bool isVedazuv, const QString &menuCaption,
              bool withVedazuv);

    // The list on its model; the window is laid out around it.
    void SetUpList(TReportModel *model);
    void Subscribe(int kind);
    TQuorvelDoc *Document() const;
    // Appends a separator and the window's own detach and attach items to the popup menu.
    void AddDockItems(bool withVedazuv);
    // The instruments the rows name, found by the caption of the selected row; none by default.
    virtual const TInstrumentList *RowInstruments() const { return nullptr; }

private:
    TReportList *m_list = nullptr;
    QMenu *m_menu = nullptr;
};
