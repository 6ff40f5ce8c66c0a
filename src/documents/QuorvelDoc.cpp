#include "documents/QuorvelDoc.h"

#include "core/AppVersion.h"
#include "core/DialogForm.h"
#include "core/ProgressPanel.h"
#include "core/SupportContact.h"
#include "core/XmlAttr.h"
#include "documents/FloatFormList.h"
#include "documents/QvForm.h"
#include "documents/QvWorkBook.h"
#include "documents/QvWorkSheet.h"
#include "platform/Rounding.h"

#include <QScopeGuard>

TQuorvelDoc *MainDoc = nullptr;
TQuorvelDoc *VedazuvDoc = nullptr;

namespace {

constexpr int kBottomTabsHeight = 27;

} // namespace

TQuorvelDoc::TQuorvelDoc(QObject *owner) : QObject(owner), m_link(new TQdWorkBook(this)) {}

TQvWorkBook *TQuorvelDoc::WorkBook() const
{
    return m_link->WorkBook();
}

void TQuorvelDoc::SetTabPopupMenu(QMenu *menu)
{
    m_tabPopupMenu = menu;
}

void TQuorvelDoc::SetIsVedazuv(bool value)
{
    m_isVedazuv = value;
    if (WorkBook())
        WorkBook()->SetIsVedazuv(value);
}

TQvWorkSheet *TQuorvelDoc::activeSheet() const
{
    return WorkBook() ? WorkBook()->ActivePage() : nullptr;
}

void TQuorvelDoc::NewSheet(const QString &caption)
{
    if (!WorkBook())
        return;
    QString name = caption;
    if (name.isEmpty())
        name = QStringLiteral("Munka%1").arg(m_sheetCounter++);
    WorkBook()->AddPage(name, m_tabPopupMenu);
}

void TQuorvelDoc::NewSheetBottomTabs(const QString &caption)
{
    if (!WorkBook())
        return;
    WorkBook()->AddPage(caption, m_tabPopupMenu);
    activeSheet()->SetBottomTabs(kBottomTabsHeight);
}

void TQuorvelDoc::EnsureSheet()
{
    if (WorkBook() && WorkBook()->GetPageCount() == 0)
        WorkBook()->AddPage(QString(), m_tabPopupMenu);
}

void TQuorvelDoc::EnsureSheetBottomTabs()
{
    if (WorkBook() && WorkBook()->GetPageCount() == 0) {
        WorkBook()->AddPage(QString(), m_tabPopupMenu);
        activeSheet()->SetBottomTabs(kBottomTabsHeight);
    }
}

void TQuorvelDoc::EnsureActiveSheet()
{
    if (!WorkBook() || WorkBook()->ActivePage())
        return;
    // VedAzuv windows need a sheet whose panel shows.
    if (m_isVedazuv)
        NewSheetBottomTabs(QString());
    else
        WorkBook()->AddPage(QString(), m_tabPopupMenu);
}

int TQuorvelDoc::GetActiveSheetIndex() const
{
    return WorkBook() ? WorkBook()->GetActivePageIndex() : -1;
}

void TQuorvelDoc::SelectSheet(int index)
{
    if (WorkBook() && index < WorkBook()->GetPageCount())
        WorkBook()->SelectPage(index);
}

void TQuorvelDoc::SetActiveSheet(int index)
{
    if (WorkBook())
        WorkBook()->SelectPage(index);
}

void TQuorvelDoc::DeleteSheet()
{
    if (WorkBook())
        WorkBook()->CloseActivePage();
}

void TQuorvelDoc::CloseAllSheets()
{
    if (!WorkBook())
        return;
    // Each freed sheet makes the next one active, which must not load it on the way out.
    const bool closing = m_closing;
    m_closing = true;
    const auto restore = qScopeGuard([this, closing] { m_closing = closing; });
    WorkBook()->FreeAllPages();
}

void TQuorvelDoc::RenameActiveSheet()
{
    if (WorkBook())
        WorkBook()->EditPageCaption(true);
}

