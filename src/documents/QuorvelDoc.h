#pragma once

#include "core/InstData.h"
#include "core/InstrumentList.h"
#include "platform/XmlDocument.h"

#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class TQdWorkBook;
class TQvForm;
class TQvWorkBook;
class TQvWorkSheet;

// The window commands a document sends to its windows.
enum TSysCommand
{
    scMinimize = 0xF020,
    scMaximize = 0xF030,
    scRestore = 0xF120
};

// A workbook document: joins one workbook control to the rest of the program. It names new sheets,
// opens document windows of every kind on the active sheet through the sheet's tab set, sends window
// commands, detaches and attaches windows and writes the workbook XML. Owned by its window. Operations
// that need the control do nothing (or give none, -1 or false) while no control is attached.
class TQuorvelDoc : public QObject
{
    Q_OBJECT

public:
    explicit TQuorvelDoc(QObject *owner);

    TQdWorkBook *WorkBookLink() const { return m_link; }
    TQvWorkBook *WorkBook() const;

    void SetOwnerForm(QWidget *form) { m_ownerForm = form; }
    QWidget *OwnerForm() const { return m_ownerForm; }
    void SetTabPopupMenu(QMenu *menu);
    QMenu *TabPopupMenu() const { return m_tabPopupMenu; }
    // VedAzuv documents put new windows into the sheet's panel and write no date and no floating windows.
    void SetIsVedazuv(bool value);
    bool IsVedazuv() const { return m_isVedazuv; }
    // While set, no sheet is loaded on activation (the workbook is closing; settings are re-applied).
    void SetClosing(bool value) { m_closing = value; }
    bool Closing() const { return m_closing; }
    void SetSuspendSheetLoad(bool value) { m_suspendSheetLoad = value; }
    bool SuspendSheetLoad() const { return m_suspendSheetLoad; }

    // The reference date ("today" for date shifts on load, default chart dates and the
    // live-refresh limit): a day number whose whole part is the day; 0 until set. Only
    // MainDoc's is set, to the server's date from the login.
    double RefDate() const { return m_refDate; }
    void SetRefDate(double date) { m_refDate = date; }

    // The number of the next default sheet name; never reset.
    int SheetCounter() const { return m_sheetCounter; }

    // Sheets. An empty caption is "Munka" + SheetCounter.
    void NewSheet(const QString &caption);
    // A sheet whose windows live in its panel, tabs along the bottom.
    void NewSheetBottomTabs(const QString &caption);
    void EnsureSheet();
    void EnsureSheetBottomTabs();
    void EnsureActiveSheet();
    int GetActiveSheetIndex() const;
    // Ignores an index past the last sheet.
    void SelectSheet(int index);
    void SetActiveSheet(int index);
    void DeleteSheet();
    void CloseAllSheets();
    void RenameActiveSheet();
    QPoint ClientToScreen(const QPoint &point) const;

    // Windows on the active sheet (the last sheet for OpenInstFormInLastSheet); none when the factory
    // makes none of that kind.
    TQvForm *OpenForm(int formType);
    TQvForm *OpenListForm(int formType, const TInstrumentList &list);
    TQvForm *OpenListFormEx(int formType, const TInstrumentList &list, bool fromFile);
    TQvForm *OpenInstForm(int formType, const TInstData &instrument, bool fromFile);
    TQvForm *OpenInstFormInLastSheet(int formType, const TInstData &instrument, bool fromFile);
    TQvForm *OpenFilteredTradeList(const TInstrumentList &list);
    TQvForm *OpenOfferBook(const TInstData &instrument);
    TQvForm *OpenIntradayChart(const TInstData &instrument);

    // The caption of the window's tab on the active sheet.
    void RenameFormTab(TQvForm *form, const QString &caption);
    // The command to every chart window of the active sheet.
    void SendToAllCharts(TSysCommand command);
    // The command to the active sheet's active window.
    void SendToActiveForm(TSysCommand command);
    // "Leválaszt": the active window floats.
    void DetachActiveForm();
    // "Csatlakoztat": the active floating window joins the active sheet.
    void AttachActiveFloatForm();

    // The whole workbook into doc; false without a control. Errors inside propagate.
    bool WriteXML(XmlDocument &doc);

    static void SendCommand(TQvForm *form, TSysCommand command);

private:
    TQvWorkSheet *activeSheet() const;
    TQvForm *openOn(TQvWorkSheet *sheet, int formType, const TInstrumentList *list, const TInstData *record,
                    bool fromFile);

    TQdWorkBook *m_link = nullptr;
    QPointer<QMenu> m_tabPopupMenu;
    double m_refDate = 0;
    QPointer<QWidget> m_ownerForm;
    bool m_closing = false;
    bool m_suspendSheetLoad = false;
    bool m_isVedazuv = false;
    int m_sheetCounter = 1;
};

// The link between a document and its workbook control: loads a sheet's windows when the sheet is
// first shown. The control is owned by the document's window, not by the link.
class TQdWorkBook : public QObject
{
    Q_OBJECT

public:
    explicit TQdWorkBook(TQuorvelDoc *document);

    TQuorvelDoc *Document() const { return m_document; }
    TQvWorkBook *WorkBook() const;
    void SetWorkBook(TQvWorkBook *workBook);
    // The control's change handler.
    void BookChange();

private:
    TQuorvelDoc *m_document;
    QPointer<TQvWorkBook> m_workBook;
};

// The main window's document; set while the main window exists.
extern TQuorvelDoc *MainDoc;
// The VedAzuv window's document; set while that window exists.
extern TQuorvelDoc *VedazuvDoc;
