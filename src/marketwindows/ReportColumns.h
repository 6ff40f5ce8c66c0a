#pragma once

#include <QString>
#include <Qt>
#include <vector>

// One column of a market window's report list: caption, width in pixels and alignment of its text.
struct ReportColumn
{
    QString Caption;
    int Width;
    Qt::Alignment Alignment;
};

using ReportColumns = std::vector<ReportColumn>;

constexpr Qt::Alignment AlignLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment AlignRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment AlignCentre = Qt::AlignHCenter | Qt::AlignVCenter;