QPoint TQuorvelDoc::ClientToScreen(const QPoint &point) const
{
    return WorkBook() ? WorkBook()->mapToGlobal(point) : QPoint(0, 0);
}

TQvForm *TQuorvelDoc::openOn(TQvWorkSheet *sheet, int formType, const TInstrumentList *list,
                             const TInstData *record, bool fromFile)
{
    if (!sheet)
        return nullptr;
    QMdiArea *panel = m_isVedazuv ? sheet->Panel() : nullptr;
    TQvForm *form = list ? sheet->TabSet()->CreateListForm(formType, *list, fromFile, panel, m_isVedazuv)
                         : sheet->TabSet()->CreateInstForm(formType, *record, fromFile, panel, m_isVedazuv);
    if (form)
        form->SheetIndex = sheet->PageIndex();
    return form;
}

TQvForm *TQuorvelDoc::OpenForm(int formType)
{
    EnsureActiveSheet();
    const TInstData empty;
    return openOn(activeSheet(), formType, nullptr, &empty, false);
}

TQvForm *TQuorvelDoc::OpenListForm(int formType, const TInstrumentList &list)
{
    return OpenListFormEx(formType, list, false);
}

TQvForm *TQuorvelDoc::OpenListFormEx(int formType, const TInstrumentList &list, bool fromFile)
{
    EnsureActiveSheet();
    return openOn(activeSheet(), formType, &list, nullptr, fromFile);
}

TQvForm *TQuorvelDoc::OpenInstForm(int formType, const TInstData &instrument, bool fromFile)
{
    EnsureActiveSheet();
    return openOn(activeSheet(), formType, nullptr, &instrument, fromFile);
}

TQvForm *TQuorvelDoc::OpenInstFormInLastSheet(int formType, const TInstData &instrument, bool fromFile)
{
    EnsureActiveSheet();
    if (!WorkBook())
        return nullptr;
    return openOn(WorkBook()->GetPage(WorkBook()->GetPageCount() - 1), formType, nullptr, &instrument,
                  fromFile);
}

TQvForm *TQuorvelDoc::OpenFilteredTradeList(const TInstrumentList &list)
{
    return OpenListFormEx(ftKotesList, list, false);
}

TQvForm *TQuorvelDoc::OpenOfferBook(const TInstData &instrument)
{
    return OpenInstForm(ftAjanlat, instrument, false);
}

TQvForm *TQuorvelDoc::OpenIntradayChart(const TInstData &instrument)
{
    return OpenInstForm(ftSmallGraf, instrument, false);
}

void TQuorvelDoc::RenameFormTab(TQvForm *form, const QString &caption)
{
    const TQvWorkSheet *sheet = activeSheet();
    if (!sheet)
        return;
    if (TQvOfficeTabCollectionItem *tab = sheet->TabSet()->FindFormTab(form))
        tab->SetCaption(caption);
}

void TQuorvelDoc::SendCommand(TQvForm *form, TSysCommand command)
{
    switch (command) {
    case scMinimize:
        form->ShowMinimizedState();
        break;
    case scMaximize:
        form->ShowMaximizedState();
        break;
    case scRestore:
        form->ShowNormalState();
        form->HostWindow()->show();
        break;
    }
}

void TQuorvelDoc::SendToAllCharts(TSysCommand command)
{
    const TQvWorkSheet *sheet = activeSheet();
    if (!sheet)
        return;
    const TQvOfficeMDITabSet *tabSet = sheet->TabSet();
    for (int i = 0; i < tabSet->GetTabCount(); ++i) {
        TQvForm *form = TQvOfficeMDITabSet::TabForm(tabSet->GetTab(i));
        if (form && form->FormType() == ftGraf)
            SendCommand(form, command);
    }
}

void TQuorvelDoc::SendToActiveForm(TSysCommand command)
{
    const TQvWorkSheet *sheet = activeSheet();
    if (!sheet)
        return;
    const TQvOfficeMDITabSet *tabSet = sheet->TabSet();
    if (TQvForm *form = TQvOfficeMDITabSet::TabForm(tabSet->GetTab(tabSet->GetActiveTabIndex())))
        SendCommand(form, command);
}

