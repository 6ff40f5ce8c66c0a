#pragma once

#include "documents/QvOfficeMDITabSet.h"
#include "platform/XmlDocument.h"

#include <QPointer>
#include <QWidget>

class TQvWorkBook;

// One sheet of a workbook control: its own window tab set (one tab per document window on the sheet)
// and, for VedAzuv sheets, the panel its windows live in. A sheet writes itself and its windows as one
// page element and reads itself back lazily: the element is kept and the windows are created at once
// or on the sheet's first activation; a sheet never shown writes the kept element back unchanged.
class TQvWorkSheet : public QWidget, public TQvTabSetSheet
{
    Q_OBJECT
public:
    explicit TQvWorkSheet(TQvWorkBook *owner);
    ~TQvWorkSheet() override;

    TQvWorkBook *WorkBook() const { return m_book; }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    bool TabVisible() const { return m_tabVisible; }
    void SetTabVisible(bool value);
    bool TabEnabled() const { return m_tabEnabled; }
    void SetTabEnabled(bool value);

    // Position in the book, -1 outside one; setting a valid index moves the sheet there.
    int PageIndex() const;
    void SetPageIndex(int index);

    TQvOfficeMDITabSet *TabSet() const { return m_tabSet; }
    QWidget *Panel() const { return m_panel; }
    // The VedAzuv layout: the tab strip along the bottom at the given height, the panel above it shown.
    void SetBottomTabs(int height);

    // Appends the page element ("Page" + index) to parent: from the live windows, or the kept element.
    void ToXML(XmlDocument &doc, XmlNode parent);
    // Keeps a copy of the page element; creates its windows now when loadNow is set. errors gets one
    // line per window that failed.
    void FromXML(bool inPanel, const XmlNode &page, int dayOffset, bool loadNow, QString &errors);
    // Creates the windows from the kept element; only for a sheet not yet loaded.
    void LoadForms(bool inPanel, QString &errors);
    // The sheet's windows exist (a new sheet counts as loaded).
    bool Loaded() const { return m_loaded; }
    int DayOffset() const { return m_dayOffset; }

    // Where the book sends new windows of this sheet's tab set.
    TQvOfficeMDITabSet *ActiveSheetTabSet() const override;
    QWidget *ActiveSheetPanel() const override;
    bool IsVedazuv() const override;

Q_SIGNALS:
    // The sheet became the shown sheet; it was hidden by a switch.
    void shown();
    void hidden();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class TQvWorkBook;
    void layOut();

    TQvWorkBook *m_book = nullptr;
    QString m_caption;
    bool m_tabVisible = true;
    bool m_tabEnabled = true;
    int m_bottomTabsHeight = 0;
    TQvOfficeMDITabSet *m_tabSet = nullptr;
    QWidget *m_panel = nullptr;
    XmlDocument m_doc;
    int m_dayOffset = 0;
    // The day the kept element was saved, for an element that carries no "LastOpenDate".
    int m_savedDay = 0;
    bool m_loaded = true;
};
