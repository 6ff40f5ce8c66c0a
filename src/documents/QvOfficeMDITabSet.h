#pragma once

#include "controls/QvCustomButtonSet.h"

#include <functional>

class QMdiArea;
class TQvForm;
class TQvOfficeMDITabSet;
class TQvOfficeTabSetOfficeStyler;

// The sheet a tab set belongs to, as far as the tab set asks: new windows go to the workbook's active
// sheet. Implemented by the workbook control.
class TQvTabSetSheet
{
public:
    virtual TQvOfficeMDITabSet *ActiveSheetTabSet() const = 0;
    // The panel VedAzuv windows of the active sheet live in; null elsewhere.
    virtual QMdiArea *ActiveSheetPanel() const = 0;
    virtual bool IsVedazuv() const = 0;

protected:
    ~TQvTabSetSheet() = default;
};

// The tab strip of a sheet: one tab per document window, kept in step with the window's caption,
// activation and destruction. Also the program's window factory by form type, and the place where
// windows are detached to float and attached back. It never owns its windows.
class TQvOfficeMDITabSet : public TQvCustomButtonSet
{
    Q_OBJECT
public:
    // Window classes register how they are built; this code knows none of them. Registering returns the
    // factory it replaces (empty when the kind had none), so the registration can be taken back; an empty
    // factory unregisters the kind. A form type of the other family is ignored and returns empty.
    using ListFormFactory =
        std::function<TQvForm *(int formType, const TInstrumentList &list, QMdiArea *panel, bool isVedazuv)>;
    using InstFormFactory = std::function<TQvForm *(int formType, const TInstData &record, bool fromFile,
                                                    QMdiArea *panel, bool isVedazuv)>;
    static ListFormFactory RegisterListForm(int formType, ListFormFactory factory);
    static InstFormFactory RegisterInstForm(int formType, InstFormFactory factory);
    // A window of the kind built by its registered factory, with no tab; none for a kind not registered.
    static TQvForm *ConstructListForm(int formType, const TInstrumentList &list, QMdiArea *panel,
                                      bool isVedazuv);
    static TQvForm *ConstructInstForm(int formType, const TInstData &record, bool fromFile, QMdiArea *panel,
                                      bool isVedazuv);

    explicit TQvOfficeMDITabSet(QWidget *parent = nullptr);
    ~TQvOfficeMDITabSet() override;

    void SetSheet(TQvTabSetSheet *sheet) { m_sheet = sheet; }
    TQvOfficeTabSetOfficeStyler &OwnStyler() const { return *m_ownStyler; }

    int GetTabCount() const { return AdvOfficeTabs().Count(); }
    // Null outside 0 .. count - 1.
    TQvOfficeTabCollectionItem *GetTab(int index) const;
    static TQvForm *TabForm(const TQvOfficeTabCollectionItem *tab);
    // The last tab of the window; null when none.
    TQvOfficeTabCollectionItem *FindFormTab(const TQvForm *form) const;
    // The first tab of the window; -1 when none.
    int IndexOfForm(const TQvForm *form) const;

    // A new selected tab for a window that has none here; null otherwise.
    TQvOfficeTabCollectionItem *AddForm(TQvForm *form);
    // Form types 1 and 2.
    TQvForm *CreateListForm(int formType, const TInstrumentList &list, bool fromFile, QMdiArea *panel,
                            bool isVedazuv);
    // Form types 0 and 3 to 8.
    TQvForm *CreateInstForm(int formType, const TInstData &record, bool fromFile, QMdiArea *panel,
                            bool isVedazuv);

    void ChangeActiveTab(int index) override;
    bool CloseTab(TQvOfficeTabCollectionItem *tab) override;
    void TabClicked(int index) override;
    int NewListForm(int formType, const TInstrumentList &list, bool fromFile) override;
    int NewInstForm(int formType, const TInstData &record, bool fromFile) override;
    void DetachForm(QWidget *form) override;
    void AttachForm(TQvForm *form, int sheetIndex);
    // Takes the window's tab out and unhooks the window, which stays as it is (a move to another sheet).
    void ReleaseForm(TQvForm *form);
    // Frees every window of the set with its tab. The windows are unhooked first: one torn down activates no
    // neighbour, which a maximised area would otherwise restore from inside the destruction.
    void FreeForms();

    // The menu a right click on the tab row pops up; none by default.
    QMenu *PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(QMenu *menu) { m_popupMenu = menu; }

    // Brings the active tab's window to the front with the focus.
    void ActivateTabForm();
    // Builds a copy of the window of the tab in target; the new tab's index there, or -1.
    int MoveFormTo(TQvOfficeMDITabSet *target, int formType, int tabIndex);
    // The target tab's window takes the source window's properties; the tab takes the source's caption.
    static void CopyTabForm(TQvOfficeTabCollectionItem *target, const TQvOfficeTabCollectionItem *source);

Q_SIGNALS:
    // The main window's drawing buttons: shown for a chart window, hidden otherwise.
    void ShowDrawButtons(bool visible);

protected:
    int MoveActiveFormFrom(TQvCustomButtonSet *source) override;
    void DroppedOutside() override;

private:
    void ChildFormActivate(TQvForm *form);
    void ChildFormDestroy(QObject *form);
    void unhook(TQvForm *form);
    TQvOfficeMDITabSet *creatingTabSet();

    TQvOfficeTabSetOfficeStyler *m_ownStyler = nullptr;
    TQvTabSetSheet *m_sheet = nullptr;
    QPointer<QMenu> m_popupMenu;
    bool m_closingTab = false;
};