void TQuorvelDoc::DetachActiveForm()
{
    TQvWorkSheet *sheet = activeSheet();
    if (!sheet)
        return;
    TQvOfficeMDITabSet *tabSet = sheet->TabSet();
    if (TQvForm *form = TQvOfficeMDITabSet::TabForm(tabSet->GetTab(tabSet->GetActiveTabIndex())))
        tabSet->DetachForm(form);
}

void TQuorvelDoc::AttachActiveFloatForm()
{
    if (!FloatForms || !WorkBook())
        return;
    TQvForm *form = nullptr;
    for (int i = 0; i < FloatForms->Count() && !form; ++i) {
        if (FloatForms->Items(i)->isActiveWindow())
            form = FloatForms->Items(i);
    }
    if (!form)
        return;
    EnsureActiveSheet();
    // Its place on the screen becomes its place in the workspace. Among maximised windows it is maximised
    // like them and restores to that place and its size.
    const QRect floating = form->Bounds();
    form->SetVedazuv(m_isVedazuv);
    TQvWorkSheet *sheet = activeSheet();
    sheet->TabSet()->AttachForm(form, GetActiveSheetIndex());
    if (m_isVedazuv)
        form->MakePanelChild(sheet->Panel());
    form->SetNormalBounds(floating);
    if (form->FormType() == ftGraf)
        form->ShowDrawSelector(false);
}

bool TQuorvelDoc::WriteXML(XmlDocument &doc)
{
    if (!WorkBook())
        return false;
    XmlNode root = doc.createDocumentElement(QStringLiteral("QuorvelWorkBookFile"));
    XmlNode pages = root.appendChild(QStringLiteral("Pages"));
    if (!m_isVedazuv)
        SetAttrInt(root, QStringLiteral("Date"), int(roundHalfEven(m_refDate)));
    SetAttrStr(root, QStringLiteral("Verzio"), GetAppVersion());
    SetAttrInt(pages, QStringLiteral("ActivePage"), GetActiveSheetIndex());
    WorkBook()->ToXML(doc, pages);
    if (!m_isVedazuv && FloatForms)
        FloatForms->ToXML(doc, root);
    return true;
}

TQdWorkBook::TQdWorkBook(TQuorvelDoc *document) : QObject(document), m_document(document) {}

TQvWorkBook *TQdWorkBook::WorkBook() const
{
    return m_workBook;
}

void TQdWorkBook::SetWorkBook(TQvWorkBook *workBook)
{
    if (m_workBook)
        disconnect(m_workBook, nullptr, this, nullptr);
    m_workBook = workBook;
    if (!workBook)
        return;
    connect(workBook, &TQvWorkBook::changed, this, &TQdWorkBook::BookChange);
    workBook->OnChanging = [](int, int, bool &) {};
    workBook->SetIsVedazuv(m_document->IsVedazuv());
}

void TQdWorkBook::BookChange()
{
    if (m_document->SuspendSheetLoad() || !m_workBook || m_document->Closing())
        return;
    TQvWorkSheet *sheet = m_workBook->ActivePage();
    if (!sheet || sheet->Loaded())
        return;
    const bool overlay = m_document->OwnerForm() && !CurrentProgressPanel();
    if (overlay)
        ShowProgressPanel(m_document->OwnerForm());
    const auto hide = qScopeGuard([overlay] {
        if (overlay)
            HideProgressPanel();
    });
    QString errors;
    sheet->LoadForms(m_document->IsVedazuv(), errors);
    if (errors.isEmpty())
        return;
    ShowDialog(errors + QStringLiteral("\r\r") +
                   QStringLiteral(
                       "A lap betöltésekor hiba történt! Zárja be a fájlt, NE mentse, nyissa meg újra!\r") +
                   QStringLiteral("Ha ezt a hibaüzenetet nem először látja, akkor a fájl sérült lehet.\r") +
                   SupportContactLine(),
               dtError, mbOK);
}
