/*
 * Keeps one tab for each document window of a sheet and holds selection and activation in step in
 * both directions. Registered factories build a window by its type number, the tab set adds a tab
 * and listens to the window's signals, and from then on a selected tab raises its window while an
 * activated window selects its tab. A window that leaves alive, by detaching or releasing, is
 * first disconnected, then its tab forgets it, and only then is the tab deleted. A window
 * destroyed on its own takes its tab along through its destroyed signal.
 */
#include "documents/QvOfficeMDITabSet.h"

#include "documents/FloatFormList.h"
#include "documents/QvForm.h"
#include "platform/ScreenFit.h"

#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace {

// The table is a local static, so it exists from the first call on, even when a factory is
// registered during static initialisation.
QHash<int, TQvOfficeMDITabSet::ListFormFactory> &listFactories()
{
    static QHash<int, TQvOfficeMDITabSet::ListFormFactory> factories;
    return factories;
}

QHash<int, TQvOfficeMDITabSet::InstFormFactory> &instFactories()
{
    static QHash<int, TQvOfficeMDITabSet::InstFormFactory> factories;
    return factories;
}

bool isListType(int formType)
{
    return formType == ftKotesList || formType == ftBetTabla;
}

// Relies on the numbering of TQvFormType: 0 and 3 to 8 pass, 1 and 2 belong to the list table, and
// 9 would be refused by both. A new kind beyond the last one needs this range widened.
bool isInstType(int formType)
{
    return formType == ftGraf || (formType >= ftSmallGraf && formType <= ftTeenLegrosszabb);
}

// Taking the old entry out first means an empty factory simply unregisters the type. The caller
// gets the previous factory, empty if there was none, and can put it back later.
template <typename Factory>
Factory replaceFactory(QHash<int, Factory> &factories, int formType, Factory factory)
{
    Factory previous = factories.take(formType);
    if (factory)
        factories.insert(formType, std::move(factory));
    return previous;
}

} // namespace

TQvOfficeMDITabSet::ListFormFactory TQvOfficeMDITabSet::RegisterListForm(int formType,
                                                                         ListFormFactory factory)
{
    if (!isListType(formType))
        return {};
    return replaceFactory(listFactories(), formType, std::move(factory));
}

TQvOfficeMDITabSet::InstFormFactory TQvOfficeMDITabSet::RegisterInstForm(int formType,
                                                                         InstFormFactory factory)
{
    if (!isInstType(formType))
        return {};
    return replaceFactory(instFactories(), formType, std::move(factory));
}

// Gives null for a type without a factory; CreateListForm passes the null on and NewListForm turns
// it into -1.
TQvForm *TQvOfficeMDITabSet::ConstructListForm(int formType, const TInstrumentList &list, QMdiArea *panel,
                                               bool isVedazuv)
{
    const auto factory = listFactories().constFind(formType);
    if (!isListType(formType) || factory == listFactories().constEnd())
        return nullptr;
    return (*factory)(formType, list, panel, isVedazuv);
}

TQvForm *TQvOfficeMDITabSet::ConstructInstForm(int formType, const TInstData &record, bool fromFile,
                                               QMdiArea *panel, bool isVedazuv)
{
    const auto factory = instFactories().constFind(formType);
    if (!isInstType(formType) || factory == instFactories().constEnd())
        return nullptr;
    return (*factory)(formType, record, fromFile, panel, isVedazuv);
}

TQvOfficeMDITabSet::TQvOfficeMDITabSet(QWidget *parent) : TQvCustomButtonSet(parent)
{
    SetFreeOnClose(true);
    m_ownStyler = new TQvOfficeTabSetOfficeStyler(this);
    m_ownStyler->SetStyle(tsOffice2007Obsidian);
    SetAdvOfficeTabSetStyler(m_ownStyler);
    SetTabListMenu(new QMenu(this));
    SetTabRearrange(true);
    TQvTabSetButtonSettings &buttons = ButtonSettings();
    buttons.SetCloseButton(true);
    buttons.CloseButtonHint = QStringLiteral("Bezár");
    buttons.ScrollButtonNextHint = QStringLiteral("Következő");
    buttons.ScrollButtonPrevHint = QStringLiteral("Előző");
    buttons.SetTabListButton(true);
    buttons.TabListButtonHint = QStringLiteral("Ablakok");
    SetCloseOnTab(true);
    SetTabPosition(tpBottom);
    SetCreated();
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is looked up at each request, so it can be set or replaced after construction;
    // without one a right click does nothing.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (m_popupMenu)
            m_popupMenu->popup(mapToGlobal(pos));
    });
}

