#pragma once

#include "core/DataList.h"

#include <QString>

// A local bar file: one header line, then one row per bar of six ";"-separated fields: date and time
// ("yyyy.MM.dd" or "yyyy.MM.dd h:mm:ss"), open, high, low, close, volume, numbers with the decimal comma.
// Blank lines are skipped.
class BarTextFile
{
public:
    // Reads every bar of the file into bars, oldest first. On a failure bars is left as it was and
    // errorString() says why: the file cannot be opened, it holds no row, or the row that cannot be read
    // (quoted in part when long).
    bool Read(const QString &fileName, TDataList &bars);
    const QString &errorString() const { return m_error; }

    // A row's date: the date alone at midnight, or date and time. False for any other text.
    static bool ReadDateTime(QStringView text, double &day);

private:
    QString m_error;
};
