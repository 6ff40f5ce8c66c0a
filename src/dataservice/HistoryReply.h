#pragma once

#include "core/DataList.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The lines of a "getdata.php" reply, to which the loader appends today's rows.
// Line 0 is not read; lines 1-3 are "name:count" headers; rows start at line 4.
// Only the received UTF-8 bytes are kept: the rows are read from them in one pass, so a reply of a million
// rows costs no decoded copy and no index of a million entries.
class HistoryReply
{
public:
    static constexpr qsizetype FirstRow = 4;
    // The largest count a header may give: the loader adds today's rows to the counts and subtracts them
    // from each other, and that must stay within 32 bits.
    static constexpr int MaxCount = 1'000'000'000;

    struct Header
    {
        int count = 0;       // x position after the newest bar
        int loadedCount = 0; // rows that follow
        int seriesCount = 0; // newest rows the price series shows

        // Three zero counts: the service has no bars for the range.
        bool isEmpty() const { return count == 0 && loadedCount == 0 && seriesCount == 0; }
    };

    // Splits at CR LF or LF; a final line break adds no empty line.
    void load(const QByteArray &utf8);
    void append(const QString &row);
    void clear();

    qsizetype count() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    // Found by walking the lines before it: for the header and single look-ups.
    QString line(qsizetype index) const;
    qsizetype rowCount() const { return std::max<qsizetype>(count() - FirstRow, 0); }

    // The three counts of a loaded reply, checked against the rows that follow. A reply that cannot be a
    // whole history raises ConvertError with the message for a bad download: an empty reply, one of 3
    // lines or fewer, a count that is no integer or outside 0 .. MaxCount, a last row without its line
    // break (the reply was cut off mid-row), or fewer rows than the loaded count.
    Header header() const;
    // The service's own line in place of a history (an "ERR" line): its first line, trimmed; empty for
    // anything else.
    QString serviceError() const;

    // Appends the bars of the rows to `bars`, oldest first. Candle rows (periods 1-9):
    // date;open;close;low;high;volume; tick rows (period 0): date;price;volume. A date whose fifth
    // character is "." is a date text (a date alone for periods 7-9), otherwise a day number.
    // A bad row raises ConvertError with the message for a bad download, naming the row; the bars of the
    // rows before it stay appended.
    void readBars(int period, TDataList &bars) const;

private:
    // Calls f(line) for the lines from `first` on, in order, while it returns true.
    template <typename F> void forEachLine(qsizetype first, F &&f) const;
    static void readCandle(QByteArrayView row, bool dateOnly, TDataList &bars);
    static void readTick(QByteArrayView row, TDataList &bars);

    QByteArray m_text;
    qsizetype m_count = 0;
};
