/*
 * Turns received trade lines into table rows whose text and colour need no search through other
 * rows. AddLines passes the lines in arrival order to readTrade, which filters them by the chosen
 * ids, keeps the line with the positions of its price and quantity, and stores two earlier prices
 * taken from m_last. The trades stay oldest first in m_trades, and tradeAt maps a shown row to one
 * of them by the sort order. SetInstruments has to come before AddLines, since without chosen ids
 * no line becomes a row.
 */
#include "marketwindows/TradeRows.h"

#include "marketwindows/FeedLine.h"
#include "platform/DayNumber.h"
#include "platform/HunFormat.h"

#include <cmath>
#include <limits>

namespace {

constexpr double None = std::numeric_limits<double>::quiet_NaN();
constexpr int MsPerDay = 86400000;

} // namespace

TTradeRows::TTradeRows(QObject *parent) : TReportModel(DefaultColumns(), parent) {}

ReportColumns TTradeRows::DefaultColumns()
{
    return {{QStringLiteral("Értékpapír"), 74, AlignLeft},
            {QStringLiteral("Árfolyam"), 65, AlignRight},
            {QStringLiteral("Mennyiség"), 75, AlignRight},
            {QStringLiteral("Időpont"), 64, AlignCentre}};
}

void TTradeRows::SetSort(quint8 sort)
{
    if (sort == m_sort)
        return;
    beginResetModel();
    m_sort = sort;
    endResetModel();
}

// Affects only lines added later: rows already made stay, and so do the names in m_names.
void TTradeRows::SetInstruments(const TInstrumentList &list)
{
    m_chosen.clear();
    for (const TInstData &record : list)
        m_chosen.insert(record.Id);
}

bool TTradeRows::readTrade(const QString &line, const InstrumentsById &table, Trade &trade)
{
    const FeedLine fields(line);
    const std::optional<int> id = fields.Int(2);
    if (!id || !m_chosen.contains(*id))
        return false;
    const std::optional<double> when = fields.Float(1);
    const std::optional<double> price = fields.Float(3);
    const std::optional<double> quantity = fields.Float(4);
    // Positions and lengths are stored in 16 bits, so a line of more than 65535 characters gets no
    // row.
    if (!when || !price || !quantity || line.size() > std::numeric_limits<quint16>::max())
        return false;
    auto name = m_names.constFind(*id);
    if (name == m_names.constEnd()) {
        if (!table.Contains(*id))
            return false;
        name = m_names.insert(*id, table.GetItem(*id).Name);
    }
    trade.Line = line;
    trade.InstId = *id;
    trade.TimeMs = DayNumber::msecsOfDay(*when) % MsPerDay;
    trade.Price = *price;
    trade.PriceAt = quint16(fields.Start(3));
    trade.PriceLen = quint16(fields.Field(3).size());
    trade.QtyAt = quint16(fields.Start(4));
    trade.QtyLen = quint16(fields.Field(4).size());
    const auto last = m_last.constFind(*id);
    trade.PrevPrice = last == m_last.constEnd() ? None : last->Price;
    trade.OlderDiffering = last == m_last.constEnd() ? None : last->OlderDiffering;
    // A repeated price leaves the entry alone, so OlderDiffering survives a run of equal prices.
    // For 100, 101, 101 the entry becomes {100, None}, then {101, 100}, and stays; the third trade
    // gets PrevPrice 101 and OlderDiffering 100.
    if (last == m_last.constEnd())
        m_last.insert(*id, {*price, None});
    else if (last->Price != *price)
        m_last.insert(*id, {*price, last->Price});
    return true;
}

int TTradeRows::AddLines(const QStringList &lines, const InstrumentsById &table)
{
    std::vector<Trade> added;
    for (const QString &line : lines) {
        Trade trade;
        if (readTrade(line, table, trade))
            added.push_back(std::move(trade));
    }
    const int count = int(added.size());
    if (count == 0)
        return 0;
    // Newest first puts the new rows on top although the trades go to the end of m_trades: three
    // trades added to ten take rows 0 to 2, or 10 to 12 when oldest first.
    const int first = m_sort == 0 ? 0 : rowCount();
    beginInsertRows(QModelIndex(), first, first + count - 1);
    m_trades.insert(m_trades.end(), std::make_move_iterator(added.begin()),
                    std::make_move_iterator(added.end()));
    endInsertRows();
    return count;
}

void TTradeRows::Clear()
{
    beginResetModel();
    m_trades.clear();
    m_trades.shrink_to_fit();
    m_last.clear();
    endResetModel();
}

int TTradeRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_trades.size());
}

const TTradeRows::Trade &TTradeRows::tradeAt(int row) const
{
    return m_sort == 0 ? m_trades[m_trades.size() - 1 - size_t(row)] : m_trades[size_t(row)];
}

double TTradeRows::Price(int row) const
{
    return tradeAt(row).Price;
}

QString TTradeRows::CellText(int row, int column) const
{
    const Trade &trade = tradeAt(row);
    switch (column) {
    case 0:
        return m_names.value(trade.InstId);
    case 1:
        return trade.Line.mid(trade.PriceAt, trade.PriceLen);
    case 2:
        return trade.Line.mid(trade.QtyAt, trade.QtyLen);
    case 3:
        return HunFormat::timeToStr(double(trade.TimeMs) / MsPerDay);
    default:
        return {};
    }
}

RowColors TTradeRows::RowColor(int row) const
{
    const Trade &trade = tradeAt(row);
    RowColors colors;
    const bool hasPrev = !std::isnan(trade.PrevPrice);
    if (View == 0) {
        if (!hasPrev || trade.Price == trade.PrevPrice)
            colors.Background = UnColor;
        else
            colors.Background = trade.Price > trade.PrevPrice ? UpColor : DownColor;
    } else if (View == 1) {
        // A price equal to the previous one takes the direction of the last change: 101 after 100,
        // 101 is compared with 100 and shown as up. With no differing price to compare, the row
        // counts as up.
        double against = trade.PrevPrice;
        if (hasPrev && trade.Price == trade.PrevPrice)
            against = trade.OlderDiffering;
        colors.Background = std::isnan(against) || trade.Price >= against ? UpColor : DownColor;
    }
    return colors;
}