TQvOfficeMDITabSet::~TQvOfficeMDITabSet()
{
    // The windows outlive their tabs: they must not call back into a tab set that is going.
    for (int i = 0; i < GetTabCount(); ++i) {
        if (TQvForm *form = TabForm(GetTab(i)))
            unhook(form);
    }
}

// An index out of range, -1 included, gives null, and TabForm accepts null, so the two can be
// chained on the active index of an empty set.
TQvOfficeTabCollectionItem *TQvOfficeMDITabSet::GetTab(int index) const
{
    return index >= 0 && index < GetTabCount() ? GetItem(index) : nullptr;
}

// The cast is unchecked: a tab's child has to be a TQvForm, as AddForm stores it, or null.
TQvForm *TQvOfficeMDITabSet::TabForm(const TQvOfficeTabCollectionItem *tab)
{
    return tab ? static_cast<TQvForm *>(tab->ChildForm()) : nullptr;
}

TQvOfficeTabCollectionItem *TQvOfficeMDITabSet::FindFormTab(const TQvForm *form) const
{
    TQvOfficeTabCollectionItem *found = nullptr;
    for (int i = 0; i < GetTabCount(); ++i) {
        // A null form must match nothing, since a tab whose window is gone also holds null.
        if (form && GetTab(i)->ChildForm() == form)
            found = GetTab(i);
    }
    return found;
}

int TQvOfficeMDITabSet::IndexOfForm(const TQvForm *form) const
{
    for (int i = 0; i < GetTabCount(); ++i) {
        if (form && GetTab(i)->ChildForm() == form)
            return i;
    }
    return -1;
}

TQvOfficeTabCollectionItem *TQvOfficeMDITabSet::AddForm(TQvForm *form)
{
    // Refusing a window that already has a tab keeps its signals connected once and its tab
    // unique.
    if (!form || IndexOfForm(form) >= 0)
        return nullptr;
    TQvOfficeTabCollectionItem *tab = AddTab();
    tab->SetCaptionText(form->windowTitle());
    // The window goes into the tab before the tab is selected below, because ActivateTabForm finds
    // it through the tab.
    tab->SetChildForm(form);
    form->SuppressOwnActivate();
    connect(form, &TQvForm::activated, this, &TQvOfficeMDITabSet::ChildFormActivate);
    connect(form, &QObject::destroyed, this, &TQvOfficeMDITabSet::ChildFormDestroy);
    // The tab is searched for at each caption change instead of being captured, as tabs can be
    // rearranged or deleted meanwhile.
    connect(form, &TQvForm::captionChanged, this, [this](TQvForm *sender, const QString &caption) {
        if (TQvOfficeTabCollectionItem *own = FindFormTab(sender))
            own->SetCaption(caption);
    });
    // The first tab of a set is selected as it is added; the window is activated all the same.
    const bool selectedAlready = GetActiveTabIndex() == tab->Index();
    SetActiveTabIndex(tab->Index());
    if (selectedAlready)
        ActivateTabForm();
    UpdateButtons();
    return tab;
}

// Drops every connection from the window to this set, the caption lambda included, since that was
// connected with the set as its context.
void TQvOfficeMDITabSet::unhook(TQvForm *form)
{
    disconnect(form, nullptr, this, nullptr);
}

TQvForm *TQvOfficeMDITabSet::CreateListForm(int formType, const TInstrumentList &list, bool, QMdiArea *panel,
                                            bool isVedazuv)
{
    TQvForm *form = ConstructListForm(formType, list, panel, isVedazuv);
    if (!form)
        return nullptr;
    // Set before AddForm, which activates the window, so whatever runs on activation already finds
    // its tab set.
    form->TabSet = this;
    AddForm(form);
    return form;
}

TQvForm *TQvOfficeMDITabSet::CreateInstForm(int formType, const TInstData &record, bool fromFile,
                                            QMdiArea *panel, bool isVedazuv)
{
    TQvForm *form = ConstructInstForm(formType, record, fromFile, panel, isVedazuv);
    if (!form)
        return nullptr;
    form->TabSet = this;
    AddForm(form);
    return form;
}

void TQvOfficeMDITabSet::ChangeActiveTab(int index)
{
    const int previous = GetActiveTabIndex();
    TQvCustomButtonSet::ChangeActiveTab(index);
    // Selecting the tab that is already active activates nothing, so the selection
    // ChildFormActivate makes in answer to a window's own activation does not start another round.
    if (index >= 0 && index < GetTabCount() && index != previous)
        ActivateTabForm();
}

