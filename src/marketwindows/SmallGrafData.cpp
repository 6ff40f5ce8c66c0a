/*
 * Turns trade lines into chart points and holds the chart's calculations and texts apart from any
 * widget. SmallGrafTrades asks its reader for the lines after the last consumed one, starts over
 * when the list's generation has changed, and passes each line through ReadTradePoint. The
 * remaining functions keep no state: they format the texts and choose the price range and the text
 * colour from the values given.
 */
#include "marketwindows/SmallGrafData.h"

#include "core/PriceDisplay.h"
#include "marketwindows/FeedLine.h"
#include "platform/DayNumber.h"
#include "platform/HunFormat.h"
#include "platform/Rounding.h"

namespace {

constexpr int IndexId = 1;
constexpr double IndexVolumeUnit = 1'000'000.0;
const QString Gap = QStringLiteral("    ");

double changePercent(double price, double previousClose)
{
    // 1050 against a close of 1000 gives 5. Without a positive close the result is 0, which also
    // avoids a division by zero.
    return previousClose > 0 ? price / previousClose * 100 - 100 : 0;
}

} // namespace

TradeLineKind ReadTradePoint(const QString &line, int instrumentId, TradePoint &point)
{
    const FeedLine fields(line);
    const std::optional<int> id = fields.Int(2);
    // Decided on the id alone, so another instrument's line counts as Other even when its
    // remaining fields are unreadable.
    if (id && *id != instrumentId)
        return TradeLineKind::Other;
    const std::optional<double> when = fields.Float(1);
    const std::optional<double> price = fields.Float(3);
    const std::optional<double> volume = fields.Float(4);
    // point is written only after this check; an unreadable line leaves it as it was.
    if (!id || !when || !price || !volume)
        return TradeLineKind::Unreadable;
    // Drops the day and keeps its fraction: 10:30 is 37,800,000 of 86,400,000 ms, 0.4375.
    point.Time = double(DayNumber::msecsOfDay(*when)) / double(DayNumber::MsecsPerDay);
    point.Price = *price;
    // An index volume of 2,500,000 becomes 2.5 and then 2, the even neighbour; 3,500,000 becomes
    // 4.
    point.Volume = instrumentId == IndexId ? double(roundHalfEven(*volume / IndexVolumeUnit)) : *volume;
    return TradeLineKind::Own;
}

void SmallGrafTrades::SetInstrumentId(int id)
{
    m_id = id;
    Restart();
}

void SmallGrafTrades::Restart()
{
    m_tradeCount = 0;
    m_firstBuild = true;
}

SmallGrafTrades::Update SmallGrafTrades::Read(const TradeReader &reader)
{
    Update update;
    QStringList lines;
    // Starts as the known generation, so a reader that sets nothing looks like an unchanged list.
    quint32 generation = m_generation;
    if (!m_firstBuild) {
        reader(lines, m_tradeCount, &generation);
        if (generation != m_generation) {
            // A new trading day: the list started again from its first line.
            m_firstBuild = true;
            // These lines were read from an index of the old list. The second read may leave the
            // list untouched, and they would then be taken for new trades.
            lines.clear();
        }
    }
    if (m_firstBuild) {
        reader(lines, 0, &generation);
        update.Rebuild = true;
        m_tradeCount = 0;
        m_generation = generation;
        m_firstBuild = false;
    }
    update.Points = parse(lines);
    // Counts lines, not points: after 120 consumed lines, 5 new ones with 2 of this instrument
    // give 125, the index the next read starts from.
    m_tradeCount += int(lines.size());
    return update;
}

std::vector<TradePoint> SmallGrafTrades::parse(const QStringList &lines) const
{
    std::vector<TradePoint> points;
    TradePoint point;
    for (const QString &line : lines) {
        if (ReadTradePoint(line, m_id, point) == TradeLineKind::Own)
            points.push_back(point);
    }
    return points;
}

namespace SmallGrafText {

QString Caption(const QString &name, double previousClose)
{
    return name + QStringLiteral(" (Előző záró: ") + QString::number(roundHalfEven(previousClose)) + u')';
}

QString Title(const TradePoint &last, double previousClose)
{
    // From 1000 to 1050 the change is 5; a close of 0 gives 0 instead of a division.
    const double change = previousClose != 0 ? (last.Price - previousClose) / previousClose * 100 : 0;
    return HunFormat::timeToStr(last.Time) + Gap + HunFormat::floatToStr(last.Price) + Gap +
           HunFormat::formatFloat(u"0.0", change) + u'%';
}

QString BuildTitle(const TradePoint &last, const QString &changeText)
{
    return HunFormat::timeToStr(last.Time) + Gap + HunFormat::floatToStr(last.Price) + Gap + changeText +
           u'%';
}

QString Annotation(const TradePoint &point, double previousClose)
{
    return QStringList{QStringLiteral("   ") + HunFormat::timeToStr(point.Time),
                       QStringLiteral("   Árf: ") + HunFormat::floatToStr(point.Price),
                       QStringLiteral("   Db: ") + HunFormat::floatToStr(point.Volume),
                       QStringLiteral("   Vált: ") +
                           HunFormat::formatFloat(u"0", point.Price - previousClose) + u'/' +
                           FormatChange(changePercent(point.Price, previousClose)) + u'%'}
        .join(u'\r');
}

} // namespace SmallGrafText

std::optional<std::pair<double, double>> FitPriceRange(double previousClose, double lowest, double highest)
{
    // An empty series can be passed as lowest above highest.
    if (previousClose <= 0 || lowest > highest)
        return std::nullopt;
    if (previousClose > highest) {
        // Close 1000 and prices 900 to 980 give d = 5 and the range 895 to 1005.
        const double d = (previousClose - lowest) * 0.05;
        return std::pair{lowest - d, previousClose + d};
    }
    if (previousClose < lowest) {
        // Close 1000 and prices 1020 to 1100 give d = 5 and the range 995 to 1105.
        const double d = (highest - previousClose) * 0.05;
        return std::pair{previousClose - d, highest + d};
    }
    return std::nullopt;
}

TColor NoDataTextColor(TColor background)
{
    const TColor rgb = ColorToRGB(background);
    // One bright channel is enough, so pure red gets black text. The limit is exclusive: a grey
    // with 192 in all three channels counts as dark and gets white.
    const bool light = (rgb & 0xFF) > 192 || (rgb >> 8 & 0xFF) > 192 || (rgb >> 16 & 0xFF) > 192;
    return light ? clBlack : clWhite;
}
