#pragma once

#include "controls/ListViewScroll.h"
#include "platform/XmlDocument.h"

#include <QPoint>
#include <QStringList>
#include <functional>

class TReportModel;

// The report list of a market window: one row per item under a header of fixed columns, whole-row
// selection, read-only, optional grid lines, a font size in points, and notices drawn over the rows while
// the window's state lasts. Pressing the left button and moving drags the window that carries the list.
// Positions are in pixels of the list's rows area (below the header), scrolled by pixels.
// A column is shown at the width set, read from the file or dragged by the user, and that width is written.
class TReportList : public TListViewScroll
{
    Q_OBJECT
public:
    explicit TReportList(QWidget *parent = nullptr);

    // Takes the model's columns with their widths; nullptr detaches the model.
    void SetReportModel(TReportModel *model);
    TReportModel *ReportModel() const { return m_model; }

    bool GridLines() const { return m_gridLines; }
    void SetGridLines(bool on);
    int FontSize() const;
    void SetFontSize(int points);

    // A width of 0 hides the column.
    int ColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);
    // "Columns" with "Column"<i> and its "Width" for each column, in column order.
    void ColumnsToXML(XmlNode parent) const;
    // Each child element of columns sets the width of the column at its position.
    void ColumnsFromXML(const XmlNode &columns, int defaultWidth);
    void AssignColumns(const TReportList &other);

    // Lines drawn one under another, 20 pixels apart, from origin until cleared.
    void SetNotice(const QStringList &lines, QPoint origin);
    void ClearNotice();
    const QStringList &Notice() const { return m_notice; }

    int HeaderHeight() const;
    int RowCount() const;
    // The row the user selected; -1 when none.
    int SelectedRow() const;
    // For rows that stand for instruments named by their caption (the first column): when the rows are
    // rebuilt, the row of the same caption stays selected, so a menu opened on a row before a refill of the
    // feed still acts on that row's instrument.
    void KeepSelectionByCaption() { m_keepSelection = true; }
    // Whether the top of the last row lies above the bottom of the rows area.
    bool LastRowInView() const;
    void ScrollToLastRow();
    // Scroll positions in pixels.
    QPoint ScrollPosition() const;
    void ScrollBy(int dx, int dy);
    // The position of row 0 relative to the rows area: minus the scroll position.
    QPoint FirstRowPos() const;

    // The window that a drag on the list moves; none: no drag.
    void SetDragWindow(std::function<QWidget *()> window) { m_dragWindow = std::move(window); }

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                 const QModelIndex &index) const override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void selectCaption(const QString &caption);

    TReportModel *m_model = nullptr;
    bool m_keepSelection = false;
    // The caption of the row selected when the rows began to be rebuilt.
    QString m_keptCaption;
    bool m_gridLines = false;
    QStringList m_notice;
    QPoint m_noticeOrigin;
    std::function<QWidget *()> m_dragWindow;
    QPoint m_pressGlobal;
    QPoint m_pressWindowPos;
    bool m_pressed = false;
    bool m_dragging = false;
};