void TQvOfficeMDITabSet::ActivateTabForm()
{
    TQvForm *form = TabForm(GetTab(GetActiveTabIndex()));
    if (form) {
        QWidget *host = form->HostWindow();
        // The frame may be hidden on its own, as TQvForm does with a minimised one, so frame and
        // content are both shown before they are raised and activated.
        host->show();
        form->show();
        host->raise();
        if (auto *sub = qobject_cast<QMdiSubWindow *>(host); sub && sub->mdiArea()) {
            // A new window's frame is active from its construction, before its tab existed: activating it
            // again reports nothing, so its tab set hears of it here.
            const bool wasActive = sub->mdiArea()->activeSubWindow() == sub;
            sub->mdiArea()->setActiveSubWindow(sub);
            if (wasActive)
                ChildFormActivate(form);
        }
        host->window()->activateWindow();
        form->setFocus();
    }
    update();
}

void TQvOfficeMDITabSet::TabClicked(int index)
{
    TQvForm *form = TabForm(GetTab(index));
    // A minimised window has no icon left in its area, so a click on its tab is the way back, even
    // when that tab is already the active one. It returns to the normal bounds it kept, and its
    // hidden frame is shown again.
    if (form && form->WindowStateCode() == 1) {
        form->ShowNormalState();
        form->HostWindow()->show();
    }
}

bool TQvOfficeMDITabSet::CloseTab(TQvOfficeTabCollectionItem *tab)
{
    TQvForm *form = TabForm(tab);
    if (!form)
        return true;
    // The window is asked here because Free deletes it without a close event, so closeEvent would
    // neither ask nor call FormClose.
    if (!form->FormCloseQuery())
        return false;
    if (!FreeOnClose()) {
        form->HostWindow()->hide();
        return true;
    }
    form->FormClose();
    // Free deletes at once, so the destroyed signal arrives while the flag is set:
    // ChildFormDestroy then clears the tab's pointer but leaves the tab itself in place. A
    // deferred deletion would come after the reset and delete the tab there.
    m_closingTab = true;
    form->Free();
    m_closingTab = false;
    return true;
}

void TQvOfficeMDITabSet::ChildFormActivate(TQvForm *form)
{
    const int index = IndexOfForm(form);
    // A window without a tab here selects nothing, yet the draw buttons still follow its type.
    if (index >= 0) {
        GetTab(index)->SetVisible(true);
        SetActiveTabIndex(index);
    }
    Q_EMIT ShowDrawButtons(form && form->FormType() == ftGraf);
}

void TQvOfficeMDITabSet::ChildFormDestroy(QObject *form)
{
    // Only the pointer is compared: the window's own clean-up has already run in its destructor.
    int index = -1;
    for (int i = 0; i < GetTabCount() && index < 0; ++i) {
        if (GetTab(i)->ChildForm() == form)
            index = i;
    }
    if (index < 0)
        return;
    // Cleared before the tab is deleted, so nothing that runs during the deletion can reach the
    // dead window through it.
    GetTab(index)->SetChildForm(nullptr);
    if (!m_closingTab)
        DeleteTab(index);
}

TQvOfficeMDITabSet *TQvOfficeMDITabSet::creatingTabSet()
{
    if (m_sheet && m_sheet->ActiveSheetTabSet())
        return m_sheet->ActiveSheetTabSet();
    return this;
}

int TQvOfficeMDITabSet::NewListForm(int formType, const TInstrumentList &list, bool fromFile)
{
    const bool vedazuv = m_sheet && m_sheet->IsVedazuv();
    // The TQvForm constructor puts a window with a panel into that panel. Without one it becomes
    // an MDI child when vedazuv is false and floats when it is true.
    QMdiArea *panel = vedazuv ? m_sheet->ActiveSheetPanel() : nullptr;
    return IndexOfForm(creatingTabSet()->CreateListForm(formType, list, fromFile, panel, vedazuv));
}

int TQvOfficeMDITabSet::NewInstForm(int formType, const TInstData &record, bool fromFile)
{
    const bool vedazuv = m_sheet && m_sheet->IsVedazuv();
    QMdiArea *panel = vedazuv ? m_sheet->ActiveSheetPanel() : nullptr;
    return IndexOfForm(creatingTabSet()->CreateInstForm(formType, record, fromFile, panel, vedazuv));
}

