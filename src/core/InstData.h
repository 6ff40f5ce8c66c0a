#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// One node of the provider's instrument tree: one ";"-separated line of the ticker list.
// A default record (integers 0, texts empty) stands for "no instrument".
struct TInstData
{
    int Id = 0;
    int ParentId = 0;    // 0 for a top-level node
    int InstType = 0;    // the provider's type number
    QString Code;        // short code; empty means no live refresh
    QString Name;        // display name
    QString Field5;      // kept, not interpreted
    QString Kind;        // "menu", "index", "rv" (a share) or another instrument kind
    QString PeriodFlags; // character i belongs to period i (periods 8 and 9 use 7); "0" = no data
    QString Field8;      // kept, not interpreted
    QString Field9;      // optional tenth field; empty when absent

    void Assign(const TInstData &source) { *this = source; }
};

// Reads one line of nine or ten fields. Fields are trimmed of blanks and control characters; a trailing
// separator adds no field. Empty when the line has fewer than nine fields, fields 0-2 are not whole
// numbers of 32 bits, or the id or the parent id is the largest 32-bit number (ids are list slots, counted in
// 32 bits).
std::optional<TInstData> ParseInstData(QStringView line, QChar separator);
