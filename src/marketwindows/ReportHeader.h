#pragma once

#include <QHeaderView>

// The column header of a report list. A caption wider than its column is cut at its end with an ellipsis,
// so that its first letters stay whatever the column's alignment, as the cells' texts are.
class TReportHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit TReportHeader(QWidget *parent = nullptr);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override;
};
