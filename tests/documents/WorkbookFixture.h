#pragma once

#include "core/ConvertError.h"
#include "core/ProgramState.h"
#include "core/XmlAttr.h"
#include "documents/DocumentWindowFixture.h"
#include "documents/QuorvelDoc.h"
#include "documents/QvWorkBook.h"
#include "documents/QvWorkSheet.h"
#include "support/DialogDriver.h"

#include <QLabel>

// A window that keeps a date in its own element, moved by the day shift when read, and fails to read
// when its element says so.
class DatedWindow : public TestWindow
{
public:
    using TestWindow::TestWindow;

    void ToXML(XmlDocument &doc, XmlNode parent, int index) override
    {
        TQvForm::ToXML(doc, parent, index);
        XmlNode own = FormNode().appendChild(QStringLiteral("Dated"));
        SetAttrInt(own, QStringLiteral("Date"), date);
    }
    void FromXML(const XmlNode &node, int dayShift) override
    {
        TQvForm::FromXML(node, dayShift);
        const XmlNode own = node.firstChild(QStringLiteral("Dated"));
        if (GetAttrBool(own, QStringLiteral("Fail"), false))
            throw ConvertError(QStringLiteral("'x' is not a valid integer value"));
        date = GetAttrInt(own, QStringLiteral("Date"), 0) + dayShift;
    }

    int date = 0;
    static inline int created = 0;
};

// MainDoc with a shown workbook control over the fixture's MDI area, its reference date the day
// 45000, and DatedWindow registered as form type 6 until it goes.
class WorkbookFixture
{
public:
    static constexpr int Today = 45000;

    WorkbookFixture()
    {
        DatedWindow::created = 0;
        windows.factories.inst(ftTeenForgalom,
                               [](int type, const TInstData &, bool, QMdiArea *panel, bool vedazuv) {
                                   ++DatedWindow::created;
                                   return new DatedWindow(type, panel, vedazuv);
                               });
        MainDoc = &doc;
        // As the main window does: the main document's date is the program's reference date.
        ProgramState::SetReferenceDateSource([this] { return doc.RefDate(); });
        doc.WorkBookLink()->SetWorkBook(&book);
        doc.SetRefDate(Today + 0.25);
        book.resize(800, 56);
        book.show();
    }
    ~WorkbookFixture()
    {
        for (TQvForm *form : forms())
            form->Free();
        while (windows.floats.Count() > 0)
            windows.floats.Items(0)->Free();
        book.FreeAllPages();
        ProgramState::SetReferenceDateSource({});
        MainDoc = nullptr;
    }

    QList<TQvForm *> forms() const
    {
        QList<TQvForm *> all;
        for (int s = 0; s < book.GetPageCount(); ++s) {
            const TQvOfficeMDITabSet *set = book.GetPage(s)->TabSet();
            for (int t = 0; t < set->GetTabCount(); ++t)
                all << TQvOfficeMDITabSet::TabForm(set->GetTab(t));
        }
        return all;
    }

    DocumentWindowFixture windows;
    TQvWorkBook book;
    TQuorvelDoc doc{nullptr};
};
