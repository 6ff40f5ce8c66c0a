/*
 * Shortens each caption to the label width the style reports for its section, measured on a copy
 * of the option so that the caller's rectangle stays as it was.
 */
#include "marketwindows/ReportHeader.h"

#include <QStyle>
#include <QStyleOptionHeader>

TReportHeader::TReportHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {}

void TReportHeader::initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    QStyleOptionHeader section = *option;
    section.rect = QRect(0, 0, sectionSize(logicalIndex), height());
    const int room = style()->subElementRect(QStyle::SE_HeaderLabel, &section, this).width();
    option->text = option->fontMetrics.elidedText(option->text, Qt::ElideRight, room);
}
