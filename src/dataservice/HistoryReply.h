#pragma once

#include "core/DataList.h"

#include <QString>
#include <QStringView>
#include <optional>

// The lines of a "getdata.php" reply, to which the loader appends today's rows.
// Line 0 is not read; lines 1-3 are "name:count" headers; rows start at line 4.
// Only the text is kept: the rows are read in one pass over it, so a reply of a million rows costs no
// index of a million entries.
class HistoryReply
{
public:
    static constexpr qsizetype FirstRow = 4;

    struct Header
    {
        int count = 0;       // x position after the newest bar
        int loadedCount = 0; // rows that follow
        int seriesCount = 0; // newest rows the price series shows
    };

    // Splits at CR LF or LF; a final line break adds no empty line.
    void load(const QString &text);
    void append(const QString &row);
    void clear();

    qsizetype count() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    // Found by walking the lines before it: for the header and single look-ups.
    QStringView line(qsizetype index) const;
    qsizetype rowCount() const { return std::max<qsizetype>(count() - FirstRow, 0); }

    // The three counts, or nothing for a reply of 3 lines or fewer, a count that is no integer, or three
    // zero counts.
    std::optional<Header> header() const;

    // Appends the bars of the rows to `bars`, oldest first. Candle rows (periods 1-9):
    // date;open;close;low;high;volume; tick rows (period 0): date;price;volume. A date whose fifth
    // character is "." is a date text (a date alone for periods 7-9), otherwise a day number.
    // A bad row raises its error; the bars of the rows before it stay appended.
    void readBars(int period, TDataList &bars) const;

private:
    // Calls f(line) for the lines from `first` on, in order, while it returns true.
    template <typename F> void forEachLine(qsizetype first, F &&f) const;
    void readCandle(QStringView row, bool dateOnly, TDataList &bars) const;
    void readTick(QStringView row, TDataList &bars) const;

    QString m_text;
    qsizetype m_count = 0;
};
