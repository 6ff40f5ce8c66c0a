#pragma once

#include "controls/OfficeColor.h"
#include "marketwindows/ReportColumns.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

// The colours a row is drawn with.
struct RowColors
{
    TColor Background = clWhite;
    TColor Text = clBlack;
};

// The rows of a market window's report list as a table model: the column table gives the captions and
// alignments, derived models give the cells and each row's colours, worked out when the row is drawn.
class TReportModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TReportModel(ReportColumns columns, QObject *parent = nullptr);

    const ReportColumns &Columns() const { return m_columns; }

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Column 0 is the row's caption.
    virtual QString CellText(int row, int column) const = 0;
    virtual RowColors RowColor(int row) const = 0;

    // Every row drawn again (a colour or view setting changed).
    void Repaint();

private:
    ReportColumns m_columns;
};

// Rows of received texts: each row its caption and sub-items, coloured by a rule of the window.
class TTextRows : public TReportModel
{
    Q_OBJECT
public:
    using ColorRule = std::function<RowColors(int row, const QStringList &cells)>;

    TTextRows(ReportColumns columns, ColorRule rule, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QString CellText(int row, int column) const override;
    RowColors RowColor(int row) const override;

    const QStringList &Row(int row) const { return m_rows.at(row); }
    // All rows at once, in one reset of the view.
    void SetRows(QList<QStringList> rows);
    void Clear() { SetRows({}); }

private:
    QList<QStringList> m_rows;
    ColorRule m_rule;
};
