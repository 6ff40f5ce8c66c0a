#pragma once

#include "controls/QvCustomButtonSet.h"
#include "platform/XmlDocument.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QMenu;
class TQvForm;
class TQvWorkSheet;
class TWBDisplayDragControlObject;
class WorkBookTabLayout;

// The workbook control: a row of sheet tabs along its bottom edge with the active sheet above it.
// Switching sheets hides the document windows of the old sheet and shows those of the new one; closing
// a sheet frees its windows; the active sheet's tab can be dragged onto another to reorder the sheets,
// a window tab dropped on a sheet tab moves that window to the sheet, and the active sheet's caption can
// be edited in place. changed() follows every switch, also repeated ones, so its handlers must be
// idempotent. Every docked window keeps its sheet's index; the book keeps them in step.
class TQvWorkBook : public QWidget, public TQvTabDropTarget
{
    Q_OBJECT
public:
    explicit TQvWorkBook(QWidget *parent = nullptr);
    ~TQvWorkBook() override;

    // A new active sheet; an empty caption becomes "Munka" + the count of sheets this book has added.
    // The menu pops up on the sheet's window tabs. Returns the sheet's index.
    int AddPage(const QString &caption, QMenu *menu);
    // Closes the active sheet as its close button does.
    void CloseActivePage();
    // Frees every sheet; the windows must have been freed before.
    void FreeAllPages();

    int GetPageCount() const { return int(m_sheets.size()); }
    TQvWorkSheet *GetPage(int index) const;
    int IndexOfSheet(const TQvWorkSheet *sheet) const;
    TQvWorkSheet *ActivePage() const { return GetPage(m_activeIndex); }
    void SetActivePage(TQvWorkSheet *sheet);
    int GetActivePageIndex() const { return m_activeIndex; }

    // Invalid indexes are ignored by these.
    void SelectPage(int index);
    // The switch; the active index again runs it only when the book has one sheet.
    void ChangeActivePage(int index);
    // The next (or previous) visible, enabled sheet, wrapping around.
    void SelectNextPage(bool forward);
    // The same sheet stays active; tabMoved(from, to) follows.
    void MoveSheet(int from, int to);

    // Client pixels; -1 off the tabs.
    int TabAtPoint(int x, int y) const;
    QRect TabRect(int index) const;
    QRect CloseButtonRect() const;

    // true starts the in-place rename of the active sheet, false ends it.
    void EditPageCaption(bool start);
    bool Renaming() const { return m_renaming; }
    QLineEdit *CaptionEditor() const { return m_editor; }

    bool IsVedazuv() const { return m_isVedazuv; }
    void SetIsVedazuv(bool value) { m_isVedazuv = value; }
    bool FreeOnClose() const { return m_freeOnClose; }
    void SetFreeOnClose(bool value) { m_freeOnClose = value; }
    bool TabReorder() const { return m_tabReorder; }
    void SetTabReorder(bool value) { m_tabReorder = value; }
    bool CloseButton() const { return m_closeButton; }
    void SetCloseButton(bool value);

    // Every sheet's page element, in sheet order, under parent.
    void ToXML(XmlDocument &doc, XmlNode parent);

    // Window tabs dropped on a sheet tab.
    bool DragOverFrom(TQvCustomButtonSet *source, const QPoint &pos) const override;
    void DragDropFrom(TQvCustomButtonSet *source, const QPoint &pos) override;

    // Veto hooks: clear allow to keep things as they are.
    std::function<void(int fromPage, int toPage, bool &allow)> OnChanging;
    std::function<void(int pageIndex, bool &allow)> OnClosePage;

Q_SIGNALS:
    void pageAdded(TQvWorkSheet *sheet);
    void changed();
    void closedPage(int pageIndex);
    void tabMoved(int fromPos, int toPos);
    // The right button was released over a sheet tab; client pixels.
    void tabRightClick(int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class TQvWorkSheet;
    WorkBookTabLayout layout() const;
    void addSheet(TQvWorkSheet *sheet);
    void removeSheet(TQvWorkSheet *sheet);
    void placeSheets();
    void placeEditor();
    void forEachForm(const std::function<void(TQvForm *)> &fn) const;
    void renumberAfterMove(int from, int to);
    void startSheetDrag(const QPoint &pos);
    void endSheetDrag(const QPoint &pos);

    QList<TQvWorkSheet *> m_sheets;
    int m_sheetNameCounter = 0;
    int m_activeIndex = -1;
    int m_hotIndex = -1;
    int m_pressedIndex = -1;
    bool m_isVedazuv = false;
    bool m_freeOnClose = true;
    bool m_tabReorder = true;
    bool m_closeButton = true;
    bool m_closing = false;
    bool m_destroying = false;
    bool m_renaming = false;
    QPointer<QLineEdit> m_editor;
    QPoint m_pressPos;
    bool m_dragArmed = false;
    std::unique_ptr<TWBDisplayDragControlObject> m_dragObject;
    std::unique_ptr<QLabel> m_dragImage;
};