void TQvOfficeMDITabSet::DetachForm(QWidget *widget)
{
    auto *form = qobject_cast<TQvForm *>(widget);
    if (!form)
        return;
    Q_EMIT ShowDrawButtons(false);
    form->ShowDrawSelector(true);
    // Disconnected before it floats: showing it can activate it, and ChildFormActivate would then
    // select the tab it is leaving and bring the draw buttons back.
    unhook(form);
    // It floats at the top-left of the screen, which has to show it whole: until the window manager has
    // framed it, it borrows the frame of the window it leaves, then its own frame decides.
    ScreenFit::KeepOnceFramed(form, true);
    form->MakeFloating(TFloatFormList::FitScreen(QRect(QPoint(0, 0), form->Bounds().size()), window()));
    form->EnableDockMenuItems(false);
    if (TQvOfficeTabCollectionItem *tab = FindFormTab(form)) {
        tab->SetChildForm(nullptr);
        DeleteTab(tab->Index());
    }
    // This also switches off its magnet, which works only among the windows of a panel.
    if (form->IsVedazuv())
        form->SetVedazuv(false);
    if (FloatForms)
        FloatForms->Add(form);
    // In front of the main window and active, after the sheet has activated the window its tab leaves.
    form->raise();
    form->activateWindow();
}

void TQvOfficeMDITabSet::AttachForm(TQvForm *form, int sheetIndex)
{
    if (!form)
        return;
    // The window needs its frame before AddForm activates it there. A VedAzuv window is not moved
    // here, so it must already sit in its panel.
    if (!form->IsVedazuv())
        form->MakeMdiChild();
    form->SheetIndex = sheetIndex;
    AddForm(form);
    if (FloatForms)
        FloatForms->Remove(form);
    form->EnableDockMenuItems(true);
}

// Gives up the tab but leaves the window alive and in its present frame; what becomes of it is up
// to the caller.
void TQvOfficeMDITabSet::ReleaseForm(TQvForm *form)
{
    const int index = IndexOfForm(form);
    if (index < 0)
        return;
    unhook(form);
    GetTab(index)->SetChildForm(nullptr);
    DeleteTab(index);
}

void TQvOfficeMDITabSet::FreeForms()
{
    // Guarded pointers, because freeing one window may destroy another in the list. The windows
    // are not asked and FormClose is not called. All tabs go first, so no tab is selected or
    // activated while windows are being deleted.
    QList<QPointer<TQvForm>> forms;
    for (int i = 0; i < GetTabCount(); ++i) {
        if (TQvForm *form = TabForm(GetTab(i))) {
            unhook(form);
            GetTab(i)->SetChildForm(nullptr);
            forms.append(form);
        }
    }
    while (GetTabCount() > 0)
        DeleteTab(GetTabCount() - 1);
    for (const QPointer<TQvForm> &form : std::as_const(forms)) {
        if (form)
            form->Free();
    }
}

// Builds a second window of the same kind in the target from the instruments of the first, which
// stays untouched. Other kinds, such as ftGraf, give -1 and create nothing.
int TQvOfficeMDITabSet::MoveFormTo(TQvOfficeMDITabSet *target, int formType, int tabIndex)
{
    const TQvForm *form = TabForm(GetTab(tabIndex));
    if (!form || !target)
        return -1;
    switch (formType) {
    case ftKotesList:
    case ftBetTabla: {
        TInstrumentList list;
        list.CopyFrom(form->FormInstruments());
        return target->NewListForm(formType, list, true);
    }
    case ftSmallGraf:
    case ftAjanlat: {
        TInstData record;
        record.Assign(form->FormInstrument());
        return target->NewInstForm(formType, record, true);
    }
    default:
        return -1;
    }
}

// Both tabs must exist, though either may lack a window: then only the caption is copied.
void TQvOfficeMDITabSet::CopyTabForm(TQvOfficeTabCollectionItem *target,
                                     const TQvOfficeTabCollectionItem *source)
{
    TQvForm *to = TabForm(target);
    TQvForm *from = TabForm(source);
    if (to && from)
        to->CopyProp(from);
    target->SetCaptionText(source->Caption());
}

int TQvOfficeMDITabSet::MoveActiveFormFrom(TQvCustomButtonSet *sourceSet)
{
    auto *source = qobject_cast<TQvOfficeMDITabSet *>(sourceSet);
    if (!source)
        return -1;
    const int sourceIndex = source->GetActiveTabIndex();
    TQvOfficeTabCollectionItem *sourceTab = source->GetTab(sourceIndex);
    TQvForm *form = TabForm(sourceTab);
    if (!form)
        return -1;
    const int added = source->MoveFormTo(this, form->FormType(), sourceIndex);
    if (added < 0)
        return -1;
    CopyTabForm(GetTab(added), sourceTab);
    // Closed last, once the copy has taken its bounds and caption, because closing also removes
    // the source tab. If the copy failed, the method has already returned and the original stays
    // open.
    form->Close();
    return added;
}

void TQvOfficeMDITabSet::DroppedOutside()
{
    // The dragged tab is taken to be the active one.
    if (TQvForm *form = TabForm(GetTab(GetActiveTabIndex())))
        DetachForm(form);
}
