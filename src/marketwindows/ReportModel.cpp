/*
 * Serves a table of text rows to a view: captions and alignments come from the column table, texts
 * and colours from the virtual CellText and RowColor at each request. Nothing is cached, so
 * Repaint is enough after a colour change, while new texts go through SetRows and its reset.
 */
#include "marketwindows/ReportModel.h"

#include <QBrush>

TReportModel::TReportModel(ReportColumns columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{}

int TReportModel::columnCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TReportModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return CellText(index.row(), index.column());
    case Qt::BackgroundRole:
        return QBrush(ToQColor(RowColor(index.row()).Background));
    case Qt::ForegroundRole:
        return QBrush(ToQColor(RowColor(index.row()).Text));
    case Qt::TextAlignmentRole:
        return int(m_columns.at(size_t(index.column())).Alignment);
    default:
        return {};
    }
}

QVariant TReportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_columns.size()))
        return {};
    if (role == Qt::DisplayRole)
        return m_columns.at(size_t(section)).Caption;
    if (role == Qt::TextAlignmentRole)
        return int(m_columns.at(size_t(section)).Alignment);
    return {};
}

void TReportModel::Repaint()
{
    // An empty table has no corner cells to name in the signal. Only the colour roles are
    // announced, as the texts are unchanged.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                           {Qt::BackgroundRole, Qt::ForegroundRole});
}

TTextRows::TTextRows(ReportColumns columns, ColorRule rule, QObject *parent)
    : TReportModel(std::move(columns), parent), m_rule(std::move(rule))
{}

int TTextRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QString TTextRows::CellText(int row, int column) const
{
    const QStringList &cells = m_rows.at(row);
    // A row may hold fewer cells than there are columns; the rest show empty. The row number
    // itself must exist.
    return column < cells.size() ? cells.at(column) : QString();
}

RowColors TTextRows::RowColor(int row) const
{
    // Without a rule the row is black on white.
    return m_rule ? m_rule(row, m_rows.at(row)) : RowColors();
}

void TTextRows::SetRows(QList<QStringList> rows)
{
    // The rows may change only between begin and end: TReportList reads the old selection at the
    // first and restores it at the second.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}
