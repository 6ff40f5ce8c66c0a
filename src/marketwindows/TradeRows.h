#pragma once

#include "core/InstrumentList.h"
#include "core/InstrumentsById.h"
#include "marketwindows/ReportModel.h"

#include <QHash>
#include <QSet>
#include <vector>

// The rows of a trade list: one row per trade of the chosen instruments, with the instrument's name, the
// price and quantity as received and the time of day. Trades are kept in the order they arrived; Sort 0
// shows the newest first, Sort 1 the oldest first. Each trade remembers, when it arrives, its instrument's
// previous price and the nearest older price that differs from it, so a row's colour needs no scan.
class TTradeRows : public TReportModel
{
    Q_OBJECT
public:
    explicit TTradeRows(QObject *parent = nullptr);

    static ReportColumns DefaultColumns();

    // Colour scheme: 0 three colours, 1 two colours, any other value white rows.
    quint8 View = 0;
    TColor UpColor = 0x80FF80;
    TColor DownColor = 0x8080FF;
    TColor UnColor = 0x90FFFF;

    quint8 Sort() const { return m_sort; }
    // Sets the order the rows are shown in; the trades stay as they are.
    void SetSort(quint8 sort);

    // The instruments whose trades become rows.
    void SetInstruments(const TInstrumentList &list);
    // Makes a row of every line of a chosen instrument: field 1 the date-time as a day number, field 2 the
    // instrument id, 3 the price, 4 the quantity. A line with missing fields, an id that is no integer or
    // names no instrument of table, or a price or quantity that is no number is skipped. Returns the rows
    // made.
    int AddLines(const QStringList &lines, const InstrumentsById &table);
    void Clear();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QString CellText(int row, int column) const override;
    RowColors RowColor(int row) const override;
    // The price of the row's trade.
    double Price(int row) const;

    // Memory held per trade, the text of the received line excepted (it is shared with the feed's copy).
    static constexpr size_t BytesPerTrade();

private:
    struct Trade
    {
        QString Line; // the received line; price and quantity are parts of it
        qint32 InstId;
        qint32 TimeMs; // time of day
        double Price;
        double PrevPrice;      // NaN without a previous trade
        double OlderDiffering; // NaN without an older price that differs from PrevPrice
        quint16 PriceAt, PriceLen, QtyAt, QtyLen;
    };
    struct LastPrice
    {
        double Price;
        double OlderDiffering;
    };

    bool readTrade(const QString &line, const InstrumentsById &table, Trade &trade);
    const Trade &tradeAt(int row) const;

    std::vector<Trade> m_trades; // oldest first
    QSet<int> m_chosen;
    QHash<int, QString> m_names;
    QHash<int, LastPrice> m_last;
    quint8 m_sort = 0;
};

constexpr size_t TTradeRows::BytesPerTrade()
{
    return sizeof(Trade);
}
