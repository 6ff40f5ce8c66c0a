#pragma once

#include "controls/OfficeColor.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// One trade of the small intraday chart: its time of day (a fraction of a day), price and volume.
struct TradePoint
{
    double Time = 0;
    double Price = 0;
    double Volume = 0;
};

// How a trade line of the data module reads for one instrument.
enum class TradeLineKind
{
    Own,        // the instrument's trade: point is filled
    Other,      // another instrument's trade
    Unreadable, // a line of the instrument (or of no readable id) whose fields are not numbers
};

// Fields of a trade line: 1 the date-time as a day number, 2 the instrument id, 3 the price, 4 the quantity.
// The index (id 1) trades in forints: its volume is shown in millions, rounded half to even.
TradeLineKind ReadTradePoint(const QString &line, int instrumentId, TradePoint &point);

// Follows the data module's trade list for one instrument: which lines were consumed (`TradeCount`), the
// list's generation, and whether the next read is a first build. A read hands back the instrument's new
// points and whether the points held so far are to be dropped first.
class SmallGrafTrades
{
public:
    // The data module's locked reader: the lines from fromIndex on (0: every line) and the generation of
    // the list they come from. An empty trade list leaves lines untouched.
    using TradeReader = std::function<void(QStringList &lines, int fromIndex, quint32 *generation)>;

    struct Update
    {
        bool Rebuild = false; // the points held so far are gone: clear the series before adding
        std::vector<TradePoint> Points;
    };

    explicit SmallGrafTrades(int instrumentId = 0) : m_id(instrumentId) {}

    int InstrumentId() const { return m_id; }
    // A new instrument: the next read is a first build.
    void SetInstrumentId(int id);
    int TradeCount() const { return m_tradeCount; }
    bool FirstBuild() const { return m_firstBuild; }

    // Nothing has traded today: everything consumed is forgotten and the next read is a first build.
    void Restart();
    // Reads the lines not yet consumed. A first build, or a changed generation (a new trading day), reads
    // the whole list again. A line that cannot be read is skipped and counted as consumed.
    Update Read(const TradeReader &reader);

private:
    std::vector<TradePoint> parse(const QStringList &lines) const;

    int m_id = 0;
    int m_tradeCount = 0;
    quint32 m_generation = 0;
    bool m_firstBuild = true;
};

namespace SmallGrafText {

// The window caption: the name and " (Előző záró: " with the previous close rounded half to even, ")".
QString Caption(const QString &name, double previousClose);
// The chart title after a refresh: time of the last trade, its price and the change against the previous
// close in per cent with one decimal ("0,0%" without a previous close), four blanks between them.
QString Title(const TradePoint &last, double previousClose);
// The title after a first build, with the quote board's change text as it stands.
QString BuildTitle(const TradePoint &last, const QString &changeText);
// The annotation of a cursor on a trade, one item a line joined by carriage returns.
QString Annotation(const TradePoint &point, double previousClose);

} // namespace SmallGrafText

// The price axis range that keeps the previous-close line in view: from the lowest price less 5 per cent
// of the gap to the close plus as much, when the close lies above every price, and the mirror when it lies
// below; none (the axis stays automatic) otherwise, also without prices or without a previous close.
std::optional<std::pair<double, double>> FitPriceRange(double previousClose, double lowest, double highest);

// The colour of the no-data text over a background: black on a light one (any of red, green and blue
// above 192), white otherwise.
TColor NoDataTextColor(TColor background);
