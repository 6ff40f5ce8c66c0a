#include "dataservice/IntradayTrades.h"

#include "core/DateParse.h"
#include "dataservice/FeedErrors.h"
#include "platform/HunFormat.h"

#include <QMutexLocker>
#include <array>

namespace {

constexpr int TradeFieldCount = 5;
constexpr QStringView IndexId = u"1";

// Start offsets of fields 0..4 and the end of field 4; false when the line has fewer than five fields.
bool splitTradeFields(QStringView line, std::array<qsizetype, TradeFieldCount + 1> &bounds)
{
    bounds[0] = 0;
    for (int i = 1; i < TradeFieldCount; ++i) {
        const qsizetype separator = line.indexOf(u';', bounds[i - 1]);
        if (separator < 0)
            return false;
        bounds[i] = separator + 1;
    }
    const qsizetype end = line.indexOf(u';', bounds[TradeFieldCount - 1]);
    bounds[TradeFieldCount] = end < 0 ? line.size() : end;
    return true;
}

QStringView field(QStringView line, const std::array<qsizetype, TradeFieldCount + 1> &bounds, int index)
{
    const qsizetype end = index + 1 < TradeFieldCount ? bounds[index + 1] - 1 : bounds[TradeFieldCount];
    return line.mid(bounds[index], end - bounds[index]);
}

// The chart loaders read the instrument id, the price and the volume of every stored line: a line they
// could not read would fail every chart download of the day.
bool readableTrade(QStringView line, const std::array<qsizetype, TradeFieldCount + 1> &bounds)
{
    bool idRead = false;
    [[maybe_unused]] const int id = field(line, bounds, 2).trimmed().toInt(&idRead);
    double number = 0;
    return idRead && HunFormat::tryStrToFloat(field(line, bounds, 3), number) &&
           HunFormat::tryStrToFloat(field(line, bounds, 4), number);
}

} // namespace

IntradayTrades::Reply IntradayTrades::HandleReply(QStringView text)
{
    const QMutexLocker locker(&m_lock);
    const QStringView whole = text.trimmed();
    if (whole == FeedErrors::NotLoggedIn) {
        m_loggedIn = false;
        return Reply::NotLoggedIn;
    }
    m_loggedIn = true;
    if (whole == FeedErrors::NoTradesYet) {
        m_noIntraData = true;
        StartNewDay();
        return Reply::NoTradesYet;
    }
    m_noIntraData = false;

    qsizetype start = 0;
    for (;;) {
        const qsizetype lineBreak = text.indexOf(u'\n', start);
        if (lineBreak < 0)
            break; // an unterminated last line is still being written: it comes again whole next time
        QStringView line = text.mid(start, lineBreak - start);
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.isEmpty() && !line.contains(u';'))
            break;
        m_position += lineBreak + 1 - start;
        start = lineBreak + 1;
        if (line.isEmpty() || !StoreLine(line))
            break;
    }
    return Reply::Trades;
}

// A new trading day begins from its start: the list, its position and the turnover start again.
void IntradayTrades::StartNewDay()
{
    if (!m_trades.isEmpty()) {
        m_trades.clear();
        ++m_generation;
    }
    m_position = 0;
    m_turnover = 0;
}

bool IntradayTrades::StoreLine(QStringView line)
{
    std::array<qsizetype, TradeFieldCount + 1> bounds;
    if (!splitTradeFields(line, bounds) || !readableTrade(line, bounds) ||
        !ReadTime(field(line, bounds, 1).trimmed()))
        return false;
    if (field(line, bounds, 2).trimmed() == IndexId) {
        bool ok = false;
        const qint64 volume = field(line, bounds, 4).trimmed().toLongLong(&ok);
        if (ok)
            m_turnover += volume;
    }
    const QStringView head = field(line, bounds, 0);
    const QStringView tail = line.mid(bounds[2] - 1); // from the ";" before field 2
    QString stored;
    stored.reserve(head.size() + 1 + m_lastTimeText.size() + tail.size());
    stored.append(head).append(u';').append(m_lastTimeText).append(tail);
    m_trades.append(stored);
    return true;
}

// Trades come several to a second: the text of the previous line's time is reused while it repeats.
bool IntradayTrades::ReadTime(QStringView timeField)
{
    if (!m_lastTimeText.isEmpty() && timeField == m_lastTimeField)
        return true;
    m_lastTimeText.clear();
    try {
        m_lastTimeText = HunFormat::floatToStr(MyStrToDateTime(timeField));
    } catch (const ConvertError &) {
        return false;
    }
    m_lastTimeField.resize(0);
    m_lastTimeField.append(timeField);
    return true;
}

qint64 IntradayTrades::Position() const
{
    const QMutexLocker locker(&m_lock);
    return m_position;
}

void IntradayTrades::KoteslistGet(QStringList &list) const
{
    const QMutexLocker locker(&m_lock);
    list = m_trades;
}

void IntradayTrades::KoteslistGet2(QStringList &list, int fromIndex, quint32 *generation) const
{
    const QMutexLocker locker(&m_lock);
    if (generation)
        *generation = m_generation;
    if (m_trades.isEmpty())
        return;
    if (fromIndex > 0)
        list = m_trades.mid(fromIndex);
    else
        list = m_trades;
}

QString IntradayTrades::GetUtolsoKotes(int instrumentId) const
{
    const QString id = QString::number(instrumentId);
    const QMutexLocker locker(&m_lock);
    for (auto it = m_trades.crbegin(); it != m_trades.crend(); ++it) {
        std::array<qsizetype, TradeFieldCount + 1> bounds;
        if (splitTradeFields(*it, bounds) && field(*it, bounds, 2).trimmed() == id)
            return field(*it, bounds, 4).toString() + u'@' + field(*it, bounds, 3).toString();
    }
    return {};
}

qint64 IntradayTrades::GetOsszesForg() const
{
    const QMutexLocker locker(&m_lock);
    return m_turnover;
}

bool IntradayTrades::NoIntraData() const
{
    const QMutexLocker locker(&m_lock);
    return m_noIntraData;
}

quint32 IntradayTrades::Generation() const
{
    const QMutexLocker locker(&m_lock);
    return m_generation;
}

bool IntradayTrades::LoggedIn() const
{
    const QMutexLocker locker(&m_lock);
    return m_loggedIn;
}

void IntradayTrades::SetLoggedIn(bool loggedIn)
{
    const QMutexLocker locker(&m_lock);
    m_loggedIn = loggedIn;
}
