#pragma once

#include "controls/PagerStyler.h"
#include "controls/ShortCutHintWindow.h"
#include "documents/QvOfficeMDITabSet.h"
#include "platform/XmlDocument.h"

#include <QImage>
#include <QMdiArea>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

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

    // The look of the sheet's tab and page.
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int value);
    QPixmap Picture() const { return m_picture; }
    void SetPicture(const QPixmap &value);
    QPixmap DisabledPicture() const { return m_disabledPicture; }
    void SetDisabledPicture(const QPixmap &value);
    // The close button applies to this sheet.
    bool ShowClose() const { return m_showClose; }
    void SetShowClose(bool value);
    bool UseTabAppearance() const { return m_useTabAppearance; }
    void SetUseTabAppearance(bool value);
    TQvTabAppearance &TabAppearance() { return m_tabAppearance; }
    const TQvTabAppearance &TabAppearance() const { return m_tabAppearance; }
    bool UsePageAppearance() const { return m_usePageAppearance; }
    void SetUsePageAppearance(bool value);
    TQvVistaBackground &PageAppearance() { return m_pageAppearance; }
    const TQvVistaBackground &PageAppearance() const { return m_pageAppearance; }
    // The page background is painted again at the next paint.
    void InvalidateCache() { m_cacheValid = false; }
    bool CacheValid() const { return m_cacheValid; }
    QString TabHint;
    // The keys that select this sheet while the book shows its shortcut hints, and where on the tab
    // the hint stands.
    QString ShortCutHint;
    TShortCutHintPos ShortCutHintPos = shpTop;
    // The hint window while the hints are shown; null otherwise.
    TShortCutHintWindow *ShortCutHintWindow() const { return m_shortCutHintWindow; }

    // The 50 ms glow of the tab: mode 0 the hover glow (GlowPosition, -20 to 120), 1 the selection glow
    // (SelectionTotal, 0 to 100), 2 finished; the timer lives only while a glow runs.
    std::unique_ptr<QTimer> GlowTimer;
    int GlowStep = 20;
    int GlowPosition = 0;
    int SelectionTotal = 0;
    int GlowMode = 2;

    // Position in the book, -1 outside one; setting a valid index moves the sheet there.
    int PageIndex() const;
    void SetPageIndex(int index);

    TQvOfficeMDITabSet *TabSet() const { return m_tabSet; }
    QMdiArea *Panel() const { return m_panel; }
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
    QMdiArea *ActiveSheetPanel() const override;
    bool IsVedazuv() const override;

Q_SIGNALS:
    // The sheet became the shown sheet; it was hidden by a switch.
    void shown();
    void hidden();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class TQvWorkBook;
    void layOut();
    void lookChanged();
    // The "LastOpenDate" of the page element written from the live windows.
    int pageDate() const;
    const TQvVistaBackground &pageLook() const;
    void paintFrame(QPainter &painter, TColor border) const;
    void paintJoin(QPainter &painter, TColor color) const;
    void paintCorners(QPainter &painter) const;

    TQvWorkBook *m_book = nullptr;
    QString m_caption;
    bool m_tabVisible = true;
    bool m_tabEnabled = true;
    int m_bottomTabsHeight = 0;
    TQvOfficeMDITabSet *m_tabSet = nullptr;
    QMdiArea *m_panel = nullptr;
    XmlDocument m_doc;
    int m_dayOffset = 0;
    // The day the kept element was saved, for an element that carries no "LastOpenDate".
    int m_savedDay = 0;
    bool m_loaded = true;
    int m_imageIndex = -1;
    QPixmap m_picture;
    QPixmap m_disabledPicture;
    bool m_showClose = true;
    bool m_useTabAppearance = false;
    bool m_usePageAppearance = false;
    TQvTabAppearance m_tabAppearance;
    TQvVistaBackground m_pageAppearance;
    QImage m_cache;
    bool m_cacheValid = false;
    QPointer<TShortCutHintWindow> m_shortCutHintWindow;
};
